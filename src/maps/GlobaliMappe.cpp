#include "maps/GlobaliMappe.h"

#include "maps/IconeSensori.h"

namespace maps {

core::BufferTesti CodaGiroMappe;
bool GiroMappeAttivo = false;
bool FlagEditItemDwg = false;
int IdxMainMappaLocale = 0;
RecordSelezione SelezioneCorrente;

void ResetGlobaliMappe() {
    CodaGiroMappe = core::BufferTesti{};
    GiroMappeAttivo = false;
    FlagEditItemDwg = false;
    IdxMainMappaLocale = 0;
    SelezioneCorrente = RecordSelezione{};
    ResetIconeSensori();
}

} // namespace maps
