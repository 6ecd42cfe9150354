#pragma once
// The command windows of this subsystem as the shell opens them, and the view the logic reaches
// them through (installed with the main window).
class QWidget;

namespace commands {

void InstallaFinestreComandi();
void TogliFinestreComandi(); // the windows go too

void MostraFrmComandi(int key); // CaricaComandi on the key of the window below
void MostraFrmTelecomandi(int key);
void AggiornaFrmComandi(int key); // an event for the key the open command window shows
void ChiudiFinestreComandi();     // the operator logged out: every command window closes

// The output windows of the panel settings window: 0 the output (or transmission device) list,
// 1 the telecommand list, 2 the settings of the actuation element being edited.
void MostraFinestraUscite(int finestra, QWidget* chiamante);

} // namespace commands
