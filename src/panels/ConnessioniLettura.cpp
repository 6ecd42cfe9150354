#include "panels/ConnessioniLettura.h"

#include <QHash>

namespace panels {
namespace {

int sessioni = 0;
QHash<QString, platform::dao::Database>& Aperte() {
    static QHash<QString, platform::dao::Database> aperte;
    return aperte;
}

} // namespace

SessioneLettura::SessioneLettura() {
    ++sessioni;
}

SessioneLettura::~SessioneLettura() {
    if (--sessioni == 0) Aperte().clear();
}

platform::dao::Database ApriInLettura(const QString& file) {
    if (sessioni == 0 || file.isEmpty()) return platform::dao::Database::Open(file, true);
    auto it = Aperte().find(file);
    if (it != Aperte().end() && it->IsOpen()) return *it;
    // A file that cannot be opened is tried again by the next reader, as without a session.
    platform::dao::Database db = platform::dao::Database::Open(file, true);
    if (db.IsOpen()) Aperte().insert(file, db);
    return db;
}

} // namespace panels
