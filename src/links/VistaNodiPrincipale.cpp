// The node icons of the main window frmbase: the window side of VistaNodi.
#include "core/frmbase.h"
#include "links/VistaNodi.h"

#include <QLabel>

namespace links {

// MostraIconaNodo takes NumIconeNodi as its upper bound, so a window with another number of icons
// must not build.
static_assert(core::frmbase::NumIcone == NumIconeNodi, "the main window's node icons");

namespace {

class VistaNodiPrincipale : public VistaNodi {
public:
    void MostraNodo(int nodo) override {
        core::frmbase* f = core::frmbase::Istanza();
        // While Istanza() gives null nothing is shown; picture and label are tested apart, so one
        // may be missing.
        if (!f) return;
        if (QLabel* img = f->ImgRicevitore(nodo)) img->show();
        if (QLabel* lbl = f->LblRicevitore(nodo)) lbl->show();
    }
};

VistaNodi* installata = nullptr;

} // namespace

VistaNodi& vistaNodi() {
    static VistaNodiPrincipale principale;
    // With none installed, calls reach the main window.
    return installata ? *installata : principale;
}

void ImpostaVistaNodi(VistaNodi* v) {
    installata = v;
}

void MostraIconaNodo(int nodo) {
    if (nodo >= 1 && nodo <= NumIconeNodi) vistaNodi().MostraNodo(nodo);
}

} // namespace links
