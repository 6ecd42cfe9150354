#include "operators/finestre/FPassword.h"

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
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("FrmImpPassword"));
    frmPassword_ = new QGroupBox(cornice_);
    frmPassword_->setObjectName(QStringLiteral("FrmPassword"));
    password_ = new QLineEdit(frmPassword_);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setMaxLength(10);
    password_->setEchoMode(QLineEdit::Password);
    annulla_ = new QPushButton(cornice_);
    annulla_->setObjectName(QStringLiteral("CmdAnnulla"));
    annulla_->setAutoDefault(false);

    errata_ = new QLabel(frmPassword_);
    errata_->setObjectName(QStringLiteral("LabelErrata"));
    errata_->hide();
    auto* campo = new QVBoxLayout(frmPassword_);
    campo->addWidget(password_);
    campo->addWidget(errata_);
    auto* interno = new QVBoxLayout(cornice_);
    interno->addWidget(frmPassword_);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(annulla_);
    interno->addLayout(riga);
    (new QVBoxLayout(this))->addWidget(cornice_);
    setMinimumWidth(340);
    setAutoFillBackground(true);

    connect(password_, &QLineEdit::returnPressed, this, &FPassword::InvioPassword);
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
    if (nuova) CaricaFPassword();
    f->RefreshLingua();
    f->password_->clear();
    f->adjustSize();
    core::PiazzaFuoriDaiEventi(f); // the operator types here: no alarm window on it
    f->show();
    f->raise();
    f->activateWindow();
    f->password_->setFocus();
    return f;
}

void FPassword::Chiudi() {
    if (istanza_) istanza_->ClickAnnulla();
}

void FPassword::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    cornice_->setTitle(CaptionPassword());
    frmPassword_->setTitle(testi.Testo(313));
    annulla_->setText(testi.Testo(17));
    const QFont font(testi.Font1());
    for (QWidget* w : std::initializer_list<QWidget*>{cornice_, frmPassword_, password_, annulla_})
        w->setFont(font);
}

void FPassword::InvioPassword() {
    const QString digitata = password_->text();
    password_->clear();
    bool resta = false;
    const bool giusta = ConfermaFPassword(digitata, resta);
    if (giusta && !resta && istanza_ == this) {
        finita_ = true;
        close();
    } else if (istanza_ == this) {
        RefreshLingua(); // a multiple-command run may now expect the next link's password
        errata_->setVisible(!giusta);
        errata_->setText(platform::TestiLingua::Istanza().Testo(TestoPasswordComandoErrata));
        password_->setFocus();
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
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaFPassword();
    e->accept();
}

void FPassword::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        ClickAnnulla();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace operators
