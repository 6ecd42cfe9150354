/*
 * Shows the rows of VistaConnGEN for one node in a single window, reused when Mostra is called
 * while it is open.
 */
#include "links/finestre/FrmConnGEN.h"

#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"

#include <QPushButton>

namespace links {

FinestraConnessione* FrmConnGEN::istanza_ = nullptr;

FrmConnGEN::FrmConnGEN() : FinestraConnessione("FrmConnGEN", &istanza_) {}

FrmConnGEN* FrmConnGEN::Mostra(int nodo) {
    if (!NodoValido(nodo)) return nullptr; // no window for a node that is not running
    if (!istanza_) istanza_ = new FrmConnGEN;
    FrmConnGEN* f = Aperta();
    // Apri loads the grid through nodo_, so the node has to be set first.
    f->nodo_ = nodo;
    f->Apri();
    return f;
}

void FrmConnGEN::LoadGridConnessi() {
    const VistaConnessione v = VistaConnGEN(nodo_);
    MostraIntestazione(v);
    abilita_->hide();
    disabilita_->hide();
    griglia_->Larghezze(v.Larghezze);
    griglia_->Carica(v.Righe);
}

} // namespace links
