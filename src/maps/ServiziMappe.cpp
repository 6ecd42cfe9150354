#include "maps/ServiziMappe.h"

namespace maps {

void InitCodaGiroMappe() {
    core::InitBufferTesti(CodaGiroMappe, 100);
}

bool MostraMappa(int, int) {
    return false;
}

bool MostraFrmLMappe() {
    return false;
}

} // namespace maps
