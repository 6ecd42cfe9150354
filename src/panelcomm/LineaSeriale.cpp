#include "panelcomm/LineaSeriale.h"

namespace panelcomm {

// The frame protocol comes with the panel communication.
void GestioneLineaSeriale(int) {}

} // namespace panelcomm
