#pragma once
// Records a Server sends to its Terminals and Slave Servers (MON and SLV nodes): N, P, D, S, Z
// and V; other letters are taken and ignored.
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
// False for an empty text.
bool LeggiMessaggioMonitor(const QString& testo, RecordMonitor& r);

// Decodes the node's oldest record; -1 when it was decoded for a key of this connection.
int DecodificaEventoMonitor(int nodo);

} // namespace panelcomm
