/*
 * Maps a panel type, a list number and a button index to rows, captions and queued commands.
 * RigheRelecomandi gives each row a number, and that number comes back in `dati` when
 * ComandoRelecomandi runs the button's steps on every selected entry. Captions and steps sit in
 * two separate tables, AspettoFinestraRelecomandi and PassiRelecomandi, which must agree button by
 * button. CaricaRelecomandi and ScaricaRelecomandi bracket the window's life through
 * RelecomandiAperta and the window stack.
 */
#include "commands/Relecomandi.h"

#include "commands/GlobaliComandi.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/TipiPeriferica.h"
#include "platform/Dialogs.h"

namespace commands {

// Zero and negative values both count as no key in CaricaRelecomandi.
int KeyRelecomandi = -1;
int TipoFinestraComando = 0;

namespace {

// Pads with leading zeros up to `cifre` digits and never cuts: 7 with 4 digits gives "0007", while
// 12345 stays whole.
QString Cifre(int n, int cifre) {
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

PulsanteRelecomandi B(int testo, int testo2 = 0) {
    return PulsanteRelecomandi{true, testo, testo2};
}

// With `marcato` false the command is queued with an empty operator code and origin 0.
PassoRelecomandi C(int codice, bool marcato = true) {
    PassoRelecomandi p;
    p.Codice = codice;
    p.Marcato = marcato;
    return p;
}

PassoRelecomandi Impulso(int acceso, int spento, int ritardo) {
    PassoRelecomandi p;
    p.Tipo = PassoRelecomandi::Impulso;
    p.Codice = acceso;
    p.Spento = spento;
    p.RitardoMs = ritardo;
    return p;
}

} // namespace

// Entry 0 of the tables is skipped, and each loop is bounded both by the declared count and by the
// vector's real size, so a count larger than its table cannot read past the end.
QVector<RigaRelecomandi> RigheRelecomandi(const panels::RecordPeriferica& p, int lista) {
    QVector<RigaRelecomandi> righe;
    const bool vendrasol = panels::IsVendrasol(p.tipo);
    if (!vendrasol && lista != ListaUscite) return righe;
    switch (lista) {
    case ListaUscite:
        for (int n = 1; n <= panels::NumTelecomandiTipo(p.tipo) && n < p.ListaRele.size(); ++n)
            if (p.ListaRele[n].Abilitato) righe.append({p.ListaRele[n].Descrizione, n});
        break;
    case ListaDevice:
        for (int n = 1; n <= panels::MaxTrasmDevice && n < p.ListaTrasmDevice.size(); ++n)
            if (p.ListaTrasmDevice[n].Abilitato) righe.append({p.ListaTrasmDevice[n].Descrizione, n});
        break;
    case ListaElementi:
    case ListaZone:
        for (int z = 1; z <= p.NumZone && z < p.Zone.size(); ++z) {
            const panels::RecordZonaElementi& zona = p.Zone[z];
            if (zona.IdxZona == -1) continue;
            if (lista == ListaZone) {
                // The number is built from the zone's position z, not from the NumZona shown in
                // the text: position 3 gives 300, which leaves the last two digits free for an
                // element.
                righe.append({Cifre(zona.NumZona, 4) + QLatin1Char(' ') + zona.Descrizione, z * 100});
                continue;
            }
            // Element 7 of the zone at position 3 carries 3 * 100 + 7 = 307. Numbers stay distinct
            // between zones only while s is below 100.
            for (int s = 1; s <= zona.NumElementi && s < zona.Elementi.size(); ++s)
                if (zona.Elementi[s].NTipo != -1)
                    righe.append({Cifre(zona.NumZona, 4) + QLatin1Char('-') + Cifre(s, 2) + QLatin1Char(' ') +
                                      zona.Elementi[s].Descrizione,
                                  z * 100 + s});
        }
        break;
    case ListaAttuazioni:
        for (int a = 1; a <= p.NumAttuazioni && a < p.Attuazioni.size(); ++a) {
            const panels::RecordAttuazione& att = p.Attuazioni[a];
            if (att.IdxAttuazione == -1) continue;
            for (int m = 1; m <= att.NumElementi && m < att.Elementi.size(); ++m)
                if (!att.Elementi[m].Vuoto)
                    righe.append({Cifre(att.IdAttuazione, 4) + QLatin1Char('-') + Cifre(m, 2) +
                                      QLatin1Char(' ') + att.Elementi[m].Descrizione,
                                  a * 100 + m});
        }
        break;
    default:
        break;
    }
    return righe;
}

AspettoRelecomandi AspettoFinestraRelecomandi(int tipo, int lista) {
    AspettoRelecomandi a;
    // A default PulsanteRelecomandi has Visibile false, so it stands for a button that is not
    // shown.
    const PulsanteRelecomandi nascosto;
    if (!panels::IsVendrasol(tipo)) {
        a.Pulsanti = {B(256), B(257), B(258), nascosto};
        // This hides the third button only; PassiRelecomandi returns its pulse whatever the type.
        a.Pulsanti[2].Visibile = panels::IsTipo2(tipo) || panels::IsZentar(tipo);
        return a;
    }
    switch (lista) {
    case ListaUscite:
        a.Titolo = 634;
        a.Pulsanti = {B(572), B(251), B(628), nascosto};
        break;
    case ListaDevice:
        a.Titolo = 633;
        a.Pulsanti = {B(572), B(251), nascosto, nascosto};
        break;
    case ListaElementi:
        a.Titolo = 705;
        a.Pulsanti = {B(572), B(251), nascosto, B(596)};
        break;
    case ListaAttuazioni:
        a.Titolo = 636;
        a.Pulsanti = {B(572), B(251), B(356), B(357)};
        break;
    case ListaZone:
        a.Titolo = 635;
        a.Pulsanti = {B(642), B(642, 357), B(639), B(637)};
        break;
    default:
        // An unknown list keeps the default Titolo of the struct.
        a.Pulsanti = {B(572), B(251), nascosto, B(596)};
        break;
    }
    return a;
}

QVector<PassoRelecomandi> PassiRelecomandi(int tipo, int lista, int bottone) {
    // Must come before the tables below, which are indexed with `bottone` unchecked on the
    // Vendrasol side.
    if (bottone < 0 || bottone > 3) return {};
    if (panels::IsZentar(tipo)) {
        // Only three buttons have steps here, hence the second bound on the next line. The third
        // queues code 10 as the "on" and code 11 as the "off" with a delay of 8000 ms.
        const QVector<PassoRelecomandi> b[3] = {{C(10)}, {C(11)}, {Impulso(10, 11, 8000)}};
        return bottone < 3 ? b[bottone] : QVector<PassoRelecomandi>{};
    }
    if (panels::IsVendrasol(tipo)) {
        PassoRelecomandi reset;
        reset.Tipo = PassoRelecomandi::Reset;
        switch (lista) {
        case ListaUscite: {
            // A step may exist for a button that is hidden: 67 belongs to the fourth button, which
            // AspettoFinestraRelecomandi does not show for this list.
            const QVector<PassoRelecomandi> b[4] = {{C(59)}, {C(52)}, {C(58)}, {C(67)}};
            return b[bottone];
        }
        case ListaDevice: {
            const QVector<PassoRelecomandi> b[4] = {{C(57)}, {C(51)}, {C(64)}, {}};
            return b[bottone];
        }
        case ListaElementi: {
            const QVector<PassoRelecomandi> b[4] = {{C(60)}, {C(53)}, {C(55)}, {reset}};
            return b[bottone];
        }
        case ListaAttuazioni: {
            // The fourth button takes two steps in this order: 56 without the operator's mark,
            // then 61 with it.
            const QVector<PassoRelecomandi> b[4] = {{C(61)}, {C(56)}, {C(62)}, {C(56, false), C(61)}};
            return b[bottone];
        }
        case ListaZone: {
            // The second button, the one with a two-part caption, queues 69 unmarked and then 68
            // marked; the third and fourth send the same codes singly, both marked.
            const QVector<PassoRelecomandi> b[4] = {{C(55)}, {C(69, false), C(68)}, {C(69)}, {C(68)}};
            return b[bottone];
        }
        default:
            // With no steps ComandoRelecomandi queues nothing, yet still returns true.
            return {};
        }
    }
    const QVector<PassoRelecomandi> b[3] = {{C(31)}, {C(32)}, {Impulso(31, 32, 5000)}};
    return bottone < 3 ? b[bottone] : QVector<PassoRelecomandi>{};
}

bool RestaApertaRelecomandi(int tipo, int lista) {
    // Tests by exclusion: a list added to the enum keeps the window open until it is named here.
    return panels::IsVendrasol(tipo) && lista != ListaUscite && lista != ListaDevice &&
           lista != ListaElementi && lista != ListaZone;
}

bool ComandoRelecomandi(int key, int lista, int bottone, const QVector<int>& dati, bool& chiudi) {
    // Set before the empty check, so the beep path leaves the window open.
    chiudi = false;
    if (dati.isEmpty()) {
        platform::dialoghi().Beep();
        return false;
    }
    const int tipo = events::TipoPerifericaKey(key);
    const QVector<PassoRelecomandi> passi = PassiRelecomandi(tipo, lista, bottone);
    const QString op = operators::OperatoreCorrente.CodOperatore;
    const int origine = links::GetOrigineComando(key);
    // All the steps of one entry are queued before the next entry starts. With entries 101 and 102
    // and the fourth actuation button the order is 56 on 101, 61 on 101, 56 on 102, 61 on 102.
    for (int d : dati)
        for (const PassoRelecomandi& p : passi) {
            const QString o = p.Marcato ? op : QString();
            const int g = p.Marcato ? origine : 0;
            switch (p.Tipo) {
            case PassoRelecomandi::Comando:
                events::NuovoComandoInCoda(key, p.Codice, d, p.Marcato, o, g);
                break;
            case PassoRelecomandi::Impulso:
                events::AccodaImpulso(key, p.Codice, p.Spento, d, p.Marcato, o, g, p.RitardoMs);
                break;
            case PassoRelecomandi::Reset: {
                panels::IndirizzoElemento a;
                // The row number d is turned into an element address first; an entry that does not
                // decode is skipped and the others go on.
                if (panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(2, d), a))
                    panelcomm::ResetElemento(key, a);
                break;
            }
            }
        }
    chiudi = !RestaApertaRelecomandi(tipo, lista);
    return true;
}

void CaricaRelecomandi() {
    operators::ServiziOperatori& s = operators::serviziOperatori();
    s.ImpostaFinestraPrincipaleAttiva(false);
    // Cleared before the push, because the push may set the key; clearing it afterwards would lose
    // that value, and leaving an old key would stop the fallback below.
    KeyRelecomandi = -1;
    RelecomandiAperta = true;
    s.PushFinestraAttiva(FinestraRelecomandi, -1);
    // Without a stack that hands the key over, the key comes from the windows below.
    if (KeyRelecomandi <= 0) KeyRelecomandi = s.GetElementoFinestra();
}

void ScaricaRelecomandi() {
    // Makes a second call, or one without an opening, harmless to the stack and to the main
    // window's flag.
    if (!RelecomandiAperta) return;
    RelecomandiAperta = false;
    operators::ServiziOperatori& s = operators::serviziOperatori();
    s.ImpostaFinestraPrincipaleAttiva(true);
    s.RiattivaFinestraSotto(FinestraRelecomandi);
}

// Leaves RelecomandiAperta and the window stack as they are.
void ResetRelecomandi() {
    KeyRelecomandi = -1;
    TipoFinestraComando = 0;
}

} // namespace commands
