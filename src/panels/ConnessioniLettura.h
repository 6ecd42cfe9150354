#pragma once
// Read-only connections shared while many panels are loaded. Each panel reads its outputs, remote
// commands, devices and triggers from the same few point databases; while a SessioneLettura lives,
// ApriInLettura gives every reader of one file the same connection, so a load of a thousand panels
// opens each file once instead of several times a panel. Outside a session it opens a connection
// of its own, as Database::Open does.
//
// A handle from ApriInLettura is never closed by its user (Close would close it for every other
// reader of the session): it closes when the last copy goes away.
#include "platform/dao/Dao.h"

#include <QString>
#include <functional>

namespace panels {

class SessioneLettura {
public:
    // perCodice: the panels are read in ascending CodPeriferica, each once, so RighePannello may
    // serve their rows from one pass over each table.
    explicit SessioneLettura(bool perCodice = false);
    ~SessioneLettura(); // the last session to end closes the shared connections
    SessioneLettura(const SessioneLettura&) = delete;
    SessioneLettura& operator=(const SessioneLettura&) = delete;
};

platform::dao::Database ApriInLettura(const QString& file);

// Inside a session: true when no row of `tabella` in `file` has `colonna` equal to `codice`, learnt
// from one query per table for the whole session, so a loader may skip asking for that panel's rows.
// False outside a session and when the table could not be read: the loader then asks as always
// (and reports what goes wrong).
bool SenzaRighe(const QString& file, const QString& tabella, const QString& colonna, int codice);

// Inside a session by code: visits in table order the rows of `tabella` whose `colonna` is
// `codice`, as PerOgniRiga on "SELECT * FROM tabella WHERE colonna=?" does, from one recordset of
// the whole table ordered by code, and leaves the first error in *errore. False when it cannot
// serve them (no such session, the table could not be read, a code not above the last one): the
// caller then asks for the rows itself.
bool RighePannello(const QString& file, const QString& tabella, const QString& colonna, int codice,
                   const std::function<void(const platform::dao::Recordset&, platform::dao::DaoError&)>& riga,
                   platform::dao::DaoError* errore);

} // namespace panels
