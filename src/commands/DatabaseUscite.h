#pragma once
// Loading and saving a panel's actuator points and their triggers in the point databases of the
// panel's folder (PathDB): outputs "Rele.MDB", remote commands "Telecom.MDB", transmission
// devices "TrasmDevice.MDB", actuations "Attuazioni.MDB". The panel reader and writer call them.
//
// Loads never change a database unless aggiornaSchema is set: a column that older tables lack
// reads as Null (its default), and is then added once. Saves add a missing column once and save
// again once. Triggers are loaded and saved for this station's own panels only: another server's
// panel has empty trigger lists here, and saving it leaves its stored triggers alone.
#include "panels/RecordPeriferica.h"

namespace commands {

void LoadListaRele(panels::RecordPeriferica& p, bool aggiornaSchema = true);
void LoadMappaRele(panels::RecordPeriferica& p);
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

// True for a panel of this station, the only ones whose triggers are loaded and saved.
bool HaAutomaticiPropri(const panels::RecordPeriferica& p);

} // namespace commands
