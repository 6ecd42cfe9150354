/*
 * Holds the state that the event code shares, from queues to window flags, and puts it back to its
 * start values in one call. The reset also reaches counters and lists kept by other modules, so
 * one run leaves nothing behind for the next.
 */
#include "events/GlobaliEventi.h"

#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/Riconoscimento.h"
#include "events/ServiziEventi.h"
#include "events/Sirena.h"
#include "events/StatiEvento.h"

namespace events {

// Slot 0 is a placeholder: codes index the table directly from 1, so with MaxCodEvento 0 a loop
// from 1 finds nothing.
QVector<RecordCodEvento> CodiciEvento(1);
int MaxCodEvento = 0;

platform::CodaStringhe CodaEventi;
platform::CodaStringhe CodaAck;
platform::CodaStringhe CodaValoriAnalogici;
platform::CodaStringhe CodaMsgTerminali;
platform::CodaStringhe CodaStampa;
platform::CodaStringhe CodaTerminali;

bool PescaEventoInCorso = false;
int ErroriStampa = 0;

bool SirenaAttiva = false;
bool AckAperta = false;
bool SchedaAperta = false;
int KeyScheda = -1;
int KeyRicezione = -1;
int PerifericaRicezione = 0;
bool MappaDaAggiornare = false;

bool VisualizzaRicezione = false;
bool VisualizzaScheda = false;
bool VisualizzaMappa = false;

void ResetGlobaliEventi() {
    CodiciEvento = QVector<RecordCodEvento>(1);
    MaxCodEvento = 0;
    CodaEventi.Svuota();
    CodaAck.Svuota();
    CodaValoriAnalogici.Svuota();
    CodaMsgTerminali.Svuota();
    CodaStampa.Svuota();
    CodaTerminali.Svuota();
    RecordTerminaliNonInoltrati = 0;
    // Also empties the per-link counts; a count left above zero would keep that link's next
    // held-back record out of the log.
    AzzeraRecordTrattenuti();
    PescaEventoInCorso = false;
    ErroriStampa = 0;
    SirenaAttiva = false;
    AckAperta = false;
    SchedaAperta = false;
    KeyScheda = -1;
    KeyRicezione = -1;
    PerifericaRicezione = 0;
    MappaDaAggiornare = false;
    VisualizzaRicezione = VisualizzaScheda = VisualizzaMappa = false;
    ResetListeRicezione();
    ResetStatiEvento();
    ResetRicezione();
    ResetRiconoscimento();
    ResetSirena();
}

} // namespace events
