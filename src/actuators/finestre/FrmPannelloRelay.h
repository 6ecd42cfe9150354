#pragma once
// The relay panel: one icon per enabled relay of every known card (this station's and a linked
// station's), with its live state every 1.5 s; switches relays and resets the cards.
#include "actuators/finestre/FrmPannelloIcone.h"

namespace platform {
class Timer;
}

namespace actuators {

class FrmPannelloRelay : public FrmPannelloIcone {
public:
    ~FrmPannelloRelay() override;
    static FrmPannelloRelay* Istanza();
    static FrmPannelloRelay* Mostra();
    static void ChiudiPannelloRelay();

    void TimerRelayTick(); // icon pictures from the relays' states
    void ClickIcona(int icona) override;
    void DoppioClickIcona(int icona) override;
    void ClickAccendi();
    void ClickSpegni();
    void ClickReset();
    QPushButton* AccendiButton() const { return accendi_; }
    QPushButton* SpegniButton() const { return spegni_; }
    QPushButton* ResetButton() const { return reset_; }
    QLabel* ImgRelay(int icona) const; // 1-based
    QLabel* CurrentRelay() const { return corrente_; }

private:
    FrmPannelloRelay();
    void Carica();
    QString Descrizione(int icona) const override;

    static FrmPannelloRelay* istanza_;
    QPushButton *reset_ = nullptr, *accendi_ = nullptr, *spegni_ = nullptr;
    platform::Timer* timerRelay_ = nullptr;
};

} // namespace actuators
