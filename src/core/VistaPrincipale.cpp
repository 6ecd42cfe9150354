#include "core/VistaPrincipale.h"

namespace core {

namespace {
VistaPrincipale* vista = nullptr;
}

VistaPrincipale* vistaPrincipale() {
    return vista;
}
void ImpostaVistaPrincipale(VistaPrincipale* v) {
    vista = v;
}

} // namespace core
