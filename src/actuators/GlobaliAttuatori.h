#pragma once
// Globals of the local actuators (the counts of relay cards, camera servers and tape devices are
// in ServiziAttuatori.h).
#include "actuators/ServiziAttuatori.h"

namespace actuators {

void ResetGlobaliAttuatori(); // tests: nothing configured

} // namespace actuators
