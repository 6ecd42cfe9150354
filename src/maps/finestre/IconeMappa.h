#pragma once
// The state icon window: the pictures of state icons 0..14 (9, 10 and 11 are not offered).
#include "maps/finestre/FinestraIcone.h"

namespace maps {

class IconeMappa : public FinestraIcone {
    Q_OBJECT
public:
    IconeMappa();
    static IconeMappa* Mostra();
};

} // namespace maps
