/*
 * Asks for code and password and stays open until Chiudi is called. Enter in the code moves on to
 * the password, and Enter there runs VerificaLogin: a refusal writes its reason into attesa_,
 * while an accepted login may destroy the window during the call. closeEvent gives way only when
 * chiudibile_ is set, which Chiudi alone does. Both closeEvent and the destructor clear the shared
 * flag LoginAperta.
 */
#include "operators/finestre/frmpassw.h"

#include "core/GlobaliCore.h"
#include "core/finestre/CampiPassword.h"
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
    // An accepted close also deletes the object, so the next Mostra starts from a new one whose
    // chiudibile_ is false again.
    setAttribute(Qt::WA_DeleteOnClose);
    campi_ = core::CreaCampiPassword(this, true);
    attesa_ = new QLabel(campi_.Cornice);
    attesa_->setObjectName(QStringLiteral("LabelAttesa"));
    attesa_->setWordWrap(true);
    attesa_->hide();
    campi_.Colonna->addWidget(attesa_);
    (new QVBoxLayout(this))->addWidget(campi_.Cornice);
    setMinimumWidth(320);

    connect(campi_.Codice, &QLineEdit::returnPressed, this, &frmpassw::InvioCodice);
    connect(campi_.Password, &QLineEdit::returnPressed, this, &frmpassw::InvioPassword);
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
    core::PresentaCampiPassword(f, f->campi_);
    return f;
}

void frmpassw::Chiudi() {
    if (!istanza_) return;
    // Without this mark closeEvent would ignore the close() that follows.
    istanza_->chiudibile_ = true;
    istanza_->close();
}

void frmpassw::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    setWindowTitle(testi.Testo(86));
    campi_.Cornice->setTitle(testi.Testo(311));
    core::TitoliCampiPassword(campi_);
    const QFont font(testi.Font1());
    for (QWidget* w : std::initializer_list<QWidget*>{campi_.Cornice, campi_.FrmCodice, campi_.FrmPassword,
                                                      campi_.Codice, campi_.Password, attesa_})
        w->setFont(font);
}

// Beside the event windows' column, so no alarm hides it and it hides no alarm.
void frmpassw::Centra() {
    core::PiazzaFuoriDaiEventi(this);
}

void frmpassw::InvioCodice() {
    campi_.Password->setFocus();
}

void frmpassw::InvioPassword() {
    const QString codice = campi_.Codice->text();
    const QString password = campi_.Password->text();
    // Emptied before the check, while the field surely still exists; after a refusal the password
    // is typed again from the start.
    campi_.Password->clear();
    // A successful login closes this window (ProcediCambio): nothing of it may be touched after.
    QPointer<frmpassw> io(this);
    const EsitoLogin esito = VerificaLogin(codice, password);
    // io is null when the window was deleted during the call; the test for Accettato covers a
    // window that is closed but not yet deleted.
    if (!io || esito == EsitoLogin::Accettato) return;
    // Every refusal says why: the lock after too many, else what was wrong.
    const auto& testi = platform::TestiLingua::Istanza();
    const qint64 attesa = AttesaLoginMs();
    // Milliseconds are rounded up to whole seconds: 1 and 1000 both give 1, 1001 gives 2, so the
    // text does not say 0 while the lock still runs.
    if (attesa > 0)
        attesa_->setText(testi.Testo(TestoAttesa).arg((attesa + 999) / 1000));
    else
        attesa_->setText(testi.Testo(codice.trimmed().isEmpty() ? TestoCodiceMancante : TestoLoginRifiutato));
    attesa_->show();
    (codice.trimmed().isEmpty() ? campi_.Codice : campi_.Password)->setFocus();
}

void frmpassw::closeEvent(QCloseEvent* e) {
    if (!chiudibile_) {
        e->ignore(); // only a login ends this window
        return;
    }
    // The destructor does this too, but WA_DeleteOnClose deletes later from the event loop, and
    // the login must count as over from here on.
    if (istanza_ == this) istanza_ = nullptr;
    LoginAperta = false;
    e->accept();
}

void frmpassw::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return; // no cancel
    QWidget::keyPressEvent(e);
}

} // namespace operators
