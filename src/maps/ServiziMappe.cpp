/*
 * Prepares the map tour queue with room for 100 entries.
 */
#include "maps/ServiziMappe.h"
#include "maps/GlobaliMappe.h"

namespace maps {

void InitCodaGiroMappe() {
    core::InitBufferTesti(CodaGiroMappe, 100);
}

} // namespace maps
