#pragma once
// The live event database "eqarn.mdb" of the data folder, as a new station gets it.
#include "platform/dao/Schema.h"

namespace events {

// Table "eventi": one row per registered event, the columns of an event row in their order.
platform::dao::Schema SchemaEqarn();

} // namespace events
