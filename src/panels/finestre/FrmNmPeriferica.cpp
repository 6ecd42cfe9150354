/*
 * Asks for the three-digit code of a new panel, starting from the one NuovoNumPeriferica proposes.
 * Cambiato enables the Continue button as the text changes, and ClickContinua checks again before
 * it opens FrmImpPeriferiche and starts the new panel there. A code counts as taken if the local
 * station, WksLocale.IdWKS, already has it.
 */
#include "panels/finestre/FrmNmPeriferica.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "links/ModelloLinks.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FrmImpPeriferiche.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace panels {

FrmNmPeriferica* FrmNmPeriferica::istanza_ = nullptr;

FrmNmPeriferica::FrmNmPeriferica(QWidget* chiamante) : FinestraPeriferiche("FrmNmPeriferica", chiamante) {
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmNumPeriferica"));
    codice_ = new QLineEdit(cornice_);
    codice_->setObjectName(QStringLiteral("NmPeriferica"));
    codice_->setMaxLength(3);
    // The pattern accepts fewer than three digits, since otherwise the code could not be typed one
    // digit at a time. The full length is required later, in Cambiato and ClickContinua.
    codice_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), codice_));
    (new QVBoxLayout(cornice_))->addWidget(codice_);
    continua_ = new QPushButton(this);
    continua_->setObjectName(QStringLiteral("ContinuaNumPerButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaNumPerButton"));
    core::ColonnaPulsanti(this, {cornice_}, {continua_, annulla_});
    setMinimumWidth(320);
    setWindowTitle(TestoPer(128));
    cornice_->setTitle(TestoPer(128));
    annulla_->setText(TestoPer(131));
    continua_->setText(TestoPer(130));
    connect(codice_, &QLineEdit::textChanged, this, &FrmNmPeriferica::Cambiato);
    connect(codice_, &QLineEdit::returnPressed, this, &FrmNmPeriferica::ClickContinua);
    connect(continua_, &QPushButton::clicked, this, &FrmNmPeriferica::ClickContinua);
    connect(annulla_, &QPushButton::clicked, this, &FrmNmPeriferica::ClickAnnulla);
}

FrmNmPeriferica::~FrmNmPeriferica() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmNmPeriferica* FrmNmPeriferica::Istanza() {
    return istanza_;
}

FrmNmPeriferica* FrmNmPeriferica::Mostra(QWidget* chiamante) {
    // A prompt that is already open is used again, but the proposed code is refreshed at each
    // call; 7 is shown as 007.
    if (!istanza_) istanza_ = new FrmNmPeriferica(chiamante);
    istanza_->codice_->setText(QStringLiteral("%1").arg(NuovoNumPeriferica(), 3, 10, QLatin1Char('0')));
    istanza_->MostraFinestra();
    istanza_->codice_->setFocus();
    return istanza_;
}

void FrmNmPeriferica::Cambiato() {
    const QString t = codice_->text();
    // The length is tested first, so a half-typed code is not looked up.
    continua_->setEnabled(t.size() == 3 && !EsistePeriferica(links::WksLocale.IdWKS, t.toInt()));
}

void FrmNmPeriferica::ClickContinua() {
    const int n = codice_->text().toInt();
    // Enter in the field comes here without passing through the button, so the button's state is
    // not enough. The test on n also refuses 000, which has the right length.
    if (codice_->text().size() != 3 || n <= 0 || EsistePeriferica(links::WksLocale.IdWKS, n)) {
        QApplication::beep();
        return;
    }
    FrmImpPeriferiche* f = FrmImpPeriferiche::Mostra(nullptr);
    PassaChiamante(f);
    f->NewPeriferica(n);
}

void FrmNmPeriferica::ClickAnnulla() {
    close();
}

} // namespace panels
