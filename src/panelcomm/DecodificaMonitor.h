#pragma once
// Records a Server sends to its Terminals and Slave Servers (MON and SLV nodes): N, P, D, S, Z
// and V; other letters are taken and ignored.
#include "panelcomm/ServiziLineeCentrali.h"

#include <QString>

namespace panelcomm {

struct RecordMonitor {
    QChar Lettera;
    int ServId = 0;
    int CodPeriferica = 0;
    int Area = 99;     // 99: any; also above 32 and for N, Q and U
    QString Tipo;      // type letter
    int Codice = 0;    // event code
    int Zona = 0;      // zone number
    QString OraData;   // time text (16, 13 or 12 characters, or empty: take the current one)
    QString Elemento;  // Z: element code
    QString Valore;    // V: the RecordValoreAnalogico from position 9
    int StatoArea = 0; // S: area, status bytes A..D and value
    int StatoA = 0, StatoB = 0, StatoC = 0, StatoD = 0, ValoreStato = 0;
};
// Every record leads with the letter, ServId (2-3), CodPeriferica (4-6) and area (7-8); then
//   N  type letter, code (10-12), zone (13-17); 17 characters, or 30 with a 13-character time
//   P, D  type letter, code; 24 and 25 characters a 12- or 13-character time, 27 and 28 the zone
//      (13-15) and a 12- or 13-character time, 28 and 31 a 16-character time after no zone or the
//      zone (at 28 the time's ':' tells them apart)
//   S  area (9-10), status bytes A..D and the value as hexadecimal digit pairs (11-20), a
//      16-character time: 36 characters
//   Z  type letter, code, element code (13-19), a 12-, 13- or 16-character time: 31, 32 or 35
//   V  a RecordValoreAnalogico from position 9: element code, a 16-character time (13 for a
//      family board's reading) and the value
// Any other letter is read as far as the head. False for a text that does not fit its letter's
// layout: `errato` then gets the first position that does not fit (platform::FuoriSagome).
bool LeggiMessaggioMonitor(const QString& testo, RecordMonitor& r, qsizetype* errato = nullptr);

// Decodes the node's oldest record; -1 when it was decoded for a key of this connection.
int DecodificaEventoMonitor(int nodo);
// The same for a record taken already (or made by this station) of the node and leaf `in` names.
int DecodificaTestoMonitor(int nodo, const TestoRicevuto& in);

} // namespace panelcomm
