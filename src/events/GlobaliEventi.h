#pragma once
// Globals of the event handling: the event queues, the consumer's state,
// the siren state and the open flags of the monitoring windows.
#include "events/ServiziEventi.h"
#include "platform/CodaStringhe.h"

#include <QString>
#include <QVector>

namespace events {

// The queues; the main Tick counts them and takes texts off CodaValoriAnalogici only.
// CodaEventi, CodaAck, CodaStampa and CodaTerminali hold event queue entries (RecordCodaEventi.h).
extern platform::CodaStringhe CodaEventi;          // event records
extern platform::CodaStringhe CodaAck;             // records awaiting acknowledgement
extern platform::CodaStringhe CodaValoriAnalogici; // key (3 digits) + analog value record
extern platform::CodaStringhe CodaStampa;          // records to print
extern platform::CodaStringhe CodaTerminali;       // records to forward to Terminals

extern bool PescaEventoInCorso; // PescaEvento is running: nested calls leave their records queued
extern int ErroriStampa;        // failed attempts to open the event printer

extern bool SirenaAttiva; // a sound was asked for a slot without file: the Tick beeps
extern bool AckAperta;    // frmAck is open
extern bool SchedaAperta; // frmScheda is open
extern int KeyScheda;
extern int KeyRicezione;
extern int PerifericaRicezione; // status icon whose panels the reception panel list shows
extern bool MappaDaAggiornare;

// Display flags set from the code's display setting for the record being processed.
extern bool VisualizzaRicezione;
extern bool VisualizzaScheda;
extern bool VisualizzaMappa;

void ResetGlobaliEventi(); // tests: empty table and queues, every flag cleared

} // namespace events
