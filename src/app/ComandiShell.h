#pragma once
// The command windows and panel pop-ups on the window stack: their windows and key variables
// registered, so a window pushed without a key gets the one of the window below, and the window
// below comes back when one closes. The main window installs it when made.
namespace app {

void InstallaComandiShell();
void TogliComandiShell();

} // namespace app
