#pragma once
// The empty databases of the panel model, as a new station's data folder gets them: the panel
// database template "Quorbel.mdb" (each server's "DBQarnNN.mdb" is a copy of it) and the change
// database "Modifica.mdb".
#include "platform/dao/Schema.h"

#include <QList>

namespace panels {

QList<platform::dao::Schema> SchemiPeriferiche();

} // namespace panels
