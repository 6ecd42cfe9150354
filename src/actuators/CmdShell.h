#pragma once
// Shell commands: the command records of this station and of the monitored ones, CmdShell.mdb
// (tables "CmdShells" and the triggers "CmdShell"), and the runner.
//
// A command line is started as a program with its arguments (split as a shell would split the
// words, quotes included), never through a shell: ; | & $( ) and the like reach the program as
// they stand. Only this station's own, enabled commands run here, whoever asks (a trigger, a
// macro, a map click).
#include "actuators/PannelloIcone.h"
#include "actuators/RecordAttuatori.h"
#include "actuators/ServiziAttuatori.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace actuators {

QString GetPathCmdShellDB(int idWks);
QString NomeCmdShellPredefinito(int idShell); // "CmdShell 0007"
void ClearCmdShell(RecordCmdShell& r, int idShell);
void CopyCmdShell(RecordCmdShell& destinazione, const RecordCmdShell& sorgente);
RecordCmdShell GetCmdShell(int pos);
void LoadListaCmdShell(int idWks);
// The triggers of this station's commands. A linked station's commands keep none: its triggers
// name its own panels, which a panel here with the same code is not.
void LoadAutomaticoCmdShell(int idWks);
void SaveCmdShell(int pos);
void SaveAutomaticoCmdShell(int pos);
void RegCmdShell(int pos);
int NuovoIdShell();
int AggiungiCmdShell(int idShell); // a new own entry, reset; its position
QVector<RigaLista> RigheListaCmdShell();

// The program and its arguments of a command line; empty when it names none.
QStringList ArgomentiCmdShell(const QString& comando);

// Service code 126 to every admitted Terminal and to the master link: the commands changed.
void NotificaCmdShellModificati();

void ResetCmdShell(); // tests

} // namespace actuators
