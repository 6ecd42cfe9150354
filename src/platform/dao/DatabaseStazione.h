#pragma once
// How the station opens and makes its own small databases by file name: one place resolves the
// name, makes a missing file from its schema in one go, keeps what it makes its user's alone and
// says once, in one line of the error log, why a file cannot be opened.
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QString>

#include <functional>

namespace platform::dao {

// `nome` in `cartella` ("Links.mdb" found as "links.mdb"); empty when there is no folder, so a
// station never opens a file of whatever folder is current.
QString PercorsoDatabase(const QString& cartella, const QString& nome);

// Makes `percorso` from `schema`: written under a temporary name in its folder and renamed when
// complete, so a stop at any moment leaves no database or the whole one, never a part taken for
// it. Mode 0600. What a stop left of an earlier try (the temporary file, or a database of 0 bytes
// under the real name) is replaced; any other existing file is left as it is (3204).
bool CreaDatabase(const QString& percorso, const Schema& schema, DaoError* err = nullptr);

// True when `percorso` holds no database a station can use and CreaDatabase would make it.
bool DaCreare(const QString& percorso);

// Opens the database; a missing one is made first when `schema` is given and it is opened for
// writing. When it cannot be opened, one line of the error log names the file and the reason,
// once until it opens again; the handle returned is not open and carries the error.
Database ApriDatabase(const QString& percorso, bool soloLettura, const Schema* schema = nullptr);

// Opens `percorso` read-only, runs `lettura` and closes it. A file that cannot be opened reads
// nothing and gives no error here (ApriDatabase has said why); else the error of `lettura`.
DaoError LeggiDatabase(const QString& percorso, const std::function<DaoError(Database&)>& lettura);

// Opens `percorso` for writing (made from `schema` when given and missing) and runs `lavoro` in
// one transaction: committed when it noted no error, else rolled back. The first error, the
// opening's too.
DaoError InTransazioneDatabase(const QString& percorso, const Schema* schema,
                               const std::function<void(Database&, DaoError&)>& lavoro);

// Forgets which files were reported as not opening (tests, reset).
void AzzeraDatabaseNonAperti();

} // namespace platform::dao
