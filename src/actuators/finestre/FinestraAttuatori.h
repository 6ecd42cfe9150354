#pragma once
// What the actuator windows share with the operator windows: captions from the language texts,
// the language font, one top-level window per class that Esc closes.
#include "operators/finestre/FinestraOperatori.h"

namespace actuators {

inline QString Testo(int numero) {
    return operators::TestoOp(numero);
}

} // namespace actuators
