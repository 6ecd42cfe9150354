/*
 * Lists the camera channels in a single window and opens the settings of the chosen one. The
 * window is made when Mostra finds none, and its texts and rows are refreshed at each showing. A
 * row holds server and channel packed in one number, which ClickApri splits for FrmImpVideoCamera.
 */
#include "actuators/finestre/FrmLVideoCamera.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/Telecamere.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmImpVideoCamera.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

FrmLVideoCamera* FrmLVideoCamera::istanza_ = nullptr;

FrmLVideoCamera::FrmLVideoCamera() : QWidget(nullptr, Qt::Dialog) {
    operators::NuovaFinestraOp(this, "FrmLVideoCamera");
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaVideoCameras"));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaVideoCameras"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    apri_ = new QPushButton(this);
    apri_->setObjectName(QStringLiteral("ApriVideoCameraButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(apri_);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice_);
    l->addLayout(pulsanti);
    resize(420, 460);
    connect(apri_, &QPushButton::clicked, this, &FrmLVideoCamera::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLVideoCamera::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLVideoCamera::ClickApri);
}

// Without this reset, Istanza and Mostra would go on using a destroyed window.
FrmLVideoCamera::~FrmLVideoCamera() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLVideoCamera* FrmLVideoCamera::Istanza() {
    return istanza_;
}

// Texts and rows are loaded before the window is centred and shown, so stale rows from an earlier
// showing are not seen.
FrmLVideoCamera* FrmLVideoCamera::Mostra() {
    if (!istanza_) istanza_ = new FrmLVideoCamera;
    istanza_->RefreshLingua();
    istanza_->LoadLR();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    return istanza_;
}

// Leaves the rows alone, so a change of language keeps the selection.
void FrmLVideoCamera::RefreshLingua() {
    setWindowTitle(Testo(574));
    cornice_->setTitle(Testo(574));
    chiudi_->setText(Testo(161));
    apri_->setText(Testo(163));
    operators::FontLingua(this);
}

// Replaces all rows and so drops the selection. The packed number goes into the user data, apart
// from the visible text, and ClickApri relies on it.
void FrmLVideoCamera::LoadLR() {
    lista_->clear();
    for (const RigaLista& r : RigheListaVideoCamere()) {
        auto* voce = new QListWidgetItem(r.Testo, lista_);
        voce->setData(Qt::UserRole, r.Dato);
    }
}

// Serves both the open button and a double click on a row, hence the check for a selected row.
void FrmLVideoCamera::ClickApri() {
    const QListWidgetItem* voce = lista_->currentItem();
    if (!voce || !voce->isSelected()) {
        QApplication::beep();
        return;
    }
    const int dato = voce->data(Qt::UserRole).toInt();
    setEnabled(false);
    // The row number is server times 100 plus channel: 215 opens server 2, channel 15. Channel
    // numbers must stay below 100.
    FrmImpVideoCamera::Mostra(dato / 100, dato % 100);
}

// Gives the main window back to the operator, then closes the list.
void FrmLVideoCamera::ClickChiudi() {
    operators::RiattivaPrincipale();
    close();
}

bool MostraFrmLVideoCamera() {
    return FrmLVideoCamera::Mostra() != nullptr;
}

} // namespace actuators
