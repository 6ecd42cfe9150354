#pragma once
// The tape-command pop-up a click on a tape item of a map opens: sends the command.
#include "actuators/finestre/FrmClickAttuatore.h"

namespace actuators {

extern bool ClickCmdSerialeAperta;

class FrmClickCmdSeriale : public FrmClickAttuatore {
public:
    ~FrmClickCmdSeriale() override;
    static FrmClickCmdSeriale* Istanza();
    // The clicked item's device position, command number and label.
    static FrmClickCmdSeriale* Mostra(int pos, int numero, const QString& etichetta);
    static void ChiudiCmdSerialeClickAttiva();

    void SetButton() override;
    void ClickAttiva();
    QPushButton* AttivaButton() const { return attiva_; }

private:
    FrmClickCmdSeriale(int pos, int numero);
    static FrmClickCmdSeriale* istanza_;
    int pos_, numero_;
    QPushButton* attiva_ = nullptr;
};

} // namespace actuators
