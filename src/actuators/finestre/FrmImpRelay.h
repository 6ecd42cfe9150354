#pragma once
// The settings of one relay of this station's cards: description, enabled, mode (fixed,
// blinking, timed with its seconds), the undo flag and the relay's triggers.
#include "actuators/SchedeRelay.h"
#include "actuators/finestre/FrmImpAttuatore.h"
#include "core/finestre/FinestraUnica.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace actuators {

class FrmImpRelay : public FrmImpAttuatore, public core::FinestraUnica<FrmImpRelay> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpRelay>;

public:
    ~FrmImpRelay() override;
    static FrmImpRelay* Mostra(int card, int relay);

    void ClickRegistra() override;
    QLineEdit* Secondi() const { return secondi_; }
    QLabel* RigaMessaggio() const { return rigaMessaggio_; }
    QRadioButton* Led(int i) const { return led_[i]; }

private:
    FrmImpRelay(int card, int relay);
    void Carica() override;
    void MostraSecondi();
    void RiattivaLista(bool ricarica) override;

    int card_, relay_;
    RecordRelay RelayModifica;
    QGroupBox* frmLed_ = nullptr;
    QLineEdit* secondi_ = nullptr;
    QRadioButton* led_[3] = {};
    QLabel* labelSecondi_ = nullptr;
    QLabel* rigaMessaggio_ = nullptr;
};

} // namespace actuators
