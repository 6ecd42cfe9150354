#pragma once
// What the operator reads when a database of the station cannot be opened: the fixed first line
// "error opening DataBase or SHARE missing", the file, what the database layer said, and what to do
// about it, by the kind of failure.
#include "platform/dao/Dao.h"

#include <QString>

namespace core {

extern const QString TestoErroreApertura; // "error opening DataBase or SHARE missing"

// Lines separated by '\n'; `file` as the station names it (full path).
QString TestoDatabaseIlleggibile(const QString& file, const platform::dao::DaoError& errore);

} // namespace core
