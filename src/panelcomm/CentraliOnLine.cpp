#include "panelcomm/CentraliOnLine.h"

namespace panelcomm {

// The table comes with the panel communication; with no panels there is nothing to reach.
void LoadListaCentraliOnLine() {}

} // namespace panelcomm
