/*
 * Shows the station messages received, one at a time, and opens the editor to answer them. Mostra
 * takes a message from the queue into mostrato_, which paging and replying then work from. A timer
 * refreshes the count of waiting messages and keeps the window in front. MsgTerminaliAperta is
 * true from Mostra until the window closes or is destroyed.
 */
#include "links/finestre/frmMsgTerminali.h"

#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/WriMsgTerminali.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace links {

namespace {
constexpr int IntervalloTimer1 = 1000;
} // namespace

frmMsgTerminali* frmMsgTerminali::istanza_ = nullptr;

frmMsgTerminali::frmMsgTerminali()
    : FinestraMessaggio("frmMsgTerminali", "MessaggioRicevuto", true, IntervalloTimer1) {
    icona_ = new QPushButton(this);
    icona_->setObjectName(QStringLiteral("IconeMsgTerminali"));
    icona_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    icona_->setFlat(true);
    conta_ = new QLabel(this);
    conta_->setObjectName(QStringLiteral("LabelMsgTerminali"));
    risposta_ = new QPushButton(this);
    risposta_->setObjectName(QStringLiteral("MsgButton"));
    Disponi({icona_, conta_}, risposta_, "MsgTerminaliCommand");
    connect(timer_, &QTimer::timeout, this, [this] {
        AggiornaLed(); // messages that came meanwhile are counted
        // While a reply is being written this window is disabled, and raising it would cover the
        // editor.
        if (isEnabled()) raise();
    });
    connect(icona_, &QPushButton::clicked, this, &frmMsgTerminali::ClickIcona);
    connect(risposta_, &QPushButton::clicked, this, &frmMsgTerminali::ClickRisposta);
}

frmMsgTerminali::~frmMsgTerminali() {
    // Covers destruction without a close event; after a close istanza_ is already null, and the
    // flag may belong to a newer window.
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
    f->Presenta();
    return f;
}

void frmMsgTerminali::RefreshLingua() {
    risposta_->setText(Testo(562));
    TestiMessaggio();
}

void frmMsgTerminali::SetCurrentMsgTerminali() {
    MostraMessaggio(PrendiMessaggioStazione());
}

void frmMsgTerminali::MostraMessaggio(const MessaggioStazione& m) {
    mostrato_ = m;
    testo_->setPlainText(mostrato_.Testo);
    label1_->setText(mostrato_.Ora + QLatin1Char(' ') + mostrato_.Data);
    label2_->setText(GetDescrFogliaLinks(mostrato_.Nodo, mostrato_.Foglia).trimmed());
    // Without a node there is nobody to answer, so the reply button is hidden; ClickRisposta makes
    // the same check.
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
    // The message on show is counted too: with 2 waiting the label reads 3.
    conta_->setText(QString::number(MessaggiInAttesa() + 1));
    icona_->show();
    conta_->show();
}

void frmMsgTerminali::NascondiLedMsgTerminali() {
    icona_->hide();
    conta_->hide();
}

void frmMsgTerminali::ClickIcona() {
    // The message shown is passed along so that it can go back in the queue when the next one is
    // taken.
    MostraMessaggio(SfogliaMessaggiStazione(mostrato_));
}

void frmMsgTerminali::ClickRisposta() {
    if (mostrato_.Nodo <= 0) return;
    setEnabled(false);
    // Stopped until the editor closes and its closeEvent calls RiprendiTimer.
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
    // A reply editor closes together with the message it answers; one opened from the connection
    // window stays.
    if (WriMsgTerminali* w = WriMsgTerminali::Aperta(); w && w->Risposta()) w->close();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
