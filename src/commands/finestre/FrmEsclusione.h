#pragma once
// The zone window: the sensors of the panel of the command window, to exclude or include the
// selected ones. Loaded when shown, unloaded after its button or by its close button.
#include "commands/finestre/FinestraEsclusione.h"

namespace commands {

class FrmEsclusione : public FinestraEsclusione {
    Q_OBJECT
public:
    static FrmEsclusione* Mostra(bool includi); // SetIncludi, then the window on KeyEsclusione
    static FrmEsclusione* Aperta();
    ~FrmEsclusione() override;

    void ClickEscludi();
    QListWidget* ListaZone() const { return zone_; }
    QPushButton* EscludiButton() const { return escludi_; }
    QLabel* SSPanel1() const { return pannello_; }

private:
    FrmEsclusione();

    static FrmEsclusione* istanza_;
};

} // namespace commands
