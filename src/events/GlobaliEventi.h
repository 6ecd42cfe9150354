#pragma once
// Globals of the event handling: the event code table, the event queues, the siren state and
// the open flags of the monitoring windows.
#include "platform/CodaStringhe.h"

#include <QString>
#include <QVector>

namespace events {

// One entry of the event code table, indexed by event code 1..MaxCodEvento.
struct RecordCodEvento {
    int IconaEvento = -1;          // icon index in the general icon set, negative: none
    int EventodiGruppo = 0;        // code of the group event
    bool EventodiZona = false;     // the code concerns a zone
    bool EventodiCentrale = false; // the code is raised for panels
    bool EventoTuttiSettori = false;
    bool EventoinRicezione = false; // listed in the reception window
    bool EventoinArchivio = false;  // a received event is written to the event table
    bool EventoaiTerminali = false; // may be forwarded to Terminals
    int NumLang = 0;                // language text of its description
};

extern QVector<RecordCodEvento> CodiciEvento; // index 0 unused; size MaxCodEvento + 1
extern int MaxCodEvento;

// The queues; the main Tick counts them and takes texts off CodaValoriAnalogici only.
extern platform::CodaStringhe CodaEventi;          // 34-character event records
extern platform::CodaStringhe CodaAck;             // records awaiting acknowledgement
extern platform::CodaStringhe CodaValoriAnalogici; // key (3 digits) + analog value record
extern platform::CodaStringhe CodaMsgTerminali;    // received station messages
extern platform::CodaStringhe CodaStampa;          // records to print
extern platform::CodaStringhe CodaTerminali;       // records to forward to Terminals

extern bool SirenaAttiva; // a sound was asked for a slot without file: the Tick beeps
extern bool AckAperta;    // frmAck is open
extern bool SchedaAperta; // frmScheda is open
extern int KeyScheda;
extern int KeyRicezione;
extern int PerifericaRicezione; // status icon whose panels the reception panel list shows
extern bool MappaDaAggiornare;

void ResetGlobaliEventi(); // tests: empty table and queues, every flag cleared

} // namespace events
