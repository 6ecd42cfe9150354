#pragma once
// One line of a conventional slot: the sensor record Sensori(LineaCorrente) of the slot.
#include "panels/finestre/CampiSensore.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;

namespace panels {

class frmLineaConv : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~frmLineaConv() override;
    static frmLineaConv* Istanza();
    static frmLineaConv* Mostra(QWidget* chiamante);
    const CampiSensore& Campi() const { return campi_; }
    void ClickRegistra();

private:
    explicit frmLineaConv(QWidget* chiamante);
    static frmLineaConv* istanza_;
    QGroupBox* cornice_ = nullptr;
    CampiSensore campi_;
};

RecordSensore* LineaConvCorrente(); // nullptr when the cursors name no line

} // namespace panels
