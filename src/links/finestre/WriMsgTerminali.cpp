#include "links/finestre/WriMsgTerminali.h"

#include "core/Utilita.h"
#include "links/Links.h"
#include "links/MessaggiStazione.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/FrmConnSRVTRM.h"
#include "links/finestre/frmMsgTerminali.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace links {

namespace {
constexpr int IntervalloTimer1 = 8000;
} // namespace

WriMsgTerminali* WriMsgTerminali::istanza_ = nullptr;

WriMsgTerminali::WriMsgTerminali()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    PreparaFinestra(this, "WriMsgTerminali");
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    testo_ = new QPlainTextEdit(this);
    testo_->setObjectName(QStringLiteral("MessaggioDaInviare"));
    invia_ = new QPushButton(this);
    invia_->setObjectName(QStringLiteral("MsgTerminaliCommand"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    auto* alto = new QHBoxLayout;
    alto->addWidget(label2_, 1);
    alto->addWidget(label1_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(invia_);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(testo_, 1);
    l->addLayout(pulsanti);
    resize(520, 300);
    timer_ = new QTimer(this);
    timer_->setInterval(IntervalloTimer1);
    connect(timer_, &QTimer::timeout, this, [this] { raise(); });
    connect(invia_, &QPushButton::clicked, this, &WriMsgTerminali::ClickInvia);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

WriMsgTerminali::~WriMsgTerminali() {
    if (istanza_ == this) istanza_ = nullptr;
}

WriMsgTerminali* WriMsgTerminali::Aperta() {
    return istanza_;
}

WriMsgTerminali* WriMsgTerminali::Mostra(bool risposta, int nodo, int foglia) {
    if (!istanza_) istanza_ = new WriMsgTerminali;
    WriMsgTerminali* f = istanza_;
    f->RefreshLingua();
    f->SetCurrentMsgTerminali(risposta, nodo, foglia);
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    f->testo_->setFocus();
    f->timer_->start();
    return f;
}

void WriMsgTerminali::RefreshLingua() {
    setWindowTitle(Testo(170));
    invia_->setText(Testo(549));
    chiudi_->setText(Testo(224));
    FontLinguaL(this);
    QFont grassetto = label2_->font();
    grassetto.setBold(true);
    label2_->setFont(grassetto);
}

void WriMsgTerminali::SetCurrentMsgTerminali(bool risposta, int nodo, int foglia) {
    risposta_ = risposta;
    daConnessione_ = !risposta;
    nodo_ = nodo;
    foglia_ = foglia;
    testata_ = TestataMessaggioStazione(nodo, foglia);
    if (testata_.isNull()) core::LogErrore(0, QStringLiteral("SetCurrentMsgTerminali"));
    // The header ends with "hh:mm" and "dd-mm-yyyy".
    label1_->setText(testata_.isNull() ? QString()
                                       : testata_.right(15).left(5) + QLatin1Char(' ') + testata_.right(10));
    label2_->setText(GetDescrFogliaLinks(nodo, foglia).trimmed());
    testo_->clear();
}

bool WriMsgTerminali::ClickInvia() {
    const QString testo = testo_->toPlainText();
    if (!testo.isEmpty() && !InviaMessaggioStazione(nodo_, foglia_, testata_, testo)) {
        // Kept for another try: the link is not connected (logged).
        QApplication::beep();
        return false;
    }
    close();
    return !testo.isEmpty();
}

void WriMsgTerminali::closeEvent(QCloseEvent* e) {
    timer_->stop();
    if (daConnessione_)
        if (FrmConnSRVTRM* c = FrmConnSRVTRM::Aperta()) c->setEnabled(true);
    if (risposta_)
        if (frmMsgTerminali* m = frmMsgTerminali::Aperta()) m->RiprendiTimer();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
