#pragma once
// The tape-command pop-up a click on a tape item of a map opens: sends the command.
#include "actuators/finestre/FrmClickAttuatore.h"
#include "core/finestre/FinestraUnica.h"

namespace actuators {

extern bool ClickCmdSerialeAperta;

class FrmClickCmdSeriale : public FrmClickAttuatore, public core::FinestraUnica<FrmClickCmdSeriale> {
    friend class core::FinestraUnica<FrmClickCmdSeriale>;

public:
    // The clicked item's device position, command number and label.
    static FrmClickCmdSeriale* Mostra(int pos, int numero, const QString& etichetta);
    static void ChiudiCmdSerialeClickAttiva();

    void SetButton() override;
    void ClickAttiva();
    QPushButton* AttivaButton() const { return attiva_; }

private:
    FrmClickCmdSeriale(int pos, int numero);
    int pos_, numero_;
    QPushButton* attiva_ = nullptr;
};

} // namespace actuators
