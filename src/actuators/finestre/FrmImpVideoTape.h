#pragma once
// The settings of one tape command of this station's devices: description, enabled, the two
// lines written to the device, the map icon, the undo flag and the command's triggers.
#include "actuators/VideoTape.h"
#include "actuators/finestre/FrmImpAttuatore.h"
#include "core/finestre/FinestraUnica.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace actuators {

class FrmImpVideoTape : public FrmImpAttuatore, public core::FinestraUnica<FrmImpVideoTape> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpVideoTape>;

public:
    ~FrmImpVideoTape() override;
    static FrmImpVideoTape* Mostra(int idTape, int numero);

    void ClickRegistra() override;
    QLineEdit* Comando(int riga) const { return riga == 1 ? comando_ : comando2_; }
    QComboBox* TipoSensore() const { return tipoSensore_; }

private:
    FrmImpVideoTape(int pos, int numero);
    void Carica() override;
    void RiattivaLista(bool ricarica) override;
    void MostraTipo(int voce);

    int pos_, numero_;
    RecordComandoVideoTape lavoro_;
    QLabel* imgSens_ = nullptr;
    QGroupBox *frmComando_ = nullptr, *frmIcona_ = nullptr;
    QLineEdit *comando_ = nullptr, *comando2_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
};

} // namespace actuators
