#pragma once
// Globals of the maps and icons: the map tour queue and the state the start-up clears.
#include "core/BufferTesti.h"

namespace maps {

extern core::BufferTesti CodaGiroMappe; // the alarm map tour, 100 slots
extern bool GiroMappeAttivo;
extern bool FlagEditItemDwg;
extern int IdxMainMappaLocale; // this station's main map in the map table
extern int LayoutPeriferiche;  // reception layout: not 0 shows the panels above the events

void ResetGlobaliMappe(); // tests: no map tour, nothing selected

} // namespace maps
