/*
 * Lists the tape commands in a single window and opens the settings of the chosen one. Mostra
 * makes or reuses the window and refreshes it. ClickApri disables the list before passing device
 * id and command number to FrmImpVideoTape, which enables it again when it is destroyed and can
 * have the rows reread through LoadLR.
 */
#include "actuators/finestre/FrmLVideoTape.h"

#include "actuators/PannelloIcone.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmImpVideoTape.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

FrmLVideoTape* FrmLVideoTape::istanza_ = nullptr;

FrmLVideoTape::FrmLVideoTape() : QWidget(nullptr, Qt::Dialog) {
    operators::NuovaFinestraOp(this, "FrmLVideoTape");
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaVideoTapes"));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaVideoTapes"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    apri_ = new QPushButton(this);
    apri_->setObjectName(QStringLiteral("ApriVideoTapeButton"));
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
    connect(apri_, &QPushButton::clicked, this, &FrmLVideoTape::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLVideoTape::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLVideoTape::ClickApri);
}

// FrmImpVideoTape looks the list up through Istanza, so the pointer must be null once the window
// is destroyed.
FrmLVideoTape::~FrmLVideoTape() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLVideoTape* FrmLVideoTape::Istanza() {
    return istanza_;
}

// A window that is already open is refreshed, centred again and raised; no second one is made.
FrmLVideoTape* FrmLVideoTape::Mostra() {
    if (!istanza_) istanza_ = new FrmLVideoTape;
    istanza_->RefreshLingua();
    istanza_->LoadLR();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    return istanza_;
}

void FrmLVideoTape::RefreshLingua() {
    setWindowTitle(Testo(576));
    cornice_->setTitle(Testo(576));
    chiudi_->setText(Testo(161));
    apri_->setText(Testo(163));
    operators::FontLingua(this);
}

// Also called by FrmImpVideoTape when the list must be reread. Existing rows are removed first, so
// none appears twice.
void FrmLVideoTape::LoadLR() {
    lista_->clear();
    for (const RigaLista& r : RigheListaVideoTape()) {
        auto* voce = new QListWidgetItem(r.Testo, lista_);
        voce->setData(Qt::UserRole, r.Dato);
    }
}

void FrmLVideoTape::ClickApri() {
    const QListWidgetItem* voce = lista_->currentItem();
    // After the rows are rebuilt nothing is selected, so the button only beeps until a row is
    // chosen.
    if (!voce || !voce->isSelected()) {
        QApplication::beep();
        return;
    }
    const int dato = voce->data(Qt::UserRole).toInt();
    setEnabled(false);
    // The row number is the device id times 100 plus the command number: 307 opens command 7 of
    // device 3. Command numbers must stay below 100.
    FrmImpVideoTape::Mostra(dato / 100, dato % 100);
}

// The main window is reactivated first, while this window is still open.
void FrmLVideoTape::ClickChiudi() {
    operators::RiattivaPrincipale();
    close();
}

bool MostraFrmLVideoTape() {
    return FrmLVideoTape::Mostra() != nullptr;
}

} // namespace actuators
