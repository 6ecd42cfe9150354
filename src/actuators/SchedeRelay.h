#pragma once
// Relay I/O cards: the card and relay records, the relay addressing, the driver operations, the
// pulse, blink and read-back timers, and the relay texts between stations.
//
// A card is driven only when it is this station's own; a card of another station (delivered by
// a link) is commanded by texts to its owner and learns its relay states from the owner's "XU"
// reports. Every driver result is checked: a failing call ends the operation and leaves the
// stored states (and the reports) as they were.
#include "actuators/RecordAttuatori.h"
#include "actuators/ServiziAttuatori.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace platform {
class Timer;
}

namespace actuators {

extern QString IndirizzoSchedaSelezionata; // key of the card last selected in its driver

int NumRelayTipo(int tipo);      // 24, 48, 144; 0 for any other type
QString ModelloScheda(int tipo); // "KV-2401", "KV-4801", "KV-1441"; empty for any other
bool IsSchedaLocale(int card);   // one of this station's own cards

// -- addressing
int GetChipRelay(int relay);
int GetPortaRelay(int relay);
int GetBitRelay(int relay);
int GetNumRelay(int chip, int porta, int bit); // bit position 1..8
int IdPorta(int chip, int porta);              // chip x 256 + port
int GetByteRelay(int card, int chip, int porta);
void AggiornaStatiRelay(int card, int chip, int porta, int byte);

// -- driver operations; 0 done, else the driver's error
int SelezionaSchedaRelay(int card, const QString& indirizzo);
int InitDriverSchedaRelay(int card, const QString& indirizzo);
int AccendiTuttiRelay(int card, const QString& indirizzo);
int SpegniTuttiRelay(int card, const QString& indirizzo);
int AccendiUscitaRelay(int card, const QString& indirizzo, int relay);
int SpegniUscitaRelay(int card, const QString& indirizzo, int relay);

// -- switching (own cards)
void ResetSchedaRelay(int card); // own card: all off; another station's: "XR" to its owner

// -- timers (one of each per own card, made by InitDulvo)
void TimDulvoTick(int card);
void TimBlinkTick(int card);
void LeggiStatoSchedaRelay(int card); // the read-back poll of TimInput
platform::Timer* TimDulvo(int card);  // nullptr when the card has none
platform::Timer* TimBlink(int card);
platform::Timer* TimInput(int card);
void InitDulvo();
void ChiudiTimerSchede(); // tests and shutdown: the timers go

// -- texts between stations
// "XA"/"XS"/"XR" + owner (2) + card (3) + relay (3); "XU" + ... + "1"/"0". Null when a field
// does not fit.
QString ComponiMessaggioRelay(QChar operazione, int idWks, int iddulvo, int relay);
QString ComponiStatoRelay(int idWks, int iddulvo, int relay, bool acceso);
// A relay text a link delivered (the reader checked the link, the station and the right).
// "XA"/"XS"/"XR" act only on this station's own cards; "XU" only on a card of that peer
// delivered over that very link. A text naming no such card or relay is logged and ignored.
void RiceviMessaggioRelay(int nodo, int foglia, const QString& testo);
// The "XU" report of one relay to every admitted Terminal and to the admitted master link.
void InviaStatoSchedaReleTerminali(int card, int relay);

void ResetSchedeRelay(); // tests: no card, no timer

} // namespace actuators
