/*
 * Edits one sensor, or one element of a zone, with the same window. ElementoInModifica and
 * NumSensoreCorrente choose the record, and Voce turns them into a pointer each time one is
 * needed. The constructor fills the fields and shows sector or serial number according to the
 * panel type; ClickRegistra checks the sector and writes the record. Whichever way the window is
 * closed, closeEvent frees the number of a new entry that was not saved.
 */
#include "panels/finestre/frmSens.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace panels {

frmSens* frmSens::istanza_ = nullptr;

// The panel type is copied once, so the fields shown and the sector limit checked later agree for
// as long as the window is open.
frmSens::frmSens(QWidget* chiamante) : FinestraPeriferiche("frmSens", chiamante), tipo_(PerEdit.tipo) {
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmSensore"));
    auto* f = new QFormLayout(cornice_);
    campi_.Crea(cornice_, f, "DescrSensore", 25);
    settore_ = new QLineEdit(cornice_);
    settore_->setObjectName(QStringLiteral("settore"));
    core::CampoNumerico(settore_, 2);
    etichettaSettore_ = new QLabel(TestoPer(326), cornice_);
    etichettaSettore_->setObjectName(QStringLiteral("LabelSensore(3)"));
    f->insertRow(3, etichettaSettore_, settore_);
    seriale_ = new QLineEdit(cornice_);
    seriale_->setObjectName(QStringLiteral("NumSeriale"));
    seriale_->setMaxLength(8);
    etichettaSeriale_ = new QLabel(TestoPer(725), cornice_);
    etichettaSeriale_->setObjectName(QStringLiteral("LabelNumSeriale"));
    f->insertRow(4, etichettaSeriale_, seriale_);
    registra_ = new QPushButton(TestoPer(120), this);
    registra_->setObjectName(QStringLiteral("RegSensoreButton"));
    chiudi_ = new QPushButton(TestoPer(119), this);
    chiudi_->setObjectName(QStringLiteral("ChiudiSensButton"));
    riga_ = core::NuovaRigaMessaggio(this);
    core::ColonnaPulsanti(this, {cornice_, riga_}, {registra_, chiudi_});
    setMinimumWidth(420);
    connect(registra_, &QPushButton::clicked, this, &frmSens::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &frmSens::ClickChiudi);
    connect(settore_, &QLineEdit::editingFinished, this, &frmSens::LasciaSettore);

    const bool elemento = ElementoInModifica != 0;
    // NuovoElemento wins over a record already at that number: a new entry starts from defaults,
    // not from what the record holds. A missing record is shown the same way.
    if (NuovoElemento || !Voce()) {
        // addsensore: a new entry
        campi_.Nuovo(TestoPer(elemento ? 696 : 118) + QString::number(NumSensoreCorrente));
        seriale_->setText(QStringLiteral("00000000"));
        settore_->setText(QStringLiteral("1"));
    } else {
        const RecordSensore& s = *Voce();
        campi_.Mostra(s);
        seriale_->setText(s.NumSeriale);
        settore_->setText(QString::number(s.Settore));
    }
    // The sector takes precedence over the serial number, so the two are never shown together:
    // type 1 shows the sector whatever IsTipo12 answers. A type in neither group shows neither
    // field.
    const bool settori = tipo_ == 1 || tipo_ == 2 || IsZentar(tipo_);
    etichettaSettore_->setVisible(settori);
    settore_->setVisible(settori);
    etichettaSeriale_->setVisible(!settori && IsTipo12(tipo_));
    seriale_->setVisible(!settori && IsTipo12(tipo_));
    cornice_->setTitle(CaptionSensore(tipo_, NumSensoreCorrente, elemento));
    setWindowTitle(cornice_->title());
}

frmSens::~frmSens() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmSens* frmSens::Istanza() {
    return istanza_;
}

frmSens* frmSens::Mostra(QWidget* chiamante) {
    delete istanza_;
    istanza_ = new frmSens(chiamante);
    istanza_->MostraFinestra();
    return istanza_;
}

// Entries count from 1, and n must be within both the count in use and the list itself. With 4
// elements in use and a list of size 10, element 4 is found and element 5 gives nullptr. A zone
// number outside the list also gives nullptr and does not fall back to the panel's sensors.
RecordSensore* frmSens::Voce() const {
    const int n = NumSensoreCorrente;
    if (ElementoInModifica != 0) {
        if (ElementoInModifica < 1 || ElementoInModifica >= PerEdit.Zone.size()) return nullptr;
        RecordZonaElementi& z = PerEdit.Zone[ElementoInModifica];
        return n >= 1 && n <= z.NumElementi && n < z.Elementi.size() ? &z.Elementi[n] : nullptr;
    }
    return n >= 1 && n <= PerEdit.NumSensori && n < PerEdit.Sensori.size() ? &PerEdit.Sensori[n] : nullptr;
}

// Runs on leaving the field and again before saving. Two refusals have their own message: a text
// LeggiSettore cannot take within the type's number of sectors, and a sector not enabled in this
// panel. A hidden field passes, as there is nothing to check.
bool frmSens::LasciaSettore() {
    if (!settore_->isVisibleTo(this)) return true;
    const std::optional<int> n = LeggiSettore(settore_->text(), NumSettoriTipo(tipo_));
    // Said at once, and the value left as typed for the installer to mend.
    if (!n) {
        core::RifiutaCampo(settore_, riga_, TestoPer(TestoSettoreDaA).arg(NumSettoriTipo(tipo_)));
        return false;
    }
    if (!SettoreAbilitato(PerEdit, *n)) {
        core::RifiutaCampo(settore_, riga_, TestoPer(TestoSettoreNonAbilitato).arg(*n));
        return false;
    }
    return true;
}

// The sector check must stay first: it keeps a refused entry out of the record, and it makes the
// dereference of LeggiSettore below valid, as text and limit are the same.
void frmSens::ClickRegistra() {
    if (!LasciaSettore()) return;
    RecordSensore* s = Voce();
    if (s) {
        campi_.Registra(NumSensoreCorrente, *s);
        // A type without sectors keeps the sector the sensor has.
        if (settore_->isVisibleTo(this)) s->Settore = *LeggiSettore(settore_->text(), NumSettoriTipo(tipo_));
        // Only a panel sensor gets the serial number; an element's is left as it is. It is written
        // even when the field is hidden, the text then being what the constructor put there.
        if (ElementoInModifica == 0) s->NumSeriale = seriale_->text();
    }
    // Must be set before close(), which runs closeEvent at once: otherwise a new entry just saved
    // would have its type put back to -1.
    registrato_ = true;
    close();
}

void frmSens::ClickChiudi() {
    close();
}

// Both buttons and the window frame end up here, so the clean-up is needed in one place only. An
// existing entry is never freed.
void frmSens::closeEvent(QCloseEvent* e) {
    // A new entry left unsaved stays a free number.
    if (NuovoElemento && !registrato_)
        if (RecordSensore* s = Voce()) s->NTipo = -1;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
