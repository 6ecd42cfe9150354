#pragma once
// The map output window: activate, deactivate, exclude and include buttons for the clicked map
// item by its kind, and the zoom buttons to the maps one level below and above.
#include "events/finestre/PulsantiPopup.h"

#include <array>

namespace events {

class FrmClickRele : public BasePopup {
    Q_OBJECT
public:
    FrmClickRele();
    ~FrmClickRele() override;
    static FrmClickRele* Istanza();
    static FrmClickRele* Mostra();
    static void ChiudiReleClickAttiva();

    void SetButton();
    // AttivaButton, DisattivaButton, EscludiButton, IncludiButton (PulsanteAttiva ...).
    QPushButton* Pulsante(int i) const { return pulsanti_[size_t(i)]; }
    QPushButton* Zoom() const { return zoom_; }
    QPushButton* Riduci() const { return riduci_; }
    void ClickPulsante(int i);
    void ClickMappa(int mappa);

private:
    static FrmClickRele* istanza_;
    QLabel* panel_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<QPushButton*, 4> pulsanti_{};
    QPushButton* tacita_ = nullptr;
    QPushButton* zoom_ = nullptr;
    QPushButton* riduci_ = nullptr;
    QPushButton* chiudi_ = nullptr;
    std::array<PulsantePopup, 4> azioni_{};
};

} // namespace events
