#include "maps/ServiziMappe.h"

namespace maps {

void InitCodaGiroMappe() {
    core::InitBufferTesti(CodaGiroMappe, 100);
}

// Maps come with their subsystem; until then there is nothing to load.
void CaricaNomiTipiItem() {}
void LoadListaTotaleMappe() {}

bool MostraMappa(int, int) {
    return false;
}

bool MostraFrmLMappe() {
    return false;
}

} // namespace maps
