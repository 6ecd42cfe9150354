#pragma once
// The command windows of this subsystem as the shell opens them, and the view the logic reaches
// them through (installed with the main window).
namespace commands {

void InstallaFinestreComandi();
void TogliFinestreComandi(); // the windows go too

void MostraFrmComandi(int key); // CaricaComandi on the key of the window below
void MostraFrmTelecomandi(int key);
void AggiornaFrmComandi(int key); // an event for the key the open command window shows
void ChiudiFinestreComandi();     // the operator logged out: every command window closes

} // namespace commands
