/*
 * Keeps the conditions of one simulated panel as sets of zone and area numbers and turns them into
 * status answers. Instructions change the sets directly, while Esegui() applies a decoded frame
 * and returns a text for the log. Stato() condenses the sets into flags and one zone message per
 * area; Risposta() encodes that result and then moves the area counters on, so successive answers
 * walk through the messages. Two exchanges span several calls: an exclusion command waits for its
 * digits, and an output pulse waits for the caller to report its end through FineImpulso().
 */
#include "PannelloSimulato.h"

#include <algorithm>

namespace simpanel {
namespace {
// Bound at which the message counters wrap to 0, so that endless polling cannot overflow an int.
constexpr int kMaxTurno = 1 << 20;

// An empty list becomes "-", so that each key=value item of the status lines keeps a visible
// value.
QString Elenco(const QList<int>& v) {
    if (v.isEmpty()) return QStringLiteral("-");
    QStringList s;
    for (int x : v)
        s.append(QString::number(x));
    return s.join(QLatin1Char(','));
}

// QSet iterates in no defined order. Sorting makes a counter value point at the same zone from one
// answer to the next as long as the sets do not change.
QList<int> Ordinati(const QSet<int>& s) {
    QList<int> v(s.begin(), s.end());
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

// The rest of the class relies on a sorted, non-empty area list: first() is the default area of a
// zone and last() is the highest area reported. Both would be invalid calls on an empty list,
// hence the fallback to area 1.
PannelloSimulato::PannelloSimulato(const ConfigPannello& c) : config_(c) {
    std::sort(config_.Aree.begin(), config_.Aree.end());
    if (config_.Aree.isEmpty()) config_.Aree = {1};
}

// With areas 1 and 2 and only zone 9 mapped to area 2, zone 9 gives 2 and zone 3 gives 1.
int PannelloSimulato::AreaDiZona(int zona) const {
    return config_.AreaDiZona.value(zona, config_.Aree.first());
}

// Setting what is already set, or clearing what is not there, changes nothing, so callers need not
// test first. The B4 and C7 sets use it with area numbers in place of zones.
void PannelloSimulato::Imposta(QSet<int>* s, int zona, bool on) {
    if (on)
        s->insert(zona);
    else
        s->remove(zona);
}

// The memory depends on the area being armed at the moment of the alarm. Restoring the zone leaves
// the memory in place; Disinserisci() is what clears it.
void PannelloSimulato::ImpostaAllarme(int zona, bool on) {
    Imposta(&allarmi_, zona, on);
    const int area = AreaDiZona(zona);
    if (on && Inserimento(area) != 0) memorie_.insert(area);
}

// A zone already in alarm counts at once as an alarm of the armed area. Arming again replaces the
// mode and keeps an existing memory.
void PannelloSimulato::Inserisci(int area, int modo) {
    inserimento_[area] = modo;
    if (!ZoneDiArea(allarmi_, area).isEmpty()) memorie_.insert(area);
}

// Removing the entry is enough, because Inserimento() reads a missing area as 0, disarmed. Zones
// in alarm stay in alarm, so arming again before they are restored sets the memory anew.
void PannelloSimulato::Disinserisci(int area) {
    inserimento_.remove(area);
    memorie_.remove(area);
}

void PannelloSimulato::ImpostaGuastoPannello(int bit, bool on) {
    if (bit == 1) pannello_.GuastoA1 = on;
    if (bit == 2) pannello_.GuastoA2 = on;
    if (bit == 3) pannello_.GuastoA3 = on;
}

// The loop runs over the areas in use, so an area outside the configuration never enters the set.
void PannelloSimulato::ImpostaGuastoB4(int area, bool on) {
    for (int a : config_.Aree)
        if (area == 0 || a == area) Imposta(&guastiB4_, a, on);
}

void PannelloSimulato::ImpostaGuastoC7(int area, bool on) {
    for (int a : config_.Aree)
        if (area == 0 || a == area) Imposta(&guastiC7_, a, on);
}

// Inputs count from 1 and the array from 0: input 5 is element 4. Numbers outside the range are
// ignored.
void PannelloSimulato::ImpostaIngresso(int ingresso, bool on) {
    if (ingresso >= 1 && ingresso <= NumIngressi) pannello_.Ingressi[static_cast<size_t>(ingresso - 1)] = on;
}

// Works on a copy, so the caller can look at the resulting byte and still refuse the change.
quint8 PannelloSimulato::StatoAConIngresso(int ingresso, bool on) const {
    CondizioniPannello p = pannello_;
    if (ingresso >= 1 && ingresso <= NumIngressi) p.Ingressi[static_cast<size_t>(ingresso - 1)] = on;
    return ComponiStatoA(p);
}

// The mapping of bits to fields has to stay the same as in ImpostaGuastoPannello(), or the byte
// tested would differ from the byte later sent.
quint8 PannelloSimulato::StatoAConGuasto(int bit, bool on) const {
    CondizioniPannello p = pannello_;
    if (bit == 1) p.GuastoA1 = on;
    if (bit == 2) p.GuastoA2 = on;
    if (bit == 3) p.GuastoA3 = on;
    return ComponiStatoA(p);
}

QList<int> PannelloSimulato::ZoneDiArea(const QSet<int>& s, int area) const {
    QList<int> v;
    for (int z : Ordinati(s))
        if (AreaDiZona(z) == area) v.append(z);
    return v;
}

// A zone condition becomes a flag of the area as soon as one of its zones has it; memory and the
// B4 and C7 troubles are already kept by area.
CondizioniArea PannelloSimulato::Condizioni(int area) const {
    CondizioniArea c;
    c.Inserimento = Inserimento(area);
    c.Allarme = !ZoneDiArea(allarmi_, area).isEmpty();
    c.MemoriaAllarme = memorie_.contains(area);
    c.Manomissione = !ZoneDiArea(manomissioni_, area).isEmpty();
    c.Esclusioni = !ZoneDiArea(escluse_, area).isEmpty();
    c.ZoneAperte = !ZoneDiArea(aperte_, area).isEmpty();
    c.GuastoB4 = guastiB4_.contains(area);
    c.GuastoC7 = guastiC7_.contains(area);
    return c;
}

QList<MessaggioZona> PannelloSimulato::Messaggi(int area) const {
    return MessaggiArea(Inserimento(area) != 0, ZoneDiArea(allarmi_, area), ZoneDiArea(manomissioni_, area),
                        ZoneDiArea(escluse_, area), ZoneDiArea(aperte_, area));
}

RispostaPannello PannelloSimulato::Stato() const {
    RispostaPannello r;
    r.Slot = config_.Slot;
    r.A = ComponiStatoA(pannello_);
    // The list runs from 1 to the highest area in use, with gaps filled in, so that position gives
    // the area number. Areas 1 and 3 produce three entries, the second marked as not used.
    const int q = config_.Aree.last();
    for (int area = 1; area <= q; ++area) {
        if (!AreaInUso(area)) {
            r.Aree.append(StatoAreaNonUsata());
            continue;
        }
        const QList<MessaggioZona> m = Messaggi(area);
        // The counter is reduced by the current number of messages, which may have changed since
        // the last answer: counter 4 with 3 messages picks index 1. The empty case is split off
        // first, since it would divide by zero.
        const MessaggioZona corrente =
            m.isEmpty() ? MessaggioZona{} : m[static_cast<int>(turno_.value(area, 0) % m.size())];
        r.Aree.append(ComponiStatoArea(Condizioni(area), corrente));
    }
    return r;
}

// The status is taken before the counters move, so it equals what Stato() would have returned just
// before. The wrong check byte is a one-time request, cleared as soon as an answer takes it over.
QByteArray PannelloSimulato::Risposta(Framing f) {
    RispostaPannello r = Stato();
    r.ControlloErrato = controlloErrato_;
    controlloErrato_ = false;
    for (int area : config_.Aree)
        turno_[area] = (turno_.value(area, 0) + 1) % kMaxTurno;
    return ComponiRisposta(r, f);
}

// The same exclusion sent twice restores the first state, so a repeated frame is not harmless to a
// test that counts on the result.
QString PannelloSimulato::CommutaEsclusione(int zona) {
    if (!ZonaValida(zona)) return QStringLiteral("zone %1 does not exist: no effect").arg(zona);
    const bool ora = !escluse_.contains(zona);
    Imposta(&escluse_, zona, ora);
    return QStringLiteral("zone %1 %2")
        .arg(zona)
        .arg(ora ? QStringLiteral("excluded") : QStringLiteral("included"));
}

QString PannelloSimulato::Cifre(const QList<int>& cifre, int funzione) {
    if (!inAttesaCifre_) return QStringLiteral("digits without a command 6 before them: no effect");
    // A function ends the entry. Digits already collected may remain in cifre_, but the command
    // that opens the next entry clears them in Esegui().
    if (funzione != 0) {
        inAttesaCifre_ = false;
        if (funzione == FunzioneRileggi) {
            turno_[areaCifre_] = 0;
            return QStringLiteral("area %1 reports its zones again").arg(areaCifre_);
        }
        return QStringLiteral("function %1: no effect").arg(funzione);
    }
    // Single-digit frames add up to the panel's digit count; a frame of several digits is whole.
    if (cifre.size() > 1)
        cifre_ = cifre;
    else
        cifre_.append(cifre);
    // With three digits configured, the frames 0, 1 and 2 answer "digit 1 of 3", "digit 2 of 3"
    // and then go on to zone 12. A frame of several digits never waits here.
    if (cifre.size() == 1 && cifre_.size() < config_.Cifre)
        return QStringLiteral("digit %1 of %2").arg(cifre_.size()).arg(config_.Cifre);
    int zona = 0;
    for (int d : cifre_)
        zona = zona * 10 + d;
    // The entry closes even when the zone turns out not to exist; another number needs a new
    // command 6.
    inAttesaCifre_ = false;
    cifre_.clear();
    return CommutaEsclusione(zona);
}

QString PannelloSimulato::Esegui(const Trama& t, int* secondiImpulso, int* generazione) {
    *secondiImpulso = 0;
    *generazione = 0;
    // Digit frames leave before the reset below, which would otherwise cancel the very entry they
    // are completing.
    if (t.Tipo == TipoTrama::Cifre) return Cifre(t.Cifre, t.Funzione);

    // Any framed command or poll ends an unfinished zone number.
    const bool inAttesa = inAttesaCifre_;
    inAttesaCifre_ = false;
    cifre_.clear();
    // The frame counts areas from 0: byte 0 is area 1.
    const int area = t.AreaByte + 1;
    switch (t.Tipo) {
    case TipoTrama::Interrogazione:
        return inAttesa ? QStringLiteral("poll (zone number left unfinished)") : QStringLiteral("poll");
    case TipoTrama::Comando:
        if (t.SenzaRisposta) return QStringLiteral("output command without its bytes: no effect");
        if (!AreaInUso(area))
            return QStringLiteral("command %1 for area %2, not in use: no effect").arg(t.Comando).arg(area);
        if (t.Comando == ComandoDisinserimento) {
            Disinserisci(area);
            return QStringLiteral("area %1 disarmed").arg(area);
        }
        if (ModoInserimentoValido(t.Comando)) {
            Inserisci(area, t.Comando);
            return QStringLiteral("area %1 armed (command %2)").arg(area).arg(t.Comando);
        }
        if (t.Comando == ComandoEsclusione) {
            // Has to come after the reset above. The area is remembered because the digit path
            // reads it from here and not from the digit frame.
            inAttesaCifre_ = true;
            areaCifre_ = area;
            return QStringLiteral("area %1 waits for a zone number").arg(area);
        }
        return QStringLiteral("command %1: no effect").arg(t.Comando);
    case TipoTrama::Funzione:
        if (t.Funzione == FunzioneRileggi && AreaInUso(area)) {
            turno_[area] = 0;
            return QStringLiteral("area %1 reports its zones again").arg(area);
        }
        return QStringLiteral("function %1: no effect").arg(t.Funzione);
    case TipoTrama::EsclusioneDiretta:
        // Digits 1 and 6 give zone 16. No entry has to be open for this frame.
        return CommutaEsclusione(t.Cifre[0] * 10 + t.Cifre[1]);
    case TipoTrama::Uscita: {
        const int n = t.Uscita;
        // Each output frame takes a new number, which makes the planned end of an earlier pulse on
        // the same output out of date.
        const int gen = generazioneUscita_.value(n, 0) + 1;
        generazioneUscita_[n] = gen;
        if (t.Comando == UscitaAccendi) {
            uscite_[n] = StatoUscita::Accesa;
            return QStringLiteral("output %1 on").arg(n);
        }
        if (t.Comando == UscitaSpegni) {
            uscite_[n] = StatoUscita::Spenta;
            return QStringLiteral("output %1 off").arg(n);
        }
        if (t.Comando == UscitaImpulso && t.Valore > 0) {
            uscite_[n] = StatoUscita::Impulso;
            *secondiImpulso = t.Valore;
            *generazione = gen;
            return QStringLiteral("output %1 pulse of %2 s").arg(n).arg(t.Valore);
        }
        return QStringLiteral("output %1: pulse of 0 s, no effect").arg(n);
    }
    // Digit frames have already returned above; the label is here to name each remaining type in
    // the switch.
    case TipoTrama::Cifre:
    case TipoTrama::Sconosciuta:
        break;
    }
    return QStringLiteral("unknown frame: no effect");
}

// Acts only if the pulse that planned this call is still the latest order. If pulse 1 is followed
// by "on" with number 2, the late call with 1 finds 2 and leaves the output on.
void PannelloSimulato::FineImpulso(int uscita, int generazione) {
    if (generazioneUscita_.value(uscita, 0) == generazione && uscite_.value(uscita) == StatoUscita::Impulso)
        uscite_[uscita] = StatoUscita::Spenta;
}

QStringList PannelloSimulato::Descrizione() const {
    QStringList guasti;
    if (pannello_.GuastoA1) guasti.append(QStringLiteral("a1"));
    if (pannello_.GuastoA2) guasti.append(QStringLiteral("a2"));
    if (pannello_.GuastoA3) guasti.append(QStringLiteral("a3"));
    QList<int> ingressi;
    for (int i = 0; i < NumIngressi; ++i)
        if (pannello_.Ingressi[static_cast<size_t>(i)]) ingressi.append(i + 1);
    QStringList uscite;
    // Outputs appear in ascending order, and only those that a frame has switched or pulsed
    // before.
    for (auto it = uscite_.cbegin(); it != uscite_.cend(); ++it) {
        const QString s = it.value() == StatoUscita::Accesa    ? QStringLiteral("on")
                          : it.value() == StatoUscita::Impulso ? QStringLiteral("pulse")
                                                               : QStringLiteral("off");
        uscite.append(QStringLiteral("%1:%2").arg(it.key()).arg(s));
    }
    QStringList righe;
    righe.append(QStringLiteral("panel %1 areas=%2 zones=%3 muted=%4 troubles=%5 inputs=%6 outputs=%7")
                     .arg(config_.Slot)
                     .arg(Elenco(config_.Aree))
                     .arg(config_.Zone)
                     .arg(muto_ ? QStringLiteral("yes") : QStringLiteral("no"))
                     .arg(guasti.isEmpty() ? QStringLiteral("-") : guasti.join(QLatin1Char(',')))
                     .arg(Elenco(ingressi))
                     .arg(uscite.isEmpty() ? QStringLiteral("-") : uscite.join(QLatin1Char(','))));
    // One line per area in use. "armed" shows the arming command itself, for example 3, or "no".
    for (int area : config_.Aree) {
        QStringList g;
        if (guastiB4_.contains(area)) g.append(QStringLiteral("b4"));
        if (guastiC7_.contains(area)) g.append(QStringLiteral("c7"));
        const int ins = Inserimento(area);
        righe.append(
            QStringLiteral(
                "panel %1 area %2 armed=%3 alarm=%4 memory=%5 tamper=%6 excluded=%7 open=%8 troubles=%9")
                .arg(config_.Slot)
                .arg(area)
                .arg(ins == 0 ? QStringLiteral("no") : QString::number(ins))
                .arg(Elenco(ZoneDiArea(allarmi_, area)))
                .arg(memorie_.contains(area) ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(Elenco(ZoneDiArea(manomissioni_, area)))
                .arg(Elenco(ZoneDiArea(escluse_, area)))
                .arg(Elenco(ZoneDiArea(aperte_, area)))
                .arg(g.isEmpty() ? QStringLiteral("-") : g.join(QLatin1Char(','))));
    }
    return righe;
}

} // namespace simpanel
