#pragma once
// Counting the rows of a station's event table from the test while the station runs: its storage
// writer commits meanwhile, and a table it holds locked is read again.
#include "platform/dao/Dao.h"

#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>

namespace testsupport {

// The rows of "eventi" in `eqarn` that answer `dove`; -1 (and a failure) when it cannot be read.
inline int RigheEventiFile(const QString& eqarn, const QString& dove, const QVariantList& valori = {}) {
    using platform::dao::DaoError;
    const auto bloccata = [](const DaoError& e) {
        return e.Number == platform::dao::ErrLocked || e.Number == platform::dao::ErrTableLocked;
    };
    for (int tentativo = 1;; ++tentativo) {
        platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
        DaoError e = db.LastError();
        int n = -1;
        if (db.IsOpen()) {
            platform::dao::Recordset rs =
                db.OpenRecordset(QStringLiteral("SELECT * FROM eventi WHERE ") + dove,
                                 platform::dao::RecordsetType::Snapshot, valori);
            e = rs.LastError();
            if (rs.IsOpen() && !e) n = rs.RecordCount();
            rs.Close();
            db.Close();
        }
        if (n >= 0 || !bloccata(e) || tentativo >= 100) {
            if (n < 0) ADD_FAILURE() << "eventi not read: " << e.Number << " " << e.Description.toStdString();
            return n;
        }
    }
}

} // namespace testsupport
