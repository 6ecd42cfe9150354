#include "platform/dao/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace platform::dao {

bool CreateFromSchema(const QString& path, const Schema& schema, DaoError* err) {
    DaoError first;
    Database db = Database::Create(path);
    if (!db.IsOpen()) {
        if (err) *err = db.LastError();
        return false;
    }
    bool ok = db.BeginTrans();
    if (!ok) first = db.LastError();
    for (qsizetype i = 0; ok && i < schema.Statements.size(); ++i) {
        if (!db.Execute(schema.Statements[i])) {
            ok = false;
            first = db.LastError();
            first.Description += QStringLiteral(" [statement %1 of %2: %3]")
                                     .arg(i + 1)
                                     .arg(schema.Statements.size())
                                     .arg(schema.Statements[i]);
        }
    }
    if (ok && !db.CommitTrans()) {
        ok = false;
        first = db.LastError();
    }
    if (!ok) db.Rollback();
    db.Close();
    if (!ok) {
        // A half-made database must not be taken for a good one the next time.
        QFile::remove(path);
        QFile::remove(path + QLatin1String("-journal"));
    }
    if (err) *err = ok ? DaoError{} : first;
    return ok;
}

} // namespace platform::dao
