#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

namespace platform::dao {

struct Schema {             // how one database is made empty
    QString FileName;       // "cfg.MDB"
    QStringList Statements; // Jet DDL (and INSERTs of delivered rows), run in order
};

// Creates `path` and runs the statements in one transaction; on any failure no file is left behind.
// Fails if the file exists.
bool CreateFromSchema(const QString& path, const Schema& schema, DaoError* err = nullptr);

} // namespace platform::dao
