#pragma once
// Linking the map items to the lists they point at. The database holds ids; after every load the
// items get the list positions of their targets (0 when the target is not in its list), and the
// panel items the online key of their sector.
#include "maps/ServiziMappe.h"

#include <QString>

namespace maps {

// Each visits the items of its kind on the maps of station `idWks` and sets the item's list
// index to the first entry of that station with the stored id, 0 when none.
void RicollegaItemPeriferiche(int idWks); // panel items; no match keeps the previous index
void RicollegaItemMappe(int idWks);       // kind 11; a target that is gone drops the item
void RicollegaItemTelecamere(int idWks);  // kind 12
void RicollegaItemRelay(int idWks);       // kind 14
void RicollegaItemCmdShell(int idWks);    // kind 15
void RicollegaItemVideoTape(int idWks);   // kind 16
void RicollegaItemMacro(int idWks);       // kind 18
void RicollegaItemMainMappe();            // kind 13, on the maps of every station
// Kinds 12, 14, 15 and 16 on the maps of every station: after the cameras, relay cards, shell
// commands or tape devices were loaded again, so no item keeps the list position of another one.
void RicollegaItemDispositivi();

} // namespace maps
