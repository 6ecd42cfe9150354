#pragma once
// Globals of the commands and automation: the open flags of the command windows.
namespace commands {

extern bool ComandiAperta;     // FrmComandi
extern bool TelecomandiAperta; // FrmTelecomandi
extern bool RelecomandiAperta; // FrmRelecomandi
extern bool MultipliAperta;    // FrmMultipli

void ResetGlobaliComandi(); // tests: every window closed, an empty automation tree

} // namespace commands
