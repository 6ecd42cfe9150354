#pragma once
// The databases of the event handling as a new station gets them: "codevent.mdb" (data folder),
// table "eventi", with the delivered event code table for codes 1..125.
#include "core/GlobaliCore.h"
#include "platform/dao/Schema.h"

#include <QList>

namespace events {

QList<platform::dao::Schema> SchemiEventi();

// The language text that describes code `codice` in the delivered table (0 outside 1..125).
int NumLangPredefinito(int codice);

// The sound slots of a new station's default sounds (alarm, tamper, notice).
constexpr int SlotSuonoAllarme = 1, SlotSuonoManomissione = 2, SlotSuonoAvviso = 3;

// The events that need an operator, set as a new station has them: the members of the delivered
// table's alarm, tamper and trouble groups come up in the reception window and sound, repeated
// until silenced (alarms the alarm slot, tampers the tamper slot, troubles the notice slot). A code
// whose display or sound was already chosen keeps its settings. True when anything changed.
bool ImpostaFiltriNuovaStazione(core::RecordFiltriEventi& filtri);

} // namespace events
