#pragma once
// The empty databases of the local actuators: in the program folder "Relay.MDB", "VideoTape.MDB"
// and "VideoCamera.MDB"; in the data folder "CmdShell.mdb".
#include "platform/dao/Schema.h"

#include <QList>

namespace actuators {

QList<platform::dao::Schema> SchemiAttuatoriBase();
QList<platform::dao::Schema> SchemiAttuatoriDati();

} // namespace actuators
