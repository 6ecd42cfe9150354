#pragma once
// Globals of the maps and icons: the map tour queue and the state the start-up clears.
#include "core/BufferTesti.h"

namespace maps {

extern core::BufferTesti CodaGiroMappe; // the alarm map tour, 100 slots
extern bool GiroMappeAttivo;
extern bool FlagEditItemDwg;
extern int IdxMainMappaLocale; // this station's main map in the map table

// The selection shared by the map windows and the pop-up, command and password windows.
struct RecordSelezione {
    int Key = -1;  // selected online key, -1 none
    int Slot = 0;  // selected slot of the selected panel, 0 for the panel's own sensors
    int Linea = 0; // selected line of that slot, 0 for the slot's eight sensors
};
extern RecordSelezione SelezioneCorrente;

void ResetGlobaliMappe(); // tests: no map tour, nothing selected, sensor types unnamed

} // namespace maps
