/*
 * Asks before an operator is deleted, and deletes on Continue. Mostra keeps the operator's code
 * and shows the list line; ClickContinua passes the code to DelOperatore through the shared
 * globals. Both buttons and Esc end in closeEvent, which reactivates the operator list.
 */
#include "operators/finestre/FrmConfOper.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/FinestraOperatori.h"
#include "operators/finestre/FrmLOperatori.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace operators {

FrmConfOper* FrmConfOper::istanza_ = nullptr;

FrmConfOper::FrmConfOper() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmConfOper");
    messaggio_ = new QLabel(this);
    messaggio_->setObjectName(QStringLiteral("LabelMessaggio"));
    cosa_ = new QLabel(this);
    cosa_->setObjectName(QStringLiteral("LabelCosa"));
    continua_ = new QPushButton(this);
    continua_->setObjectName(QStringLiteral("ContinuaButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));
    core::ColonnaPulsanti(this, {messaggio_, cosa_}, {continua_, annulla_});
    setMinimumWidth(320);
    connect(continua_, &QPushButton::clicked, this, &FrmConfOper::ClickContinua);
    connect(annulla_, &QPushButton::clicked, this, &FrmConfOper::ClickAnnulla);
    setWindowTitle(TestoOp(297));
    continua_->setText(TestoOp(16));
    annulla_->setText(TestoOp(17));
    FontLingua(this);
}

FrmConfOper::~FrmConfOper() {
    // The deletion follows the close with a delay, and a newer window may own the pointer by then.
    if (istanza_ == this) istanza_ = nullptr;
}

FrmConfOper* FrmConfOper::Istanza() {
    return istanza_;
}

FrmConfOper* FrmConfOper::Mostra(const QString& codice, const QString& riga) {
    if (!istanza_) istanza_ = new FrmConfOper;
    FrmConfOper* f = istanza_;
    // An already open window is reused, so a second call replaces both the code and the line
    // shown.
    f->codice_ = codice;
    f->messaggio_->setText(TestoOp(309));
    f->cosa_->setText(riga);
    // Resized after the texts are set and before PresentaOp, which centres by the window's size.
    f->adjustSize();
    PresentaOp(f);
    return f;
}

void FrmConfOper::ClickContinua() {
    // DelOperatore takes no arguments: these two globals tell it which operator is meant, so they
    // are set just before the call.
    NuovoOperatore = false;
    CodOperatoreScelto = codice_;
    // The line goes only with the row: a failed delete leaves the operator listed (and logged).
    if (DelOperatore()) TogliOperatoreLista();
    close();
}

void FrmConfOper::ClickAnnulla() {
    close();
}

void FrmConfOper::closeEvent(QCloseEvent* e) {
    FrmLOperatori::Riattiva();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace operators
