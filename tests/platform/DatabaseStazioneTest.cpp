// Opening and making the station's small databases by file name: made in one go, private, and a
// file that cannot be opened said once.
#include "platform/dao/DatabaseStazione.h"
#include "platform/ErrorLog.h"
#include "support/LogErrori.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace dao = platform::dao;

// The single row tells the outcomes apart: a database made from this schema counts 1 and one that
// cannot be opened gives -1.
const dao::Schema Prova{QStringLiteral("Prova.mdb"),
                        {QStringLiteral("CREATE TABLE Righe (Id SHORT, Testo TEXT (20))"),
                         QStringLiteral("INSERT INTO Righe (Id, Testo) VALUES (1, 'uno')")}};

// The error log and the record that AzzeraDatabaseNonAperti resets belong to the process, not to
// the fixture, so they are put back before and after each test. Otherwise a failure in one test
// could change what the next one logs.
class DatabaseStazione : public ::testing::Test {
protected:
    void SetUp() override {
        dao::AzzeraDatabaseNonAperti();
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
    }
    void TearDown() override {
        // Runs while dir still exists, so the log lets go of its file before the directory holding
        // it is destroyed.
        platform::ErrorLog::Reset();
        dao::AzzeraDatabaseNonAperti();
    }
    QStringList Log() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }
    // n changes only inside the callback, so -1 means that the database could not be opened or has
    // no readable table, while 0 would be an empty table. The callback hands its error back to
    // LeggiDatabase.
    static int Righe(const QString& percorso) {
        int n = -1;
        dao::LeggiDatabase(percorso, [&](dao::Database& db) {
            auto rs = db.OpenRecordset(QStringLiteral("Righe"), dao::RecordsetType::Snapshot);
            n = rs.IsOpen() ? int(rs.RecordCount()) : -1;
            rs.Close();
            return db.LastError();
        });
        return n;
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. An empty but
    // non-null array makes a file of 0 bytes.
    static void Scrivi(const QString& percorso, const QByteArray& byte) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(byte);
    }
    testsupport::TempDir dir;
};

