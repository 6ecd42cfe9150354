#pragma once
// Globals of the maps and icons: the map tour queue, the selection the map windows share, and
// the state the start-up clears. The map table itself is in ModelloMappe.h.
#include "core/BufferTesti.h"
#include "panels/RecordPeriferica.h"

namespace maps {

// The alarm map tour, 100 slots: each entry names one map by its station and IdMappa
// (TestoVoceGiro), so an entry stays right across a reload of the map table.
extern core::BufferTesti CodaGiroMappe;
extern bool GiroMappeAttivo;
extern bool FlagEditItemDwg;
extern int IdxMainMappaLocale; // this station's main map in the map table, -1 none

// The selection shared by the map windows and the pop-up, command and password windows.
struct RecordSelezione {
    int IdxCentraleSelezionata = -1;  // selected online key, -1 none
    int Slot = 0;                     // selected slot of the selected panel, 0 for the panel's own sensors
    int Linea = 0;                    // selected line of that slot, 0 for the slot's eight sensors
    int IdxPerifericaSelezionata = 0; // index in panels::ListaPeriferiche of the selected panel
    int PrioritaMappa = 0;            // priority the shown map was opened with, 0 by hand
    panels::RecordSensore SensoreSelezionato;
    int IdxMappaGiro = 0;          // the map last shown or taken from the tour queue
    int IdxMainMappaMostrata = -1; // main map of the shown map's station, -1 none
};
extern RecordSelezione SelezioneCorrente;

void ResetGlobaliMappe(); // tests: no maps, no map tour, nothing selected

} // namespace maps
