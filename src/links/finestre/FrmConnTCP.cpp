/*
 * Shows the boards of one node in two grids and acts on the board chosen in either. scelta_ holds
 * the grid in use, and SchedaScelta turns it into a board index for the button handlers.
 * LoadGridConnessi fills both grids and chooses a row through SetBottoni, the same path a click
 * takes, so selection and buttons change together.
 */
#include "links/finestre/FrmConnTCP.h"

#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace links {

FinestraConnessione* FrmConnTCP::istanza_ = nullptr;

FrmConnTCP::FrmConnTCP() : FinestraConnessione("FrmConnTCP", &istanza_, false) {
    for (int g = 0; g < 2; ++g) {
        griglie_[g] = new GrigliaConnessi(this);
        griglie_[g]->setObjectName(QStringLiteral("GridConnessi(%1)").arg(g));
        griglie_[g]->setMinimumHeight(110);
        corpo_->insertWidget(1 + g, griglie_[g], 1);
        connect(griglie_[g], &QTableWidget::cellClicked, this,
                [this, g](int riga, int) { SetBottoni(g, riga); });
    }
    reset_ = NuovoPulsante("Reset");
    resize(600, 400);
    const auto dopo = [this](bool (*azione)(int, int)) {
        const int scheda = SchedaScelta();
        // Zero or less means that no board is chosen, and nothing is called or reloaded.
        if (scheda <= 0) return;
        azione(nodo_, scheda);
        ClearGridConnessi();
        LoadGridConnessi();
    };
    connect(abilita_, &QPushButton::clicked, this, [dopo] { dopo(&AbilitaScheda); });
    connect(disabilita_, &QPushButton::clicked, this, [dopo] { dopo(&DisabilitaScheda); });
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (const int scheda = SchedaScelta(); scheda > 0) ResetScheda(nodo_, scheda);
    });
}

FrmConnTCP* FrmConnTCP::Mostra(int nodo) {
    if (!NodoValido(nodo) || !IsScheda(NodiLinks[nodo].Tipo))
        return nullptr; // no window for a node that is not running
    if (!istanza_) istanza_ = new FrmConnTCP;
    FrmConnTCP* f = Aperta();
    f->nodo_ = nodo;
    // The choice made for the node shown before must not carry over to this one.
    f->scelta_ = -1;
    f->Apri();
    return f;
}

void FrmConnTCP::RefreshLingua() {
    reset_->setText(Testo(207));
    FinestraConnessione::RefreshLingua();
}

// scelta_ is left as it is, so the reload that follows an action can return to the same grid.
void FrmConnTCP::ClearGridConnessi() {
    for (GrigliaConnessi* g : griglie_)
        g->Carica({});
    FinestraConnessione::ClearGridConnessi();
}

int FrmConnTCP::SchedaScelta() const {
    return scelta_ >= 0 ? griglie_[scelta_]->IndiceScelto() : -1;
}

void FrmConnTCP::LoadGridConnessi() {
    const VistaConnessione v = VistaConnTCP(nodo_);
    MostraIntestazione(v);
    for (GrigliaConnessi* g : griglie_)
        g->Larghezze(v.Larghezze);
    griglie_[0]->Carica(v.Righe);
    griglie_[1]->Carica(v.RigheFerme);
    // The grid chosen before keeps its first row chosen; otherwise the first grid with rows.
    int g = scelta_;
    // If the only running board was just disabled, scelta_ is 0 but grid 0 is now empty, so g
    // becomes 1 when grid 1 has rows. With both grids empty g is -1, scelta_ stays -1 and
    // SchedaScelta finds no board.
    if (g < 0 || griglie_[g]->rowCount() == 0)
        g = griglie_[0]->rowCount() > 0 ? 0 : (griglie_[1]->rowCount() > 0 ? 1 : -1);
    scelta_ = -1;
    if (g >= 0) SetBottoni(g, 0);
}

void FrmConnTCP::SetBottoni(int griglia, int riga) {
    // A row or grid out of range leaves the current choice untouched.
    if (griglia < 0 || griglia > 1 || riga < 0 || riga >= griglie_[griglia]->rowCount()) return;
    griglie_[griglia]->selectRow(riga);
    scelta_ = griglia;
    // One board is chosen at a time, so the other grid gives up its selection; 1 - griglia turns 0
    // into 1 and 1 into 0.
    if (griglie_[1 - griglia]->isVisible()) griglie_[1 - griglia]->clearSelection();
    UpdateBottoni(griglia);
}

void FrmConnTCP::UpdateBottoni(int griglia) {
    const bool diritto = PuoCambiareStatoLink();
    abilita_->setVisible(griglia == 1);
    abilita_->setEnabled(diritto);
    disabilita_->setVisible(griglia == 0);
    disabilita_->setEnabled(diritto);
    reset_->setVisible(griglia == 0);
    reset_->setEnabled(diritto);
}

} // namespace links
