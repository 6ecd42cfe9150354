#include "actuators/finestre/FrmLVideoTape.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/VideoTape.h"
#include "actuators/finestre/FrmImpVideoTape.h"

namespace actuators {

FrmLVideoTape* FrmLVideoTape::istanza_ = nullptr;

FrmLVideoTape::FrmLVideoTape()
    : FrmListaAttuatori({"FrmLVideoTape", "frmlistaVideoTapes", "ListaVideoTapes", "ApriVideoTapeButton", 576,
                         RigheListaVideoTape,
                         [](int dato) { FrmImpVideoTape::Mostra(dato / 100, dato % 100); }}) {}

FrmLVideoTape::~FrmLVideoTape() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLVideoTape* FrmLVideoTape::Istanza() {
    return istanza_;
}

FrmLVideoTape* FrmLVideoTape::Mostra() {
    return MostraUnica(istanza_);
}

bool MostraFrmLVideoTape() {
    return FrmLVideoTape::Mostra() != nullptr;
}

} // namespace actuators
