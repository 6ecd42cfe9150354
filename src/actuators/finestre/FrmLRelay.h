#pragma once
// The relay list: every relay of this station's cards; a row opens its settings window.
#include "actuators/finestre/FrmListaAttuatori.h"

namespace actuators {

class FrmLRelay : public FrmListaAttuatori {
    Q_OBJECT
public:
    ~FrmLRelay() override;
    static FrmLRelay* Istanza();
    static FrmLRelay* Mostra();
    QListWidget* ListaRelays() const { return Lista(); }

private:
    friend class FrmListaAttuatori;
    FrmLRelay();
    static FrmLRelay* istanza_;
};

} // namespace actuators
