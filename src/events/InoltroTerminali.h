#pragma once
// Forwarding of the station's events to its linked stations: the "Z" record of an event and its
// delivery to every admitted Terminal (TER node) and to the master link (TLV node) whose panel list
// holds the event's panel and whose current states for it were sent. A remote Terminal that is not
// ready keeps its records in its CodaInoltro (CodaInvio of its record) until a record of a code
// its filter forwards arrives, more than MaxAttesaInoltro wait, or it says it is ready (701). A
// record that cannot reach its station (the link is down for a station that keeps no queue, or the
// queue is beyond MaxCodaInoltro) is counted in RecordTerminaliNonInoltrati and logged.
#include "events/ServiziEventi.h"

#include <QChar>
#include <QString>

namespace events {

constexpr int MaxAttesaInoltro = 500; // more waiting texts go out even without a forwarded code
// Records kept for a remote Terminal whose link is down; beyond it the oldest is given up (logged).
constexpr int MaxCodaInoltro = 20000;
constexpr int LunghezzaMessaggioEvento = 35;

// The 35-character "Z" record of an event of a live key: "Z", ServId (2), CodPeriferica (3),
// sector (2; "99" for panels of type 3, 5, 6 and 11 and for codes of every sector), "E"/"R", code
// (3), element code (7), time and date (16). Null when the key is not live or a field does not fit.
QString ComponiMessaggioEvento(const QString& oraeData, int key, QChar er, int codice,
                               const QString& elemento);
// Forwards one event to the linked stations (see above).
void InviaEventoTerminali(const QString& oraeData, int key, QChar er, int codice, const QString& elemento);

// The "V" record of an analog value of a live key ("V", ServId, CodPeriferica, "99", the value text as
// received) to every admitted Terminal and the admitted master link whose panel list holds the
// key's panel with its current states sent; no filter and no queue. Null record: logged, not sent.
QString ComponiMessaggioValore(int key, const QString& valore);
void InviaValoreAnalogicoTerminali(int key, const QString& valore);
// The 10-character "W" record of a camera action of the automation ("S" start, "H" stop), with the
// server number of each link, to every connected Terminal and the connected master link whose panel
// list holds the panel of code codPeriferica (any panel when 0).
QString ComponiMessaggioAutomatico(QChar azione, int servId, int camera, int canale);
void InviaAutomaticoTerminali(QChar azione, int camera, int canale, int codPeriferica);

} // namespace events
