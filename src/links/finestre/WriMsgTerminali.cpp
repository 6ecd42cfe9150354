/*
 * Lets the operator type a message to one station and sends it. Mostra reuses the open editor if
 * there is one, and SetCurrentMsgTerminali gives it the addressee, a new header and an empty text.
 * ClickInvia sends with that header and closes on success. Closing by either way gives control
 * back to the window that opened the editor, told apart by risposta_ and daConnessione_.
 */
#include "links/finestre/WriMsgTerminali.h"

#include "core/Utilita.h"
#include "links/Links.h"
#include "links/MessaggiStazione.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/FrmConnSRVTRM.h"
#include "links/finestre/frmMsgTerminali.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace links {

namespace {
constexpr int IntervalloTimer1 = 8000;
} // namespace

WriMsgTerminali* WriMsgTerminali::istanza_ = nullptr;

WriMsgTerminali::WriMsgTerminali()
    : FinestraMessaggio("WriMsgTerminali", "MessaggioDaInviare", false, IntervalloTimer1) {
    invia_ = new QPushButton(this);
    invia_->setObjectName(QStringLiteral("MsgTerminaliCommand"));
    Disponi({}, invia_, "ChiudiButton");
    // Brings the editor back above other windows at each timeout.
    connect(timer_, &QTimer::timeout, this, [this] { raise(); });
    connect(invia_, &QPushButton::clicked, this, &WriMsgTerminali::ClickInvia);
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
    f->Presenta();
    f->activateWindow();
    f->testo_->setFocus();
    return f;
}

void WriMsgTerminali::RefreshLingua() {
    invia_->setText(Testo(549));
    TestiMessaggio();
}

void WriMsgTerminali::SetCurrentMsgTerminali(bool risposta, int nodo, int foglia) {
    risposta_ = risposta;
    daConnessione_ = !risposta;
    nodo_ = nodo;
    foglia_ = foglia;
    testata_ = TestataMessaggioStazione(nodo, foglia);
    // A missing header is logged and the time stays blank, but the editor still opens.
    if (testata_.isNull()) core::LogErrore(0, QStringLiteral("SetCurrentMsgTerminali"));
    // The header ends with "hh:mm" and "dd-mm-yyyy".
    label1_->setText(testata_.isNull() ? QString()
                                       : testata_.right(15).left(5) + QLatin1Char(' ') + testata_.right(10));
    label2_->setText(GetDescrFogliaLinks(nodo, foglia).trimmed());
    testo_->clear();
}

bool WriMsgTerminali::ClickInvia() {
    const QString testo = testo_->toPlainText();
    // An empty text is not sent: the editor just closes and the result is false.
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
    // The window of received messages was disabled and its timer stopped when the reply began;
    // RiprendiTimer undoes both.
    if (risposta_)
        if (frmMsgTerminali* m = frmMsgTerminali::Aperta()) m->RiprendiTimer();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
