#include "links/finestre/frmTermEventi.h"

#include "links/AssegnazionePeriferiche.h"
#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/frmTerminali.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace links {

frmTermEventi* frmTermEventi::istanza_ = nullptr;

frmTermEventi::frmTermEventi() : QWidget(nullptr, Qt::Dialog) {
    PreparaFinestra(this, "frmTermEventi");
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaAlcune"));
    elenco0_ = new QGroupBox(cornice_);
    elenco0_->setObjectName(QStringLiteral("FrmElenchi(0)"));
    elenco1_ = new QGroupBox(cornice_);
    elenco1_->setObjectName(QStringLiteral("FrmElenchi(1)"));
    trattenuti_ = new QListWidget(elenco0_);
    trattenuti_->setObjectName(QStringLiteral("ListaAlcune(0)"));
    inoltrati_ = new QListWidget(elenco1_);
    inoltrati_->setObjectName(QStringLiteral("ListaAlcune(1)"));
    for (QListWidget* l : {trattenuti_, inoltrati_})
        l->setSortingEnabled(true);
    (new QVBoxLayout(elenco0_))->addWidget(trattenuti_);
    (new QVBoxLayout(elenco1_))->addWidget(inoltrati_);
    aggiungi_ = new QPushButton(QStringLiteral(">>"), cornice_);
    aggiungi_->setObjectName(QStringLiteral("AggiungiButton"));
    togli_ = new QPushButton(QStringLiteral("<<"), cornice_);
    togli_->setObjectName(QStringLiteral("TogliButton"));
    registra_ = new QPushButton(this);
    registra_->setObjectName(QStringLiteral("RegistraButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));
    auto* centro = new QVBoxLayout;
    centro->addStretch(1);
    centro->addWidget(aggiungi_);
    centro->addWidget(togli_);
    centro->addStretch(1);
    auto* liste = new QHBoxLayout(cornice_);
    liste->addWidget(elenco0_, 1);
    liste->addLayout(centro);
    liste->addWidget(elenco1_, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(registra_);
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice_, 1);
    l->addLayout(pulsanti);
    resize(720, 440);

    connect(aggiungi_, &QPushButton::clicked, this, &frmTermEventi::ClickAggiungi);
    connect(togli_, &QPushButton::clicked, this, &frmTermEventi::ClickTogli);
    connect(trattenuti_, &QListWidget::itemDoubleClicked, this, &frmTermEventi::ClickAggiungi);
    connect(inoltrati_, &QListWidget::itemDoubleClicked, this, &frmTermEventi::ClickTogli);
    connect(registra_, &QPushButton::clicked, this, &frmTermEventi::ClickRegistra);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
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
    FogliaDelTerminale(connessione, nodo_, foglia_);
    const VociFiltro v = VociFiltroEventi(connessione);
    CaricaLista(trattenuti_, v.Trattenuti);
    CaricaLista(inoltrati_, v.Inoltrati);
}

void frmTermEventi::RefreshLingua() {
    setWindowTitle(Testo(315));
    cornice_->setTitle(Testo(315) + QStringLiteral(" : ") + GetDescrFogliaLinks(nodo_, foglia_).trimmed());
    elenco0_->setTitle(Testo(316));
    elenco1_->setTitle(Testo(317));
    registra_->setText(Testo(167));
    annulla_->setText(Testo(252));
    FontLinguaL(this);
}

void frmTermEventi::Sposta(QListWidget* da, QListWidget* a) {
    QListWidgetItem* voce = da->currentItem();
    if (!voce || !voce->isSelected()) {
        QApplication::beep();
        return;
    }
    a->addItem(da->takeItem(da->row(voce)));
}

void frmTermEventi::ClickAggiungi() {
    Sposta(trattenuti_, inoltrati_);
}

void frmTermEventi::ClickTogli() {
    Sposta(inoltrati_, trattenuti_);
}

void frmTermEventi::ClickRegistra() {
    QVector<int> trattenuti;
    for (int i = 0; i < trattenuti_->count(); ++i)
        trattenuti << trattenuti_->item(i)->data(Qt::UserRole).toInt();
    RegistraFiltroEventi(connessione_, trattenuti);
    close();
}

void frmTermEventi::closeEvent(QCloseEvent* e) {
    if (frmTerminali* t = frmTerminali::Aperta()) {
        t->setEnabled(true);
        t->activateWindow();
    }
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
