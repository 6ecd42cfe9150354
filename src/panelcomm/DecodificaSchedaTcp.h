#pragma once
// Event texts of the maker's interface board (TCP nodes).
#include <QString>

namespace panelcomm {

struct EventoSchedaTcp {
    int Indirizzo = 0; // board address of the panel
    int Area = 99;     // digit 9: any
    QString Tipo;
    int Codice = 0;
    int Zona = 0;
    QString OraData; // 16, 13 or 12 characters, or empty
};
// Positions: 1-3 address, 4 area, 5 type, 6-8 code, then zone 9-11 and the time by length.
// At 24 characters a 16-character time from position 9 and a zone with a 13-character time
// overlap: the time's ':' tells them apart. False for an empty text.
bool LeggiEventoSchedaTCP(const QString& testo, EventoSchedaTcp& e);

int DecodificaEventoSchedaTCP(int nodo);

} // namespace panelcomm
