/*
 * Puts panels on the slots of a line by turning list selections into calls on the assignment model
 * and redrawing both lists from it. Mostra creates or reuses the single instance, reloads the
 * model and fills the line combo. Choosing a line refills the two lists, while a selection change
 * only decides which of the add and remove buttons shows. The model's Registra is called only from
 * the save button.
 */
#include "links/finestre/frmcollega.h"

#include "core/Scala.h"
#include "links/finestre/FinestraLinks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace links {

frmcollega* frmcollega::istanza_ = nullptr;

frmcollega::frmcollega() : QWidget(nullptr, Qt::Dialog) {
    PreparaFinestra(this, "frmcollega");
    e_ = CreaElenchiAssegnazione(this, "ListaSeriali");
    // An empty left list says why: every panel of the station that fits the line is on a slot.
    nessunaLibera_ = new QLabel(e_.Elenco0);
    nessunaLibera_->setObjectName(QStringLiteral("NessunaLibera"));
    nessunaLibera_->setWordWrap(true);
    nessunaLibera_->hide();
    if (auto* l = qobject_cast<QVBoxLayout*>(e_.Elenco0->layout())) l->insertWidget(0, nessunaLibera_);

    connect(e_.Scelta, &QComboBox::currentIndexChanged, this, &frmcollega::SceltaNodo);
    connect(e_.Libere, &QListWidget::itemSelectionChanged, this, &frmcollega::UpdateTogliAggiungi);
    connect(e_.Scelte, &QListWidget::itemSelectionChanged, this, &frmcollega::UpdateTogliAggiungi);
    connect(e_.Aggiungi, &QPushButton::clicked, this, &frmcollega::ClickAggiungi);
    connect(e_.Togli, &QPushButton::clicked, this, &frmcollega::ClickTogli);
    connect(e_.Registra, &QPushButton::clicked, this, &frmcollega::ClickRegistra);
}

frmcollega::~frmcollega() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmcollega* frmcollega::Aperta() {
    return istanza_;
}

frmcollega* frmcollega::Mostra() {
    if (!istanza_) istanza_ = new frmcollega;
    frmcollega* f = istanza_;
    f->InitDim();
    f->RefreshLingua();
    f->modello_.Carica();
    f->LoadListaSeriali();
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void frmcollega::InitDim() {
    resize(qRound(core::ScalaLarghezza(8400)), qRound(core::ScalaAltezza(5400)));
}

void frmcollega::RefreshLingua() {
    setWindowTitle(Testo(291));
    e_.Elenco0->setTitle(Testo(291));
    e_.Elenco1->setTitle(Testo(292));
    e_.Registra->setText(Testo(167));
    e_.Annulla->setText(Testo(168));
    nessunaLibera_->setText(Testo(TestoNessunaLibera));
    FontLinguaL(this);
}

int frmcollega::Nodo() const {
    return e_.Scelta->currentIndex() >= 0 ? e_.Scelta->currentData().toInt() : 0;
}

void frmcollega::LoadListaSeriali() {
    // Clearing and refilling the combo would emit currentIndexChanged for half-built lists, so
    // signals are off to the end of the method. That also silences setCurrentIndex(0), which is
    // why SceltaNodo is called by hand.
    const QSignalBlocker b(e_.Scelta);
    e_.Scelta->clear();
    for (const VoceLista& v : modello_.VociNodi())
        e_.Scelta->addItem(v.Testo, v.Dato);
    const bool qualcuno = e_.Scelta->count() > 0;
    e_.Scelta->setVisible(qualcuno);
    e_.Scelte->setVisible(qualcuno);
    if (qualcuno) {
        e_.Scelta->setCurrentIndex(0);
        SceltaNodo();
    } else {
        e_.Libere->clear();
        UpdateTogliAggiungi();
    }
}

void frmcollega::SceltaNodo() {
    CaricaPosti();
    CaricaLibere();
    // CaricaLibere has released its blocker, so selecting a row already updates the buttons; the
    // call below also covers an empty list.
    if (e_.Libere->count() > 0) e_.Libere->setCurrentRow(0);
    UpdateTogliAggiungi();
}

void frmcollega::CaricaPosti() {
    const QSignalBlocker b(e_.Scelte);
    CaricaLista(e_.Scelte, modello_.VociPosti(Nodo()));
}

void frmcollega::CaricaLibere() {
    const QSignalBlocker b(e_.Libere);
    CaricaLista(e_.Libere, modello_.VociLibere(Nodo()));
    nessunaLibera_->setVisible(e_.Libere->count() == 0 && Nodo() > 0);
}

void frmcollega::UpdateTogliAggiungi() {
    // A list can have a current item that is not selected, so the row counts only when both hold;
    // -1 stands for no slot.
    const int riga =
        e_.Scelte->currentItem() && e_.Scelte->currentItem()->isSelected() ? e_.Scelte->currentRow() : -1;
    const int nelPosto = riga >= 0 ? modello_.PerifericaDelPosto(Nodo(), riga) : -1;
    // A slot holding panel 5 gives nelPosto 5: only remove can show. An empty one gives 0: add
    // shows if a free panel is selected. With no slot selected add may show too, but ClickAggiungi
    // then returns without assigning.
    e_.Aggiungi->setVisible(DatoScelto(e_.Libere) > 0 && (riga < 0 || nelPosto == 0));
    e_.Togli->setVisible(nelPosto > 0);
}

void frmcollega::ClickAggiungi() {
    const int idx = DatoScelto(e_.Libere);
    const int riga =
        e_.Scelte->currentItem() && e_.Scelte->currentItem()->isSelected() ? e_.Scelte->currentRow() : -1;
    if (idx <= 0 || riga < 0 || !modello_.Assegna(Nodo(), riga, idx)) return;
    // Remembered before the refill loses it. If the last of five free panels (row 4) goes, four
    // remain and min(4, 3) selects row 3.
    const int rigaLibera = e_.Libere->currentRow();
    CaricaPosti();
    e_.Scelte->setCurrentRow(riga);
    CaricaLibere();
    if (e_.Libere->count() > 0) e_.Libere->setCurrentRow(std::min(rigaLibera, e_.Libere->count() - 1));
    UpdateTogliAggiungi();
}

void frmcollega::ClickTogli() {
    const int riga = e_.Scelte->currentRow();
    if (riga < 0 || modello_.Libera(Nodo(), riga) <= 0) return;
    CaricaPosti();
    CaricaLibere();
    e_.Scelte->setCurrentRow(riga);
    UpdateTogliAggiungi();
}

void frmcollega::ClickRegistra() {
    modello_.Registra();
    close();
}

void frmcollega::closeEvent(QCloseEvent* e) {
    RiattivaPrincipaleL();
    // From here Aperta returns null and the next Mostra builds a new window. The destructor
    // compares before clearing, so an old window cannot wipe the pointer to a newer one.
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
