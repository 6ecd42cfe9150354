/*
 * Shows the operators in two side-by-side lists that behave as one table, and prints the whole
 * listing or one operator's sheet. Carica reads the rows into righe_ and fills both lists from it
 * in the same order, so a row number is valid in the lists and in righe_ alike. Selection and
 * scrolling are mirrored by signals in both directions. The print functions work on the rows
 * loaded, without reading them again.
 */
#include "operators/finestre/FrmElOperatori.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/FinestraOperatori.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace operators {

FrmElOperatori* FrmElOperatori::istanza_ = nullptr;

FrmElOperatori::FrmElOperatori() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmElOperatori");
    cornice_ = new QGroupBox(this);
    titoloCodice_ = new QLabel(cornice_);
    titoloCodice_->setObjectName(QStringLiteral("Label1(0)"));
    titoloNome_ = new QLabel(cornice_);
    titoloNome_->setObjectName(QStringLiteral("Label1(1)"));
    codici_ = new QListWidget(cornice_);
    codici_->setObjectName(QStringLiteral("ListaOperatori(0)"));
    nomi_ = new QListWidget(cornice_);
    nomi_->setObjectName(QStringLiteral("ListaOperatori(1)"));
    codici_->setFixedWidth(90);
    stampaElenco_ = new QPushButton(this);
    stampaElenco_->setObjectName(QStringLiteral("StampaElencoButton"));
    stampaOperatore_ = new QPushButton(this);
    stampaOperatore_->setObjectName(QStringLiteral("StampaOperatoreButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    auto* g = new QGridLayout(cornice_);
    g->addWidget(titoloCodice_, 0, 0);
    g->addWidget(titoloNome_, 0, 1);
    g->addWidget(codici_, 1, 0);
    g->addWidget(nomi_, 1, 1);
    g->setSpacing(0);
    core::ColonnaPulsanti(this, {cornice_}, {stampaElenco_, stampaOperatore_, chiudi_});
    resize(520, 420);

    connect(stampaElenco_, &QPushButton::clicked, this, &FrmElOperatori::ClickStampaElenco);
    connect(stampaOperatore_, &QPushButton::clicked, this, &FrmElOperatori::ClickStampaOperatore);
    connect(chiudi_, &QPushButton::clicked, this, &FrmElOperatori::ClickChiudi);
    // Each list drives the other. The echo dies out because Allinea leaves a list alone when its
    // row already matches.
    connect(codici_, &QListWidget::currentRowChanged, this, [this] { Allinea(codici_, nomi_); });
    connect(nomi_, &QListWidget::currentRowChanged, this, [this] { Allinea(nomi_, codici_); });
    // A scroll bar emits valueChanged only on a real change, so this pair of connections does not
    // loop. The lists hold equally many rows, so one value suits both.
    connect(codici_->verticalScrollBar(), &QScrollBar::valueChanged, nomi_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(nomi_->verticalScrollBar(), &QScrollBar::valueChanged, codici_->verticalScrollBar(),
            &QScrollBar::setValue);
}

FrmElOperatori::~FrmElOperatori() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmElOperatori* FrmElOperatori::Istanza() {
    return istanza_;
}

FrmElOperatori* FrmElOperatori::Mostra(bool alfabetico) {
    if (!istanza_) istanza_ = new FrmElOperatori;
    FrmElOperatori* f = istanza_;
    // Reloaded even when the window is already open, so a call with the other order takes effect
    // at once.
    f->Carica(alfabetico);
    PresentaOp(f);
    return f;
}

void FrmElOperatori::Carica(bool alfabetico) {
    setWindowTitle(TestoOp(376));
    cornice_->setTitle(TestoOp(376));
    stampaElenco_->setText(TestoOp(63));
    stampaOperatore_->setText(TestoOp(377));
    chiudi_->setText(TestoOp(161));
    titoloCodice_->setText(TestoOp(382));
    titoloNome_->setText(TestoOp(378));
    FontLingua(this);
    const bool stampante = StampanteSchedePronta();
    righe_ = LoadElencoOperatori(alfabetico);
    codici_->clear();
    nomi_->clear();
    for (const RigaElencoOperatori& r : righe_) {
        codici_->addItem(r.Codice);
        nomi_->addItem(r.Nome);
    }
    stampaElenco_->setEnabled(stampante);
    // One operator's sheet also needs a row to print, while the listing asks just for a ready
    // printer.
    stampaOperatore_->setEnabled(stampante && !righe_.isEmpty());
    // Selecting in the code list is enough: its signal selects the same row in the name list.
    if (!righe_.isEmpty()) codici_->setCurrentRow(0);
}

void FrmElOperatori::Allinea(QListWidget* da, QListWidget* a) {
    if (a->currentRow() != da->currentRow()) a->setCurrentRow(da->currentRow());
}

void FrmElOperatori::ClickStampaElenco() {
    StampaElencoOperatori(righe_);
}

void FrmElOperatori::ClickStampaOperatore() {
    // The code list's row stands for both lists, since Allinea keeps them equal. It is -1 when
    // nothing is selected, which ends in a beep.
    const int i = codici_->currentRow();
    if (i < 0 || i >= righe_.size()) {
        QApplication::beep();
        return;
    }
    // The last four characters of the listed code identify the operator: "123456" gives "3456",
    // and a shorter code is taken whole. It is set before the request below, which carries the
    // name but not the code.
    CodOperatoreStampa = righe_[i].Codice.right(4);
    serviziOperatori().ChiediConferma(8, TestoOp(381), righe_[i].Nome, this);
}

void FrmElOperatori::ClickChiudi() {
    close();
}

void FrmElOperatori::closeEvent(QCloseEvent* e) {
    // Reached from the button, Esc and the window frame alike, so the main window gets its focus
    // back whichever way the listing is left.
    RiattivaPrincipale();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace operators
