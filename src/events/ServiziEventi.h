#pragma once
// Services of the event handling that the start-up, the main Tick, the command timers and the
// menus call, and what the subsystems below may use of it (event rows and printed lines of the
// link events, the event globals). The windows of this subsystem come with it: until then their
// Mostra... routines show nothing and return false.
#include "events/CodeComandi.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/RigheEventi.h"
#include "events/StampaEventi.h"

#include <QString>

namespace events {

// Start-up (LoadCodEventi: CodiciEvento.h).
void InitFiltraEvento(); // empty, called once by the start-up
void InitRicezione();    // clears the monitoring windows' open flags and the active-event lists
void TacitaAllarme();    // the siren counts as not sounding; SirenaAttiva false

// Main Tick (PescaEvento: ElaborazioneEventi.h; StampaCodaEventi: StampaEventi.h).
void UpdateShow();         // refreshes the reception icons and, when asked, data sheet and map
void InviaCodaTerminali(); // forwards every record of CodaTerminali to its Terminals
bool MostraFrmAck();       // the acknowledgement window (sets AckAperta while open)

// Sound of an event: slot, sound type index, repeat flag.
void GestisciSirena(int slot, int tipoSuono, bool ripeti);

// Command timers (PescaComando, PescaComandoRitardato): CodeComandi.h.

// Texts (GetDataOraCorrente: OraeData.h; GetDescrEvento: CodiciEvento.h).
void AggiornaLedMsgTerminali();

// Windows of the menus.
bool MostraFrmRicezione(); // reception window (window code 5)
bool MostraFrmEventi();    // per-event settings

} // namespace events
