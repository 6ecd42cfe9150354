#include "maps/finestre/FrmLMappe.h"

#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "maps/DatabaseMappe.h"
#include "maps/GenerazioneMappe.h"
#include "maps/ImpostaMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FrmImpMappa.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/FinestraOperatori.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace maps {

namespace {
constexpr int AzioneCancellaMappa = 10;
}

FrmLMappe* FrmLMappe::istanza_ = nullptr;

FrmLMappe::FrmLMappe() : QWidget(nullptr, Qt::Dialog) {
    operators::NuovaFinestraOp(this, "FrmLMappe");
    const core::ListaConPulsanti e =
        core::CreaListaConPulsanti(this, "frmlistaMappe", "ListaMappe", "ApriMappaButton");
    cornice_ = e.Cornice;
    lista_ = e.Lista;
    nuova_ = e.Nuova;
    apri_ = e.Apri;
    cancella_ = e.Cancella;
    chiudi_ = e.Chiudi;
    connect(nuova_, &QPushButton::clicked, this, &FrmLMappe::ClickNuova);
    connect(apri_, &QPushButton::clicked, this, &FrmLMappe::ClickApri);
    connect(cancella_, &QPushButton::clicked, this, &FrmLMappe::ClickCancella);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLMappe::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLMappe::ClickApri);
}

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
    f->setWindowTitle(operators::TestoOp(122));
    f->cornice_->setTitle(operators::TestoOp(122));
    f->nuova_->setText(operators::TestoOp(164));
    f->apri_->setText(operators::TestoOp(163));
    f->cancella_->setText(operators::TestoOp(165));
    f->chiudi_->setText(operators::TestoOp(161));
    operators::FontLingua(f);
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
    if (voci.isEmpty()) {
        GeneraMappeAutomatiche();
        voci = VociListaMappe();
    }
    for (const VoceListaMappe& v : voci) {
        auto* voce = new QListWidgetItem(v.Testo, lista_);
        voce->setData(Qt::UserRole, v.Indice);
    }
    lista_->setCurrentItem(nullptr);
}

int FrmLMappe::IndiceSelezionato() const {
    const QListWidgetItem* voce = lista_->currentItem();
    return voce && voce->isSelected() ? voce->data(Qt::UserRole).toInt() : 0;
}

void FrmLMappe::ClickNuova() {
    lista_->clearSelection();
    lista_->setCurrentItem(nullptr);
    setEnabled(false);
    FrmImpMappa::Mostra(0);
}

void FrmLMappe::ClickApri() {
    const int indice = IndiceSelezionato();
    if (!IsIndiceMappa(indice)) {
        QApplication::beep();
        return;
    }
    setEnabled(false);
    FrmImpMappa::Mostra(indice);
}

void FrmLMappe::ClickCancella() {
    const int indice = IndiceSelezionato();
    if (!IsIndiceMappa(indice)) return;
    daCancellare_ = TabMappe[indice].IdMappa;
    operators::serviziOperatori().ChiediConferma(AzioneCancellaMappa, operators::TestoOp(707),
                                                 lista_->currentItem()->text(), this);
}

void FrmLMappe::ConfermaCancellazione() {
    if (daCancellare_ > 0) CancellaMappa(daCancellare_);
    daCancellare_ = 0;
    LoadLR();
    setEnabled(true);
}

void FrmLMappe::ClickChiudi() {
    if (istanza_ == this) {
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
