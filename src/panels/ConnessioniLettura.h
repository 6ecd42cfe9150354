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

namespace panels {

class SessioneLettura {
public:
    SessioneLettura();
    ~SessioneLettura(); // the last session to end closes the shared connections
    SessioneLettura(const SessioneLettura&) = delete;
    SessioneLettura& operator=(const SessioneLettura&) = delete;
};

platform::dao::Database ApriInLettura(const QString& file);

} // namespace panels
