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
    elenco0_ = new QGroupBox(this);
    elenco0_->setObjectName(QStringLiteral("FrmElenchi(0)"));
    elenco1_ = new QGroupBox(this);
    elenco1_->setObjectName(QStringLiteral("FrmElenchi(1)"));
    libere_ = new QListWidget(elenco0_);
    libere_->setObjectName(QStringLiteral("ListaAlcune(0)"));
    libere_->setSortingEnabled(true);
    terminali_ = new QComboBox(elenco1_);
    terminali_->setObjectName(QStringLiteral("ListaTerminali"));
    // A long caption must not squeeze the panel list beside it.
    terminali_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    terminali_->setMinimumContentsLength(20);
    scelte_ = new QListWidget(elenco1_);
    scelte_->setObjectName(QStringLiteral("ListaAlcune(1)"));
    filtro_ = new QPushButton(elenco1_);
    filtro_->setObjectName(QStringLiteral("FiltroEventiButton"));
    (new QVBoxLayout(elenco0_))->addWidget(libere_);
    auto* destra = new QVBoxLayout(elenco1_);
    destra->addWidget(terminali_);
    destra->addWidget(scelte_);
    destra->addWidget(filtro_);
    aggiungi_ = new QPushButton(QStringLiteral(">>"), this);
    aggiungi_->setObjectName(QStringLiteral("AggiungiButton"));
    togli_ = new QPushButton(QStringLiteral("<<"), this);
    togli_->setObjectName(QStringLiteral("TogliButton"));
    registra_ = new QPushButton(this);
    registra_->setObjectName(QStringLiteral("RegistraButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));
    aggiungi_->hide();
    togli_->hide();
    auto* centro = new QVBoxLayout;
    centro->addStretch(1);
    centro->addWidget(aggiungi_);
    centro->addWidget(togli_);
    centro->addStretch(1);
    auto* liste = new QHBoxLayout;
    liste->addWidget(elenco0_, 1);
    liste->addLayout(centro);
    liste->addWidget(elenco1_, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(registra_);
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(liste, 1);
    l->addLayout(pulsanti);

    connect(terminali_, &QComboBox::currentIndexChanged, this, &frmTerminali::SceltaConnessione);
    connect(libere_, &QListWidget::itemSelectionChanged, this, &frmTerminali::UpdateTogliAggiungi);
    connect(scelte_, &QListWidget::itemSelectionChanged, this, &frmTerminali::UpdateTogliAggiungi);
    connect(aggiungi_, &QPushButton::clicked, this, &frmTerminali::ClickAggiungi);
    connect(togli_, &QPushButton::clicked, this, &frmTerminali::ClickTogli);
    connect(filtro_, &QPushButton::clicked, this, &frmTerminali::ClickFiltroEventi);
    connect(registra_, &QPushButton::clicked, this, &frmTerminali::ClickRegistra);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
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
    f->modello_.Carica();
    f->connessione_ = -1;
    {
        const QSignalBlocker b(f->terminali_);
        f->terminali_->clear();
        for (const VoceLista& v : VociTerminali())
            f->terminali_->addItem(v.Testo, v.Dato);
    }
    const bool qualcuno = f->terminali_->count() > 0;
    f->terminali_->setVisible(qualcuno);
    f->scelte_->setVisible(qualcuno);
    f->filtro_->setEnabled(false);
    if (qualcuno) {
        f->terminali_->setCurrentIndex(0);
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
    elenco0_->setTitle(Testo(291));
    elenco1_->setTitle(Testo(292));
    filtro_->setText(Testo(315));
    registra_->setText(Testo(167));
    annulla_->setText(Testo(168));
    FontLinguaL(this);
}

void frmTerminali::SceltaConnessione() {
    connessione_ = terminali_->currentIndex() >= 0 ? terminali_->currentData().toInt() : -1;
    filtro_->setEnabled(modello_.FiltroModificabile(connessione_));
    {
        const QSignalBlocker b1(scelte_), b2(libere_);
        scelte_->clear();
        for (const VoceLista& v : modello_.VociAssegnate(connessione_))
            AddListaQuali(v);
        CaricaLista(libere_, modello_.VociLibere(connessione_));
        if (libere_->count() > 0) libere_->setCurrentRow(0);
    }
    UpdateTogliAggiungi();
}

void frmTerminali::AddListaQuali(const VoceLista& v) {
    auto* i = new QListWidgetItem(v.Testo);
    i->setData(Qt::UserRole, v.Dato);
    scelte_->addItem(i);
}

void frmTerminali::UpdateTogliAggiungi() {
    aggiungi_->setVisible(DatoScelto(libere_) > 0);
    togli_->setVisible(DatoScelto(scelte_) > 0);
}

void frmTerminali::ClickAggiungi() {
    const int idx = DatoScelto(libere_);
    if (idx <= 0 || !modello_.Aggiungi(connessione_, idx)) return;
    const int riga = libere_->currentRow();
    const QSignalBlocker b1(scelte_), b2(libere_);
    QListWidgetItem* voce = libere_->takeItem(riga);
    scelte_->addItem(voce);
    scelte_->setCurrentItem(voce);
    if (libere_->count() > 0) libere_->setCurrentRow(std::min(riga, libere_->count() - 1));
    UpdateTogliAggiungi();
}

void frmTerminali::ClickTogli() {
    const int idx = DatoScelto(scelte_);
    if (idx <= 0 || !modello_.Togli(connessione_, idx)) return;
    const int riga = scelte_->currentRow();
    const QSignalBlocker b1(scelte_), b2(libere_);
    QListWidgetItem* voce = scelte_->takeItem(riga);
    libere_->addItem(voce);
    libere_->setCurrentItem(voce);
    if (scelte_->count() > 0) scelte_->setCurrentRow(std::min(riga, scelte_->count() - 1));
    UpdateTogliAggiungi();
}

void frmTerminali::ClickFiltroEventi() {
    if (connessione_ < 0 || !filtro_->isEnabled()) return;
    setEnabled(false);
    frmTermEventi::Mostra(connessione_);
}

void frmTerminali::ClickRegistra() {
    esito_ = modello_.Registra();
    close();
}

void frmTerminali::closeEvent(QCloseEvent* e) {
    delete frmTermEventi::Aperta();
    RiattivaPrincipaleL();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
