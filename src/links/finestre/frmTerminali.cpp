/*
 * Assigns items from a list of free ones to the terminal connection chosen in the combo box.
 * Mostra loads modello_ and fills the combo, and SceltaConnessione shows the two lists for the
 * chosen connection. Adding and removing change the model first and then move the item between the
 * lists, so both stay in step. ClickRegistra saves the model, while closing without it saves
 * nothing. The event filter of the chosen connection is edited in frmTermEventi.
 */
#include "links/finestre/frmTerminali.h"

#include "core/Scala.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/frmTermEventi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace links {

frmTerminali* frmTerminali::istanza_ = nullptr;

frmTerminali::frmTerminali() : QWidget(nullptr, Qt::Dialog) {
    PreparaFinestra(this, "frmTerminali");
    e_ = CreaElenchiAssegnazione(this, "ListaTerminali");
    e_.Libere->setSortingEnabled(true);
    filtro_ = new QPushButton(e_.Elenco1);
    filtro_->setObjectName(QStringLiteral("FiltroEventiButton"));
    e_.Destra->addWidget(filtro_);

    connect(e_.Scelta, &QComboBox::currentIndexChanged, this, &frmTerminali::SceltaConnessione);
    connect(e_.Libere, &QListWidget::itemSelectionChanged, this, &frmTerminali::UpdateTogliAggiungi);
    connect(e_.Scelte, &QListWidget::itemSelectionChanged, this, &frmTerminali::UpdateTogliAggiungi);
    connect(e_.Aggiungi, &QPushButton::clicked, this, &frmTerminali::ClickAggiungi);
    connect(e_.Togli, &QPushButton::clicked, this, &frmTerminali::ClickTogli);
    connect(filtro_, &QPushButton::clicked, this, &frmTerminali::ClickFiltroEventi);
    connect(e_.Registra, &QPushButton::clicked, this, &frmTerminali::ClickRegistra);
}

frmTerminali::~frmTerminali() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmTerminali* frmTerminali::Aperta() {
    return istanza_;
}

frmTerminali* frmTerminali::Mostra() {
    if (!istanza_) istanza_ = new frmTerminali;
    frmTerminali* f = istanza_;
    f->InitDim();
    f->RefreshLingua();
    // Loaded again at each opening, so changes left unsaved in an open window are dropped.
    f->modello_.Carica();
    f->connessione_ = -1;
    {
        // Without the blocker, adding the first entry would make it current and run
        // SceltaConnessione while the combo is still being filled.
        const QSignalBlocker b(f->e_.Scelta);
        f->e_.Scelta->clear();
        for (const VoceLista& v : VociTerminali())
            f->e_.Scelta->addItem(v.Testo, v.Dato);
    }
    const bool qualcuno = f->e_.Scelta->count() > 0;
    f->e_.Scelta->setVisible(qualcuno);
    f->e_.Scelte->setVisible(qualcuno);
    f->filtro_->setEnabled(false);
    if (qualcuno) {
        f->e_.Scelta->setCurrentIndex(0);
        // Called directly, because the first entry is already current after filling and
        // setCurrentIndex(0) then emits no signal.
        f->SceltaConnessione();
    }
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void frmTerminali::InitDim() {
    resize(qRound(core::ScalaLarghezza(8400)), qRound(core::ScalaAltezza(5400)));
}

void frmTerminali::RefreshLingua() {
    setWindowTitle(Testo(117));
    e_.Elenco0->setTitle(Testo(291));
    e_.Elenco1->setTitle(Testo(292));
    filtro_->setText(Testo(315));
    e_.Registra->setText(Testo(167));
    e_.Annulla->setText(Testo(168));
    FontLinguaL(this);
}

void frmTerminali::SceltaConnessione() {
    // -1 stands for no connection, and ClickFiltroEventi refuses it.
    connessione_ = e_.Scelta->currentIndex() >= 0 ? e_.Scelta->currentData().toInt() : -1;
    filtro_->setEnabled(modello_.FiltroModificabile(connessione_));
    {
        // Clearing and refilling would otherwise trigger UpdateTogliAggiungi on half-filled lists;
        // it runs once at the end instead.
        const QSignalBlocker b1(e_.Scelte), b2(e_.Libere);
        e_.Scelte->clear();
        for (const VoceLista& v : modello_.VociAssegnate(connessione_))
            AddListaQuali(v);
        CaricaLista(e_.Libere, modello_.VociLibere(connessione_));
        if (e_.Libere->count() > 0) e_.Libere->setCurrentRow(0);
    }
    UpdateTogliAggiungi();
}

void frmTerminali::AddListaQuali(const VoceLista& v) {
    auto* i = new QListWidgetItem(v.Testo);
    i->setData(Qt::UserRole, v.Dato);
    e_.Scelte->addItem(i);
}

void frmTerminali::UpdateTogliAggiungi() {
    // A button is visible only while its list has a chosen item with a value above zero, the same
    // test the click handlers make.
    e_.Aggiungi->setVisible(DatoScelto(e_.Libere) > 0);
    e_.Togli->setVisible(DatoScelto(e_.Scelte) > 0);
}

void frmTerminali::ClickAggiungi() {
    const int idx = DatoScelto(e_.Libere);
    // The model decides first: if it refuses, the lists stay as they are.
    if (idx <= 0 || !modello_.Aggiungi(connessione_, idx)) return;
    const int riga = e_.Libere->currentRow();
    const QSignalBlocker b1(e_.Scelte), b2(e_.Libere);
    QListWidgetItem* voce = e_.Libere->takeItem(riga);
    e_.Scelte->addItem(voce);
    e_.Scelte->setCurrentItem(voce);
    // The selection stays at the same row, or moves to the new last one. Taking row 4 of 5 leaves
    // 4 rows, so min(4, 3) selects row 3; taking row 1 selects row 1 again.
    if (e_.Libere->count() > 0) e_.Libere->setCurrentRow(std::min(riga, e_.Libere->count() - 1));
    UpdateTogliAggiungi();
}

void frmTerminali::ClickTogli() {
    const int idx = DatoScelto(e_.Scelte);
    if (idx <= 0 || !modello_.Togli(connessione_, idx)) return;
    const int riga = e_.Scelte->currentRow();
    const QSignalBlocker b1(e_.Scelte), b2(e_.Libere);
    QListWidgetItem* voce = e_.Scelte->takeItem(riga);
    e_.Libere->addItem(voce);
    // Chosen by pointer and not by row, since the free list is sorted and the item may land
    // anywhere in it.
    e_.Libere->setCurrentItem(voce);
    if (e_.Scelte->count() > 0) e_.Scelte->setCurrentRow(std::min(riga, e_.Scelte->count() - 1));
    UpdateTogliAggiungi();
}

void frmTerminali::ClickFiltroEventi() {
    if (connessione_ < 0 || !filtro_->isEnabled()) return;
    // Stays disabled until the filter window's closeEvent enables it again.
    setEnabled(false);
    frmTermEventi::Mostra(connessione_);
}

void frmTerminali::ClickRegistra() {
    // The result is kept in esito_ before the window closes.
    esito_ = modello_.Registra();
    close();
}

void frmTerminali::closeEvent(QCloseEvent* e) {
    // Deleted and not closed, so its closeEvent does not run and cannot enable and activate this
    // window while it is closing. With no filter window open the pointer is null and delete does
    // nothing.
    delete frmTermEventi::Aperta();
    RiattivaPrincipaleL();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
