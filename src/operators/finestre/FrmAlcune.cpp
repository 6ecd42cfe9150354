#include "operators/finestre/FrmAlcune.h"

#include "operators/AmministrazioneOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/FinestraOperatori.h"
#include "operators/finestre/FrmImpOperatori.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace operators {

FrmAlcune* FrmAlcune::istanza_ = nullptr;

namespace {
// Both lists stay sorted by text, letter case aside.
void InserisciOrdinato(QListWidget* lista, QListWidgetItem* voce) {
    int i = 0;
    while (i < lista->count() && lista->item(i)->text().compare(voce->text(), Qt::CaseInsensitive) <= 0)
        ++i;
    lista->insertItem(i, voce);
}
} // namespace

FrmAlcune::FrmAlcune() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmAlcune");
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaAlcune"));
    elenco0_ = new QGroupBox(cornice_);
    elenco0_->setObjectName(QStringLiteral("FrmElenchi(0)"));
    elenco1_ = new QGroupBox(cornice_);
    elenco1_->setObjectName(QStringLiteral("FrmElenchi(1)"));
    disponibili_ = new QListWidget(elenco0_);
    disponibili_->setObjectName(QStringLiteral("ListaAlcune(0)"));
    scelti_ = new QListWidget(elenco1_);
    scelti_->setObjectName(QStringLiteral("ListaAlcune(1)"));
    for (QListWidget* l : {disponibili_, scelti_})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(elenco0_))->addWidget(disponibili_);
    (new QVBoxLayout(elenco1_))->addWidget(scelti_);
    aggiungi_ = new QPushButton(TestoOp(293), cornice_);
    aggiungi_->setObjectName(QStringLiteral("AggiungiButton"));
    togli_ = new QPushButton(TestoOp(294), cornice_);
    togli_->setObjectName(QStringLiteral("TogliButton"));
    registra_ = new QPushButton(TestoOp(167), this);
    registra_->setObjectName(QStringLiteral("RegistraButton"));
    annulla_ = new QPushButton(TestoOp(168), this);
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
    l->addWidget(cornice_);
    l->addLayout(pulsanti);
    resize(640, 400);

    connect(aggiungi_, &QPushButton::clicked, this, &FrmAlcune::ClickAggiungi);
    connect(togli_, &QPushButton::clicked, this, &FrmAlcune::ClickTogli);
    connect(disponibili_, &QListWidget::itemDoubleClicked, this, &FrmAlcune::ClickAggiungi);
    connect(scelti_, &QListWidget::itemDoubleClicked, this, &FrmAlcune::ClickTogli);
    connect(registra_, &QPushButton::clicked, this, &FrmAlcune::ClickRegistra);
    connect(annulla_, &QPushButton::clicked, this, &FrmAlcune::ClickAnnulla);
}

FrmAlcune::~FrmAlcune() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmAlcune* FrmAlcune::Istanza() {
    return istanza_;
}

FrmAlcune* FrmAlcune::Mostra() {
    if (!istanza_) istanza_ = new FrmAlcune;
    FrmAlcune* f = istanza_;
    f->Carica();
    CentraSuPrincipaleOp(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

namespace {
constexpr int TestoCentraliESettori = 50; // "Panels and sectors"
} // namespace

void FrmAlcune::Carica() {
    categoria_ = CategoriaAlcune - 1;
    const bool video = CategoriaTelecamere(categoria_);
    setWindowTitle(TestoOp(297));
    // The panels and sectors to choose from: text 291 is the line assignment window's caption.
    cornice_->setTitle(TestoOp(TestoCategoria(categoria_)) + QStringLiteral(" - ") +
                       TestoOp(video ? 574 : TestoCentraliESettori));
    elenco0_->setTitle(TestoOp(video ? 574 : TestoCentraliESettori));
    elenco1_->setTitle(TestoOp(video ? 608 : 292));
    FontLingua(this);
    disponibili_->clear();
    scelti_->clear();
    for (const VoceAlcune& v : VociDisponibiliAlcune(categoria_)) {
        auto* voce = new QListWidgetItem(v.Testo);
        voce->setData(Qt::UserRole, v.Dato);
        disponibili_->addItem(voce);
    }
    const QVector<int> scelti = DatiSceltiAlcune(categoria_);
    for (int i = disponibili_->count() - 1; i >= 0; --i)
        if (scelti.contains(disponibili_->item(i)->data(Qt::UserRole).toInt()))
            InserisciOrdinato(scelti_, disponibili_->takeItem(i));
    if (disponibili_->count() > 0) disponibili_->setCurrentRow(0);
}

void FrmAlcune::Sposta(QListWidget* da, QListWidget* a) {
    bool mosso = false;
    for (int i = da->count() - 1; i >= 0; --i) {
        if (!da->item(i)->isSelected()) continue;
        QListWidgetItem* voce = da->takeItem(i);
        voce->setSelected(false);
        InserisciOrdinato(a, voce);
        mosso = true;
    }
    if (!mosso) QApplication::beep();
}

void FrmAlcune::ClickAggiungi() {
    Sposta(disponibili_, scelti_);
}

void FrmAlcune::ClickTogli() {
    Sposta(scelti_, disponibili_);
}

void FrmAlcune::ClickRegistra() {
    QVector<int> scelti;
    for (int i = 0; i < scelti_->count(); ++i)
        scelti << scelti_->item(i)->data(Qt::UserRole).toInt();
    RegistraAlcune(categoria_, scelti);
    close();
}

void FrmAlcune::ClickAnnulla() {
    close();
}

void FrmAlcune::closeEvent(QCloseEvent* e) {
    FrmImpOperatori::Riattiva();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace operators
