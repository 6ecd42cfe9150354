#include "links/finestre/frmMsgTerminali.h"

#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/WriMsgTerminali.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace links {

namespace {
constexpr int IntervalloTimer1 = 1000;
} // namespace

frmMsgTerminali* frmMsgTerminali::istanza_ = nullptr;

frmMsgTerminali::frmMsgTerminali()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    PreparaFinestra(this, "frmMsgTerminali");
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    testo_ = new QPlainTextEdit(this);
    testo_->setObjectName(QStringLiteral("MessaggioRicevuto"));
    testo_->setReadOnly(true);
    icona_ = new QPushButton(this);
    icona_->setObjectName(QStringLiteral("IconeMsgTerminali"));
    icona_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    icona_->setFlat(true);
    conta_ = new QLabel(this);
    conta_->setObjectName(QStringLiteral("LabelMsgTerminali"));
    risposta_ = new QPushButton(this);
    risposta_->setObjectName(QStringLiteral("MsgButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("MsgTerminaliCommand"));
    auto* alto = new QHBoxLayout;
    alto->addWidget(label2_, 1);
    alto->addWidget(label1_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(icona_);
    pulsanti->addWidget(conta_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(risposta_);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(testo_, 1);
    l->addLayout(pulsanti);
    resize(520, 300);
    timer_ = new QTimer(this);
    timer_->setInterval(IntervalloTimer1);
    connect(timer_, &QTimer::timeout, this, [this] {
        AggiornaLed(); // messages that came meanwhile are counted
        if (isEnabled()) raise();
    });
    connect(icona_, &QPushButton::clicked, this, &frmMsgTerminali::ClickIcona);
    connect(risposta_, &QPushButton::clicked, this, &frmMsgTerminali::ClickRisposta);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

frmMsgTerminali::~frmMsgTerminali() {
    if (istanza_ == this) {
        istanza_ = nullptr;
        MsgTerminaliAperta = false;
    }
}

frmMsgTerminali* frmMsgTerminali::Aperta() {
    return istanza_;
}

frmMsgTerminali* frmMsgTerminali::Mostra() {
    if (!istanza_) istanza_ = new frmMsgTerminali;
    frmMsgTerminali* f = istanza_;
    MsgTerminaliAperta = true;
    f->RefreshLingua();
    f->SetCurrentMsgTerminali();
    CentraL(f);
    f->show();
    f->raise();
    f->timer_->start();
    return f;
}

void frmMsgTerminali::RefreshLingua() {
    setWindowTitle(Testo(170));
    risposta_->setText(Testo(562));
    chiudi_->setText(Testo(224));
    FontLinguaL(this);
    QFont grassetto = label2_->font();
    grassetto.setBold(true);
    label2_->setFont(grassetto);
}

void frmMsgTerminali::SetCurrentMsgTerminali() {
    MostraMessaggio(PrendiMessaggioStazione());
}

void frmMsgTerminali::MostraMessaggio(const MessaggioStazione& m) {
    mostrato_ = m;
    testo_->setPlainText(mostrato_.Testo);
    label1_->setText(mostrato_.Ora + QLatin1Char(' ') + mostrato_.Data);
    label2_->setText(GetDescrFogliaLinks(mostrato_.Nodo, mostrato_.Foglia).trimmed());
    risposta_->setVisible(mostrato_.Nodo > 0);
    AggiornaLed();
}

void frmMsgTerminali::AggiornaLed() {
    if (MessaggiInAttesa() > 0)
        MostraLedMsgTerminali();
    else
        NascondiLedMsgTerminali();
}

void frmMsgTerminali::MostraLedMsgTerminali() {
    conta_->setText(QString::number(MessaggiInAttesa() + 1));
    icona_->show();
    conta_->show();
}

void frmMsgTerminali::NascondiLedMsgTerminali() {
    icona_->hide();
    conta_->hide();
}

void frmMsgTerminali::ClickIcona() {
    MostraMessaggio(SfogliaMessaggiStazione(mostrato_));
}

void frmMsgTerminali::ClickRisposta() {
    if (mostrato_.Nodo <= 0) return;
    setEnabled(false);
    timer_->stop();
    WriMsgTerminali::Mostra(true, mostrato_.Nodo, mostrato_.Foglia);
}

void frmMsgTerminali::RiprendiTimer() {
    setEnabled(true);
    timer_->start();
}

void frmMsgTerminali::closeEvent(QCloseEvent* e) {
    MsgTerminaliAperta = false;
    timer_->stop();
    if (WriMsgTerminali* w = WriMsgTerminali::Aperta(); w && w->Risposta()) w->close();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
