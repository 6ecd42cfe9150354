#include "platform/dao/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace platform::dao {

bool CreateFromSchema(const QString& path, const Schema& schema, DaoError* err) {
    DaoError first;
    if (QFileInfo::exists(ResolveFileName(path))) {
        if (err) *err = {ErrDatabaseExists, path};
        return false;
    }
    // Made under a temporary name and renamed once complete: a stop while it is made never leaves
    // an empty or half-made database under the name, which would be taken for one without tables.
    const QString temp = path + QLatin1String(".corvel-new");
    QFile::remove(temp);
    QFile::remove(temp + QLatin1String("-journal"));
    Database db = Database::Create(temp);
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
    if (ok && !QFile::rename(temp, path)) {
        ok = false;
        first = {QFileInfo::exists(ResolveFileName(path)) ? ErrDatabaseExists : ErrGeneric, path};
    }
    if (!ok) {
        QFile::remove(temp);
        QFile::remove(temp + QLatin1String("-journal"));
    }
    if (err) *err = ok ? DaoError{} : first;
    return ok;
}

} // namespace platform::dao
