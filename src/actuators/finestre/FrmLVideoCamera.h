#pragma once
// The camera channel list: every channel of this station's camera servers; a row opens its settings.
#include "actuators/finestre/FrmListaAttuatori.h"

namespace actuators {

class FrmLVideoCamera : public FrmListaAttuatori {
    Q_OBJECT
public:
    ~FrmLVideoCamera() override;
    static FrmLVideoCamera* Istanza();
    static FrmLVideoCamera* Mostra();
    QListWidget* ListaVideoCameras() const { return Lista(); }

private:
    friend class FrmListaAttuatori;
    FrmLVideoCamera();
    static FrmLVideoCamera* istanza_;
};

} // namespace actuators
