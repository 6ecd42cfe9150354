#pragma once
// Globals of the local actuators: the counts of relay cards, camera servers and tape devices.
namespace actuators {

extern int NumCamere;      // camera servers
extern int NumSchedeRelay; // relay cards, this station's own first
extern int NumSchedeRelayLocali;
extern int NumTape; // tape devices, this station's own first
extern int NumTapeLocali;
extern bool CamereVisibili; // a camera is local or delivered by a link

void ResetGlobaliAttuatori(); // tests: nothing configured

} // namespace actuators
