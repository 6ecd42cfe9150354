#pragma once
// Relay.MDB: the relay cards (table "Dulvo"), their relays' settings ("Relays") and triggers
// ("Relay"); the start-up of the cards, the working copy of the settings window, the link tree
// text, and the cards another station delivers.
#include "actuators/SchedeRelay.h"

namespace actuators {

// A station linked without a shared folder (a remote link: the data folder found for it is this
// station's own): its device file `nome` is not read there, as it could only be this station's own
// or none; true then, logged once per link and file with `perche` (what is not listed).
bool SenzaCartellaCondivisa(int idWks, int nodo, int foglia, const QString& nome, const QString& perche);
// This station's own device file `nome` of the program folder, copied into the data folder, where a
// station linked through a shared folder reads it (nothing when the two folders are one).
void PubblicaFileStazione(const QString& nome);
bool SchedeRelayAssenti(int nodo, int foglia); // the station on that link has no Relay.MDB here
void AzzeraFileAssenti();                      // forgets which were logged (tests, reset)
QString GetPathRelayDB(int idWks);
void LoadRelays(int idWks, int card);
void LoadAutomaticoRelay(int card);
void SaveAutomaticoRelay(int card, int relay);
void SaveRelay(int card, int relay);
// Rewrites table "Dulvo" with this station's own cards: a card of another station is never
// written, so it cannot become own after a restart.
void SaveCfgSchedeRelay();
void ClearRelay(RecordRelay& r, int relay);
void ClearRelaysScheda(int card);
RecordRelay GetRelay(int card, int relay);
// Copies the settings and the triggers; the live fields (stato, contatore, lampeggio) of the
// target stay as they are, so a relay switched while its settings were open keeps its state.
void CopyRelay(RecordRelay& destinazione, const RecordRelay& sorgente);
void RegRelay(int card, int relay);
void AvvioSchedeRelay();
// Drops the cards of station idWks (delivered by a link), keeping the others in order.
void TogliSchedeRelayRemote(int idWks);

} // namespace actuators
