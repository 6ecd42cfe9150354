#pragma once
// Services of the event handling that the start-up, the main Tick, the command timers and the
// menus call, and what the subsystems below may use of it (event rows and printed lines of the
// link events, the event globals). The windows are shown through serviziRicezione(), which the
// shell installs; without it their Mostra... routines show nothing and return false.
#include "events/CodeComandi.h"
#include "events/CodiciEvento.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/InoltroTerminali.h"
#include "events/ListeRicezione.h"
#include "events/OraeData.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "events/Sirena.h"
#include "events/StampaEventi.h"

#include <QString>

namespace events {

// Start-up (LoadCodEventi: CodiciEvento.h).
void InitFiltraEvento(); // empty, called once by the start-up
void InitRicezione();    // clears the monitoring windows' open flags and the active-event lists

// Main Tick (PescaEvento: ElaborazioneEventi.h; StampaCodaEventi: StampaEventi.h).
void InviaCodaTerminali();              // forwards every record of CodaTerminali to its Terminals
extern int RecordTerminaliNonInoltrati; // records InviaCodaTerminali could not deliver, since start-up
// Records held back from admitted stations that had not asked for their states yet, since start-up.
extern int RecordTerminaliTrattenuti;
void AzzeraRecordTrattenuti();
// UpdateShow (the views once per burst): Ricezione.h.
bool MostraFrmAck(); // the acknowledgement window (sets AckAperta while open); false: not shown

// Sound of an event (GestisciSirena) and its silencing (TacitaAllarme): Sirena.h.

// Command timers (PescaComando, PescaComandoRitardato): CodeComandi.h.

// Texts (GetDataOraCorrente: OraeData.h; GetDescrEvento: CodiciEvento.h).
void AggiornaLedMsgTerminali();

// Windows of the menus.
bool MostraFrmRicezione(); // reception window (window code 5)
bool MostraFrmEventi();    // per-event settings

} // namespace events