// Keeps the permission bits and drops the file type, so the result compares directly with 0600. A
// file that cannot be examined gives 0, which fails that comparison.
unsigned Modo(const QString& percorso) {
    struct stat st {};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// What a stop half-way can leave, and what making the database then does.
TEST_F(DatabaseStazione, MadeInOneGoWhateverAStopHalfWayLeft) {
    // Null and empty differ here: {} writes no file, while QByteArray("") writes one of 0 bytes,
    // which counts as not yet made and is filled from the schema.
    struct Caso {
        const char* nome;
        QByteArray finale;     // the file under its own name before (null: none)
        QByteArray temporaneo; // the temporary file a kill left (null: none)
        bool fatto;            // made from the schema
    } casi[] = {
        {"nothing there", {}, {}, true},
        {"a database of 0 bytes", QByteArray(""), {}, true},
        {"a temporary file a kill left", {}, QByteArray("SQLite format 3"), true},
        {"a file with content: left as it is", QByteArray("not ours"), {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = dir.File(QStringLiteral("%1.mdb").arg(&c - casi));
        // Has to match the temporary name CreaDatabase uses, in the same directory: for the third
        // case 2.mdb and .2.mdb.incompleto. With another name the leftover would not be in its way
        // and the case would test nothing.
        const QString temporaneo = dir.File(QStringLiteral(".%1.mdb.incompleto").arg(&c - casi));
        if (!c.finale.isNull()) Scrivi(percorso, c.finale);
        if (!c.temporaneo.isNull()) Scrivi(temporaneo, c.temporaneo);
        dao::DaoError e;
        EXPECT_EQ(dao::CreaDatabase(percorso, Prova, &e), c.fatto) << e.Description.toStdString();
        EXPECT_EQ(Righe(percorso), c.fatto ? 1 : -1);
        if (c.fatto) {
            EXPECT_EQ(Modo(percorso), 0600u);
            // Holds for the planted leftover as well: it is replaced or removed, not left beside
            // the finished database.
            EXPECT_FALSE(QFileInfo::exists(temporaneo));
        } else {
            EXPECT_EQ(e.Number, dao::ErrDatabaseExists);
            QFile f(percorso);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // A refusal must also leave the bytes alone, since the content may belong to something
            // else.
            EXPECT_EQ(f.readAll(), c.finale);
        }
    }
}

// The first statement succeeds and the second names a missing table, so the failure comes when the
// work is half done. Neither the final name nor the temporary one may remain, and DaCreare still
// says the database has to be made.
TEST_F(DatabaseStazione, AStatementThatFailsLeavesNoDatabase) {
    const dao::Schema rotto{
        QStringLiteral("Rotto.mdb"),
        {QStringLiteral("CREATE TABLE T (Id SHORT)"), QStringLiteral("INSERT INTO Nessuna VALUES (1)")}};
    dao::DaoError e;
    EXPECT_FALSE(dao::CreaDatabase(dir.File("Rotto.mdb"), rotto, &e));
    EXPECT_TRUE(e);
    EXPECT_TRUE(dao::DaCreare(dir.File("Rotto.mdb")));
    EXPECT_FALSE(QFileInfo::exists(dir.File("Rotto.mdb")));
    EXPECT_FALSE(QFileInfo::exists(dir.File(".Rotto.mdb.incompleto")));
}

TEST_F(DatabaseStazione, OpenedForWritingAMissingOneIsMadeFromItsSchema) {
    const QString percorso = dir.File("Prova.mdb");
    // The schema is passed here too, so the read-only flag alone decides that nothing is made.
    dao::Database sola = dao::ApriDatabase(percorso, true, &Prova);
    EXPECT_FALSE(sola.IsOpen()) << "a read never makes a file";
    EXPECT_FALSE(QFileInfo::exists(percorso));
    dao::Database db = dao::ApriDatabase(percorso, false, &Prova);
    ASSERT_TRUE(db.IsOpen());
    db.Close();
    EXPECT_EQ(Righe(percorso), 1);
    // The name is found whatever its case.
    EXPECT_EQ(dao::PercorsoDatabase(dir.File(""), QStringLiteral("PROVA.MDB")), percorso);
    // An empty directory gives an empty path, not a name that would be looked up in the current
    // directory.
    EXPECT_TRUE(dao::PercorsoDatabase(QString(), QStringLiteral("Prova.mdb")).isEmpty());
}

TEST_F(DatabaseStazione, AFileThatCannotBeOpenedIsLoggedOnceUntilItOpens) {
    const QString percorso = dir.File("Mappe.mdb");
    // Three failed readings must leave one entry in the log, while the caller still gets the
    // failure each time.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Righe(percorso), -1);
    ASSERT_EQ(Log().size(), 1) << Log().join('|').toStdString();
    EXPECT_TRUE(Log()[0].contains(percorso)) << Log()[0].toStdString();
    EXPECT_EQ(testsupport::LeggiLogErrori(dir.File("corvel.log"))[0].Numero, dao::ErrFileNotFound);

    // Once the file has been made and read, its failure counts as new: removing it and reading
    // again adds the second entry.
    ASSERT_TRUE(dao::CreaDatabase(percorso, Prova));
    EXPECT_EQ(Righe(percorso), 1);
    ASSERT_TRUE(QFile::remove(percorso));
    EXPECT_EQ(Righe(percorso), -1);
    EXPECT_EQ(Log().size(), 2) << "missing again after it opened: said again";
}

TEST_F(DatabaseStazione, AWriteInOneTransactionIsAllOrNothing) {
    const QString percorso = dir.File("Prova.mdb");
    // The file does not exist yet, so it is first made with the schema's one row; the insert then
    // brings the count to 2. The callback reports failure by setting err.
    dao::DaoError e = dao::InTransazioneDatabase(percorso, &Prova, [](dao::Database& db, dao::DaoError& err) {
        if (!db.Execute(QStringLiteral("INSERT INTO Righe (Id, Testo) VALUES (2, 'due')")))
            err = db.LastError();
    });
    EXPECT_FALSE(e) << e.Description.toStdString();
    EXPECT_EQ(Righe(percorso), 2);
    // Row 3 goes in without trouble, but the next statement fails and sets err, so the whole
    // transaction is undone and the count stays at 2.
    e = dao::InTransazioneDatabase(percorso, &Prova, [](dao::Database& db, dao::DaoError& err) {
        db.Execute(QStringLiteral("INSERT INTO Righe (Id, Testo) VALUES (3, 'tre')"));
        if (!db.Execute(QStringLiteral("INSERT INTO Nessuna VALUES (1)"))) err = db.LastError();
    });
    EXPECT_TRUE(e);
    EXPECT_EQ(Righe(percorso), 2) << "rolled back";
    e = dao::InTransazioneDatabase(dir.File("Altro.mdb"), nullptr, [](dao::Database&, dao::DaoError&) {});
    EXPECT_EQ(e.Number, dao::ErrFileNotFound) << "no schema: nothing made, the opening's error";
}

} // namespace
