/*
 * Edits which event codes are forwarded to one remote Terminal. LoadListaQualiEventi fills the
 * left list with the codes held back and the right one with those forwarded, and the buttons or a
 * double click move one code across. ClickRegistra hands over the left list; closing without it
 * drops the moves. frmTerminali opens this window and waits disabled until it closes.
 */
#include "links/finestre/frmTermEventi.h"

#include "links/AssegnazionePeriferiche.h"
#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/frmTerminali.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace links {

frmTermEventi* frmTermEventi::istanza_ = nullptr;

frmTermEventi::frmTermEventi() : QWidget(nullptr, Qt::Dialog) {
    PreparaFinestra(this, "frmTermEventi");
    e_ = core::CreaListeAffiancate(this, 1);
    // With sorting on, a code moved across lands in its ordered place, not at the end.
    for (QListWidget* l : {e_.Lista0, e_.Lista1})
        l->setSortingEnabled(true);
    e_.Aggiungi->setText(QStringLiteral(">>"));
    e_.Togli->setText(QStringLiteral("<<"));
    resize(720, 440);

    connect(e_.Aggiungi, &QPushButton::clicked, this, &frmTermEventi::ClickAggiungi);
    connect(e_.Togli, &QPushButton::clicked, this, &frmTermEventi::ClickTogli);
    connect(e_.Lista0, &QListWidget::itemDoubleClicked, this, &frmTermEventi::ClickAggiungi);
    connect(e_.Lista1, &QListWidget::itemDoubleClicked, this, &frmTermEventi::ClickTogli);
    connect(e_.Registra, &QPushButton::clicked, this, &frmTermEventi::ClickRegistra);
    connect(e_.Annulla, &QPushButton::clicked, this, &QWidget::close);
}

frmTermEventi::~frmTermEventi() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmTermEventi* frmTermEventi::Aperta() {
    return istanza_;
}

frmTermEventi* frmTermEventi::Mostra(int connessione) {
    if (!istanza_) istanza_ = new frmTermEventi;
    frmTermEventi* f = istanza_;
    // The connection first, so the caption names its leaf.
    f->LoadListaQualiEventi(connessione);
    f->RefreshLingua();
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void frmTermEventi::LoadListaQualiEventi(int connessione) {
    connessione_ = connessione;
    // Sets nodo_ and foglia_, which RefreshLingua needs for the frame's title.
    FogliaDelTerminale(connessione, nodo_, foglia_);
    const VociFiltro v = VociFiltroEventi(connessione);
    CaricaLista(e_.Lista0, v.Trattenuti);
    CaricaLista(e_.Lista1, v.Inoltrati);
}

void frmTermEventi::RefreshLingua() {
    setWindowTitle(Testo(315));
    e_.Cornice->setTitle(Testo(315) + QStringLiteral(" : ") + GetDescrFogliaLinks(nodo_, foglia_).trimmed());
    e_.Elenco0->setTitle(Testo(316));
    e_.Elenco1->setTitle(Testo(317));
    e_.Registra->setText(Testo(167));
    e_.Annulla->setText(Testo(252));
    FontLinguaL(this);
}

void frmTermEventi::Sposta(QListWidget* da, QListWidget* a) {
    QListWidgetItem* voce = da->currentItem();
    // A list can have a current item that is not selected, so both are checked; without a
    // selection nothing moves and it beeps.
    if (!voce || !voce->isSelected()) {
        QApplication::beep();
        return;
    }
    // takeItem releases the item from the first list and addItem gives it to the second, so the
    // same item moves with its text and data and nothing has to be freed.
    a->addItem(da->takeItem(da->row(voce)));
}

void frmTermEventi::ClickAggiungi() {
    Sposta(e_.Lista0, e_.Lista1);
}

void frmTermEventi::ClickTogli() {
    Sposta(e_.Lista1, e_.Lista0);
}

void frmTermEventi::ClickRegistra() {
    // The filter is recorded by the codes held back; the forwarded ones are not passed.
    RegistraFiltroEventi(connessione_, core::DatiLista(e_.Lista0));
    close();
}

void frmTermEventi::closeEvent(QCloseEvent* e) {
    // Done on every close, saved or not, because ClickFiltroEventi left that window disabled.
    if (frmTerminali* t = frmTerminali::Aperta()) {
        t->setEnabled(true);
        t->activateWindow();
    }
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
