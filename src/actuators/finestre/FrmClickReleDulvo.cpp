#include "actuators/finestre/FrmClickReleDulvo.h"

#include "actuators/PannelloIcone.h"
#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "core/finestre/Finestre.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

namespace {
constexpr int FinClickRelay = 28;
}

FrmClickReleDulvo* FrmClickReleDulvo::istanza_ = nullptr;

FrmClickReleDulvo::FrmClickReleDulvo(int card, int relay)
    : QWidget(nullptr, Qt::Dialog), card_(card), relay_(relay) {
    operators::NuovaFinestraOp(this, "FrmClickReleDulvo");
    titolo_ = new QLabel(this);
    titolo_->setObjectName(QStringLiteral("SSPanel1"));
    titolo_->setFrameShape(QFrame::Panel);
    titolo_->setAlignment(Qt::AlignCenter);
    attiva_ = new QPushButton(this);
    attiva_->setObjectName(QStringLiteral("AttivaButton"));
    disattiva_ = new QPushButton(this);
    disattiva_->setObjectName(QStringLiteral("DisattivaButton"));
    reset_ = new QPushButton(this);
    reset_->setObjectName(QStringLiteral("ResetButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiReleButton"));
    auto* g = new QGridLayout;
    g->addWidget(attiva_, 0, 0);
    g->addWidget(disattiva_, 0, 1);
    g->addWidget(reset_, 1, 0);
    g->addWidget(chiudi_, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titolo_);
    l->addLayout(g);
    connect(attiva_, &QPushButton::clicked, this, &FrmClickReleDulvo::ClickAttiva);
    connect(disattiva_, &QPushButton::clicked, this, &FrmClickReleDulvo::ClickDisattiva);
    connect(reset_, &QPushButton::clicked, this, &FrmClickReleDulvo::ClickReset);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmClickReleDulvo::~FrmClickReleDulvo() {
    if (istanza_ == this) istanza_ = nullptr;
    ClickSchedaReleAperta = false;
    operators::serviziOperatori().RiattivaFinestraSotto(FinClickRelay);
}

FrmClickReleDulvo* FrmClickReleDulvo::Istanza() {
    return istanza_;
}

FrmClickReleDulvo* FrmClickReleDulvo::Mostra(int card, int relay, const QString& etichetta) {
    if (!RelayDi(card, relay)) return nullptr;
    delete istanza_;
    istanza_ = new FrmClickReleDulvo(card, relay);
    FrmClickReleDulvo* f = istanza_;
    f->setWindowTitle(Testo(575));
    f->attiva_->setText(Testo(356));
    f->disattiva_->setText(Testo(357));
    f->reset_->setText(Testo(355));
    f->chiudi_->setText(Testo(227));
    operators::FontLingua(f);
    f->titolo_->setText(etichetta);
    f->SetButton();
    ClickSchedaReleAperta = true;
    operators::serviziOperatori().PushFinestraAttiva(FinClickRelay,
                                                     operators::serviziOperatori().GetElementoFinestra());
    f->adjustSize();
    core::CentraForm(f);
    f->show();
    return f;
}

void FrmClickReleDulvo::ChiudiReleClickAttiva() {
    if (istanza_) istanza_->close();
}

void FrmClickReleDulvo::SetButton() {
    const bool diritto = operators::OperatoreCorrente.Accessi[13] != 0;
    for (QPushButton* p : {attiva_, disattiva_, reset_}) {
        p->show();
        p->setEnabled(diritto);
    }
}

void FrmClickReleDulvo::ClickAttiva() {
    ComandaRelay(card_, relay_, true);
    close();
}

void FrmClickReleDulvo::ClickDisattiva() {
    ComandaRelay(card_, relay_, false);
    close();
}

void FrmClickReleDulvo::ClickReset() {
    ResetSchedaRelay(card_);
    close();
}

bool MostraFrmClickReleDulvo(int card, int relay, const QString& etichetta) {
    return FrmClickReleDulvo::Mostra(card, relay, etichetta) != nullptr;
}

void ChiudiReleClickAttiva() {
    FrmClickReleDulvo::ChiudiReleClickAttiva();
}

} // namespace actuators
