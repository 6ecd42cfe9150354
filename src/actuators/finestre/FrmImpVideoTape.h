#pragma once
// The settings of one tape command of this station's devices: description, enabled, the two
// lines written to the device, the map icon, the undo flag and the command's triggers.
#include "actuators/VideoTape.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace actuators {

class FrmImpVideoTape : public QWidget {
    Q_OBJECT
public:
    ~FrmImpVideoTape() override;
    static FrmImpVideoTape* Istanza();
    static FrmImpVideoTape* Mostra(int idTape, int numero);

    void ClickRegistra();
    void ClickChiudi();
    QLineEdit* Comando(int riga) const { return riga == 1 ? comando_ : comando2_; }
    QLineEdit* Descrizione() const { return descrizione_; }
    QComboBox* TipoSensore() const { return tipoSensore_; }

private:
    FrmImpVideoTape(int pos, int numero);
    void Carica();
    void TornaAllaLista();

    static FrmImpVideoTape* istanza_;
    int pos_, numero_;
    RecordComandoVideoTape lavoro_;
    QLabel *intestazione_ = nullptr, *imgSens_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QGroupBox *cornice_ = nullptr, *frmComando_ = nullptr, *frmIcona_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *comando_ = nullptr, *comando2_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *disAuto_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
    QTableWidget* griglia_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr, *togli_ = nullptr;
};

} // namespace actuators
