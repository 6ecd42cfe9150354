/*
 * Shows a single frameless window that asks for a password and passes it to ConfermaFPassword, or
 * calls AnnullaFPassword when it is dismissed. Mostra creates the window or reuses the open one
 * held in istanza_. An accepted password, the cancel button, Escape and a plain close all lead to
 * closeEvent, and finita_ records that an outcome was already given, so that a cancel is not
 * signalled after it.
 */
#include "operators/finestre/FPassword.h"

#include "core/finestre/CampiPassword.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/FinestreEvento.h"
#include "operators/AmministrazioneOperatori.h"
#include "operators/DirittiOperatore.h"
#include "operators/GlobaliOperatori.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace operators {

FPassword* FPassword::istanza_ = nullptr;

FPassword::FPassword() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FPassword"));
    setAttribute(Qt::WA_DeleteOnClose);
    campi_ = core::CreaCampiPassword(this, false);
    annulla_ = new QPushButton(campi_.Cornice);
    annulla_->setObjectName(QStringLiteral("CmdAnnulla"));
    annulla_->setAutoDefault(false);

    errata_ = new QLabel(campi_.FrmPassword);
    errata_->setObjectName(QStringLiteral("LabelErrata"));
    errata_->hide();
    campi_.ColonnaPassword->addWidget(errata_);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(annulla_);
    campi_.Colonna->addLayout(riga);
    (new QVBoxLayout(this))->addWidget(campi_.Cornice);
    setMinimumWidth(340);
    setAutoFillBackground(true);

    connect(campi_.Password, &QLineEdit::returnPressed, this, &FPassword::InvioPassword);
    connect(annulla_, &QPushButton::clicked, this, &FPassword::ClickAnnulla);
}

FPassword::~FPassword() {
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaFPassword();
}

FPassword* FPassword::Istanza() {
    return istanza_;
}

FPassword* FPassword::Mostra() {
    const bool nuova = !istanza_;
    if (nuova) istanza_ = new FPassword;
    FPassword* f = istanza_;
    // istanza_ is set before this call, so code that runs during it already finds the window
    // through Istanza.
    if (nuova) CaricaFPassword();
    f->RefreshLingua();
    f->campi_.Password->clear();
    f->adjustSize();
    core::PiazzaFuoriDaiEventi(f); // the operator types here: no alarm window on it
    core::PresentaCampiPassword(f, f->campi_);
    return f;
}

void FPassword::Chiudi() {
    if (istanza_) istanza_->ClickAnnulla();
}

void FPassword::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    campi_.Cornice->setTitle(CaptionPassword());
    core::TitoliCampiPassword(campi_);
    annulla_->setText(testi.Testo(17));
    const QFont font(testi.Font1());
    for (QWidget* w :
         std::initializer_list<QWidget*>{campi_.Cornice, campi_.FrmPassword, campi_.Password, annulla_})
        w->setFont(font);
}

void FPassword::InvioPassword() {
    const QString digitata = campi_.Password->text();
    // Emptied before the check, so the box is blank whatever the outcome.
    campi_.Password->clear();
    bool resta = false;
    const bool giusta = ConfermaFPassword(digitata, resta);
    // closeEvent clears istanza_, so if the window was closed during ConfermaFPassword neither
    // branch touches it. A right password with resta true keeps the window open for another entry
    // and hides the error label.
    if (giusta && !resta && istanza_ == this) {
        // Set before close(), otherwise closeEvent would treat the accepted password as a cancel.
        finita_ = true;
        close();
    } else if (istanza_ == this) {
        RefreshLingua(); // a multiple-command run may now expect the next link's password
        errata_->setVisible(!giusta);
        errata_->setText(platform::TestiLingua::Istanza().Testo(TestoPasswordComandoErrata));
        campi_.Password->setFocus();
    }
}

void FPassword::ClickAnnulla() {
    if (!finita_) {
        finita_ = true;
        AnnullaFPassword();
    }
    close();
}

void FPassword::closeEvent(QCloseEvent* e) {
    if (!finita_) {
        finita_ = true;
        AnnullaFPassword();
    }
    // WA_DeleteOnClose deletes the object later, so istanza_ is cleared now and the next Mostra
    // builds a new window instead of reusing this one.
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaFPassword();
    e->accept();
}

void FPassword::keyPressEvent(QKeyEvent* e) {
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (e->key() == Qt::Key_Escape) {
        ClickAnnulla();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace operators
