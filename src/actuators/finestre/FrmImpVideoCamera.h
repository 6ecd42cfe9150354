#pragma once
// The settings of one channel of this station's camera servers: description, enabled, opening
// at start-up, frame saving, presets, the undo flag, the channel's triggers and its places on
// maps. Saving also hands the frame and preset settings to the server's camera component.
#include "actuators/Telecamere.h"
#include "actuators/finestre/FrmImpAttuatore.h"
#include "core/finestre/FinestraUnica.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace actuators {

class FrmImpVideoCamera : public FrmImpAttuatore, public core::FinestraUnica<FrmImpVideoCamera> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpVideoCamera>;

public:
    ~FrmImpVideoCamera() override;
    static FrmImpVideoCamera* Mostra(int server, int canale);

    void ClickRegistra() override;
    void ClickTogliMappa();
    void ClickAggiungiMappa(); // the map file picker (caller 9) for a new place
    void ClickCambiaMappa();   // the same for the selected place
    void ClickApriMappa();
    void LoadMappeVC();
    // The picker's answers: the chosen map picture for a new place or place `indice`, at 100, 100.
    void MappaScelta(const QString& nome, bool aggiungi, int indice);
    void MappaAnnullata();
    static constexpr int MaxMappe = 4, ChiamanteCanale = 9;
    QCheckBox* SalvaFile() const { return salvaFile_; }
    QCheckBox* AbilitaAutoPreset() const { return autoPreset_; }
    QCheckBox* AbilitaChiudiPreset() const { return chiudiPresetAbil_; }
    QLineEdit* Secondi() const { return secondi_; }
    QLineEdit* Minuti() const { return minuti_; }
    QLineEdit* ChiudiPreset() const { return chiudiPreset_; }
    QLineEdit* FileName() const { return fileName_; }
    QListWidget* ListaMappe() const { return mappe_; }
    QComboBox* TipoSensore() const { return tipoSensore_; }
    QLabel* ImgSens() const { return imgSens_; }
    QLabel* RigaMessaggio() const { return riga_; }

private:
    FrmImpVideoCamera(int server, int canale);
    void Carica() override;
    void Regole();
    void MostraTipo(int voce);
    // The shown fields as typed, refused on the message line when the channel cannot use them.
    bool ControllaCampi();
    void ApriScelta(bool aggiungi, int indice);
    void RiattivaLista(bool ricarica) override;

    int server_, canale_;
    RecordVideoCamera VideoCameraModifica;
    QLabel *lblFileName_ = nullptr, *labelSecondi_ = nullptr, *lblPreset_ = nullptr, *lblMinuti_ = nullptr;
    QGroupBox* frmMappe_ = nullptr;
    QLineEdit *fileName_ = nullptr, *secondi_ = nullptr, *minuti_ = nullptr, *chiudiPreset_ = nullptr;
    QCheckBox *avvio_ = nullptr, *salvaFile_ = nullptr, *autoSalva_ = nullptr, *chiudiPresetAbil_ = nullptr,
              *autoPreset_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
    QListWidget* mappe_ = nullptr;
    QPushButton *togliMappa_ = nullptr, *aggiungiMappa_ = nullptr, *cambiaMappa_ = nullptr,
                *apriMappa_ = nullptr;
    QLabel* imgSens_ = nullptr;
    QLabel* riga_ = nullptr;
    bool aggiungiPosizione_ = false;
    int indicePosizione_ = 0;
};

} // namespace actuators
