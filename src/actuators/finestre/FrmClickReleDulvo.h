#pragma once
// The relay pop-up a click on a relay item of a map opens: switch the relay on or off, or reset
// its card.
#include "actuators/finestre/FrmClickAttuatore.h"
#include "core/finestre/FinestraUnica.h"

namespace actuators {

class FrmClickReleDulvo : public FrmClickAttuatore, public core::FinestraUnica<FrmClickReleDulvo> {
    friend class core::FinestraUnica<FrmClickReleDulvo>;

public:
    // The clicked item's card position, relay number and label.
    static FrmClickReleDulvo* Mostra(int card, int relay, const QString& etichetta);
    static void ChiudiReleClickAttiva();

    void SetButton() override;
    void ClickAttiva();
    void ClickDisattiva();
    void ClickReset();
    QPushButton* AttivaButton() const { return attiva_; }
    QPushButton* DisattivaButton() const { return disattiva_; }
    QPushButton* ResetButton() const { return reset_; }

private:
    FrmClickReleDulvo(int card, int relay);
    int card_, relay_;
    QPushButton *attiva_ = nullptr, *disattiva_ = nullptr, *reset_ = nullptr;
};

} // namespace actuators
