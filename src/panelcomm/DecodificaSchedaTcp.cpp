#include "panelcomm/DecodificaSchedaTcp.h"

#include "events/OraeData.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Smistamento.h"

namespace panelcomm {

bool LeggiEventoSchedaTCP(const QString& t, EventoSchedaTcp& e) {
    if (t.isEmpty()) return false;
    e = EventoSchedaTcp{};
    e.Indirizzo = NumeroCampo(t, 1, 3);
    e.Area = NumeroCampo(t, 4, 4);
    if (e.Area == 9) e.Area = 99;
    e.Tipo = Campo(t, 5, 5);
    e.Codice = NumeroCampo(t, 6, 8);
    const int n = t.size();
    bool zona = n == 23 || n == 27;
    int ora = n == 20 || n == 23 ? 12 : n == 21 ? 13 : n == 27 ? 16 : 0;
    if (n == 24) {
        zona = !IsOra16(t, 9);
        ora = zona ? 13 : 16;
    }
    e.Zona = zona ? NumeroCampo(t, 9, 11) : 0;
    e.OraData = ora > 0 ? t.right(ora) : QString();
    return true;
}

int DecodificaEventoSchedaTCP(int nodo) {
    AzzeraAttivitaLinea(nodo);
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    SetAttivitaLinea(nodo);
    EventoSchedaTcp e;
    if (!in.Preso || !LeggiEventoSchedaTCP(in.Testo, e)) return 0;
    const int key = GetKeyQRM(nodo, e.Indirizzo, e.Area);
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, "DecodificaEventoSchedaTCP")) return 0;
    SmistaEvento(e.OraData.isEmpty() ? events::GetDataOraCorrente() : e.OraData, key, e.Tipo, e.Codice,
                 e.Zona);
    return -1;
}

} // namespace panelcomm
