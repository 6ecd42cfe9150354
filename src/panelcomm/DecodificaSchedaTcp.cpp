/*
 * Decodes the interface board's event texts, whose optional zone and three time formats are told
 * apart by length. A text that fits and whose panel is found is passed on as an event and gives
 * -1; the other paths give 0.
 */
#include "panelcomm/DecodificaSchedaTcp.h"

#include "events/OraeData.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Smistamento.h"
#include "platform/CampiFissi.h"

namespace panelcomm {

namespace {

// Address, area, type letter, code.
const QString Testa = QStringLiteral("9999.999");
const QString Zona = QStringLiteral("999");

} // namespace

bool LeggiEventoSchedaTCP(const QString& t, EventoSchedaTcp& e, qsizetype* errato) {
    static const QStringList sagome{Testa + SagomaOra12,        Testa + SagomaOra13,
                                    Testa + Zona + SagomaOra12, Testa + Zona + SagomaOra13,
                                    Testa + SagomaOra16,        Testa + Zona + SagomaOra16};
    const qsizetype fuori = platform::FuoriSagome(t, sagome);
    if (errato) *errato = fuori;
    if (fuori != 0) return false;
    e = EventoSchedaTcp{};
    e.Indirizzo = NumeroCampo(t, 1, 3);
    e.Area = NumeroCampo(t, 4, 4);
    // The area has one digit here, so 9 stands for 99, the value for any area.
    if (e.Area == 9) e.Area = 99;
    e.Tipo = Campo(t, 5, 5);
    e.Codice = NumeroCampo(t, 6, 8);
    const int n = t.size();
    bool zona = n == 23 || n == 27;
    int ora = n == 20 || n == 23 ? 12 : n == 21 ? 13 : n == 27 ? 16 : 0;
    // 24 characters are either 8 + 16 or 8 + 3 + 13. A 16-character time found at position 9 means
    // there is no zone, and the zone stays 0.
    if (n == 24) {
        zona = !IsOra16(t, 9);
        ora = zona ? 13 : 16;
    }
    e.Zona = zona ? NumeroCampo(t, 9, 11) : 0;
    // The time ends the text in each layout, so it is cut from the right, with or without a zone.
    e.OraData = ora > 0 ? t.right(ora) : QString();
    return true;
}

int DecodificaEventoSchedaTCP(int nodo) {
    AzzeraAttivitaLinea(nodo);
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    // Set before the Preso test, so it is also done when no text was taken.
    SetAttivitaLinea(nodo);
    if (!in.Preso) return 0;
    EventoSchedaTcp e;
    qsizetype errato = 0;
    if (!LeggiEventoSchedaTCP(in.Testo, e, &errato)) {
        ScartaTesto("DecodificaEventoSchedaTCP", nodo, in, errato);
        return 0;
    }
    const int key = GetKeyQRM(nodo, e.Indirizzo, e.Area);
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, "DecodificaEventoSchedaTCP")) return 0;
    SmistaEvento(e.OraData.isEmpty() ? events::GetDataOraCorrente() : e.OraData, key, e.Tipo, e.Codice,
                 e.Zona);
    return -1;
}

} // namespace panelcomm
