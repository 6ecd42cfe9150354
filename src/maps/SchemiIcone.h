#pragma once
// The icon database of a new station: cfgico.mdb in the data folder, table "icone" with no rows
// (every slot shows its built-in picture).
#include "platform/dao/Schema.h"

namespace maps {

platform::dao::Schema SchemaIcone();

} // namespace maps
