#pragma once
// The links database "Links.mdb" of the program folder: loading the workstation and its links
// at start-up and writing them back. A missing table is made empty; a ConnessioneSRVTRM without
// MappeLocali gets the column. Every routine goes on after a failing step and reports once.
//
// Hardened against the file's own rules:
// - Links.mdb missing is a clear error on screen (it is never made by opening it), and the
//   station then runs as Stand Alone station 1 without links.
// - A row of PerifericheTerminale or PerifericheSeriale with a Null or unreadable column is
//   skipped and logged, never filled from the row before it.
// - Each table writer replaces its rows in one transaction: on any failure the old rows stay.
// - A link password that is not 8 characters long is refused with a clear error, and the
//   table (or the workstation row) keeps what it held; no password ever reaches the log.
// - Links.mdb holds the link secret (scrambled only): it is kept readable by its owner alone.
#include "platform/dao/Dao.h"

#include <QString>

namespace links {

void LoadLinks(); // PathBase + "Links.mdb" into WksLocale and Links, then the link tree
void LoadTabelleLinks(platform::dao::Database& db);
void LoadConnessioniSRVTRM(platform::dao::Database& db);
void LoadListaPerifericheTerminale(platform::dao::Database& db);
void LoadSchedeETH(platform::dao::Database& db);
void LoadSeriali(platform::dao::Database& db);
void LoadListaPerifericheSeriale(platform::dao::Database& db);
void LoadShellAttivati(platform::dao::Database& db);

void SaveLinks(); // WksLocale and Links into PathBase + "Links.mdb"
void SaveTabelleLinks(platform::dao::Database& db);
void SaveConnessioniSRVTRM(platform::dao::Database& db);
// tutte 0: only panels found in ListaPeriferiche (IdxPeriferica above 0); otherwise every code of 1 or more.
void SaveListaPerifericheTerminale(platform::dao::Database& db, int tutte);
void SaveSchedeETH(platform::dao::Database& db);
void SaveSeriali(platform::dao::Database& db);
void SaveListaPerifericheSeriale(platform::dao::Database& db, int tutte);
void SaveShellAttivati(platform::dao::Database& db);
struct RecordConnessione;
void SaveFiltroEventiSRVTRM(platform::dao::Database& db, const RecordConnessione& c);

// Removes a deleted panel of server servId from the Terminals' panel lists, and from the serial
// slots of every server (that table has no server column).
void DelPerifericaLinks(int servId, int codPeriferica);

// PathBase + "Links.mdb", or the existing file of that name in any case.
QString PercorsoDbLinks();
// Makes the file readable and writable by its owner only; true when it already was or now is.
bool ProteggiFileLinks(const QString& percorso);

} // namespace links
