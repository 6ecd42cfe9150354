#pragma once
// Picking one map among the loaded ones: for an element of a panel sector, for a sector, for a
// camera channel, the maps of the levels next to the shown one, and a station's main map. Only
// enabled maps are searched; lower levels win, and equal levels keep the earlier map. Every
// search returns an index of TabMappe, -1 for none.
#include "maps/ServiziMappe.h"

#include <QString>

namespace maps {

int TrovaMainMappa(int idWks);
// The maps one level above (su, 0 when none) and below (giu, -1 when none) the shown map that
// show the same element.
void CercaMappeLivelli(int s, const QString& codice, int& su, int& giu);

// Some item of map `indice` is bound to key `s` (MappaContienePeriferica, which also marks the
// shown map, is in ServiziMappe.h).
bool MappaConPeriferica(int indice, int s);

} // namespace maps
