/*
 * Shows a single serial line node and lets the operator enable or disable the line. Mostra checks
 * the node, stores it in nodo_ and opens the window. Both buttons act on nodo_ and then clear and
 * reload the grid, so the result is shown from a fresh VistaConnSER.
 */
#include "links/finestre/FrmConnSER.h"

#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"

#include <QPushButton>

namespace links {

FinestraConnessione* FrmConnSER::istanza_ = nullptr;

FrmConnSER::FrmConnSER() : FinestraConnessione("FrmConnSER", &istanza_) {
    connect(abilita_, &QPushButton::clicked, this, [this] {
        AbilitaLineaSeriale(nodo_);
        ClearGridConnessi();
        LoadGridConnessi();
    });
    connect(disabilita_, &QPushButton::clicked, this, [this] {
        DisabilitaLineaSeriale(nodo_);
        ClearGridConnessi();
        LoadGridConnessi();
    });
}

FrmConnSER* FrmConnSER::Mostra(int nodo) {
    if (!NodoValido(nodo) || !IsLineaSeriale(NodiLinks[nodo].Tipo))
        return nullptr; // no window for a node that is not running
    if (!istanza_) istanza_ = new FrmConnSER;
    FrmConnSER* f = Aperta();
    f->nodo_ = nodo;
    f->Apri();
    return f;
}

void FrmConnSER::LoadGridConnessi() {
    const VistaConnessione v = VistaConnSER(nodo_);
    MostraIntestazione(v);
    // The view decides which buttons appear; the right to change the link state decides whether
    // they can be pressed.
    const bool diritto = PuoCambiareStatoLink();
    abilita_->setVisible(v.Abilita);
    abilita_->setEnabled(diritto);
    disabilita_->setVisible(v.Disabilita);
    disabilita_->setEnabled(diritto);
    griglia_->Larghezze(v.Larghezze);
    griglia_->Carica(v.Righe);
}

} // namespace links
