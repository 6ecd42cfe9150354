/*
 * Decodes the event texts of the TVC driver and the TTV board, which share their first 13
 * positions; the board adds a time. One routine serves both, with `scheda` choosing the layout,
 * the way the panel is found and the name used in the log. An analog reading goes to the value
 * receiver, and any other text is passed on as an event. Text left after an event's fields may
 * then be stored as the description of the zone's sensor.
 */
#include "panelcomm/DecodificaTvc.h"

#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "events/CodeComandi.h"
#include "events/OraeData.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/DatabaseSensori.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "platform/CampiFissi.h"
#include "platform/tcplink/GestoreLinkTcp.h"

namespace panelcomm {

namespace {

// Zone numbers travel as 16-bit values through the rest of the program.
constexpr int MaxZonaTvc = 32767;
constexpr int LunghezzaDescrizione = 255; // the sensor table's column

// Returns void, so that a caller can log and leave in a single return statement.
void ErroreApprendimento(const char* nome, int zona, const panels::RecordPeriferica& p) {
    core::LogErrore(0, QStringLiteral("error %1: zone %2 names no sensor of %3; description not learnt")
                           .arg(QLatin1String(nome))
                           .arg(zona)
                           .arg(p.descrizione));
}

// The zone's first description: stored once, on a sensor that has none.
void ImparaDescrizione(int key, int zona, const QString& testo, const char* nome) {
    const QString descrizione = DescrizioneAppresa(testo);
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    if (descrizione.isEmpty() || idx < 1 || idx >= panels::ListaPeriferiche.size()) return;
    panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
    const auto divisa = events::SplitNumeroZona(zona);
    if (!divisa) return ErroreApprendimento(nome, zona, p);
    const events::ZonaDivisa& z = *divisa;
    // Slot or point 0 ends the learning without a log entry, unlike the out-of-range numbers
    // below, which are reported.
    if (z.Slot == 0 || z.Punto == 0) return;
    if (z.Slot < 0 || z.Slot >= p.Slot.size()) return ErroreApprendimento(nome, zona, p);
    panels::RecordSlot& slot = p.Slot[z.Slot];
    panels::RecordSensore* s = nullptr;
    if (z.Linea == 0) {
        if (z.Punto >= static_cast<int>(slot.Sensori.size())) return ErroreApprendimento(nome, zona, p);
        s = &slot.Sensori[z.Punto];
    } else {
        if (z.Linea > 2 || z.Modulo < 1 || z.Modulo > 2) return ErroreApprendimento(nome, zona, p);
        panels::RecordModulo& m = slot.Linee[z.Linea].Moduli[z.Modulo];
        // A point beyond the module's sensor count is first given to NewSensoreAna. The size is
        // tested after that call, and the pointer taken last, so the index is used only if the
        // entry exists.
        if (m.NumSensori < z.Punto) panels::NewSensoreAna(z.Punto, z.Slot, z.Linea, z.Modulo, p);
        if (z.Punto >= m.Sensori.size()) return ErroreApprendimento(nome, zona, p);
        s = &m.Sensori[z.Punto];
    }
    if (!s->Descrizione.isEmpty()) return;
    // Learnt on a copy: a sensor the database did not take stays as it was, and the panel keeps
    // its change stamp, so no station is told of a change that is not stored.
    panels::RecordSensore appreso = *s;
    appreso.Descrizione = descrizione;
    if (appreso.NTipo == -1) appreso.NTipo = 1;
    if (!panels::SaveSensoreServer(p.ServId, p.CodPeriferica, z.Punto, z.Slot, z.Linea, z.Modulo, appreso))
        return;
    *s = appreso;
    // Comes before the notice below, which sends the panel's UltimaModifica along.
    panels::SaveModificaPeriferica(p, true);
    if (links::LinkRetePresente && !links::WksTerminale && links::LinkTerminaliPresente)
        platform::tcplink::GestoreLinkTcp::Istanza().PerifericaModificata(p.ServId, p.CodPeriferica,
                                                                          p.UltimaModifica);
}

// Returns -1 only when an event was passed on; a reading gives 0, as does a dropped text.
int Decodifica(int nodo, bool scheda) {
    const char* nome = scheda ? "DecodificaEventoTTV" : "DecodificaEventoTVC";
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    if (!in.Preso) return 0;
    EventoTvc e;
    qsizetype errato = 0;
    if (!LeggiEventoTVC(in.Testo, scheda, e, &errato)) {
        ScartaTesto(nome, nodo, in, errato);
        return 0;
    }
    // A board text carries an address that counts only together with its node, while a driver text
    // carries the panel code itself.
    const int key =
        scheda ? GetKeyQRM(nodo, e.Periferica, 99) : GetKeyCentrale(ServIdLocale(), e.Periferica, 99);
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, nome)) return 0;
    // Five digits can reach 99999, so the limit is tested before the zone is used: 32767 passes
    // and 32768 is dropped.
    if (e.Zona > MaxZonaTvc) {
        core::LogRaro(nodo, QString::fromLatin1(nome) + QStringLiteral(" zone"), [&] {
            return QStringLiteral("error %1: zone number %2 of %3 is out of range; dropped")
                .arg(QLatin1String(nome))
                .arg(e.Zona)
                .arg(ListaCentraliOnLine[key].Descrizione);
        });
        return 0;
    }
    const QString ora = e.OraData.isEmpty() ? events::GetDataOraCorrente() : e.OraData;
    // Returns before the learning step, because here the trailing text is the measured value and
    // not a description.
    if (e.Tipo == QLatin1String("V")) {
        // Analog lines: kind 7 on a line digit above 0, else 8 (the slot's own sensors).
        RiceviValoreAnalogico(key, CodiceElemento(e.Linea > 0 ? 7 : 8, e.Zona) + ora + e.Testo, true);
        return 0;
    }
    // The event goes out first, so a failure to learn the description cannot hold it back.
    SmistaEvento(ora, key, e.Tipo, e.Codice, e.Zona);
    if (!e.Testo.isEmpty()) ImparaDescrizione(key, e.Zona, e.Testo, nome);
    return -1;
}

} // namespace

