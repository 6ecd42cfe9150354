#pragma once
// The camera part of an automatic action: a trigger of a camera channel opens the channel (and
// moves it to its preset, or plays its recording) and its undo closes it; the Terminals hear of
// both ("S" / "H") even when this station's main window is not up.
#include "panels/RecordAutomatico.h"

namespace actuators {

void AzioneTelecameraAutomatico(int server, int canale, const panels::RecordAutomatico& t, int codPeriferica,
                                bool attiva);

} // namespace actuators
