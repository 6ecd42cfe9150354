#pragma once
// The empty tables the decoders read: QRM.MDB (data folder) and langmorl.MDB (program folder).
#include "platform/dao/Schema.h"

namespace panelcomm {

constexpr int NumLingueMorlivo = 10; // one text column per language, outputevid1..outputevid10

platform::dao::Schema SchemaQRM();      // table MessaggiQRM (MessaggioQRM)
platform::dao::Schema SchemaLangmorl(); // table evid (eventcode, outputevid1..)

} // namespace panelcomm
