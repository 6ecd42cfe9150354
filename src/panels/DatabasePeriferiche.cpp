#include "panels/DatabasePeriferiche.h"

namespace panels {

// The panel databases are read by the panel model; until it is in place no panel is loaded.
void LoadListaTotalePeriferiche() {}

} // namespace panels
