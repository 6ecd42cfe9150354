// The menu entries of the icon windows.
#include "maps/ServiziMappe.h"
#include "maps/finestre/FrIconeRelay.h"
#include "maps/finestre/IconeDimensione.h"
#include "maps/finestre/IconeMappa.h"

namespace maps {

bool MostraIconeMappa() {
    return IconeMappa::Mostra() != nullptr;
}

bool MostraFrIconeRelay() {
    return FrIconeRelay::Mostra() != nullptr;
}

bool MostraIconeDimensione() {
    return IconeDimensione::Mostra() != nullptr;
}

} // namespace maps
