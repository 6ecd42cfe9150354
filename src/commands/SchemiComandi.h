#pragma once
// The empty databases of a panel's actuator points, in the data folder: outputs "Rele.MDB",
// remote commands "Telecom.MDB", transmission devices "TrasmDevice.MDB" and actuations
// "Attuazioni.MDB", each with its points, their triggers and the map positions; the command
// catalogue "codcmd.mdb" as delivered and the station's empty "Macro.mdb".
#include "platform/dao/Schema.h"

#include <QList>

namespace commands {

QList<platform::dao::Schema> SchemiComandi();

} // namespace commands
