#pragma once
// The settings of one channel of this station's camera servers: description, enabled, opening
// at start-up, frame saving, presets, the undo flag, the channel's triggers and its places on
// maps. Saving also hands the frame and preset settings to the server's camera component.
#include "actuators/Telecamere.h"
#include "actuators/finestre/FrmImpAttuatore.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace actuators {

class FrmImpVideoCamera : public FrmImpAttuatore {
    Q_OBJECT
public:
    ~FrmImpVideoCamera() override;
    static FrmImpVideoCamera* Istanza();
    static FrmImpVideoCamera* Mostra(int server, int canale);

    void ClickRegistra() override;
    void ClickTogliMappa();
    void LoadMappeVC();
    QCheckBox* SalvaFile() const { return salvaFile_; }
    QCheckBox* AbilitaAutoPreset() const { return autoPreset_; }
    QLineEdit* Secondi() const { return secondi_; }
    QLineEdit* Minuti() const { return minuti_; }
    QLineEdit* ChiudiPreset() const { return chiudiPreset_; }
    QLineEdit* FileName() const { return fileName_; }
    QListWidget* ListaMappe() const { return mappe_; }

private:
    FrmImpVideoCamera(int server, int canale);
    void Carica() override;
    void Regole();
    void RiattivaLista(bool ricarica) override;

    static FrmImpVideoCamera* istanza_;
    int server_, canale_;
    RecordVideoCamera VideoCameraModifica;
    QLabel *lblFileName_ = nullptr, *labelSecondi_ = nullptr, *lblPreset_ = nullptr, *lblMinuti_ = nullptr;
    QGroupBox* frmMappe_ = nullptr;
    QLineEdit *fileName_ = nullptr, *secondi_ = nullptr, *minuti_ = nullptr, *chiudiPreset_ = nullptr;
    QCheckBox *avvio_ = nullptr, *salvaFile_ = nullptr, *autoSalva_ = nullptr, *chiudiPresetAbil_ = nullptr,
              *autoPreset_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
    QListWidget* mappe_ = nullptr;
    QPushButton* togliMappa_ = nullptr;
};

} // namespace actuators
