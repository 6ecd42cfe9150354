#pragma once
// Globals of the maps and icons: the map tour queue, the selection the map windows share, and
// the state the start-up clears. The map table itself is in ModelloMappe.h.
#include "core/BufferTesti.h"
#include "maps/ServiziMappe.h"

namespace maps {

// The alarm map tour, 100 slots: each entry names one map by its station and IdMappa
// (TestoVoceGiro), so an entry stays right across a reload of the map table.
extern core::BufferTesti CodaGiroMappe;
extern bool GiroMappeAttivo;
extern bool FlagEditItemDwg;

void ResetGlobaliMappe(); // tests: no maps, no map tour, nothing selected

} // namespace maps
