#pragma once
// Picking one map among the loaded ones: for an element of a panel sector, for a sector, for a
// camera channel, the maps of the levels next to the shown one, and a station's main map. Only
// enabled maps are searched; lower levels win, and equal levels keep the earlier map. Every
// search returns an index of TabMappe, -1 for none.
#include <QString>

namespace maps {

int TrovaMainMappa(int idWks);
// The map with the lowest level showing the element `codice` of key `s`; else the one with the
// lowest level showing any item of the key; else the main map of the key's station (when it has
// items).
int CercaMappaElemento(int s, const QString& codice);
// The sector map, else the first main map met that has items.
int CercaMappaPeriferica(int s);
// As CercaMappaElemento for the items of camera server `c` and `canale`.
int CercaMappaTelecamera(int c, int canale);
// The maps one level above (su, 0 when none) and below (giu, -1 when none) the shown map that
// show the same element.
void CercaMappeLivelli(int s, const QString& codice, int& su, int& giu);

// Some item of map `indice` is bound to key `s`. MappaContienePeriferica also marks the shown
// map for its state refresh (events::MappaDaAggiornare) when it is.
bool MappaConPeriferica(int indice, int s);
bool MappaContienePeriferica(int indice, int s);

} // namespace maps
