#include "actuators/finestre/FrmLVideoCamera.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/Telecamere.h"
#include "actuators/finestre/FrmImpVideoCamera.h"

namespace actuators {

FrmLVideoCamera* FrmLVideoCamera::istanza_ = nullptr;

FrmLVideoCamera::FrmLVideoCamera()
    : FrmListaAttuatori({"FrmLVideoCamera", "frmlistaVideoCameras", "ListaVideoCameras",
                         "ApriVideoCameraButton", 574, RigheListaVideoCamere,
                         [](int dato) { FrmImpVideoCamera::Mostra(dato / 100, dato % 100); }}) {}

FrmLVideoCamera::~FrmLVideoCamera() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLVideoCamera* FrmLVideoCamera::Istanza() {
    return istanza_;
}

FrmLVideoCamera* FrmLVideoCamera::Mostra() {
    return MostraUnica(istanza_);
}

bool MostraFrmLVideoCamera() {
    return FrmLVideoCamera::Mostra() != nullptr;
}

} // namespace actuators
