/*
 * Asks for the code of a new operator, checks it and hands it to the settings window through
 * CodOperatoreScelto. Unlike the list, this window serves once: closeEvent drops the static
 * pointer, so the next Mostra builds another. Both buttons end in close(), and continuato_ tells
 * closeEvent whether a code was accepted or the list must be given back.
 */
#include "operators/finestre/FrmNmOperatore.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"

#include "operators/AmministrazioneOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/FinestraOperatori.h"
#include "operators/finestre/FrmImpOperatori.h"
#include "operators/finestre/FrmLOperatori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace operators {

FrmNmOperatore* FrmNmOperatore::istanza_ = nullptr;

FrmNmOperatore::FrmNmOperatore() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmNmOperatore");
    cornice_ = new QGroupBox(this);
    codice_ = new QLineEdit(cornice_);
    codice_->setObjectName(QStringLiteral("NmOperatore"));
    codice_->setMaxLength(4);
    continua_ = new QPushButton(this);
    continua_->setObjectName(QStringLiteral("ContinuaNumOperatoreButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaNumOperatoreButton"));
    // Its room is kept while it is empty: the message neither moves the buttons nor is cut off.
    motivo_ = core::NuovaRigaMessaggio(cornice_, "MotivoNmOperatore");
    auto* campo = new QVBoxLayout(cornice_);
    campo->addWidget(codice_);
    campo->addWidget(motivo_);
    core::ColonnaPulsanti(this, {cornice_}, {continua_, annulla_});
    setMinimumWidth(360);
    connect(continua_, &QPushButton::clicked, this, &FrmNmOperatore::ClickContinua);
    connect(codice_, &QLineEdit::returnPressed, this, &FrmNmOperatore::ClickContinua);
    connect(annulla_, &QPushButton::clicked, this, &FrmNmOperatore::ClickAnnulla);

    setWindowTitle(TestoOp(308));
    cornice_->setTitle(TestoOp(308));
    continua_->setText(TestoOp(130));
    annulla_->setText(TestoOp(131));
    FontLingua(this);
}

FrmNmOperatore::~FrmNmOperatore() {
    // The test matters because a newer window may have taken the pointer after closeEvent released
    // it.
    if (istanza_ == this) istanza_ = nullptr;
}

FrmNmOperatore* FrmNmOperatore::Istanza() {
    return istanza_;
}

FrmNmOperatore* FrmNmOperatore::Mostra() {
    if (!istanza_) istanza_ = new FrmNmOperatore;
    FrmNmOperatore* f = istanza_;
    f->codice_->clear();
    f->motivo_->clear();
    f->adjustSize();
    PresentaOp(f);
    f->codice_->setFocus();
    return f;
}

void FrmNmOperatore::ClickContinua() {
    const QString codice = codice_->text();
    // The result is 0 for an acceptable code, else the number of the text that says why it is
    // refused. The refused code stays selected, so typing replaces it.
    if (const int motivo = MotivoCodiceOperatore(codice)) {
        QApplication::beep();
        motivo_->setText(platform::TestiLingua::Istanza().Testo(motivo));
        codice_->setFocus();
        codice_->selectAll();
        return;
    }
    CodOperatoreScelto = codice;
    // Must be set before close(), or closeEvent would clear NuovoOperatore and enable the list
    // behind the settings window just shown.
    continuato_ = true;
    FrmImpOperatori::Mostra();
    close();
}

void FrmNmOperatore::ClickAnnulla() {
    close();
}

void FrmNmOperatore::closeEvent(QCloseEvent* e) {
    // Closed without a code (Cancel, Esc, the close box): the list is given back.
    if (!continuato_) {
        NuovoOperatore = false;
        FrmLOperatori::Riattiva();
    }
    // Released at once and not only in the destructor, so a Mostra that comes before the object is
    // gone does not reuse a window whose continuato_ is already true.
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace operators
