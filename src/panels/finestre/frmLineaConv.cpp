/*
 * Edits the sensor record of one line of a conventional slot, picked by SlotCorrente and
 * LineaCorrente. Both the constructor and ClickRegistra reach the record through
 * LineaConvCorrente, so no pointer into PerEdit is kept while the window is open. If the cursors
 * name no line, the fields are not loaded and saving only closes the window.
 */
#include "panels/finestre/frmLineaConv.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "panels/GlobaliPeriferiche.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace panels {

RecordSensore* LineaConvCorrente() {
    if (SlotCorrente < 1 || SlotCorrente >= PerEdit.Slot.size() || LineaCorrente < 1 || LineaCorrente > 8)
        return nullptr;
    return &PerEdit.Slot[SlotCorrente].Sensori[LineaCorrente];
}

frmLineaConv* frmLineaConv::istanza_ = nullptr;

frmLineaConv::frmLineaConv(QWidget* chiamante) : FinestraPeriferiche("frmLineaConv", chiamante) {
    cornice_ = new QGroupBox(TestoPer(487) + QLatin1Char(' ') + QString::number(LineaCorrente), this);
    cornice_->setObjectName(QStringLiteral("frmLinea"));
    campi_.Crea(cornice_, new QFormLayout(cornice_), "DescrLinea", 25);
    auto* registra = new QPushButton(TestoPer(120), this);
    registra->setObjectName(QStringLiteral("RegLineaButton"));
    auto* chiudi = new QPushButton(TestoPer(119), this);
    chiudi->setObjectName(QStringLiteral("ChiudiSensButton"));
    core::ColonnaPulsanti(this, {cornice_}, {registra, chiudi});
    setMinimumWidth(420);
    setWindowTitle(cornice_->title());
    connect(registra, &QPushButton::clicked, this, &frmLineaConv::ClickRegistra);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    if (RecordSensore* s = LineaConvCorrente()) {
        // This goes straight into PerEdit, so the type stays 1 even if the window is closed
        // without saving.
        if (s->NTipo == -1) s->NTipo = 1; // a line always has a type once shown
        campi_.Mostra(*s);
    }
}

frmLineaConv::~frmLineaConv() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmLineaConv* frmLineaConv::Istanza() {
    return istanza_;
}

frmLineaConv* frmLineaConv::Mostra(QWidget* chiamante) {
    delete istanza_;
    istanza_ = new frmLineaConv(chiamante);
    istanza_->MostraFinestra();
    return istanza_;
}

// The cursors are read again here: the fields go to the line they name at this moment.
void frmLineaConv::ClickRegistra() {
    if (RecordSensore* s = LineaConvCorrente()) campi_.Registra(LineaCorrente, *s);
    close();
}

} // namespace panels
