#pragma once
// A sensor of a module of an analog line: description, type, level, the zone of the line it is
// in (whose name it can change), acknowledgement.
#include "panels/finestre/CampiSensore.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QListWidget;

namespace panels {

class frmSensAna : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~frmSensAna() override;
    static frmSensAna* Istanza();
    static frmSensAna* Mostra(QWidget* chiamante);
    const CampiSensore& Campi() const { return campi_; }
    QListWidget* ListaZone() const { return zone_; }
    void LoadListaZone();
    void ClickModificaZona();
    void ClickRegistra();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmSensAna(QWidget* chiamante);
    RecordSensore* Voce() const;
    static frmSensAna* istanza_;
    bool registrato_ = false;
    QGroupBox* cornice_ = nullptr;
    CampiSensore campi_;
    QListWidget* zone_ = nullptr;
};

} // namespace panels
