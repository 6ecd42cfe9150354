#pragma once
// The automatic actions of the local actuators: an event of this station's panels that a
// trigger of a tape command, relay, shell command or camera channel names runs that point; its
// restore undoes relays and cameras whose undo flag is set. The triggers of a linked station's
// points are never loaded here, so they never fire on a panel of this station with the same code.
#include "panels/IndirizzoElemento.h"
#include "panels/RecordAutomatico.h"

namespace actuators {

// Whether trigger `t` names this event (code, panel code, sector, element).
bool TriggerCorrisponde(const panels::RecordAutomatico& t, int codice, int codPeriferica, int settore,
                        const panels::IndirizzoElemento& a);
void AttivaAutomaticoAttuatori(int codice, int codPeriferica, int settore, const panels::IndirizzoElemento& a,
                               bool attiva);

} // namespace actuators
