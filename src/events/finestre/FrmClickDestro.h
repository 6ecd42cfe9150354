#pragma once
// The right-click element window of the reception window: the commands that suit the element of
// the clicked event row, a command-window button and a map button.
#include "events/finestre/PulsantiPopup.h"

#include <array>

namespace events {

class FrmClickDestro : public BasePopup {
    Q_OBJECT
public:
    FrmClickDestro();
    ~FrmClickDestro() override;
    static FrmClickDestro* Istanza();
    static FrmClickDestro* Mostra();
    static void ChiudiClickDestroAttiva();

    void SetButton();
    QPushButton* Comando(int i) const { return comandi_[size_t(i)]; } // ComandoButton(1)..(6)
    QPushButton* Chiudi() const { return chiudi_; }
    void ClickComando(int i);

private:
    static FrmClickDestro* istanza_;
    QLabel* panel_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<QPushButton*, 7> comandi_{}; // 1..6
    QPushButton* chiudi_ = nullptr;
    std::array<PulsantePopup, 4> pulsanti_{};
};

} // namespace events
