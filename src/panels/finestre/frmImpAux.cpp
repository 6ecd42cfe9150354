/*
 * Edits one auxiliary input, which is kept partly as an ordinary sensor record and partly as a
 * flag in PerEdit.Ausiliare. The constructor fixes the input's number, has the sensor record
 * created when the panel's count does not reach it, and fills the fields from it. ClickRegistra
 * checks the sector first and then writes both places; closing the window writes neither.
 */
#include "panels/finestre/frmImpAux.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace panels {

frmImpAux* frmImpAux::istanza_ = nullptr;

frmImpAux::frmImpAux(QWidget* chiamante) : FinestraPeriferiche("frmImpAux", chiamante) {
    // The cursor is clamped to 1..MaxAusiliari, so a stray value still edits an existing input.
    // With k = 3 the record is sensor 143, and NumSensoreCorrente is moved to it as well.
    const int k = qBound(1, AusiliareCorrente, MaxAusiliari);
    numero_ = PrimoSensoreAusiliare + k;
    NumSensoreCorrente = numero_;
    auto* cornice = new QGroupBox(TestoPer(423) + QLatin1Char(' ') + QString::number(k), this);
    cornice->setObjectName(QStringLiteral("frmAusiliare"));
    auto* f = new QFormLayout(cornice);
    campi_.Crea(cornice, f, "DescrAusiliare", 25);
    settore_ = new QLineEdit(cornice);
    settore_->setObjectName(QStringLiteral("settore"));
    core::CampoNumerico(settore_, 1);
    etichettaSettore_ = new QLabel(TestoPer(326), cornice);
    etichettaSettore_->setObjectName(QStringLiteral("LabelSensore(3)"));
    f->insertRow(3, etichettaSettore_, settore_);
    segue_ = new QCheckBox(TestoPer(424), cornice);
    segue_->setObjectName(QStringLiteral("SegueCentrale"));
    f->insertRow(4, segue_);
    auto* registra = new QPushButton(TestoPer(120), this);
    registra->setObjectName(QStringLiteral("RegAusiliareButton"));
    auto* chiudi = new QPushButton(TestoPer(119), this);
    chiudi->setObjectName(QStringLiteral("ChiudiAuxButton"));
    riga_ = core::NuovaRigaMessaggio(this);
    core::ColonnaPulsanti(this, {cornice, riga_}, {registra, chiudi});
    setMinimumWidth(420);
    setWindowTitle(cornice->title());
    connect(registra, &QPushButton::clicked, this, &frmImpAux::ClickRegistra);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(settore_, &QLineEdit::editingFinished, this, &frmImpAux::SettoreAccettato);

    segue_->setChecked(PerEdit.Ausiliare[k].SegueCentrale);
    // This comes before the reference below is taken: the record may not be there yet, and a
    // reference taken earlier could be left dangling if the list grows.
    if (PerEdit.NumSensori < numero_) NewSensore(numero_, PerEdit);
    const RecordSensore& s = PerEdit.Sensori[numero_];
    // Type -1 marks a free record: the fields then start from defaults, with caption and number as
    // description and sector 1, instead of from what is stored.
    if (s.NTipo == -1) {
        campi_.Nuovo(TestoPer(423) + QLatin1Char(' ') + QString::number(k));
        settore_->setText(QStringLiteral("1"));
    } else {
        campi_.Mostra(s);
        settore_->setText(QString::number(s.Settore));
    }
    // Only panel types 1 and 2 show the sector. This visibility is also what SettoreAccettato and
    // ClickRegistra go by, so hiding the field switches off both its check and its saving.
    const bool settori = PerEdit.tipo == 1 || PerEdit.tipo == 2;
    etichettaSettore_->setVisible(settori);
    settore_->setVisible(settori);
}

frmImpAux::~frmImpAux() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmImpAux* frmImpAux::Istanza() {
    return istanza_;
}

frmImpAux* frmImpAux::Mostra(QWidget* chiamante) {
    delete istanza_;
    istanza_ = new frmImpAux(chiamante);
    istanza_->MostraFinestra();
    return istanza_;
}

// Called when the field is left and again by ClickRegistra, since leaving the field with a refused
// sector does not stop the user from pressing the button. A hidden field passes unchecked.
// isVisibleTo is used rather than isVisible because it does not depend on the window itself being
// on screen.
bool frmImpAux::SettoreAccettato() {
    if (!settore_->isVisibleTo(this)) return true;
    const std::optional<int> n = LeggiSettore(settore_->text(), MaxSettoreAusiliare);
    if (!n) {
        core::RifiutaCampo(settore_, riga_, TestoPer(TestoSettoreDaA).arg(MaxSettoreAusiliare));
        return false;
    }
    if (!SettoreAbilitato(PerEdit, *n)) {
        core::RifiutaCampo(settore_, riga_, TestoPer(TestoSettoreNonAbilitato).arg(*n));
        return false;
    }
    return true;
}

// A refused sector returns before anything is written, and the window stays open. The sector can
// then be dereferenced without a test because SettoreAccettato has just parsed the same text with
// the same limit.
void frmImpAux::ClickRegistra() {
    if (!SettoreAccettato()) return;
    RecordSensore& s = PerEdit.Sensori[numero_];
    campi_.Registra(numero_, s);
    // A panel type without sectors keeps the sector the input has.
    if (settore_->isVisibleTo(this)) s.Settore = *LeggiSettore(settore_->text(), MaxSettoreAusiliare);
    // Subtracting the base gives k back: 143 - 140 = 3.
    PerEdit.Ausiliare[numero_ - PrimoSensoreAusiliare].SegueCentrale = segue_->isChecked();
    close();
}

} // namespace panels
