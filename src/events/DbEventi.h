#pragma once
// The live event database: "eqarn.mdb" in the data folder and its table "eventi", opened once as
// a dynaset and shared by every writer of event rows.
#include "platform/dao/Dao.h"

#include <QString>
#include <QVector>

namespace events {

struct DatabaseEventi {
    platform::dao::Database Db;
    platform::dao::Recordset Eventi;
    QVector<int> CampiRiga; // the places in Eventi of the fields a row sets, found at its first write
    bool IsOpen() const { return Db.IsOpen() && Eventi.IsOpen(); }
};
extern DatabaseEventi DbEventi;

extern int MaxTipoEvento; // event types handled: 125 once the station has started, 0 before

extern const QString TestoErroreDbEventi; // "error opening DataBase or SHARE missing"
platform::dao::DaoError ApriDbEventi();   // errors reach the caller
// Opens `file` and its table "eventi" into `db` (closed first), on the calling thread's own
// connection; no global is touched (the storage writer's connection).
platform::dao::DaoError ApriTabellaEventi(const QString& file, DatabaseEventi& db);
// PathDati + "eqarn.mdb", as the folder spells it: looked up on the disk once per data folder (and
// while the file is missing), not at every call.
QString FileDbEventi();
// The database file changed (replaced, renamed, made): the next FileDbEventi looks it up again.
void RisolviFileDbEventi();
// What the operator reads when ApriDbEventi fails: TestoErroreDbEventi first, then the file, the
// cause and what to do.
QString MessaggioErroreDbEventi(const platform::dao::DaoError& e);
void ChiudiDbEventi();

// A station that keeps the database open and could not open it (a damaged or missing file, a
// folder it cannot read) goes on without it: the rows are held (RigheEventi.h), the main window
// says so (core::Avviso::DbEventi) and every drain of the rows tries to open it again, which keeps
// it open from then on. `e` is why it failed.
void AttendiDbEventi(const platform::dao::DaoError& e);
// One try when it is awaited; true when the database is open now, or was not awaited.
bool RiprovaDbEventi();
bool DbEventiAtteso(); // the database did not open and is tried again by every drain of the rows

void ResetDbEventi(); // tests: closed, not awaited, no event row batched or held, MaxTipoEvento 0

} // namespace events
