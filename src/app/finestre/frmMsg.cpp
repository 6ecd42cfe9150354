/*
 * Shows the brief message box through which the program's message view speaks to the operator.
 * VistaFrmMsg hands out a view whose Mostra fetches the single box, fills its lines and icon and
 * shows it without taking the input. Timer1 runs from construction on; SetLabel1 refills the
 * countdown and TickTimer1 closes the box when it runs out. Closing deletes the box, so the next
 * message builds a new one.
 */
#include "app/finestre/frmMsg.h"

#include "core/finestre/FinestreEvento.h"
#include "events/GlobaliEventi.h"
#include "events/Riconoscimento.h"
#include "events/finestre/IconeStato.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

namespace app {

using namespace core;

frmMsg* frmMsg::istanza_ = nullptr;

frmMsg::frmMsg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // A tool window: showing a plain window closes every open menu and list of the operator's.
    setObjectName(QStringLiteral("frmMsg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(48, 48);
    image1_->setAlignment(Qt::AlignCenter);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true); // a command's name and why it was not sent take more than a line
    auto* testi = new QVBoxLayout;
    testi->addWidget(label1_);
    testi->addWidget(label2_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(image1_);
    layout->addLayout(testi, 1);
    core::FinestraEvento(this, 1); // above the acknowledgement window, never on it
    resize(width(), 90);
    RefreshLingua();

    // load: restart Timer1
    timer1_ = new platform::Timer(this);
    // conteggio_ is still 0 here: without a SetLabel1 before the first tick it would drop to -1
    // and that tick would close the box.
    timer1_->SetHandler([this] { TickTimer1(); });
    timer1_->SetInterval(IntervalloTimer1);
    istanza_ = this;
}

frmMsg::~frmMsg() {
    if (istanza_ == this) istanza_ = nullptr;
}

// The constructor stores the new object in istanza_ and WA_DeleteOnClose frees it after close(),
// so the reference must not be kept for later messages.
frmMsg& frmMsg::Istanza() {
    return istanza_ ? *istanza_ : *new frmMsg();
}

frmMsg* frmMsg::Aperta() {
    return istanza_;
}

void frmMsg::RefreshLingua() {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    setFont(font);
    label1_->setFont(font);
    label2_->setFont(font);
}

// Only the count is refilled, the timer runs on: 2 goes to 1, then to 0 and closes. With ticks
// 1500 ms apart the box lasts roughly 1.5 to 3 seconds after the last call, even one with the same
// text.
void frmMsg::SetLabel1(const QString& testo) {
    label1_->setText(testo);
    conteggio_ = 2;
}

void frmMsg::SetLabel2(const QString& testo) {
    label2_->setText(testo);
}

QString frmMsg::Label1() const {
    return label1_->text();
}

QString frmMsg::Label2() const {
    return label2_->text();
}

void frmMsg::TickTimer1() {
    --conteggio_;
    if (conteggio_ <= 0) {
        // Stopped first, since the deletion that follows close() is deferred and another tick
        // could come before it.
        timer1_->SetInterval(0);
        close();
    }
}

void frmMsg::MostraSenzaFuoco() {
    // Noted only while the box is hidden, so that a further message does not replace the
    // operator's window with the one active by then.
    if (!isVisible()) {
        QWidget* attiva = QApplication::activeWindow();
        operatore_ = attiva != this ? attiva : nullptr;
    }
    show();
}

bool frmMsg::event(QEvent* e) {
    const bool esito = QWidget::event(e);
    // Asked of its own window: a window transient for another counts as active while the box is,
    // so activateWindow() would leave the input with the box.
    if (e->type() == QEvent::WindowActivate && operatore_ && operatore_->isVisible()) {
        if (QWindow* w = operatore_->windowHandle())
            w->requestActivate();
        else
            operatore_->activateWindow();
    }
    return esito;
}

int frmMsg::IndiceIconaAck(int codiceEvento) {
    return events::IconaAck(codiceEvento);
}

void frmMsg::TogliIcona() {
    icona_ = -1;
    image1_->clear();
}

void frmMsg::SetIconeAck(int codiceEvento) {
    const int indice = IndiceIconaAck(codiceEvento);
    if (indice < 0) return;
    icona_ = indice;
    image1_->setPixmap(events::PixmapIconaStato(indice, 44));
}

namespace {
class VistaFinestraMessaggio : public core::VistaMessaggio {
public:
    void Mostra(const QString& riga1, const QString& riga2, int codiceEvento) override {
        frmMsg& msg = frmMsg::Istanza();
        msg.SetLabel1(riga1);
        msg.SetLabel2(riga2);
        // Below 0 clears the icon, 0 keeps the one already shown, above 0 looks up the event's
        // own.
        if (codiceEvento < 0)
            msg.TogliIcona();
        else if (codiceEvento != 0)
            msg.SetIconeAck(codiceEvento);
        msg.MostraSenzaFuoco();
    }
};
} // namespace

core::VistaMessaggio& VistaFrmMsg() {
    static VistaFinestraMessaggio vista;
    return vista;
}

} // namespace app
