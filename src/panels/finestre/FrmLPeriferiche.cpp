/*
 * Lists the panels and starts opening, adding and deleting them. Each row carries its index in
 * ListaPeriferiche, and the buttons act on the index of the current row. The main window is
 * disabled while the list is shown and enabled again in closeEvent. Deletion is only requested
 * here: the chosen panel goes into shared globals and a confirmation service is called.
 */
#include "panels/finestre/FrmLPeriferiche.h"

#include "core/Utilita.h"
#include "core/finestre/ColonnaPulsanti.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmNmPeriferica.h"
#include "platform/PrimoErrore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

FrmLPeriferiche* FrmLPeriferiche::istanza_ = nullptr;

FrmLPeriferiche::FrmLPeriferiche() : FinestraPeriferiche("FrmLPeriferiche", nullptr) {
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaperiferiche"));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaPeriferiche"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    apri_ = new QPushButton(this);
    apri_->setObjectName(QStringLiteral("ApriPerButton"));
    nuova_ = new QPushButton(this);
    nuova_->setObjectName(QStringLiteral("NuovaPerButton"));
    cancella_ = new QPushButton(this);
    cancella_->setObjectName(QStringLiteral("CancellaPerButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    core::ColonnaPulsanti(this, {cornice_}, {apri_, nuova_, cancella_, chiudi_});
    setMinimumSize(480, 400);
    connect(apri_, &QPushButton::clicked, this, &FrmLPeriferiche::ClickApri);
    connect(nuova_, &QPushButton::clicked, this, &FrmLPeriferiche::ClickNuova);
    connect(cancella_, &QPushButton::clicked, this, &FrmLPeriferiche::ClickCancella);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLPeriferiche::ClickChiudi);
    // The signal's item argument is dropped, since ClickApri reads the current row itself.
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLPeriferiche::ClickApri);
    connect(lista_, &QListWidget::currentRowChanged, this, &FrmLPeriferiche::Scelta);
}

FrmLPeriferiche::~FrmLPeriferiche() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLPeriferiche* FrmLPeriferiche::Istanza() {
    return istanza_;
}

// The list window is reused while open, yet its texts and rows are rebuilt at every call, so a
// changed language or list shows up.
FrmLPeriferiche* FrmLPeriferiche::Mostra() {
    if (!istanza_) istanza_ = new FrmLPeriferiche;
    if (ServiziFinestrePer.PrincipaleAttiva) ServiziFinestrePer.PrincipaleAttiva(false);
    istanza_->RefreshLingua();
    istanza_->LoadListaPeriferiche();
    istanza_->MostraFinestra();
    return istanza_;
}

void FrmLPeriferiche::RefreshLingua() {
    setWindowTitle(TestoPer(162));
    cornice_->setTitle(TestoPer(162));
    chiudi_->setText(TestoPer(161));
    apri_->setText(TestoPer(163));
    nuova_->setText(TestoPer(164));
    cancella_->setText(TestoPer(165));
}

// Rebuilds the rows and moves the selection to the first one, so an earlier choice is lost. The
// steps run inside PrimoErrore, which is given the name of this method for its report.
void FrmLPeriferiche::LoadListaPeriferiche() {
    platform::PrimoErrore errori(0);
    errori.Passo([&] {
        lista_->clear();
        for (const RigaLista& r : RighePeriferiche()) {
            // Passing the list to the constructor appends the item and gives the list ownership of
            // it.
            auto* voce = new QListWidgetItem(r.Testo, lista_);
            voce->setData(Qt::UserRole, r.Dato);
        }
        apri_->setEnabled(lista_->count() > 0);
        if (lista_->count() > 0) lista_->setCurrentRow(0);
        // Called directly as well, because a list that was empty and stays empty emits no row
        // change, and the delete button would keep its old state.
        Scelta();
    });
    errori.Riporta(QStringLiteral("errore LoadListaPeriferiche"));
}

// Returns 0 when no row is current; callers treat 0 as no choice, so usable entries start at 1.
int FrmLPeriferiche::IndiceScelto() const {
    const QListWidgetItem* v = lista_->currentItem();
    return v ? v->data(Qt::UserRole).toInt() : 0;
}

void FrmLPeriferiche::Scelta() {
    const int i = IndiceScelto();
    // The type of a panel with live entries in the online table cannot go: neither can the panel.
    cancella_->setEnabled(i > 0 && i < ListaPeriferiche.size() && !ListaPeriferiche[i].OnLine);
}

void FrmLPeriferiche::Riattivata() {
    LoadListaPeriferiche();
}

void FrmLPeriferiche::ClickNuova() {
    FrmNmPeriferica::Mostra(this);
}

void FrmLPeriferiche::ClickApri() {
    const int i = IndiceScelto();
    if (i <= 0) return;
    FrmImpPeriferiche::Mostra(this)->ApriPeriferica(i);
}

// Repeats the test of Scelta, as the entry may have changed since the button was enabled.
void FrmLPeriferiche::ClickCancella() {
    const int i = IndiceScelto();
    if (i <= 0 || i >= ListaPeriferiche.size() || ListaPeriferiche[i].OnLine) return;
    // The identifiers are padded with zeros, so 5 becomes 05 here and 7 becomes 007 below. Both
    // must be set before the confirmation is asked, since the call passes only the row's text and
    // not the panel's numbers.
    ServIdScelto = QStringLiteral("%1").arg(ListaPeriferiche[i].ServId, 2, 10, QLatin1Char('0'));
    CodPerifericaScelta =
        QStringLiteral("%1").arg(ListaPeriferiche[i].CodPeriferica, 3, 10, QLatin1Char('0'));
    if (ServiziFinestrePer.ChiediConferma)
        ServiziFinestrePer.ChiediConferma(1, TestoPer(15), lista_->currentItem()->text(), this);
}

void FrmLPeriferiche::ClickChiudi() {
    close();
}

// Undoes the disabling done in Mostra. Clearing istanza_ already here makes the next Mostra build
// a new window instead of reusing the one being closed.
void FrmLPeriferiche::closeEvent(QCloseEvent* e) {
    RiattivaPrincipalePer();
    if (ServiziFinestrePer.PrincipaleAttiva) ServiziFinestrePer.PrincipaleAttiva(true);
    if (istanza_ == this) istanza_ = nullptr;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
