#pragma once
// The code of a new panel of this station; Continue opens the settings window on it.
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace panels {

class FrmNmPeriferica : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmNmPeriferica() override;
    static FrmNmPeriferica* Istanza();
    static FrmNmPeriferica* Mostra(QWidget* chiamante);

    QLineEdit* NmPeriferica() const { return codice_; }
    QPushButton* Continua() const { return continua_; }
    void ClickContinua();
    void ClickAnnulla();

private:
    explicit FrmNmPeriferica(QWidget* chiamante);
    void Cambiato();
    static FrmNmPeriferica* istanza_;
    QGroupBox* cornice_ = nullptr;
    QLineEdit* codice_ = nullptr;
    QPushButton *continua_ = nullptr, *annulla_ = nullptr;
};

} // namespace panels
