#include "events/DbEventi.h"

#include "core/GlobaliCore.h"
#include "core/MessaggiDatabase.h"
#include "events/RigheEventi.h"

namespace events {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

DatabaseEventi DbEventi;
int MaxTipoEvento = 0;

const QString TestoErroreDbEventi = QStringLiteral("error opening DataBase or SHARE missing");

QString FileDbEventi() {
    return platform::dao::ResolveFileName(core::PathDati + QStringLiteral("eqarn.mdb"));
}

QString MessaggioErroreDbEventi(const DaoError& e) {
    return core::TestoDatabaseIlleggibile(FileDbEventi(), e);
}

DaoError ApriDbEventi() {
    ChiudiDbEventi(); // never two handles on the one file
    const QString path = FileDbEventi();
    Database db = Database::Open(path);
    if (!db.IsOpen()) {
        DaoError e = db.LastError();
        if (!e) e = {platform::dao::ErrFileNotFound, path};
        return e;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("eventi"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        DaoError e = rs.LastError() ? rs.LastError() : db.LastError();
        if (!e) e = {platform::dao::ErrUnknownTable, QStringLiteral("eventi")};
        db.Close();
        return e;
    }
    DbEventi.Db = db;
    DbEventi.Eventi = rs;
    return {};
}

void ChiudiDbEventi() {
    DbEventi.Eventi.Close();
    DbEventi.Db.Close();
    DbEventi = DatabaseEventi{};
}

void ResetDbEventi() {
    ResetRigheEventi();
    ChiudiDbEventi();
    MaxTipoEvento = 0;
}

} // namespace events
