/*
 * Lists the maps and passes the chosen one to the setup window or to deletion. Each entry carries
 * its index in TabMappe, which is checked again before use. Deletion takes two steps:
 * ClickCancella records the map and asks, and ConfermaCancellazione acts when the answer comes
 * through the free function at the end. The main window is inactive while the list is open.
 */
#include "maps/finestre/FrmLMappe.h"

#include "core/finestre/Finestre.h"
#include "maps/DatabaseMappe.h"
#include "maps/GenerazioneMappe.h"
#include "maps/ImpostaMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FrmImpMappa.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/FinestraOperatori.h"

#include <QListWidget>

namespace maps {

namespace {
constexpr int AzioneCancellaMappa = 10;
}

FrmLMappe* FrmLMappe::istanza_ = nullptr;

FrmLMappe::FrmLMappe() : FinestraLista("FrmLMappe", "frmlistaMappe", "ListaMappe", "ApriMappaButton") {}

// Covers a window destroyed without ClickChiudi, which would otherwise leave the main window
// inactive.
FrmLMappe::~FrmLMappe() {
    if (istanza_ == this) {
        istanza_ = nullptr;
        operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(true);
    }
}

FrmLMappe* FrmLMappe::Istanza() {
    return istanza_;
}

FrmLMappe* FrmLMappe::Mostra() {
    if (!istanza_) istanza_ = new FrmLMappe;
    FrmLMappe* f = istanza_;
    f->Intitola(122);
    core::CentraForm(f);
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(false);
    f->LoadLR();
    f->show();
    f->raise();
    return f;
}

void FrmLMappe::LoadLR() {
    lista_->clear();
    QVector<VoceListaMappe> voci = VociListaMappe();
    // An empty list triggers the automatic generation, and the entries are read once more. If
    // there are still none, the list stays empty.
    if (voci.isEmpty()) {
        GeneraMappeAutomatiche();
        voci = VociListaMappe();
    }
    for (const VoceListaMappe& v : voci) {
        auto* voce = new QListWidgetItem(v.Testo, lista_);
        voce->setData(Qt::UserRole, v.Indice);
    }
    // No entry starts as current, so the operator has to pick one before opening or deleting.
    lista_->setCurrentItem(nullptr);
}

bool FrmLMappe::VoceValida(int indice) const {
    return IsIndiceMappa(indice);
}

void FrmLMappe::ApriImpostazione(int indice) {
    FrmImpMappa::Mostra(indice);
}

void FrmLMappe::ClickCancella() {
    const int indice = IndiceSelezionato();
    if (!IsIndiceMappa(indice)) return;
    // The id is kept, not the index, so the right map is deleted even if table positions change
    // before the answer.
    daCancellare_ = TabMappe[indice].IdMappa;
    operators::serviziOperatori().ChiediConferma(AzioneCancellaMappa, operators::TestoOp(707),
                                                 lista_->currentItem()->text(), this);
}

void FrmLMappe::ConfermaCancellazione() {
    if (daCancellare_ > 0) CancellaMappa(daCancellare_);
    // Reset so that a repeated confirmation deletes nothing.
    daCancellare_ = 0;
    LoadLR();
    setEnabled(true);
}

void FrmLMappe::ClickChiudi() {
    if (istanza_ == this) {
        // Cleared here so that Mostra builds a new window even if this one has not been destroyed
        // yet.
        istanza_ = nullptr;
        operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(true);
    }
    operators::RiattivaPrincipale();
    close();
}

bool MostraFrmLMappe() {
    return FrmLMappe::Mostra() != nullptr;
}

void ConfermaCancellazioneMappa() {
    if (FrmLMappe* f = FrmLMappe::Istanza()) f->ConfermaCancellazione();
}

} // namespace maps
