#pragma once
// Auxiliary input k (AusiliareCorrente) of the edited panel as sensor 140 + k.
#include "panels/finestre/CampiSensore.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace panels {

class frmImpAux : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~frmImpAux() override;
    static frmImpAux* Istanza();
    static frmImpAux* Mostra(QWidget* chiamante);
    const CampiSensore& Campi() const { return campi_; }
    QLineEdit* Settore() const { return settore_; }
    QCheckBox* SegueCentrale() const { return segue_; }
    void ClickRegistra();
    bool SettoreAccettato(); // false: the sector typed is refused on screen

private:
    explicit frmImpAux(QWidget* chiamante);
    static frmImpAux* istanza_;
    int numero_ = 141;
    CampiSensore campi_;
    QLabel *etichettaSettore_ = nullptr, *riga_ = nullptr;
    QLineEdit* settore_ = nullptr;
    QCheckBox* segue_ = nullptr;
};

} // namespace panels
