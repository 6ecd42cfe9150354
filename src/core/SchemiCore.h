#pragma once
// The empty databases of the application core, as a new station gets them.
#include "platform/dao/Schema.h"

#include <QList>

namespace core {

// cfg.MDB (tables Parametri and config) and suoni.MDB (table Suoni), both in the program folder.
QList<platform::dao::Schema> SchemiCore();

} // namespace core
