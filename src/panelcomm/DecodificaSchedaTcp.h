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
// Positions: 1-3 address, 4 area, 5 type, 6-8 code, then by length: 20 a 12-character time, 21 a
// 13-character one, 23 the zone (9-11) and a 12-character time, 24 the zone and a 13-character
// time or a 16-character time alone (the time's ':' tells them apart), 27 the zone and a
// 16-character time. False for a text of any other length or with a non-digit where a digit
// stands; `errato` then gets the first position that does not fit (platform::FuoriSagome).
bool LeggiEventoSchedaTCP(const QString& testo, EventoSchedaTcp& e, qsizetype* errato = nullptr);

int DecodificaEventoSchedaTCP(int nodo);

} // namespace panelcomm
