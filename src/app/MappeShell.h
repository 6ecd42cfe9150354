#pragma once
// What the maps need of the shell: the file picker for the icon windows, the node whose station
// icons the main window shows (their hover labels), where the display settings are stored (the
// reception layout, numeric labels), the window stack and the pop-ups of the map windows.
namespace app {

void InstallaMappeShell();
void TogliMappeShell();

} // namespace app