QString DescrizioneAppresa(const QString& testo) {
    // Format characters go as well as control characters, and no space replaces them: "Hall", a
    // tab and "East" become "HallEast". Trimming follows the removal, so blanks that stood next to
    // a removed character at either end go too, and the cut to length comes last.
    QString d;
    for (QChar c : testo) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) d += c;
    }
    return d.trimmed().left(LunghezzaDescrizione);
}

bool LeggiEventoTVC(const QString& t, bool scheda, EventoTvc& e, qsizetype* errato) {
    static const QString campi = QStringLiteral(".99999.999999");
    static const QString driver = campi + QLatin1Char('*');
    static const QString board = campi + SagomaOra12 + QLatin1Char('*');
    const qsizetype fuori = platform::FuoriSagoma(t, scheda ? board : driver);
    if (errato) *errato = fuori;
    if (fuori != 0) return false;
    e = EventoTvc{};
    e.Periferica = NumeroCampo(t, 2, 4);
    e.Linea = NumeroCampo(t, 5, 5);
    e.Tipo = Campo(t, 7, 7);
    e.Codice = NumeroCampo(t, 8, 10);
    // 32 bits: five digits never overflow here; the decoder bounds the result.
    e.Zona = 10000 * e.Linea + 1000 * NumeroCampo(t, 6, 6) + NumeroCampo(t, 11, 13);
    if (scheda) {
        const QString o = Campo(t, 14, 25);
        e.OraData = o.size() == 12 ? OraDaScheda(o, true) : QString();
        // `mid` counts from 0 and Campo from 1, so 25 is position 26, the first one after the
        // time.
        e.Testo = t.mid(25);
    } else {
        e.Testo = t.mid(13);
    }
    return true;
}

int DecodificaEventoTVC(int nodo) {
    return Decodifica(nodo, false);
}

int DecodificaEventoTTV(int nodo) {
    return Decodifica(nodo, true);
}

} // namespace panelcomm
