#pragma once
// The map sensor window: the states of the clicked sensor, exclude, include and value (or reset)
// buttons by panel family, and the two zoom buttons.
#include "events/finestre/PulsantiPopup.h"

#include <array>

namespace events {

class FrmClickSensore : public BasePopup {
    Q_OBJECT
public:
    FrmClickSensore();
    ~FrmClickSensore() override;
    static FrmClickSensore* Istanza();
    static FrmClickSensore* Mostra();
    static void ChiudiSensoreClickAttiva();

    // EscludiSensoreButton, IncludiButton, ValoriButton (PulsanteEscludiSensore ...).
    QPushButton* Pulsante(int i) const { return pulsanti_[size_t(i)]; }
    QLabel* StatoSensore(int i) const { return stati_[size_t(i)]; }
    QPushButton* Zoom() const { return zoom_; }
    QPushButton* Riduci() const { return riduci_; }
    void ClickPulsante(int i);

private:
    static FrmClickSensore* istanza_;
    QLabel* panel_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<QLabel*, 6> stati_{};
    std::array<QPushButton*, 3> pulsanti_{};
    QPushButton* zoom_ = nullptr;
    QPushButton* riduci_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

} // namespace events
