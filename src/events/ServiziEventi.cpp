/*
 * Passes window requests on to the installed reception services and resets the monitoring state at
 * start-up; the routines hold no state of their own.
 */
#include "events/ServiziEventi.h"

#include "commands/GlobaliComandi.h"
#include "core/Utilita.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "links/Links.h"
#include "links/VistaFinestreLinks.h"

namespace events {

void InitFiltraEvento() {}

void InitRicezione() {
    // These assignments clear the open flags without closing any window, so they belong to
    // start-up.
    SchedaAperta = false;
    commands::ComandiAperta = false;
    commands::TelecomandiAperta = false;
    commands::RelecomandiAperta = false;
    commands::MultipliAperta = false;
    AzzeraListeRicezione();
}

bool MostraFrmAck() {
    return serviziRicezione().MostraFrmAck();
}

void AggiornaLedMsgTerminali() {
    // Without an open terminal message window the call does nothing.
    if (links::MsgTerminaliAperta) links::vistaFinestreLinks().AggiornaLedMsgTerminali();
}

bool MostraFrmRicezione() {
    return serviziRicezione().ApriFinestraRicezione();
}
bool MostraFrmEventi() {
    return serviziRicezione().MostraFrmEventi();
}

} // namespace events
