#pragma once
// The databases of the event handling as a new station gets them: "codevent.mdb" (data folder),
// table "eventi", with the delivered event code table for codes 1..125.
#include "platform/dao/Schema.h"

#include <QList>

namespace events {

QList<platform::dao::Schema> SchemiEventi();

// The language text that describes code `codice` in the delivered table (0 outside 1..125).
int NumLangPredefinito(int codice);

} // namespace events
