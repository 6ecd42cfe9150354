#pragma once
// Real SQLite files in a fresh folder for the database layer's tests.
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace daotest {

namespace dao = platform::dao;

class DaoFixture : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    // A new database made of `statements`, open read-write.
    dao::Database Make(const QString& name, const QStringList& statements) {
        dao::DaoError err;
        EXPECT_TRUE(dao::CreateFromSchema(dir.File(name), {name, statements}, &err))
            << err.Description.toStdString();
        dao::Database db = dao::Database::Open(dir.File(name));
        EXPECT_TRUE(db.IsOpen()) << db.LastError().Description.toStdString();
        return db;
    }

    // The values of one column of a recordset, walked from first to last.
    static QVariantList Column(dao::Recordset& rs, const QString& field) {
        QVariantList out;
        if (rs.RecordCount() == 0) return out;
        rs.MoveFirst();
        while (!rs.Eof()) {
            out.push_back(rs.Field(field));
            rs.MoveNext();
        }
        return out;
    }
};

inline std::string Text(const dao::DaoError& e) {
    return std::to_string(e.Number) + " " + e.Description.toStdString();
}

} // namespace daotest
