#pragma once
// Services of the local actuators that the start-up, the menus and the shutdown call. The
// windows of this subsystem come with it: until then their Mostra... routines show nothing and
// return false.
#include "actuators/GlobaliAttuatori.h"

namespace actuators {

// Start-up.
void AvvioTelecamere();         // camera channels, menu VideoCameramnu, the camera viewers
void AvvioVideoTape();          // this station's tape commands, menu VideoTapeMnu
void AvvioSchedeRelay();        // this station's relay cards, menus relaymnu and LedMnu
void LoadListaTotaleCmdShell(); // shell commands of this station and of every monitored one
void LoadListaCamere();
void LoadListaSchedeRelay(int idWks);
void LoadListaVideoTape(int idWks);
void DelCmdShell(int idCmdShell);

// The three camera viewer components (numbered 1..3).
void ChiudiVisoriTelecamere();      // shutdown: each viewer is asked to close
void MostraDebugVisore(int visore); // debug menu entries KVR, NewKVR, PLUX

// Windows of the menus and the tool bar.
bool MostraFrmLRelay();
bool MostraFrmLVideoCamera();
bool MostraFrmLVideoTape();
bool MostraFrmLCmdShell();
bool MostraFrmPannelloRelay();
bool MostraFrmPannelloTelecamere();

} // namespace actuators
