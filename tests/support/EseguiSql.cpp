/*
 * Opens a database file, runs one statement with its bound values and closes it again, reporting a
 * failed open or statement as a test failure.
 */
#include "support/EseguiSql.h"

#include "platform/dao/Dao.h"

#include <gtest/gtest.h>

namespace testsupport {

bool Esegui(const QString& file, const QString& sql, const QVariantList& valori) {
    platform::dao::Database db = platform::dao::Database::Open(platform::dao::ResolveFileName(file));
    const bool ok = db.IsOpen() && db.Execute(sql, valori);
    if (!ok) ADD_FAILURE() << sql.toStdString() << ": " << db.LastError().Description.toStdString();
    db.Close();
    return ok;
}

} // namespace testsupport
