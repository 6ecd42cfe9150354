/*
 * Defines the device counts and the camera visibility flag that the actuators share, with one call
 * that puts them and the actuators' own lists back to nothing configured.
 */
#include "actuators/GlobaliAttuatori.h"

#include "actuators/CmdShell.h"
#include "actuators/PannelloIcone.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "platform/relay/DriverRelay.h"
#include "platform/telecamere/VisoreTelecamere.h"

namespace actuators {

int NumCamere = 0;
int NumSchedeRelay = 0;
int NumSchedeRelayLocali = 0;
int NumTape = 0;
int NumTapeLocali = 0;
bool CamereVisibili = false;

void ResetGlobaliAttuatori() {
    NumCamere = 0;
    NumSchedeRelay = 0;
    NumSchedeRelayLocali = 0;
    NumTape = 0;
    NumTapeLocali = 0;
    CamereVisibili = false;
    // With the count already zero, SchedaRelay refuses every position while the card list is cut
    // back.
    ResetSchedeRelay();
    ResetPannelli();
    ResetVideoTape();
    ResetCmdShell();
    ResetTelecamere();
    for (int v = 1; v <= 3; ++v)
        platform::ImpostaVisoreTelecamere(v, nullptr);
    platform::ImpostaDriverRelay(nullptr);
}

} // namespace actuators
