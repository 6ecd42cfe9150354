#pragma once
// The acknowledgement of alarms (the logic of frmAck): the record on show, its texts, cycling
// through the waiting records, the acknowledgement row, the automatic acknowledgement after
// Parametri[20] minutes (by the monotonic clock, so midnight and clock changes do not stall it),
// and the record going back on CodaAck when the window goes without an acknowledgement.
#include "events/RecordCodaEventi.h"

#include <QString>

namespace events {

constexpr int CodiceAck = 38;            // acknowledged by the operator
constexpr int CodiceAckAutomatico = 122; // acknowledged by the time-out
constexpr int IntervalloHiTime = 8000;   // ms between the window's checks
// A click on the acknowledge button this soon after the window changed alarm was aimed at the
// alarm before: it does nothing, so an alarm is acknowledged only once it could be read.
constexpr qint64 GuardiaAckMs = 1000;

struct TestiAck {
    QString Label1;         // panel or slot
    QString Label2;         // the event line
    QString Label3, Label4; // the sensor's two instructions
};
// The texts of a record, by the kind of its element address.
TestiAck ComponiTestiAck(const RecordCodaEventi& r);
// The picture of a code in the general icon set: its own, else its group code's; -1 neither.
int IconaAck(int codice);

extern QString RecordAckCorrente; // the queue entry on show, empty none
extern qint64 OraMostrataAck;     // platform::Clock::Monotono() when shown or a report ended
extern bool VerbaleInCorso;       // a report is being written: no automatic acknowledgement
extern qint64 OraCambioAck;       // platform::Clock::Monotono() when the record on show changed

// Takes the first record of CodaAck and puts it on show; false when none waits.
bool SetCurrentAck();
const RecordCodaEventi& RecordAck(); // the record on show, parsed
// The one on show goes to the end of CodaAck and the next comes up.
void CicloAck();
// Writes the acknowledgement row (code 38 or 122, the acknowledged code in EvAck), queues its
// "N" record with the acknowledged code as extra number and ends the wait of the listed entry.
bool RegAcknoledge(int codice);
// True within GuardiaAckMs of the record on show changing.
bool AckInGuardia();
// True while operators exist, the station logs its operators in and nobody is logged in: an
// acknowledgement then waits for a login, so every acknowledgement row names an operator.
bool AckChiedeLogin();
// The window's timer check: true when the record must be acknowledged with code 122 now.
bool AckScaduto();
// Report editing suspends the automatic acknowledgement; ending it starts the minutes again.
void InizioVerbale();
void FineVerbale();
// Stores the report written for the record on show (its panel, the window's first two texts as
// headings, the logged-in operator); an empty text stores nothing. Saving does not acknowledge.
// False when it could not be stored (the archive has told the operator and keeps it for a retry).
bool SalvaVerbaleAck(const QString& testo);
// The window went without an acknowledgement (closed by the system, the program ending): the
// record goes back on CodaAck, so the alarm is shown again.
void RinunciaAck();
// After an acknowledgement or a give-up: nothing on show, AckAperta cleared.
void ChiudiAck();

void ResetRiconoscimento(); // tests

} // namespace events
