/*
 * Keeps one operator list window alive and hands control from it to the windows that create, edit
 * or delete an operator. Each of those three clicks disables the list before showing the next
 * window, and Riattiva later rebuilds the lines and enables it again. New and Open pass the choice
 * on through the globals NuovoOperatore and CodOperatoreScelto, while Delete passes code and line
 * as arguments. Closing only hides the window and gives the main window back.
 */
#include "operators/finestre/FrmLOperatori.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/FinestraOperatori.h"
#include "operators/finestre/FrmConfOper.h"
#include "operators/finestre/FrmImpOperatori.h"
#include "operators/finestre/FrmNmOperatore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace operators {

FrmLOperatori* FrmLOperatori::istanza_ = nullptr;

FrmLOperatori::FrmLOperatori() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmLOperatori", false);
    cornice_ = new QGroupBox(this);
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaOperatori"));
    nuovo_ = new QPushButton(this);
    nuovo_->setObjectName(QStringLiteral("NuovoOperatoreButton"));
    apri_ = new QPushButton(this);
    apri_->setObjectName(QStringLiteral("ApriOperatoreButton"));
    cancella_ = new QPushButton(this);
    cancella_->setObjectName(QStringLiteral("CancellaOperatoreButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    core::ColonnaPulsanti(this, {cornice_}, {nuovo_, apri_, cancella_, chiudi_});
    resize(520, 420);

    connect(nuovo_, &QPushButton::clicked, this, &FrmLOperatori::ClickNuovo);
    connect(apri_, &QPushButton::clicked, this, &FrmLOperatori::ClickApri);
    connect(cancella_, &QPushButton::clicked, this, &FrmLOperatori::ClickCancella);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLOperatori::ClickChiudi);
    // A double click opens only while the Open button is visible, so hiding that button shuts this
    // way in too.
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] {
        if (apri_->isVisible()) ClickApri();
    });
    RefreshLingua();
}

FrmLOperatori::~FrmLOperatori() {
    // Clearing the pointer here lets Distruggi delete without resetting it, and a later Mostra
    // builds a new window.
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLOperatori* FrmLOperatori::Istanza() {
    return istanza_;
}

FrmLOperatori* FrmLOperatori::Mostra() {
    if (!istanza_) istanza_ = new FrmLOperatori;
    FrmLOperatori* f = istanza_;
    // The window outlives its closing, so texts and lines may be out of date at each new showing.
    f->RefreshLingua();
    f->Aggiorna();
    // An earlier click may have left the window disabled, and a widget keeps that state while
    // hidden.
    f->setEnabled(true);
    PresentaOp(f);
    return f;
}

void FrmLOperatori::Distruggi() {
    delete istanza_;
}

void FrmLOperatori::Riattiva() {
    if (!istanza_) return;
    istanza_->Aggiorna();
    istanza_->setEnabled(true);
    istanza_->activateWindow();
}

void FrmLOperatori::RefreshLingua() {
    setWindowTitle(TestoOp(297));
    cornice_->setTitle(TestoOp(297));
    nuovo_->setText(TestoOp(164));
    apri_->setText(TestoOp(163));
    cancella_->setText(TestoOp(165));
    chiudi_->setText(TestoOp(161));
    FontLingua(this);
}

// A line counts as chosen only when selected: the focus alone makes a line current, not chosen.
int FrmLOperatori::RigaScelta() const {
    const QList<QListWidgetItem*> scelte = lista_->selectedItems();
    const int i = scelte.isEmpty() ? -1 : lista_->row(scelte.first());
    // A row beyond the end of ListaOperatori, which can have shrunk since the lines were filled,
    // counts as no choice.
    return i < ListaOperatori.size() ? i : -1;
}

// The line chosen before stays chosen; when it is gone, or none was, the first line is. Open and
// Delete have nothing to act on in an empty list.
void FrmLOperatori::Aggiorna() {
    // The choice has to be read before clear(), which drops the selection.
    const int scelta = RigaScelta();
    const QString codice = scelta >= 0 ? ListaOperatori[scelta].Codice : QString();
    lista_->clear();
    int riga = -1;
    for (const VoceListaOperatori& v : ListaOperatori) {
        lista_->addItem(v.Riga);
        if (!codice.isEmpty() && v.Codice == codice) riga = lista_->count() - 1;
    }
    // When the code is not found among three lines, riga goes from -1 to 0; with no lines it stays
    // -1 and no row is set.
    if (riga < 0 && lista_->count() > 0) riga = 0;
    if (riga >= 0) lista_->setCurrentRow(riga);
    apri_->setEnabled(lista_->count() > 0);
    cancella_->setEnabled(lista_->count() > 0);
}

void FrmLOperatori::ClickNuovo() {
    NuovoOperatore = true;
    CodOperatoreScelto = QString::fromLatin1(CodiceNessuno);
    setEnabled(false);
    FrmNmOperatore::Mostra();
}

void FrmLOperatori::ClickApri() {
    const int i = RigaScelta();
    if (i < 0) {
        QApplication::beep();
        return;
    }
    NuovoOperatore = false;
    // Both globals are written before the call because Mostra takes no argument.
    CodOperatoreScelto = ListaOperatori[i].Codice;
    setEnabled(false);
    FrmImpOperatori::Mostra();
}

void FrmLOperatori::ClickCancella() {
    const int i = RigaScelta();
    if (i < 0) return;
    setEnabled(false);
    FrmConfOper::Mostra(ListaOperatori[i].Codice, ListaOperatori[i].Riga);
}

void FrmLOperatori::ClickChiudi() {
    RiattivaPrincipale();
    hide();
}

void FrmLOperatori::closeEvent(QCloseEvent* e) {
    // Never unloaded: the close box hides it as Close does.
    e->ignore();
    ClickChiudi();
}

} // namespace operators
