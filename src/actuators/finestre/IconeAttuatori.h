#pragma once
// The pictures of the actuator panels: a relay on and off, a camera the operator may or may not
// view. Drawn here, at the icon size asked.
#include <QPixmap>

namespace actuators {

QPixmap IconaRelay(bool acceso, int lato);
QPixmap IconaTelecamera(bool permessa, int lato);
// The map icon of a tape or shell command: 0 the default one, k that of sensor type k - 1.
QPixmap IconaSensore(int tipo, int lato);

} // namespace actuators
