#pragma once
// The relay icon window: the pictures of a relay on (slot 0) and off (slot 1).
#include "maps/finestre/FinestraIcone.h"

namespace maps {

class FrIconeRelay : public FinestraIcone {
    Q_OBJECT
public:
    FrIconeRelay();
    static FrIconeRelay* Mostra();
};

} // namespace maps
