#include "operators/finestre/frmpassw.h"

#include "core/GlobaliCore.h"
#include "core/finestre/FinestreEvento.h"
#include "operators/AmministrazioneOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SessioneOperatore.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace operators {

frmpassw* frmpassw::istanza_ = nullptr;

namespace {
constexpr int TestoAttesa = 798;
} // namespace

frmpassw::frmpassw()
    : QWidget(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    // A top-level window: the main window is disabled while this one is open.
    setObjectName(QStringLiteral("frmpassw"));
    setAttribute(Qt::WA_DeleteOnClose);
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("FrmImpPassword"));
    frmCodice_ = new QGroupBox(cornice_);
    frmCodice_->setObjectName(QStringLiteral("FrmCodice"));
    codice_ = new QLineEdit(frmCodice_);
    codice_->setObjectName(QStringLiteral("Codice"));
    codice_->setMaxLength(4);
    frmPassword_ = new QGroupBox(cornice_);
    frmPassword_->setObjectName(QStringLiteral("FrmPassword"));
    password_ = new QLineEdit(frmPassword_);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setMaxLength(10);
    password_->setEchoMode(QLineEdit::Password);
    attesa_ = new QLabel(cornice_);
    attesa_->setObjectName(QStringLiteral("LabelAttesa"));
    attesa_->setWordWrap(true);
    attesa_->hide();

    (new QVBoxLayout(frmCodice_))->addWidget(codice_);
    (new QVBoxLayout(frmPassword_))->addWidget(password_);
    auto* interno = new QVBoxLayout(cornice_);
    interno->addWidget(frmCodice_);
    interno->addWidget(frmPassword_);
    interno->addWidget(attesa_);
    (new QVBoxLayout(this))->addWidget(cornice_);
    setMinimumWidth(320);

    connect(codice_, &QLineEdit::returnPressed, this, &frmpassw::InvioCodice);
    connect(password_, &QLineEdit::returnPressed, this, &frmpassw::InvioPassword);
    RefreshLingua();
}

frmpassw::~frmpassw() {
    if (istanza_ == this) istanza_ = nullptr;
    LoginAperta = false;
}

frmpassw* frmpassw::Istanza() {
    return istanza_;
}

frmpassw* frmpassw::Mostra() {
    if (!istanza_) istanza_ = new frmpassw;
    frmpassw* f = istanza_;
    f->RefreshLingua();
    f->adjustSize();
    f->Centra();
    f->show();
    f->raise();
    f->activateWindow();
    f->codice_->setFocus();
    return f;
}

void frmpassw::Chiudi() {
    if (!istanza_) return;
    istanza_->chiudibile_ = true;
    istanza_->close();
}

void frmpassw::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    setWindowTitle(testi.Testo(86));
    cornice_->setTitle(testi.Testo(311));
    frmCodice_->setTitle(testi.Testo(312));
    frmPassword_->setTitle(testi.Testo(313));
    const QFont font(testi.Font1());
    for (QWidget* w :
         std::initializer_list<QWidget*>{cornice_, frmCodice_, frmPassword_, codice_, password_, attesa_})
        w->setFont(font);
}

// Beside the event windows' column, so no alarm hides it and it hides no alarm.
void frmpassw::Centra() {
    core::PiazzaFuoriDaiEventi(this);
}

void frmpassw::InvioCodice() {
    password_->setFocus();
}

void frmpassw::InvioPassword() {
    const QString codice = codice_->text();
    const QString password = password_->text();
    password_->clear();
    // A successful login closes this window (ProcediCambio): nothing of it may be touched after.
    QPointer<frmpassw> io(this);
    const EsitoLogin esito = VerificaLogin(codice, password);
    if (!io || esito == EsitoLogin::Accettato) return;
    // Every refusal says why: the lock after too many, else what was wrong.
    const auto& testi = platform::TestiLingua::Istanza();
    const qint64 attesa = AttesaLoginMs();
    if (attesa > 0)
        attesa_->setText(testi.Testo(TestoAttesa).arg((attesa + 999) / 1000));
    else
        attesa_->setText(testi.Testo(codice.trimmed().isEmpty() ? TestoCodiceMancante : TestoLoginRifiutato));
    attesa_->show();
    (codice.trimmed().isEmpty() ? codice_ : password_)->setFocus();
}

void frmpassw::closeEvent(QCloseEvent* e) {
    if (!chiudibile_) {
        e->ignore(); // only a login ends this window
        return;
    }
    if (istanza_ == this) istanza_ = nullptr;
    LoginAperta = false;
    e->accept();
}

void frmpassw::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return; // no cancel
    QWidget::keyPressEvent(e);
}

} // namespace operators
