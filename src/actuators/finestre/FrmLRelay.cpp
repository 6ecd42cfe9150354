#include "actuators/finestre/FrmLRelay.h"

#include "actuators/PannelloIcone.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FrmImpRelay.h"

namespace actuators {

FrmLRelay* FrmLRelay::istanza_ = nullptr;

FrmLRelay::FrmLRelay()
    : FrmListaAttuatori({"FrmLRelay", "frmlistaRelays", "ListaRelays", "ApriRelayButton", 575,
                         RigheListaRelay, [](int dato) { FrmImpRelay::Mostra(dato / 1000, dato % 1000); }}) {}

FrmLRelay::~FrmLRelay() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLRelay* FrmLRelay::Istanza() {
    return istanza_;
}

FrmLRelay* FrmLRelay::Mostra() {
    return MostraUnica(istanza_);
}

bool MostraFrmLRelay() {
    return FrmLRelay::Mostra() != nullptr;
}

} // namespace actuators
