#pragma once
// The event code table: loading it from "codevent.mdb" of the data folder, the description of a
// code, and the small predicates on codes and on a key's panel family.
#include "events/GlobaliEventi.h"

#include <QString>

namespace events {

// Codes travel as three digits in queue records and station texts: the table holds no code
// above this one.
constexpr int MaxCodiceTabella = 999;

// CodiciEvento and MaxCodEvento from table "eventi". A row whose CodEvento cannot be read, or
// lies outside 1..999, is skipped and reported; a missing or unreadable column leaves that field
// as it was; a missing database leaves the table empty (reported).
void LoadCodEventi();

bool IsCodiceValido(int codice); // 1..MaxCodEvento, with its entry present
// The entry of a valid code; callers test IsCodiceValido first.
const RecordCodEvento& CodEvento(int codice);

// Description in the current language (text NumLang), or "Evento " and the code in three digits
// when the code is out of range or has no text.
QString GetDescrEvento(int codice);

// The code applies to this station: a Terminal, a family flag with a line or board of that
// family, or no family flag at all.
bool IsEventoAbilitato(int codice);
bool IsEventoNonTuttiSettori(int codice);

// Bit n of the value, n = 1 for the lowest bit; 0 for n outside 1..31.
int GetBitValore(int valore, int n);

// The type of the key's panel is 3, 5 or 6 / 7..10 / 11 / 2 / 12; false for a key that is not
// a live entry of the online table or has no panel.
bool IsKeyTarvesco(int key);
bool IsKeyZentar(int key);
bool IsKeyVendrasol(int key);
bool IsPerifericaTipo2(int key);
bool IsKeyTipo12(int key);
// The type of the key's panel, -1 when the key is not live or has no panel.
int TipoPerifericaKey(int key);

} // namespace events
