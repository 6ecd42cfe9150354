#include "events/ServiziEventi.h"

#include "commands/GlobaliComandi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "links/Links.h"

namespace events {

void InitFiltraEvento() {}

void InitRicezione() {
    SchedaAperta = false;
    commands::ComandiAperta = false;
    commands::TelecomandiAperta = false;
    commands::RelecomandiAperta = false;
    commands::MultipliAperta = false;
    AzzeraListeRicezione();
}

void InviaCodaTerminali() {
    // No Terminal is served yet: the records have nowhere to go.
    while (CodaTerminali.Conta() > 0)
        CodaTerminali.Preleva();
}

bool MostraFrmAck() {
    return serviziRicezione().MostraFrmAck();
}

void AggiornaLedMsgTerminali() {}

bool MostraFrmRicezione() {
    return serviziRicezione().ApriFinestraRicezione();
}
bool MostraFrmEventi() {
    return serviziRicezione().MostraFrmEventi();
}

} // namespace events
