#include "maps/ServiziMappe.h"

namespace maps {

void InitCodaGiroMappe() {
    core::InitBufferTesti(CodaGiroMappe, 100);
}

} // namespace maps
