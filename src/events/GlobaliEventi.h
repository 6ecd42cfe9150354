#pragma once
// Globals of the event handling: the event code table, the event queues, the consumer's state,
// the siren state and the open flags of the monitoring windows.
#include "platform/CodaStringhe.h"

#include <QString>
#include <QVector>

namespace events {

// One entry of the event code table, indexed by event code 1..MaxCodEvento. A code below the
// highest that has no row keeps an all-zero entry. Flags are true/false here; the table stores
// them as -1/0.
struct RecordCodEvento {
    int CodEvento = 0;
    int NumLang = 0;             // language text of its description
    int IconaEvento = 0;         // state icon of the general icon set; negative: its group's
    int IconaRicezione = 0;      // reception status icon under which its panels are listed; negative: none
    bool GruppodiEventi = false; // a group code: reset only when none of its members is active
    int EventodiGruppo = 0;      // its group code; 0 or beyond MaxCodEvento: none
    bool EventodiZona = false;   // concerns one element and carries its number
    bool EventoinAttivazione = false; // may trigger automatic actions
    bool EventoinRicezione = false;   // listed in the reception window's active-event lists
    bool EventoaiTerminali = false;   // forwarded to Terminals
    bool EventodiCentrale = false;    // the decoders' alarm and restore entry points accept it
    bool EventoTuttiSettori = false;  // its state is copied to every sector key of the panel
    bool EventoinArchivio = false;    // a received activation is written as an event row
    bool EventoinFiltro = false;      // the operator's per-event settings apply to it
    bool AttesaTacitazione = false;   // a zone activation marks the key as waiting for silence
    int Priorita = 0;
    bool Morla = false;      // enabled with a Ruvex serial line or a TCP board
    bool Tarvesco = false;   // with a TVC line or a TTV board
    bool Vendrasol = false;  // with a VDS line or a TVD board
    bool Zentar = false;     // with a ZNT line or a TZN board
    bool EventoRete = false; // with station links or boards, on a Terminal, or with Terminal links
    bool EventoRF = false;   // with an RFT line or a TRF board
};

extern QVector<RecordCodEvento> CodiciEvento; // index 0 unused; size MaxCodEvento + 1
extern int MaxCodEvento;

// The queues; the main Tick counts them and takes texts off CodaValoriAnalogici only.
// CodaEventi, CodaAck, CodaStampa and CodaTerminali hold event queue entries (RecordCodaEventi.h).
extern platform::CodaStringhe CodaEventi;          // event records
extern platform::CodaStringhe CodaAck;             // records awaiting acknowledgement
extern platform::CodaStringhe CodaValoriAnalogici; // key (3 digits) + analog value record
extern platform::CodaStringhe CodaMsgTerminali;    // received station messages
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
