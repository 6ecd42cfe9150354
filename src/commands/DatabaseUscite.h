#pragma once
// Loading and saving a panel's actuator points and their triggers in the point databases of the
// panel's folder (PathDB): outputs "Rele.MDB", remote commands "Telecom.MDB", transmission
// devices "TrasmDevice.MDB", actuations "Attuazioni.MDB". The panel reader and writer call them.
//
// Loads never change a database unless aggiornaSchema is set: a column that older tables lack
// reads as Null (its default), and is then added once. Saves add a missing column once and save
// again once. Triggers are loaded and saved for this station's own panels only: another server's
// panel has empty trigger lists here, and saving it leaves its stored triggers alone.
#include "commands/ServiziComandi.h"
#include "panels/RecordPeriferica.h"

namespace commands {

// The loads and saves the panel model calls are in ServiziComandi.h.
void LoadMappaRele(panels::RecordPeriferica& p);

// True for a panel of this station, the only ones whose triggers are loaded and saved.
bool HaAutomaticiPropri(const panels::RecordPeriferica& p);

} // namespace commands
