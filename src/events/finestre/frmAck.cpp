/*
 * Shows waiting alarms one at a time until each is acknowledged. Mostra opens the window when
 * CodaAck holds something, and NuovoRecord draws the current record and starts the guard on the
 * button. A click or an expired wait leads to Chiudi, which registers the acknowledgement and then
 * either loads the next record into the same window or closes it. The flag riconosciuto_ ties the
 * ending together: without it closeEvent refuses to close and the destructor gives the alarm up
 * through RinunciaAck.
 */
#include "events/finestre/frmAck.h"

#include "core/finestre/FinestreEvento.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/Ricezione.h"
#include "events/Riconoscimento.h"
#include "events/finestre/IconeStato.h"
#include "events/finestre/MostraDiscreta.h"
#include "operators/ServiziOperatori.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace events {

namespace {
constexpr int TestoAck = 768;
constexpr int TestoTitolo = 800;
constexpr int TestoVerbale = 697;
constexpr int TestoVerbaleVuoto = 450;

QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
} // namespace

frmAck* frmAck::istanza_ = nullptr;

frmAck::frmAck(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    istanza_ = this;
    setObjectName(QStringLiteral("frmAck"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(48, 48);
    auto* testi = new QVBoxLayout;
    // Slot 0 of label_ stays null, so the index equals the number in the label's name.
    for (int n = 1; n <= 4; ++n) {
        label_[n] = new QLabel(this);
        label_[n]->setObjectName(QStringLiteral("Label%1").arg(n));
        label_[n]->setWordWrap(true);
        testi->addWidget(label_[n]);
    }
    QFont grassetto = label_[1]->font();
    grassetto.setBold(true);
    label_[1]->setFont(grassetto);
    label_[2]->setFont(grassetto);
    auto* alto = new QHBoxLayout;
    alto->addWidget(image1_, 0, Qt::AlignTop);
    alto->addLayout(testi, 1);

    ackCommand_ = new QPushButton(this);
    ackCommand_->setObjectName(QStringLiteral("AckCommand"));
    verbaleButton_ = new QPushButton(this);
    verbaleButton_->setObjectName(QStringLiteral("VerbaleButton"));
    iconeAck_ = new QPushButton(this);
    iconeAck_->setObjectName(QStringLiteral("IconeAck"));
    iconeAck_->hide();
    // Without focus these buttons cannot be pressed from the keyboard, so a stray Space or Enter
    // acknowledges nothing. The save and cancel buttons of the report keep their normal focus.
    for (QPushButton* b : {ackCommand_, verbaleButton_, iconeAck_})
        b->setFocusPolicy(Qt::NoFocus);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(iconeAck_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(verbaleButton_);
    pulsanti->addWidget(ackCommand_);

    verbale_ = new QPlainTextEdit(this);
    verbale_->setObjectName(QStringLiteral("Verbale"));
    salvaVerbale_ = new QPushButton(this);
    salvaVerbale_->setObjectName(QStringLiteral("SalvaVerbaleButton"));
    annullaVerbale_ = new QPushButton(this);
    annullaVerbale_->setObjectName(QStringLiteral("AnnullaVerbaleButton"));
    vuoto_ = new QLabel(this);
    vuoto_->setObjectName(QStringLiteral("LabelVerbaleVuoto"));
    vuoto_->setStyleSheet(QStringLiteral("color: #a00000"));
    auto* fineVerbale = new QHBoxLayout;
    fineVerbale->addWidget(vuoto_);
    fineVerbale->addStretch(1);
    fineVerbale->addWidget(salvaVerbale_);
    fineVerbale->addWidget(annullaVerbale_);
    for (QWidget* w : std::initializer_list<QWidget*>{verbale_, salvaVerbale_, annullaVerbale_, vuoto_})
        w->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(alto);
    layout->addLayout(pulsanti);
    layout->addWidget(verbale_);
    layout->addLayout(fineVerbale);

    connect(ackCommand_, &QPushButton::clicked, this, [this] { ClickAck(); });
    connect(iconeAck_, &QPushButton::clicked, this, [this] { ClickIconeAck(); });
    connect(verbaleButton_, &QPushButton::clicked, this, [this] { ClickVerbale(); });
    connect(salvaVerbale_, &QPushButton::clicked, this, [this] { ClickSalvaVerbale(); });
    connect(annullaVerbale_, &QPushButton::clicked, this, [this] { ClickFineVerbale(); });

    hiTime1_ = new platform::Timer(this);
    hiTime1_->SetHandler([this] { TickHiTime1(); });
    hiTime1_->SetInterval(IntervalloHiTime);
    // It gets no interval here; NuovoRecord sets one for each record it puts on show.
    guardia_ = new platform::Timer(this);
    guardia_->SetHandler([this] { FineGuardia(); });
    AckAperta = true;
    RefreshLingua();
    core::FinestraEvento(this, 0); // the lowest of the event windows' stack
    adjustSize();
}

frmAck::~frmAck() {
    if (!riconosciuto_) RinunciaAck(); // the program ends, or it was destroyed some other way
    // The pointer is cleared only by the window it refers to, so destroying another instance
    // leaves it alone.
    if (istanza_ == this) istanza_ = nullptr;
}

frmAck* frmAck::Aperta() {
    return istanza_;
}

// True also when the window is already open, whose record is then left as it is. For a new window
// SetCurrentAck must come before NuovoRecord, which draws whatever RecordAck returns.
bool frmAck::Mostra() {
    if (istanza_) return true;
    if (CodaAck.Conta() == 0) return false;
    auto* w = new frmAck();
    SetCurrentAck();
    w->NuovoRecord();
    MostraDiscreta(w);
    return true;
}

void frmAck::RefreshLingua() {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    for (QWidget* w : std::initializer_list<QWidget*>{label_[3], label_[4], iconeAck_, verbale_,
                                                      salvaVerbale_, annullaVerbale_, ackCommand_})
        w->setFont(font);
    setWindowTitle(T(TestoTitolo));
    ackCommand_->setText(T(TestoAck));
    verbaleButton_->setText(T(TestoVerbale));
    salvaVerbale_->setText(T(167));
    annullaVerbale_->setText(T(168));
}

QLabel* frmAck::Label(int n) const {
    return n >= 1 && n <= 4 ? label_[n] : nullptr;
}

void frmAck::MostraRecord() {
    const TestiAck t = ComponiTestiAck(RecordAck());
    label_[1]->setText(t.Label1);
    label_[2]->setText(t.Label2);
    label_[3]->setText(t.Label3);
    label_[4]->setText(t.Label4);
    SetIconeAck(RecordAck().Codice);
    Adatta();
}

// Only the height changes, to what the texts need at the event windows' own width: adjustSize
// took the height for the width the texts would like, and a long description was cut.
void frmAck::Adatta() {
    if (!layout()) return;
    // Brings the layout up to date with texts or widgets just changed; the measures below would
    // otherwise come from the old contents.
    layout()->activate();
    // The wrapped labels make the height depend on the width: with a minimum of 180 and 240 needed
    // at this width, the window becomes 240 high. A layout without such a dependency gives -1, and
    // the minimum wins.
    resize(width(), std::max(minimumSizeHint().height(), heightForWidth(width())));
}

void frmAck::SetIconeAck(int codice) {
    const int icona = IconaAck(codice);
    if (icona < 0) return; // the picture stays as it was
    icona_ = icona;
    image1_->setPixmap(PixmapIconaStato(icona, 44));
}

void frmAck::MostraLed(int n) {
    iconeAck_->setVisible(n > 0);
    iconeAck_->setText(QString::number(n));
}

void frmAck::NuovoRecord() {
    MostraRecord();
    AggiornaBottoni();
    guardia_->SetInterval(int(GuardiaAckMs));
}

void frmAck::AggiornaBottoni() {
    ackCommand_->setEnabled(!VerbaleInCorso && !AckInGuardia());
}

void frmAck::FineGuardia() {
    // The time is measured again from OraCambioAck, because the record may have changed since the
    // timer was set. If the guard were 1000 ms and 985 had passed, resto would be 15 and the timer
    // would run for those 15 ms.
    const qint64 resto = GuardiaAckMs - (platform::Clock::Monotono() - OraCambioAck);
    if (AckInGuardia() && resto > 0) {
        guardia_->SetInterval(int(resto)); // ticked early: the rest of the guard
        return;
    }
    guardia_->SetInterval(0);
    AggiornaBottoni();
}

// The next waiting alarm takes the place of the one acknowledged in this window, which stays
// mapped: a click meant for it never falls on the window below.
void frmAck::Chiudi(int codice) {
    // Registered first, while the record on show is still the current one; SetCurrentAck then
    // moves on to the next.
    RegAcknoledge(codice);
    if (SetCurrentAck()) {
        NuovoRecord();
        return;
    }
    // Must be set before close(), or closeEvent would ignore the request and the destructor would
    // give up an alarm already acknowledged.
    riconosciuto_ = true;
    ChiudiAck();
    close();
}

void frmAck::ClickAck() {
    // The disabled button already stops the mouse, but the handler can also be called directly.
    if (AckInGuardia()) return; // the click was meant for the alarm shown before
    // The login window only opens here: this click acknowledges nothing and the alarm stays on
    // show.
    if (AckChiedeLogin()) {
        operators::MostraFrmpassw();
        return;
    }
    Chiudi(CodiceAck);
}

void frmAck::ClickIconeAck() {
    // The record brought up by the cycle gets a fresh guard, just like one that follows an
    // acknowledgement.
    CicloAck();
    NuovoRecord();
}

void frmAck::ClickVerbale() {
    InizioVerbale();
    verbale_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{verbale_, salvaVerbale_, annullaVerbale_})
        w->show();
    // Leaves saving or cancelling as the way out of the report; ClickFineVerbale enables the
    // buttons again.
    for (QWidget* w : std::initializer_list<QWidget*>{verbaleButton_, ackCommand_, iconeAck_})
        w->setEnabled(false);
    Adatta();
}

// An empty report is refused with the reason; a written one is stored and ends the report.
void frmAck::ClickSalvaVerbale() {
    // Spaces and line breaks alone count as empty, but a report that passes is stored with its
    // text untrimmed.
    if (verbale_->toPlainText().trimmed().isEmpty()) {
        vuoto_->setText(T(TestoVerbaleVuoto));
        vuoto_->show();
        verbale_->setFocus();
        return;
    }
    // Stored before ClickFineVerbale, which clears the editor.
    SalvaVerbaleAck(verbale_->toPlainText());
    ClickFineVerbale();
}

// Saving (once the report is stored) and cancelling end the report alike.
void frmAck::ClickFineVerbale() {
    FineVerbale();
    verbale_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{verbale_, salvaVerbale_, annullaVerbale_, vuoto_})
        w->hide();
    // AckCommand is left out on purpose: AggiornaBottoni decides on it, since the guard may still
    // be running.
    for (QWidget* w : std::initializer_list<QWidget*>{verbaleButton_, iconeAck_})
        w->setEnabled(true);
    AggiornaBottoni();
    Adatta();
}

void frmAck::TickHiTime1() {
    // A window that MostraDiscreta is holding back is not visible yet and is not raised, but its
    // wait for the automatic acknowledgement is checked all the same.
    if (isVisible()) raise(); // in front, but the focus stays where the operator is working
    if (AckScaduto()) Chiudi(CodiceAckAutomatico); // never while a report is being written
}

void frmAck::closeEvent(QCloseEvent* e) {
    if (!riconosciuto_) {
        e->ignore(); // only an acknowledgement takes the alarm away
        return;
    }
    QWidget::closeEvent(e);
}

void frmAck::keyPressEvent(QKeyEvent* e) {
    // Swallowed here, so Escape reaches neither the base class nor a parent widget.
    if (e->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(e);
}

} // namespace events
