/*
 * Supplies the icon window base class with its fixed number lists, and shows each new window
 * without waiting for it to close.
 */
#include "maps/finestre/IconeMappa.h"

#include "maps/IconeMappe.h"

namespace maps {

IconeMappa::IconeMappa()
    : FinestraIcone("IconeMappa", TipoIconeStato,
                    {184, 188, 186, 183, 187, 176, 190, 192, 427, 693, 610, 197, 122, 428, 655}, {9, 10, 11},
                    446) {}

IconeMappa* IconeMappa::Mostra() {
    auto* w = new IconeMappa;
    w->show();
    return w;
}

} // namespace maps
