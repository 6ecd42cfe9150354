#include "actuators/ServiziAttuatori.h"

namespace actuators {

// Cards, cameras, tapes and shell commands come with their subsystem: nothing is configured.
void AvvioTelecamere() {}
void AvvioVideoTape() {}
void AvvioSchedeRelay() {}
void LoadListaTotaleCmdShell() {}
void LoadListaCamere() {
    NumCamere = 0;
}

void LoadListaSchedeRelay(int) {
    NumSchedeRelay = NumSchedeRelayLocali = 0;
}
void LoadListaVideoTape(int) {
    NumTape = NumTapeLocali = 0;
}
void DelCmdShell(int) {}

void ChiudiVisoriTelecamere() {}
void MostraDebugVisore(int) {}

bool MostraFrmLRelay() {
    return false;
}
bool MostraFrmLVideoCamera() {
    return false;
}
bool MostraFrmLVideoTape() {
    return false;
}
bool MostraFrmLCmdShell() {
    return false;
}
bool MostraFrmPannelloRelay() {
    return false;
}
bool MostraFrmPannelloTelecamere() {
    return false;
}

} // namespace actuators
