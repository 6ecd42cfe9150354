#pragma once
// Services of the commands and automation that the start-up and the menus call, and what the
// subsystems below may use of it: the panel outputs and telecommands with their databases (the
// panel model stores them with each panel), and the empty databases of the points. The windows
// of this subsystem come with it: until then their Mostra... routines show nothing and return
// false.
#include "platform/dao/Schema.h"

#include <QList>

namespace panels {
struct RecordPeriferica;
}

namespace commands {

void CaricaAlberoAutomatico(); // the search tree of automatic actions from all triggers
void LoadComandi();            // the command catalogue
void LoadListaTotaleMacro();   // the macros of this station and of the monitored ones
void DelMacro(int idMacro);

bool MostraFrmLMacro(); // macro list

// A panel's actuator points and their triggers in the point databases of the panel's folder
// (DatabaseUscite.h has the rest). Loads never change a database unless aggiornaSchema is set.
void LoadListaRele(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadTrasmDevice(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadTelecom(panels::RecordPeriferica& p);
void LoadAttuazioni(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadAutomaticoRele(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadAutomaticoTelecom(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadAutomaticoTrasmDevice(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadAutomaticoAttuazioni(panels::RecordPeriferica& p, bool aggiornaSchema = true);

// Point rows are edited or added, never deleted (rows of points no longer used stay), except the
// row of an actuation element marked free, which goes.
void SaveRele(const panels::RecordPeriferica& p);
void SaveTrasmDevice(const panels::RecordPeriferica& p);
void SaveTelecom(const panels::RecordPeriferica& p);
void SaveAttuazioni(const panels::RecordPeriferica& p);
// Each rewrites every trigger row of the panel in its database in one transaction.
void SaveAutomaticoRele(const panels::RecordPeriferica& p);
void SaveAutomaticoTelecom(const panels::RecordPeriferica& p);
void SaveAutomaticoTrasmDevice(const panels::RecordPeriferica& p);
void SaveAutomaticoAttuazioni(const panels::RecordPeriferica& p);

// The empty databases of a panel's actuator points, in the data folder: outputs "Rele.MDB",
// remote commands "Telecom.MDB", transmission devices "TrasmDevice.MDB" and actuations
// "Attuazioni.MDB", each with its points, their triggers and the map positions; the command
// catalogue "codcmd.mdb" as delivered and the station's empty "Macro.mdb".
QList<platform::dao::Schema> SchemiComandi();

} // namespace commands
