/*
 * Gives the shared icon window its relay set: two captioned slots, none hidden.
 */
#include "maps/finestre/FrIconeRelay.h"

#include "maps/IconeMappe.h"

namespace maps {

FrIconeRelay::FrIconeRelay() : FinestraIcone("FrIconeRelay", TipoIconeRelay, {364, 365}, {}, 363) {}

FrIconeRelay* FrIconeRelay::Mostra() {
    auto* w = new FrIconeRelay;
    w->show();
    return w;
}

} // namespace maps
