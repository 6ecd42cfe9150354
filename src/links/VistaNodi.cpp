#include "links/VistaNodi.h"

namespace links {

namespace {

// Before the main window exists (and in tests that install none) the icons are nobody's.
class VistaNodiAssente : public VistaNodi {
public:
    void MostraNodo(int) override {}
    void ImpostaIconaNodo(int, int) override {}
    void ImpostaIconaTerminale(int, int) override {}
};

VistaNodi* installata = nullptr;

} // namespace

VistaNodi& vistaNodi() {
    static VistaNodiAssente assente;
    return installata ? *installata : assente;
}

void ImpostaVistaNodi(VistaNodi* v) {
    installata = v;
}

void MostraIconaNodo(int nodo) {
    if (nodo >= 1) vistaNodi().MostraNodo(nodo);
}

} // namespace links
