#pragma once
// A sensor of the edited panel, or an element of a zone of a zone-list panel
// (ElementoInModifica not 0): description, type, level, sector or serial number, acknowledgement.
#include "panels/finestre/CampiSensore.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace panels {

class frmSens : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~frmSens() override;
    static frmSens* Istanza();
    static frmSens* Mostra(QWidget* chiamante);

    const CampiSensore& Campi() const { return campi_; }
    QLineEdit* Settore() const { return settore_; }
    QLineEdit* NumSeriale() const { return seriale_; }
    QGroupBox* Cornice() const { return cornice_; }
    bool LasciaSettore(); // false: the sector typed is refused on screen
    QLabel* RigaMessaggio() const { return riga_; }
    void ClickRegistra();
    void ClickChiudi();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmSens(QWidget* chiamante);
    RecordSensore* Voce() const; // the entry the window edits
    static frmSens* istanza_;
    int tipo_ = 0;
    bool registrato_ = false;
    QGroupBox* cornice_ = nullptr;
    CampiSensore campi_;
    QLabel *etichettaSettore_ = nullptr, *etichettaSeriale_ = nullptr, *riga_ = nullptr;
    QLineEdit *settore_ = nullptr, *seriale_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr;
};

} // namespace panels
