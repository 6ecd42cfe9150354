// Opening, executing, transactions and the error numbers the routines' repair and retry rules rely on.
#include "DaoFixture.h"
#include "platform/PrimoErrore.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace daotest {
namespace {

// The unique index on (ServId, CodPeriferica) makes the keys (1, 1) and (1, 2) the ones the
// duplicate tests collide with, and TEXT(10) sets the width the too-long cases exceed. Tests count
// on exactly these two rows, read back in this order.
const QStringList Periferiche = {
    "CREATE TABLE Periferiche (ServId SHORT, CodPeriferica SHORT, Descrizione TEXT(10), Attivo BIT, Note "
    "MEMO)",
    "CREATE UNIQUE INDEX Chiave ON Periferiche (ServId, CodPeriferica)",
    "INSERT INTO Periferiche (ServId, CodPeriferica, Descrizione) VALUES (1, 1, 'uno')",
    "INSERT INTO Periferiche (ServId, CodPeriferica, Descrizione) VALUES (1, 2, 'due')",
};

// Hashes the whole content, so a change of a single byte shows even where size and row count stay
// the same.
QByteArray Hash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

using DaoErrors = DaoFixture;

// All cases run in turn on one database, so a case may not change a row or leave a transaction
// open: the later ones and the closing check still expect the two starting rows.
TEST_F(DaoErrors, EachFailureCarriesJetsNumber) {
    dao::Database db = Make("cfg.MDB", Periferiche);
    // Stays without rows, as three of the no-current-record cases open it; its name is also the
    // one the "table created twice" case collides with.
    db.Execute("CREATE TABLE Vuota (A SHORT)");
    struct Case {
        const char* what;
        int number;
        // Returns the error of the object that failed: the database for statements and failed
        // openings, the recordset for work on fields and rows.
        std::function<dao::DaoError(dao::Database&)> run;
    };
    // Reads the recordset's error right after f. Each f therefore ends with the call that is
    // expected to fail, and the calls before it just prepare the row.
    const auto rsError = [](dao::Recordset rs, const std::function<void(dao::Recordset&)>& f) {
        f(rs);
        return rs.LastError();
    };
    const std::vector<Case> cases = {
        {"unknown table, recordset", dao::ErrUnknownTable,
         [](dao::Database& d) { return d.OpenRecordset("Sensori").LastError(); }},
        {"unknown table, select", dao::ErrUnknownTable,
         [](dao::Database& d) { return d.OpenRecordset("SELECT * FROM Sensori WHERE x = 1").LastError(); }},
        {"unknown table, insert", dao::ErrUnknownTable,
         [](dao::Database& d) {
             d.Execute("INSERT INTO Sensori (A) VALUES (1)");
             return d.LastError();
         }},
        {"unknown column, field", dao::ErrUnknownColumn,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"),
                            [](dao::Recordset& r) { r.Field("UltimaModifica"); });
         }},
        {"unknown column, set field", dao::ErrUnknownColumn,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"), [](dao::Recordset& r) {
                 // The row is put into edit first, so that the column name is the one thing wrong
                 // with the SetField.
                 r.Edit();
                 r.SetField("UltimaModifica", "x");
             });
         }},
        {"unknown column, update statement", dao::ErrUnknownColumn,
         [](dao::Database& d) {
             d.Execute("UPDATE Periferiche SET UltimaModifica = ?", {"x"});
             return d.LastError();
         }},
        {"unknown column, select", dao::ErrUnknownColumn,
         [](dao::Database& d) {
             return d.OpenRecordset("SELECT UltimaModifica FROM Periferiche").LastError();
         }},
        {"duplicate key, statement", dao::ErrDuplicateKey,
         [](dao::Database& d) {
             // The key (1, 2) already belongs to 'due'. The columns left out play no part in the
             // index.
             d.Execute("INSERT INTO Periferiche (ServId, CodPeriferica) VALUES (?, ?)", {1, 2});
             return d.LastError();
         }},
        {"duplicate key, recordset", dao::ErrDuplicateKey,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"), [](dao::Recordset& r) {
                 r.AddNew();
                 r.SetField("ServId", 1);
                 r.SetField("CodPeriferica", 1);
                 // LastError is read after this call, so it is Update that has to report the clash
                 // with the row (1, 1).
                 r.Update();
             });
         }},
        {"no current record, empty table", dao::ErrNoCurrentRecord,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Vuota"), [](dao::Recordset& r) { r.Field("A"); });
         }},
        {"no current record, past the end", dao::ErrNoCurrentRecord,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"), [](dao::Recordset& r) {
                 // MoveLast stands on the second row and MoveNext steps off it, so the Field call
                 // has no row to read from although the table is not empty.
                 r.MoveLast();
                 r.MoveNext();
                 r.Field("ServId");
             });
         }},
        {"no current record, edit", dao::ErrNoCurrentRecord,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Vuota"), [](dao::Recordset& r) { r.Edit(); });
         }},
        {"no current record, move on empty", dao::ErrNoCurrentRecord,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Vuota"), [](dao::Recordset& r) { r.MoveFirst(); });
         }},
        {"too long, set field", dao::ErrFieldTooSmall,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"), [](dao::Recordset& r) {
                 r.Edit();
                 // "undici car" is 10 characters and fills TEXT(10) exactly; "dodici carat" is 12
                 // and has to be refused. Update is not called, so the stored row keeps 'uno'.
                 r.SetField("Descrizione", "undici car");
                 r.SetField("Descrizione", "dodici carat");
             });
         }},
        {"too long, statement", dao::ErrFieldTooSmall,
         [](dao::Database& d) {
             // Without a WHERE this reaches both rows, so a value cut to fit instead of refused
             // would show in the closing check.
             d.Execute("UPDATE Periferiche SET Descrizione = ?", {"dodici carat"});
             return d.LastError();
         }},
        {"snapshot is read-only", dao::ErrReadOnly,
         [&](dao::Database& d) {
             // The database itself is open for writing here, so the refusal comes from the
             // recordset's type.
             return rsError(d.OpenRecordset("Periferiche", dao::RecordsetType::Snapshot),
                            [](dao::Recordset& r) { r.AddNew(); });
         }},
        {"update without edit", dao::ErrNoEdit,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"), [](dao::Recordset& r) { r.Update(); });
         }},
        {"text into a number", dao::ErrTypeMismatch,
         [&](dao::Database& d) {
             return rsError(d.OpenRecordset("Periferiche"), [](dao::Recordset& r) {
                 r.AddNew();
                 // The mismatch has to be reported by SetField itself, as no Update follows.
                 r.SetField("ServId", "uno");
             });
         }},
        {"commit without transaction", dao::ErrNoTransaction,
         [](dao::Database& d) {
             d.CommitTrans();
             return d.LastError();
         }},
        {"column added twice", dao::ErrFieldExists,
         [](dao::Database& d) {
             d.Execute("ALTER TABLE Periferiche ADD COLUMN Note MEMO");
             return d.LastError();
         }},
        {"table created twice", dao::ErrTableExists,
         [](dao::Database& d) {
             // The column list differs from the existing table's, which makes no difference: the
             // name alone collides.
             d.Execute("CREATE TABLE Vuota (B SHORT)");
             return d.LastError();
         }},
    };
    for (const Case& c : cases) {
        const dao::DaoError e = c.run(db);
        EXPECT_EQ(e.Number, c.number) << c.what << ": " << Text(e);
        EXPECT_FALSE(e.Description.isEmpty()) << c.what;
    }
    // Nothing of the failures reached the table.
    dao::Recordset rs = db.OpenRecordset("SELECT Descrizione FROM Periferiche");
    // Two values mean that no rejected insert or abandoned AddNew added a row, and the unchanged
    // texts mean that no refused update got through.
    EXPECT_EQ(Column(rs, "Descrizione"), (QVariantList{"uno", "due"}));
}

