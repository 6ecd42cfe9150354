#pragma once
// The event code table: loading it from "codevent.mdb" of the data folder, the description of a
// code, and the small predicates on codes and on a key's panel family.
#include "events/GlobaliEventi.h"
#include "events/ServiziEventi.h"

#include <QString>

namespace events {

// Codes travel as three digits in queue records and station texts: the table holds no code
// above this one.
constexpr int MaxCodiceTabella = 999;

// CodiciEvento and MaxCodEvento from table "eventi". A row whose CodEvento cannot be read, or
// lies outside 1..999, is skipped and reported; a missing or unreadable column leaves that field
// as it was; a missing database leaves the table empty (reported).
void LoadCodEventi();

bool IsEventoNonTuttiSettori(int codice);

// Bit n of the value, n = 1 for the lowest bit; 0 for n outside 1..31.
int GetBitValore(int valore, int n);

} // namespace events
