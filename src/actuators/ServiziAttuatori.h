#pragma once
// Services of the local actuators that the start-up, the menus, the shutdown and the station
// links call.
#include "actuators/AutomaticoAttuatori.h"
#include "actuators/CmdShell.h"
#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/TelecamereLink.h"
#include "actuators/VideoTape.h"

#include <QString>

namespace actuators {

// Start-up.
void AvvioTelecamere();         // camera channels, menu VideoCameramnu, the camera viewers
void AvvioVideoTape();          // this station's tape commands, menu VideoTapeMnu
void LoadListaTotaleCmdShell(); // shell commands of this station and of every monitored one
void LoadListaCamere();
void LoadListaVideoTape(int idWks);
void DelCmdShell(int idCmdShell);     // an own command; reloads the list and the automation tree
void ConfermaCancellazioneCmdShell(); // the confirmation window's action 11 (with the windows)

// The three camera viewer components (numbered 1..3).
void ChiudiVisoriTelecamere();      // shutdown: each viewer is asked to close
void MostraDebugVisore(int visore); // debug menu entries KVR, NewKVR, PLUX

// What a station link delivers: a relay ("X"), tape ("K") or camera ("W") text the link's reader
// has already checked (link kind, peer, station and right).
void TestoDispositivoLink(int nodo, int foglia, const QString& testo);
// Service code 601 / 602 of station idWks over a link: its relay cards / tape devices.
void LoadVideoTapeRemoti(int idWks, int nodo, int foglia);
// The relay cards and tape devices received from station idWks go (its link was lost).
void TogliDispositiviRemoti(int idWks);

// Windows of the menus and the tool bar (defined with the windows).
bool MostraFrmLRelay();
bool MostraFrmLVideoCamera();
bool MostraFrmLVideoTape();
bool MostraFrmLCmdShell();
bool MostraFrmPannelloRelay();
bool MostraFrmPannelloTelecamere();
// The pop-ups a click on a map item opens (the item's card or device position, number and label),
// and what closes the panel and pop-ups when links change or the operator logs out.
bool MostraFrmClickReleDulvo(int card, int relay, const QString& etichetta);
bool MostraFrmClickCmdSeriale(int pos, int numero, const QString& etichetta);
void ChiudiPannelloRelay();
void ChiudiReleClickAttiva();
void ChiudiCmdSerialeClickAttiva();

} // namespace actuators