// LastError converts to true when there is an error. The second half feeds PrimoErrore no error,
// an unknown table and then an unknown column, and expects it to keep the unknown table.
TEST_F(DaoErrors, SuccessClearsTheLastError) {
    dao::Database db = Make("a.mdb", Periferiche);
    EXPECT_FALSE(db.Execute("DELETE FROM Nessuna"));
    EXPECT_TRUE(db.LastError());
    EXPECT_TRUE(db.Execute("DELETE FROM Periferiche WHERE CodPeriferica = ?", {2}));
    EXPECT_FALSE(db.LastError());
    EXPECT_EQ(db.RecordsAffected(), 1);

    platform::PrimoErrore first;
    // The last statement succeeded, so this notes an empty error, which must not take the place of
    // the first real one.
    first.Nota(db.LastError());
    db.Execute("SELECT x FROM Nessuna");
    first.Nota(db.LastError());
    db.Execute("SELECT Nessuna FROM Periferiche");
    first.Nota(db.LastError());
    EXPECT_EQ(first.Numero(), dao::ErrUnknownTable);
}

using DaoOpen = DaoFixture;

// A missing file in an existing directory and a missing directory have different numbers. Open and
// Create agree on the second, and neither makes the directory.
TEST_F(DaoOpen, MissingFileIsNeverCreated) {
    const QString path = dir.File("eqarn.mdb");
    // Both modes use the same path, and the read-write pass is the one where an opening could
    // create the file.
    for (bool readOnly : {false, true}) {
        dao::Database db = dao::Database::Open(path, readOnly);
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(db.LastError().Number, dao::ErrFileNotFound) << Text(db.LastError());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    dao::Database bad = dao::Database::Open(dir.File("nessuna/cfg.MDB"));
    EXPECT_EQ(bad.LastError().Number, dao::ErrBadPath) << Text(bad.LastError());
    EXPECT_FALSE(QFileInfo::exists(dir.File("nessuna")));
    EXPECT_EQ(dao::Database::Create(dir.File("nessuna/cfg.MDB")).LastError().Number, dao::ErrBadPath);
}

TEST_F(DaoOpen, CreateRefusesAnExistingFileAndOtherFilesAreNotDatabases) {
    // The name differs from the one passed to Create in case alone. A file system that tells case
    // apart would accept both, so Create has to look for the existing file itself.
    Make("Links.mdb", {"CREATE TABLE Seriale (Porta SHORT)"}).Close();
    EXPECT_EQ(dao::Database::Create(dir.File("links.MDB")).LastError().Number, dao::ErrDatabaseExists);

    QFile other(dir.File("testo.mdb"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The file must have content to be refused: SQLite takes a file of 0 bytes for an empty
    // database.
    other.write(QByteArray(4096, 'x'));
    other.close();
    dao::Database db = dao::Database::Open(dir.File("testo.mdb"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.LastError().Number, dao::ErrBadFormat) << Text(db.LastError());
}

// An existing file is found whatever the case asked for and returned under its name on disk. A
// name without a match comes back unchanged.
TEST_F(DaoOpen, FileNamesResolveWithoutRegardToCase) {
    Make("links.mdb", {"CREATE TABLE Seriale (Porta SHORT)", "INSERT INTO Seriale VALUES (3)"}).Close();
    EXPECT_EQ(dao::ResolveFileName(dir.File("Links.mdb")), dir.File("links.mdb"));
    EXPECT_EQ(dao::ResolveFileName(dir.File("LINKS.MDB")), dir.File("links.mdb"));
    EXPECT_EQ(dao::ResolveFileName(dir.File("altro.mdb")), dir.File("altro.mdb"));
    // The directory x does not exist, so the path is returned as given, even though links.mdb lies
    // one level up.
    EXPECT_EQ(dao::ResolveFileName(dir.File("x/Links.mdb")), dir.File("x/Links.mdb"));

    dao::Database db = dao::Database::Open(dir.File("Links.mdb"));
    ASSERT_TRUE(db.IsOpen()) << Text(db.LastError());
    // The handle reports the name found on disk, not the one it was opened with.
    EXPECT_EQ(db.Path(), dir.File("links.mdb"));
    dao::Recordset rs = db.OpenRecordset("Seriale");
    EXPECT_EQ(rs.Field("Porta"), 3);
}

// Tries the ways to write one after the other, statement, schema change, edit, add and delete,
// while reading still works, and then compares the file byte for byte.
TEST_F(DaoOpen, ReadOnlyOpenWritesNothing) {
    Make("cfg.MDB", Periferiche).Close();
    const QString path = dir.File("cfg.MDB");
    const QByteArray before = Hash(path);
    dao::Database db = dao::Database::Open(path, true);
    ASSERT_TRUE(db.IsOpen()) << Text(db.LastError());

    EXPECT_FALSE(db.Execute("INSERT INTO Periferiche (ServId, CodPeriferica) VALUES (2, 1)"));
    EXPECT_EQ(db.LastError().Number, dao::ErrReadOnly) << Text(db.LastError());
    EXPECT_FALSE(db.Execute("CREATE TABLE Nuova (A SHORT)"));
    dao::Recordset rs = db.OpenRecordset("Periferiche");
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_FALSE(rs.Edit());
    EXPECT_EQ(rs.LastError().Number, dao::ErrReadOnly);
    EXPECT_FALSE(rs.AddNew());
    EXPECT_FALSE(rs.Delete());
    // Recordset and database are closed before the second hash, so that anything written on
    // closing would count too.
    rs.Close();
    db.Close();
    EXPECT_EQ(Hash(path), before);
}

// A copied handle refers to the same connection, so Close through one closes it for the other and
// for recordsets opened from either. Later calls then fail with ErrObjectClosed.
TEST_F(DaoOpen, HandlesShareOneConnection) {
    dao::Database db = Make("a.mdb", Periferiche);
    dao::Database copy = db;
    dao::Recordset rs = copy.OpenRecordset("Periferiche");
    EXPECT_EQ(rs.RecordCount(), 2);
    db.Close();
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_FALSE(rs.IsOpen());
    rs.Field("ServId");
    EXPECT_EQ(rs.LastError().Number, dao::ErrObjectClosed);
    EXPECT_FALSE(copy.Execute("DELETE FROM Periferiche"));
    EXPECT_EQ(copy.LastError().Number, dao::ErrObjectClosed);

    // A recordset keeps its database open after the last handle goes away.
    dao::Recordset alone = dao::Database::Open(dir.File("a.mdb")).OpenRecordset("Periferiche");
    // The Database in the line above was a temporary, gone at the end of that statement; both rows
    // can still be read because the recordset holds the connection.
    EXPECT_EQ(Column(alone, "CodPeriferica"), (QVariantList{1, 2}));
    alone.Close();
    EXPECT_FALSE(alone.IsOpen());
}

TEST_F(DaoOpen, EventRowsAreWrittenWithTheDurableSettings) {
    dao::Database db = Make("eqarn.mdb", {"CREATE TABLE eventi (TipoEvento SHORT)"});
    dao::Recordset mode = db.OpenRecordset("SELECT * FROM pragma_journal_mode()");
    EXPECT_EQ(mode.Field("journal_mode").toString(), "delete");
    dao::Recordset sync = db.OpenRecordset("SELECT * FROM pragma_synchronous()");
    EXPECT_EQ(sync.Field("synchronous").toInt(), 2); // FULL
}

using DaoTransactions = DaoFixture;

// Row 1 is inserted in the outer transaction, 2 in the inner one that is rolled back, 3 in the
// outer again before its commit, and 4 in a later transaction that is rolled back. That leaves 1
// and 3.
TEST_F(DaoTransactions, CommitKeepsRollbackUndoesNestedToo) {
    dao::Database db = Make("a.mdb", {"CREATE TABLE T (N SHORT)"});
    ASSERT_TRUE(db.BeginTrans());
    db.Execute("INSERT INTO T VALUES (1)");
    ASSERT_TRUE(db.BeginTrans());
    db.Execute("INSERT INTO T VALUES (2)");
    // Ends the inner level and leaves the outer one open, so the next insert still depends on the
    // outer commit.
    ASSERT_TRUE(db.Rollback());
    db.Execute("INSERT INTO T VALUES (3)");
    ASSERT_TRUE(db.CommitTrans());
    ASSERT_TRUE(db.BeginTrans());
    db.Execute("INSERT INTO T VALUES (4)");
    ASSERT_TRUE(db.Rollback());
    // No level is open any more, so one Rollback too many is an error and not a silent success.
    EXPECT_FALSE(db.Rollback());
    EXPECT_EQ(db.LastError().Number, dao::ErrNoTransaction);
    db.Close();

    // Opens the file again to check what was stored, not what the old connection saw.
    dao::Recordset rs = dao::Database::Open(dir.File("a.mdb")).OpenRecordset("T");
    EXPECT_EQ(Column(rs, "N"), (QVariantList{1, 3}));
}

// Another station holds a write transaction on the same file.
class DaoLocks : public DaoFixture {
protected:
    void SetUp() override {
        mine = Make("Mappe.mdb", {"CREATE TABLE Mappe (IdMappa SHORT, Descrizione TEXT(10))",
                                  "INSERT INTO Mappe VALUES (1, 'piano 1')"});
        // Opened anew and not copied from mine: copies share one connection and could not lock
        // each other out.
        other = dao::Database::Open(dir.File("Mappe.mdb"));
        ASSERT_TRUE(other.IsOpen());
        ASSERT_TRUE(other.BeginTrans());
        // From here the write lock on the file is held, and row 2 stays uncommitted until a test
        // lets other commit.
        ASSERT_TRUE(other.Execute("INSERT INTO Mappe VALUES (2, 'piano 2')"));
    }
    // mine makes the attempts and other blocks them. The first test leaves the transaction of
    // other open to its end; the second commits it half-way.
    dao::Database mine, other;
};

TEST_F(DaoLocks, WritersWaitBrieflyThenGetTheLockNumbers) {
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(mine.Execute("UPDATE Mappe SET Descrizione = 'x'"));
    // Half the timeout is enough to show that the writer waited, with room for inexact sleeps; the
    // upper limit shows that the wait ends.
    EXPECT_GE(t.elapsed(), dao::BusyTimeoutMs / 2);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(mine.LastError().Number, dao::ErrLocked) << Text(mine.LastError());

    // The same lock is in the way, but a statement that changes the schema has to report
    // ErrTableLocked where the row update above got ErrLocked. Code that retries must expect both
    // numbers.
    EXPECT_FALSE(mine.Execute("CREATE TABLE Item (IdMappa SHORT)"));
    EXPECT_EQ(mine.LastError().Number, dao::ErrTableLocked) << Text(mine.LastError());
    EXPECT_FALSE(mine.Execute("ALTER TABLE Mappe ALTER COLUMN Descrizione TEXT(50)"));
    EXPECT_EQ(mine.LastError().Number, dao::ErrTableLocked) << Text(mine.LastError());

    // Readers are not held up, and see only what was committed.
    dao::Recordset rs = mine.OpenRecordset("Mappe");
    // Row 2 is inserted on the other connection but not committed. With SQLite's rollback journal
    // others can go on reading until the writer starts to commit.
    EXPECT_EQ(Column(rs, "IdMappa"), (QVariantList{1}));
    dao::Database third = dao::Database::Open(dir.File("Mappe.mdb"));
    EXPECT_TRUE(third.IsOpen()) << Text(third.LastError());
}

TEST_F(DaoLocks, ALockedUpdateKeepsTheRowForTheRetry) {
    dao::Recordset rs = mine.OpenRecordset("Mappe");
    ASSERT_TRUE(rs.AddNew());
    rs.SetField("IdMappa", 3);
    rs.SetField("Descrizione", "piano 3");
    // A refused Update must leave the recordset adding, with both values still set, or the second
    // Update would have nothing to write.
    EXPECT_FALSE(rs.Update());
    EXPECT_EQ(rs.LastError().Number, dao::ErrLocked) << Text(rs.LastError());

    ASSERT_TRUE(other.CommitTrans());
    // Called again with no new AddNew or SetField: once the lock is gone, repeating Update alone
    // is the whole retry.
    EXPECT_TRUE(rs.Update()) << Text(rs.LastError());
    rs.Close();
    dao::Recordset all = mine.OpenRecordset("Mappe");
    // Row 2 came with the other station's commit and row 3 from the retry, stored once in spite of
    // the two attempts.
    EXPECT_EQ(Column(all, "IdMappa"), (QVariantList{1, 2, 3}));
}

} // namespace
} // namespace daotest
