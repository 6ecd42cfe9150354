#pragma once
// What the panel windows need of the shell: the confirmation window for deleting a panel
// (action 1) and printing its data sheet (action 9), the main window's active flag, and the file
// picker for the sensor types' pictures.
namespace app {

void InstallaPerifericheShell();
void TogliPerifericheShell();

} // namespace app
