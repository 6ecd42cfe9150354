#pragma once
// The tape command list: every command of this station's tape devices; a row opens its settings.
#include "actuators/finestre/FrmListaAttuatori.h"

namespace actuators {

class FrmLVideoTape : public FrmListaAttuatori {
    Q_OBJECT
public:
    ~FrmLVideoTape() override;
    static FrmLVideoTape* Istanza();
    static FrmLVideoTape* Mostra();
    QListWidget* ListaVideoTapes() const { return Lista(); }

private:
    friend class FrmListaAttuatori;
    FrmLVideoTape();
    static FrmLVideoTape* istanza_;
};

} // namespace actuators
