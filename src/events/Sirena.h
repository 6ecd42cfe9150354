#pragma once
// The alarm sound: the highest sound slot asked for keeps sounding until it ends or is silenced;
// a slot without a file (slot 0) is the beep that the main Tick repeats while SirenaAttiva is set.
// The wave files play through platform::lettoreSuoni() (the hidden siren window of old).
#include "events/ServiziEventi.h"

#include <QString>

namespace events {

// -1 nothing sounding, 0 the repeated beep, 1..20 a sound slot of core::FileSuono.
extern int SlotSuonoCorrente;

void TacitaAllarme();     // AzzeraStatoSirena, then StopSirena
void AzzeraStatoSirena(); // nothing sounding, SirenaAttiva false
// The player: prepare a file (kind 0 a wave file), play it from the start, stop it.
bool SetSirena(const QString& file, int tipoSuono, bool ripeti);
void PlaySirena();
void StopSirena();
// The end of a sound: played to the end with the repeat flag set plays it again; otherwise a
// later alarm of any slot can sound.
void FineSirena(bool riuscito);

void ResetSirena(); // tests: nothing sounding, the player's end no longer listened to

} // namespace events
