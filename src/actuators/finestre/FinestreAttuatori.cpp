/*
 * Neither function opens a window; both return false to their callers.
 */
#include "actuators/ServiziAttuatori.h"

namespace actuators {

bool MostraFrmLVideoCamera() {
    return false;
}
bool MostraFrmPannelloTelecamere() {
    return false;
}

} // namespace actuators
