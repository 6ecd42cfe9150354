#pragma once
// The empty map database "Mappe.mdb" of the data folder: the maps ("Mappe") and their items
// ("Item").
#include "platform/dao/Schema.h"

namespace maps {

platform::dao::Schema SchemaMappe();

} // namespace maps
