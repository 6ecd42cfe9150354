/*
 * Holds the tour queue, flags and selection the map code shares; the reset restores their initial
 * values, calls the model and database resets, and passes null for the tour view and item
 * services.
 */
#include "maps/GlobaliMappe.h"

#include "maps/CollegamentoItem.h"
#include "maps/DatabaseMappe.h"
#include "maps/GiroMappe.h"
#include "maps/ModelloMappe.h"

namespace maps {

core::BufferTesti CodaGiroMappe;
bool GiroMappeAttivo = false;
bool FlagEditItemDwg = false;
int IdxMainMappaLocale = -1;
RecordSelezione SelezioneCorrente;

void ResetGlobaliMappe() {
    CodaGiroMappe = core::BufferTesti{};
    GiroMappeAttivo = false;
    FlagEditItemDwg = false;
    IdxMainMappaLocale = -1;
    SelezioneCorrente = RecordSelezione{};
    ResetModelloMappe();
    ResetDatabaseMappe();
    InstallaVistaGiroMappe(nullptr);
    ImpostaServiziItemMappe(nullptr);
}

} // namespace maps
