/*
 * Lists the relays in a single window and hands the chosen one to its settings window. Mostra
 * makes the window if there is none, then refreshes texts and rows before showing it. Each row
 * carries one number that packs two values, which ClickApri splits after disabling the list.
 */
#include "actuators/finestre/FrmLRelay.h"

#include "actuators/PannelloIcone.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmImpRelay.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

FrmLRelay* FrmLRelay::istanza_ = nullptr;

FrmLRelay::FrmLRelay() : QWidget(nullptr, Qt::Dialog) {
    operators::NuovaFinestraOp(this, "FrmLRelay");
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaRelays"));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaRelays"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    apri_ = new QPushButton(this);
    apri_->setObjectName(QStringLiteral("ApriRelayButton"));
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
    connect(apri_, &QPushButton::clicked, this, &FrmLRelay::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLRelay::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLRelay::ClickApri);
}

// Resets the shared pointer only if it refers to this window, so Istanza gives null afterwards.
FrmLRelay::~FrmLRelay() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLRelay* FrmLRelay::Istanza() {
    return istanza_;
}

FrmLRelay* FrmLRelay::Mostra() {
    if (!istanza_) istanza_ = new FrmLRelay;
    istanza_->RefreshLingua();
    istanza_->LoadLR();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    return istanza_;
}

// Sets only the texts and the font, so the language can change without rereading the rows or
// losing the selection.
void FrmLRelay::RefreshLingua() {
    setWindowTitle(Testo(575));
    cornice_->setTitle(Testo(575));
    chiudi_->setText(Testo(161));
    apri_->setText(Testo(163));
    operators::FontLingua(this);
}

// Rebuilds the rows from scratch; without the clear, each showing would add them again. The
// selection is lost.
void FrmLRelay::LoadLR() {
    lista_->clear();
    for (const RigaLista& r : RigheListaRelay()) {
        auto* voce = new QListWidgetItem(r.Testo, lista_);
        voce->setData(Qt::UserRole, r.Dato);
    }
}

void FrmLRelay::ClickApri() {
    const QListWidgetItem* voce = lista_->currentItem();
    // A current row that is not selected counts as no choice, and the operator hears a beep.
    if (!voce || !voce->isSelected()) {
        QApplication::beep();
        return;
    }
    const int dato = voce->data(Qt::UserRole).toInt();
    setEnabled(false);
    // The row number is the first value times 1000 plus the second: 3012 opens 3 and 12. The
    // second must therefore stay below 1000.
    FrmImpRelay::Mostra(dato / 1000, dato % 1000);
}

// The main window is made active again before this one closes.
void FrmLRelay::ClickChiudi() {
    operators::RiattivaPrincipale();
    close();
}

bool MostraFrmLRelay() {
    return FrmLRelay::Mostra() != nullptr;
}

} // namespace actuators
