/*
 * Lists the panels in two side by side lists, keys and descriptions, that select and scroll as
 * one. The rows are loaded once in the constructor into righe_, whose order matches both lists, so
 * a row number finds the panel's entry. Printing the listing goes straight out, while a panel's
 * data sheet first passes through the confirmation hook. Closing gives the input back to the main
 * window.
 */
#include "panels/finestre/FrmElPeriferiche.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace panels {

FrmElPeriferiche* FrmElPeriferiche::istanza_ = nullptr;

FrmElPeriferiche::FrmElPeriferiche(bool alfabetico) : FinestraPeriferiche("FrmElPeriferiche", nullptr) {
    auto* cornice = new QGroupBox(TestoPer(162), this);
    cornice->setObjectName(QStringLiteral("frmElencoPeriferiche"));
    auto* l0 = new QLabel(TestoPer(382), cornice);
    l0->setObjectName(QStringLiteral("Label1(0)"));
    auto* l1 = new QLabel(TestoPer(333), cornice);
    l1->setObjectName(QStringLiteral("Label1(1)"));
    chiavi_ = new QListWidget(cornice);
    chiavi_->setObjectName(QStringLiteral("ListaPeriferiche(0)"));
    chiavi_->setFixedWidth(100);
    descrizioni_ = new QListWidget(cornice);
    descrizioni_->setObjectName(QStringLiteral("ListaPeriferiche(1)"));
    auto* g = new QGridLayout(cornice);
    g->setSpacing(0);
    g->addWidget(l0, 0, 0);
    g->addWidget(l1, 0, 1);
    g->addWidget(chiavi_, 1, 0);
    g->addWidget(descrizioni_, 1, 1);
    auto* chiudi = new QPushButton(TestoPer(161), this);
    chiudi->setObjectName(QStringLiteral("ChiudiButton"));
    stampaPeriferica_ = new QPushButton(TestoPer(327), this);
    stampaPeriferica_->setObjectName(QStringLiteral("StampaPerifericaButton"));
    stampaElenco_ = new QPushButton(TestoPer(63), this);
    stampaElenco_->setObjectName(QStringLiteral("StampaElencoButton"));
    core::ColonnaPulsanti(this, {cornice}, {stampaElenco_, stampaPeriferica_, chiudi});
    setMinimumSize(520, 420);
    setWindowTitle(TestoPer(162));
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(stampaElenco_, &QPushButton::clicked, this, &FrmElPeriferiche::ClickStampaElenco);
    connect(stampaPeriferica_, &QPushButton::clicked, this, &FrmElPeriferiche::ClickStampaPeriferica);
    // The two lists move together: one row is one panel.
    connect(chiavi_, &QListWidget::currentRowChanged, descrizioni_, [this](int r) {
        // The check ends the exchange: once both lists are on the same row neither calls the other
        // again.
        if (descrizioni_->currentRow() != r) descrizioni_->setCurrentRow(r);
    });
    connect(descrizioni_, &QListWidget::currentRowChanged, chiavi_, [this](int r) {
        if (chiavi_->currentRow() != r) chiavi_->setCurrentRow(r);
    });
    // Connecting both ways does not loop, because a scroll bar emits valueChanged just when its
    // value really changes.
    connect(chiavi_->verticalScrollBar(), &QScrollBar::valueChanged, descrizioni_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(descrizioni_->verticalScrollBar(), &QScrollBar::valueChanged, chiavi_->verticalScrollBar(),
            &QScrollBar::setValue);

    // Both print buttons are disabled when no printer is available for the data sheets.
    const bool stampante = StampanteSchedePeriferiche();
    stampaElenco_->setEnabled(stampante);
    stampaPeriferica_->setEnabled(stampante);
    righe_ = LoadElencoPeriferiche(alfabetico);
    for (const RigaElencoPeriferiche& r : righe_) {
        chiavi_->addItem(r.Chiave);
        descrizioni_->addItem(r.Descrizione);
    }
    // Selecting in one list is enough: the connection above selects the same row in the other.
    if (!righe_.isEmpty()) chiavi_->setCurrentRow(0);
}

// A closed window is deleted later, when a new one may already be in istanza_; the comparison
// keeps that one's pointer.
FrmElPeriferiche::~FrmElPeriferiche() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmElPeriferiche* FrmElPeriferiche::Istanza() {
    return istanza_;
}

// A listing already open is replaced, so the rows are read again in the order asked for.
FrmElPeriferiche* FrmElPeriferiche::Mostra(bool alfabetico) {
    delete istanza_;
    istanza_ = new FrmElPeriferiche(alfabetico);
    istanza_->MostraFinestra();
    return istanza_;
}

void FrmElPeriferiche::ClickStampaElenco() {
    StampaElencoPeriferiche(righe_);
}

void FrmElPeriferiche::ClickStampaPeriferica() {
    const int i = chiavi_->currentRow();
    if (i < 0 || i >= righe_.size()) {
        QApplication::beep();
        return;
    }
    const RecordPeriferica& p = ListaPeriferiche[righe_[i].Indice];
    // The confirmation call carries no panel number, so the choice is left in these globals before
    // it. They are zero padded: station 3 and panel 7 give 03 and 007.
    ServIdScelto = QStringLiteral("%1").arg(p.ServId, 2, 10, QLatin1Char('0'));
    CodPerifericaScelta = QStringLiteral("%1").arg(p.CodPeriferica, 3, 10, QLatin1Char('0'));
    if (ServiziFinestrePer.ChiediConferma)
        ServiziFinestrePer.ChiediConferma(9, TestoPer(372), righe_[i].Descrizione, this);
}

// This window has no opener to hand back to, so the main window is enabled here. Clearing istanza_
// now makes Istanza return null before the deferred deletion happens.
void FrmElPeriferiche::closeEvent(QCloseEvent* e) {
    RiattivaPrincipalePer();
    if (istanza_ == this) istanza_ = nullptr;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
