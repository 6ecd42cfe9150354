#pragma once
// The name of zone z of the analog line, as every sensor of the line lists it.
#include "panels/finestre/FinestraPeriferiche.h"

class QLineEdit;

namespace panels {

class FrmZona : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmZona() override;
    static FrmZona* Istanza();
    static FrmZona* Mostra(QWidget* chiamante, int zona, const QString& testoRiga);
    QLineEdit* DescrZona() const { return descrizione_; }
    void ClickContinua();

private:
    FrmZona(QWidget* chiamante, int zona, const QString& testoRiga);
    static FrmZona* istanza_;
    int zona_ = 1;
    QLineEdit* descrizione_ = nullptr;
};

} // namespace panels
