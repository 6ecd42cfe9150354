#include "events/ServiziEventi.h"

#include "commands/GlobaliComandi.h"
#include "core/Utilita.h"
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

int RecordTerminaliNonInoltrati = 0;

void InviaCodaTerminali() {
    // Forwarding to Terminals is not built yet: what the Terminals do not get is counted and logged,
    // never dropped without a word.
    int presi = 0;
    while (CodaTerminali.Conta() > 0) {
        CodaTerminali.Preleva();
        ++presi;
    }
    if (presi == 0) return;
    RecordTerminaliNonInoltrati += presi;
    core::LogErrore(0,
                    QStringLiteral("InviaCodaTerminali: %1 event records for the Terminals could not be "
                                   "forwarded (%2 since start-up): this station does not forward events to "
                                   "its Terminals yet")
                        .arg(presi)
                        .arg(RecordTerminaliNonInoltrati));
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
