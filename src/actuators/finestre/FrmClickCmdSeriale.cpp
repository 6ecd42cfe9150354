#include "actuators/finestre/FrmClickCmdSeriale.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/VideoTape.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "core/finestre/Finestre.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

bool ClickCmdSerialeAperta = false;

namespace {
constexpr int FinClickCmdSeriale = 30;
}

FrmClickCmdSeriale* FrmClickCmdSeriale::istanza_ = nullptr;

FrmClickCmdSeriale::FrmClickCmdSeriale(int pos, int numero)
    : QWidget(nullptr, Qt::Dialog), pos_(pos), numero_(numero) {
    operators::NuovaFinestraOp(this, "FrmClickCmdSeriale");
    titolo_ = new QLabel(this);
    titolo_->setObjectName(QStringLiteral("SSPanel1"));
    titolo_->setFrameShape(QFrame::Panel);
    titolo_->setAlignment(Qt::AlignCenter);
    attiva_ = new QPushButton(this);
    attiva_->setObjectName(QStringLiteral("AttivaButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiReleButton"));
    auto* p = new QHBoxLayout;
    p->addWidget(attiva_);
    p->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titolo_);
    l->addLayout(p);
    connect(attiva_, &QPushButton::clicked, this, &FrmClickCmdSeriale::ClickAttiva);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmClickCmdSeriale::~FrmClickCmdSeriale() {
    if (istanza_ == this) istanza_ = nullptr;
    ClickCmdSerialeAperta = false;
    operators::serviziOperatori().RiattivaFinestraSotto(FinClickCmdSeriale);
}

FrmClickCmdSeriale* FrmClickCmdSeriale::Istanza() {
    return istanza_;
}

FrmClickCmdSeriale* FrmClickCmdSeriale::Mostra(int pos, int numero, const QString& etichetta) {
    if (!ComandoTape(pos, numero)) return nullptr;
    delete istanza_;
    istanza_ = new FrmClickCmdSeriale(pos, numero);
    FrmClickCmdSeriale* f = istanza_;
    f->setWindowTitle(Testo(576));
    f->attiva_->setText(Testo(356));
    f->chiudi_->setText(Testo(227));
    operators::FontLingua(f);
    f->titolo_->setText(etichetta);
    f->SetButton();
    ClickCmdSerialeAperta = true;
    operators::serviziOperatori().PushFinestraAttiva(FinClickCmdSeriale,
                                                     operators::serviziOperatori().GetElementoFinestra());
    f->adjustSize();
    core::CentraForm(f);
    f->show();
    return f;
}

void FrmClickCmdSeriale::ChiudiCmdSerialeClickAttiva() {
    if (istanza_) istanza_->close();
}

void FrmClickCmdSeriale::SetButton() {
    attiva_->show();
    attiva_->setEnabled(operators::OperatoreCorrente.Accessi[13] != 0);
}

void FrmClickCmdSeriale::ClickAttiva() {
    InviaComandoTape(pos_, numero_);
    close();
}

bool MostraFrmClickCmdSeriale(int pos, int numero, const QString& etichetta) {
    return FrmClickCmdSeriale::Mostra(pos, numero, etichetta) != nullptr;
}

void ChiudiCmdSerialeClickAttiva() {
    FrmClickCmdSeriale::ChiudiCmdSerialeClickAttiva();
}

} // namespace actuators
