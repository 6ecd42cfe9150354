#pragma once
// The settings of one channel of this station's camera servers: description, enabled, opening
// at start-up, frame saving, presets, the undo flag, the channel's triggers and its places on
// maps. Saving also hands the frame and preset settings to the server's camera component.
#include "actuators/Telecamere.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace actuators {

class FrmImpVideoCamera : public QWidget {
    Q_OBJECT
public:
    ~FrmImpVideoCamera() override;
    static FrmImpVideoCamera* Istanza();
    static FrmImpVideoCamera* Mostra(int server, int canale);

    void ClickRegistra();
    void ClickChiudi();
    void ClickTogliMappa();
    void LoadMappeVC();
    QCheckBox* SalvaFile() const { return salvaFile_; }
    QCheckBox* AbilitaAutoPreset() const { return autoPreset_; }
    QLineEdit* Secondi() const { return secondi_; }
    QLineEdit* Minuti() const { return minuti_; }
    QLineEdit* ChiudiPreset() const { return chiudiPreset_; }
    QLineEdit* FileName() const { return fileName_; }
    QTabWidget* SSTab1() const { return tab_; }
    QListWidget* ListaMappe() const { return mappe_; }

private:
    FrmImpVideoCamera(int server, int canale);
    void Carica();
    void Regole();
    void TornaAllaLista();

    static FrmImpVideoCamera* istanza_;
    int server_, canale_;
    RecordVideoCamera VideoCameraModifica;
    QLabel *intestazione_ = nullptr, *lblFileName_ = nullptr, *labelSecondi_ = nullptr, *lblPreset_ = nullptr,
           *lblMinuti_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QGroupBox *cornice_ = nullptr, *frmMappe_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *fileName_ = nullptr, *secondi_ = nullptr, *minuti_ = nullptr,
              *chiudiPreset_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *avvio_ = nullptr, *salvaFile_ = nullptr, *autoSalva_ = nullptr,
              *chiudiPresetAbil_ = nullptr, *autoPreset_ = nullptr, *disAuto_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
    QTableWidget* griglia_ = nullptr;
    QListWidget* mappe_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr, *togli_ = nullptr, *togliMappa_ = nullptr;
};

} // namespace actuators
