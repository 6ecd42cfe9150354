#include "panelcomm/DecodificaTvc.h"

#include "core/Utilita.h"
#include "events/OraeData.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"

namespace panelcomm {

namespace {

// Zone numbers travel as 16-bit values through the rest of the program.
constexpr int MaxZonaTvc = 32767;

int Decodifica(int nodo, bool scheda) {
    const char* nome = scheda ? "DecodificaEventoTTV" : "DecodificaEventoTVC";
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    EventoTvc e;
    if (!in.Preso || !LeggiEventoTVC(in.Testo, scheda, e)) return 0;
    const int key =
        scheda ? GetKeyQRM(nodo, e.Periferica, 99) : GetKeyCentrale(ServIdLocale(), e.Periferica, 99);
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, nome)) return 0;
    if (e.Zona > MaxZonaTvc) {
        core::LogErrore(0, QStringLiteral("error %1: zone number %2 of %3 is out of range; dropped")
                               .arg(QLatin1String(nome))
                               .arg(e.Zona)
                               .arg(ListaCentraliOnLine[key].Descrizione));
        return 0;
    }
    const QString ora = e.OraData.isEmpty() ? events::GetDataOraCorrente() : e.OraData;
    if (e.Tipo == QLatin1String("V")) {
        // Analog lines: kind 7 on a line digit above 0, else 8 (the slot's own sensors).
        RiceviValoreAnalogico(key, CodiceElemento(e.Linea > 0 ? 7 : 8, e.Zona) + ora + e.Testo, true);
        return 0;
    }
    SmistaEvento(ora, key, e.Tipo, e.Codice, e.Zona);
    return -1;
}

} // namespace

bool LeggiEventoTVC(const QString& t, bool scheda, EventoTvc& e) {
    if (t.isEmpty()) return false;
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
