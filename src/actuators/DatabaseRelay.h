#pragma once
// Relay.MDB: the relay cards (table "Dulvo"), their relays' settings ("Relays") and triggers
// ("Relay"); the start-up of the cards, the working copy of the settings window, the link tree
// text, and the cards another station delivers.
#include "actuators/SchedeRelay.h"

namespace actuators {

QString
CartellaDatiStazione(int idWks); // the data folder of a linked station (first MON link), else PathDati
QString GetPathRelayDB(int idWks);
void LoadListaSchedeRelay(int idWks); // appends the station's cards
void LoadRelays(int idWks, int card);
void LoadAutomaticoRelay(int card);
void SaveAutomaticoRelay(int card, int relay);
void SaveRelay(int card, int relay);
// Rewrites table "Dulvo" with this station's own cards: a card of another station is never
// written, so it cannot become own after a restart.
void SaveCfgSchedeRelay();
QString GetDescrSchedaRelay(int card);
void ClearRelay(RecordRelay& r, int relay);
void ClearRelaysScheda(int card);
RecordRelay GetRelay(int card, int relay);
// Copies the settings and the triggers; the live fields (stato, contatore, lampeggio) of the
// target stay as they are, so a relay switched while its settings were open keeps its state.
void CopyRelay(RecordRelay& destinazione, const RecordRelay& sorgente);
void RegRelay(int card, int relay);
void AvvioSchedeRelay();
void LoadSchedeRelayRemote(int idWks, int nodo, int foglia);
// Drops the cards of station idWks (delivered by a link), keeping the others in order.
void TogliSchedeRelayRemote(int idWks);

} // namespace actuators
