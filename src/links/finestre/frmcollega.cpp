#include "links/finestre/frmcollega.h"

#include "core/Scala.h"
#include "links/finestre/FinestraLinks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace links {

frmcollega* frmcollega::istanza_ = nullptr;

frmcollega::frmcollega() : QWidget(nullptr, Qt::Dialog) {
    PreparaFinestra(this, "frmcollega");
    elenco0_ = new QGroupBox(this);
    elenco0_->setObjectName(QStringLiteral("FrmElenchi(0)"));
    elenco1_ = new QGroupBox(this);
    elenco1_->setObjectName(QStringLiteral("FrmElenchi(1)"));
    libere_ = new QListWidget(elenco0_);
    libere_->setObjectName(QStringLiteral("ListaAlcune(0)"));
    seriali_ = new QComboBox(elenco1_);
    seriali_->setObjectName(QStringLiteral("ListaSeriali"));
    // A long caption must not squeeze the panel list beside it.
    seriali_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seriali_->setMinimumContentsLength(20);
    posti_ = new QListWidget(elenco1_);
    posti_->setObjectName(QStringLiteral("ListaAlcune(1)"));
    (new QVBoxLayout(elenco0_))->addWidget(libere_);
    auto* destra = new QVBoxLayout(elenco1_);
    destra->addWidget(seriali_);
    destra->addWidget(posti_);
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

    connect(seriali_, &QComboBox::currentIndexChanged, this, &frmcollega::SceltaNodo);
    connect(libere_, &QListWidget::itemSelectionChanged, this, &frmcollega::UpdateTogliAggiungi);
    connect(posti_, &QListWidget::itemSelectionChanged, this, &frmcollega::UpdateTogliAggiungi);
    connect(aggiungi_, &QPushButton::clicked, this, &frmcollega::ClickAggiungi);
    connect(togli_, &QPushButton::clicked, this, &frmcollega::ClickTogli);
    connect(registra_, &QPushButton::clicked, this, &frmcollega::ClickRegistra);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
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
    elenco0_->setTitle(Testo(291));
    elenco1_->setTitle(Testo(292));
    registra_->setText(Testo(167));
    annulla_->setText(Testo(168));
    FontLinguaL(this);
}

int frmcollega::Nodo() const {
    return seriali_->currentIndex() >= 0 ? seriali_->currentData().toInt() : 0;
}

void frmcollega::LoadListaSeriali() {
    const QSignalBlocker b(seriali_);
    seriali_->clear();
    for (const VoceLista& v : modello_.VociNodi())
        seriali_->addItem(v.Testo, v.Dato);
    const bool qualcuno = seriali_->count() > 0;
    seriali_->setVisible(qualcuno);
    posti_->setVisible(qualcuno);
    if (qualcuno) {
        seriali_->setCurrentIndex(0);
        SceltaNodo();
    } else {
        libere_->clear();
        UpdateTogliAggiungi();
    }
}

void frmcollega::SceltaNodo() {
    CaricaPosti();
    CaricaLibere();
    if (libere_->count() > 0) libere_->setCurrentRow(0);
    UpdateTogliAggiungi();
}

void frmcollega::CaricaPosti() {
    const QSignalBlocker b(posti_);
    CaricaLista(posti_, modello_.VociPosti(Nodo()));
}

void frmcollega::CaricaLibere() {
    const QSignalBlocker b(libere_);
    CaricaLista(libere_, modello_.VociLibere(Nodo()));
}

void frmcollega::UpdateTogliAggiungi() {
    const int riga = posti_->currentItem() && posti_->currentItem()->isSelected() ? posti_->currentRow() : -1;
    const int nelPosto = riga >= 0 ? modello_.PerifericaDelPosto(Nodo(), riga) : -1;
    aggiungi_->setVisible(DatoScelto(libere_) > 0 && (riga < 0 || nelPosto == 0));
    togli_->setVisible(nelPosto > 0);
}

void frmcollega::ClickAggiungi() {
    const int idx = DatoScelto(libere_);
    const int riga = posti_->currentItem() && posti_->currentItem()->isSelected() ? posti_->currentRow() : -1;
    if (idx <= 0 || riga < 0 || !modello_.Assegna(Nodo(), riga, idx)) return;
    const int rigaLibera = libere_->currentRow();
    CaricaPosti();
    posti_->setCurrentRow(riga);
    CaricaLibere();
    if (libere_->count() > 0) libere_->setCurrentRow(std::min(rigaLibera, libere_->count() - 1));
    UpdateTogliAggiungi();
}

void frmcollega::ClickTogli() {
    const int riga = posti_->currentRow();
    if (riga < 0 || modello_.Libera(Nodo(), riga) <= 0) return;
    CaricaPosti();
    CaricaLibere();
    posti_->setCurrentRow(riga);
    UpdateTogliAggiungi();
}

void frmcollega::ClickRegistra() {
    modello_.Registra();
    close();
}

void frmcollega::closeEvent(QCloseEvent* e) {
    RiattivaPrincipaleL();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
