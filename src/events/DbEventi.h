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
QString FileDbEventi();                   // PathDati + "eqarn.mdb", as the folder spells it
// What the operator reads when ApriDbEventi fails: TestoErroreDbEventi first, then the file, the
// cause and what to do.
QString MessaggioErroreDbEventi(const platform::dao::DaoError& e);
void ChiudiDbEventi();

void ResetDbEventi(); // tests: closed, no event row batched or held, MaxTipoEvento 0

} // namespace events
