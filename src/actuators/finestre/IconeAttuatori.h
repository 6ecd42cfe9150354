#pragma once
// The pictures of the actuator panels: a relay on and off, a camera the operator may or may not
// view, at the icon size asked. The camera is the station's camera drawing, the one its map items
// and the reception window show.
#include <QPixmap>

namespace actuators {

QPixmap IconaRelay(bool acceso, int lato);
// A camera channel the operator may not view is the drawing faded and struck through in red.
QPixmap IconaTelecamera(bool permessa, int lato);

} // namespace actuators
