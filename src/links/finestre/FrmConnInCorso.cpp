/*
 * Shows one floating banner with a text and a close button, kept in place and on top by a
 * half-second timer. Mostra makes or reuses the instance, sets ConnInCorsoAperta and starts the
 * timer; closing undoes all three, so the next Mostra makes a new banner.
 */
#include "links/finestre/FrmConnInCorso.h"

#include "links/AccessiLink.h"
#include "links/finestre/FinestraLinks.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace links {

namespace {
std::function<QRect()>& Posizione() {
    static std::function<QRect()> p;
    return p;
}
constexpr int IntervalloHiTime1 = 500;
} // namespace

FrmConnInCorso* FrmConnInCorso::istanza_ = nullptr;

FrmConnInCorso::FrmConnInCorso()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    PreparaFinestra(this, "FrmConnInCorso");
    setAttribute(Qt::WA_ShowWithoutActivating); // a connection sequence takes no one's focus
    setAutoFillBackground(true);
    lbl_ = new QLabel(this);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setWordWrap(true);
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    auto* l = new QHBoxLayout(this);
    l->addWidget(lbl_, 1);
    l->addWidget(chiudi_);
    timer_ = new QTimer(this);
    timer_->setInterval(IntervalloHiTime1);
    connect(timer_, &QTimer::timeout, this, &FrmConnInCorso::HiTime1);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 60);
}

FrmConnInCorso::~FrmConnInCorso() {
    // After a close istanza_ is null or already points to a newer banner, whose flag must stay
    // set.
    if (istanza_ == this) {
        istanza_ = nullptr;
        ConnInCorsoAperta = false;
    }
}

FrmConnInCorso* FrmConnInCorso::Aperta() {
    return istanza_;
}

void FrmConnInCorso::ImpostaPosizione(std::function<QRect()> posizione) {
    Posizione() = std::move(posizione);
}

FrmConnInCorso* FrmConnInCorso::Mostra() {
    if (!istanza_) istanza_ = new FrmConnInCorso;
    FrmConnInCorso* f = istanza_;
    f->chiudi_->setText(Testo(161));
    FontLinguaL(f);
    QFont grassetto = f->lbl_->font();
    grassetto.setBold(true);
    f->lbl_->setFont(grassetto);
    ConnInCorsoAperta = true;
    // Placed before it is shown, so that it does not appear elsewhere first.
    f->HiTime1();
    f->show();
    f->timer_->start();
    return f;
}

void FrmConnInCorso::Chiudi() {
    if (istanza_) istanza_->close();
}

void FrmConnInCorso::SetTesto(const QString& testo) {
    lbl_->setText(testo);
}

void FrmConnInCorso::HiTime1() {
    const std::function<QRect()>& p = Posizione();
    // With a position function the banner takes its rectangle at each tick, and an invalid one
    // leaves it where it is. Without one it is centred just while hidden, so ticks do not move an
    // open banner.
    if (p) {
        const QRect r = p();
        if (r.isValid()) setGeometry(r);
    } else if (!isVisible()) {
        CentraL(this);
    }
    if (ConnInCorsoAperta && isVisible()) raise();
}

void FrmConnInCorso::closeEvent(QCloseEvent* e) {
    ConnInCorsoAperta = false;
    // Deletion comes later, so the timer is stopped now to keep a tick from reaching a closed
    // banner.
    timer_->stop();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
