// Jet DDL, the in-place upgrades the routines make, schemas, and whole-file copy and compaction.
#include "DaoFixture.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace daotest {
namespace {

using DaoDdl = DaoFixture;

TEST_F(DaoDdl, JetColumnTypesStoreAndReadBackAsJetDoes) {
    dao::Database db =
        Make("t.mdb", {"CREATE TABLE Tipi (Id COUNTER, T8 TEXT (8), T TEXT, M MEMO, N NOTE, S SHORT, "
                       "I INTEGER, L LONG, B BIT, Y BYTE, F SINGLE, D DOUBLE, C CURRENCY, "
                       "DT DATETIME, DA DATE, [Nome Lungo] TEXT(5))"});
    // One value written to one column, with what must be read back. The error defaults to 0,
    // meaning that the write is expected to succeed.
    struct Case {
        const char* column;
        QVariant in;
        QVariant out; // invalid: SetField fails with `error`
        int error = 0;
    };
    // TEXT without a size takes 255 characters, so 255 is stored and 256 is refused. The 5000
    // characters of memo show that MEMO and NOTE do not have that limit.
    const QString t255(255, 'x');
    const QString memo(5000, 'm');
    const Case cases[] = {
        {"T8", "12345678", "12345678"},
        {"T8", "123456789", {}, dao::ErrFieldTooSmall},
        {"T", t255, t255},
        {"T", t255 + "x", {}, dao::ErrFieldTooSmall},
        {"M", memo, memo},
        {"N", memo, memo},
        {"S", 12, 12},
        {"I", 70000, 70000},
        {"L", -5, -5},
        {"B", true, -1},
        {"Y", 200, 200},
        {"F", 0.5, 0.5},
        {"D", 1e100, 1e100},
        {"C", 12.5, 12.5},
        {"DT", QDateTime(QDate(2023, 12, 31), QTime(23, 0)), QDateTime(QDate(2023, 12, 31), QTime(23, 0))},
        {"DA", QDate(2023, 1, 2), QDateTime(QDate(2023, 1, 2), QTime(0, 0))},
        {"Nome Lungo", "abcde", "abcde"},
        {"Nome Lungo", "abcdef", {}, dao::ErrFieldTooSmall},
    };
    for (const Case& c : cases) {
        dao::Recordset rs = db.OpenRecordset("Tipi");
        ASSERT_TRUE(rs.AddNew());
        const bool set = rs.SetField(c.column, c.in);
        EXPECT_EQ(set, c.error == 0) << c.column << " " << Text(rs.LastError());
        if (!set) {
            EXPECT_EQ(rs.LastError().Number, c.error) << c.column;
            // The pending row is abandoned with the recordset, which goes out of scope here, so
            // the next case starts clean.
            continue;
        }
        ASSERT_TRUE(rs.Update()) << c.column << " " << Text(rs.LastError());
        rs.MoveLast();
        EXPECT_EQ(rs.Field(c.column), c.out) << c.column;
        // Checked for each stored row, though just one case sets B. The others must read 0, the
        // value the column takes when nothing is given.
        EXPECT_EQ(rs.Field("B"), c.column == QString("B") ? -1 : 0) << "a Yes/No column is never Null";
    }
    // COUNTER numbers the rows by itself.
    dao::Recordset rs = db.OpenRecordset("SELECT Id FROM Tipi");
    const QVariantList ids = Column(rs, "Id");
    // Of the 18 cases three are refused as too long, leaving 15 rows. Ids running from 1 to 15
    // show that a refused row uses up no number.
    ASSERT_EQ(ids.size(), 15);
    EXPECT_EQ(ids.first(), 1);
    EXPECT_EQ(ids.last(), 15);
}

TEST_F(DaoDdl, TheRepairLoopsOfTheRoutinesEnd) {
    // A value too long for its column, widened in place, then stored (the config table's repair).
    dao::Database db = Make("cfg.MDB", {"CREATE TABLE config (Id COUNTER, AttivaEv TEXT(5), BeepEv TEXT(5))",
                                        "CREATE UNIQUE INDEX config ON config (AttivaEv)",
                                        "INSERT INTO config (AttivaEv, BeepEv) VALUES ('11', 'a')",
                                        "INSERT INTO config (AttivaEv, BeepEv) VALUES ('22', 'b')",
                                        "DELETE FROM config WHERE AttivaEv = '22'",
                                        "INSERT INTO config (AttivaEv, BeepEv) VALUES ('33', 'c')"});
    // 125 characters: too many for TEXT(5), well within the TEXT(200) that the repair sets.
    const QString value(125, '1');
    int attempts = 0;
    bool saved = false;
    // The first pass fails on the size and widens the column; the second stores the value. The
    // limit of three keeps the test from looping for ever if the widening has no effect.
    while (!saved && attempts < 3) {
        ++attempts;
        // Opened again on each pass, so that the second attempt works with the widened column.
        dao::Recordset rs = db.OpenRecordset("config");
        rs.MoveFirst();
        rs.Edit();
        // Update runs only if SetField accepted the value, so the error examined below is the one
        // left by the call that failed.
        if (rs.SetField("AttivaEv", value) && rs.Update()) {
            saved = true;
        } else if (rs.LastError().Number == dao::ErrFieldTooSmall) {
            rs.Close();
            ASSERT_TRUE(db.Execute("ALTER TABLE config ALTER COLUMN AttivaEv TEXT(200)"))
                << Text(db.LastError());
        }
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(attempts, 2);

    // Rows, their order and rowids, the index and the counter survive the rebuild; the new size is enforced.
    dao::Recordset rs = db.OpenRecordset("config", dao::RecordsetType::Snapshot);
    EXPECT_EQ(Column(rs, "AttivaEv"), (QVariantList{value, "33"}));
    // Id 2 belonged to the deleted row '22'. The gap must survive, since a rebuild that numbered
    // the rows afresh would give 1 and 2.
    EXPECT_EQ(Column(rs, "Id"), (QVariantList{1, 3}));
    // The duplicate is refused, which proves that the unique index is still there after the column
    // was altered.
    EXPECT_FALSE(db.Execute("INSERT INTO config (AttivaEv) VALUES ('33')"));
    EXPECT_EQ(db.LastError().Number, dao::ErrDuplicateKey);
    ASSERT_TRUE(db.Execute("INSERT INTO config (AttivaEv) VALUES ('44')"));
    dao::Recordset ids = db.OpenRecordset("SELECT Id FROM config WHERE AttivaEv = '44'");
    // The counter goes on from 3 to 4; neither the rebuild nor the refused duplicate moved it.
    EXPECT_EQ(ids.Field("Id"), 4);
    EXPECT_FALSE(db.Execute("UPDATE config SET AttivaEv = ?", {QString(201, 'x')}));
    EXPECT_EQ(db.LastError().Number, dao::ErrFieldTooSmall);
    EXPECT_FALSE(db.Execute("ALTER TABLE config ALTER COLUMN Nessuna TEXT(10)"));
    EXPECT_EQ(db.LastError().Number, dao::ErrUnknownColumn);
    EXPECT_FALSE(db.Execute("ALTER TABLE Nessuna ALTER COLUMN AttivaEv TEXT(10)"));
    EXPECT_EQ(db.LastError().Number, dao::ErrUnknownTable);

    // A missing column is added, a wrong one dropped and made again (the operator table's repair).
    dao::Recordset cfg = db.OpenRecordset("config");
    // Reading a field that is not there is how the missing column is noticed: the error number,
    // not the returned value, tells it.
    cfg.Field("RipetiSuono");
    EXPECT_EQ(cfg.LastError().Number, dao::ErrUnknownColumn);
    cfg.Close();
    ASSERT_TRUE(db.Execute("ALTER TABLE config ADD COLUMN RipetiSuono TEXT(200)")) << Text(db.LastError());
    ASSERT_TRUE(db.Execute("ALTER TABLE config ADD COLUMN Abilitato BIT")) << Text(db.LastError());
    ASSERT_TRUE(db.Execute("ALTER TABLE config DROP COLUMN BeepEv")) << Text(db.LastError());
    dao::Recordset after = db.OpenRecordset("config");
    EXPECT_EQ(after.FieldNames(), (QStringList{"Id", "AttivaEv", "RipetiSuono", "Abilitato"}));
    EXPECT_TRUE(after.IsNull("RipetiSuono"));
    // Existing rows get Null in an added text column but 0 in an added BIT column, which keeps the
    // rule that a Yes/No column is never Null.
    EXPECT_EQ(after.Field("Abilitato"), 0);
}

TEST_F(DaoDdl, IndexNamesBelongToTheirTable) {
    // Jet lets an index share its table's name; the routines drop and make it again by that name.
    dao::Database db =
        Make("operator.mdb", {"CREATE TABLE alcune (CodOperatore TEXT(4), ServId SHORT, CodPeriferica SHORT)",
                              "CREATE INDEX alcune ON alcune (CodOperatore ASC,ServId ASC,CodPeriferica ASC)",
                              "CREATE TABLE Settori (CodPeriferica SHORT, NumSettore SHORT)",
                              "CREATE INDEX Settori ON Settori (CodPeriferica ASC,NumSettore ASC)",
                              "CREATE UNIQUE INDEX Chiave ON Settori (CodPeriferica, NumSettore)"});
    EXPECT_TRUE(db.Execute("ALTER TABLE alcune ADD COLUMN Settore SHORT"));
    EXPECT_TRUE(db.Execute("DROP INDEX alcune ON alcune")) << Text(db.LastError());
    EXPECT_TRUE(db.Execute(
        "CREATE INDEX alcune ON alcune (CodOperatore ASC,ServId ASC,CodPeriferica ASC,Settore ASC)"))
        << Text(db.LastError());
    // The name alone decides: the index is refused although its columns differ from those of the
    // existing one.
    EXPECT_FALSE(db.Execute("CREATE INDEX alcune ON alcune (ServId)"));
    EXPECT_EQ(db.LastError().Number, dao::ErrIndexExists);
    EXPECT_TRUE(db.Execute("CREATE INDEX Chiave ON alcune (ServId)")) << "same name on another table";

    // Settori has a plain index and a unique one on the same two columns. The second insert has to
    // fail because of Chiave, which must stay in force although alcune now has an index of that
    // name too.
    EXPECT_TRUE(db.Execute("INSERT INTO Settori VALUES (1, 1)"));
    EXPECT_FALSE(db.Execute("INSERT INTO Settori VALUES (1, 1)"));
    EXPECT_EQ(db.LastError().Number, dao::ErrDuplicateKey);
    // Table names match without regard to case, and an index name must not be taken for a table.
    EXPECT_TRUE(db.TableExists("settori"));
    EXPECT_FALSE(db.TableExists("Chiave"));
}

TEST_F(DaoDdl, TextComparesWithoutRegardToCase) {
    dao::Database db =
        Make("op.mdb", {"CREATE TABLE operatori (CodOperatore TEXT(4), Cognome TEXT(30), Note MEMO)",
                        "CREATE UNIQUE INDEX Cod ON operatori (CodOperatore)",
                        "INSERT INTO operatori VALUES ('ab01', 'Rossi', 'Nota')"});
    // Both the TEXT and the MEMO column are compared with text in the other case, through bound
    // parameters.
    dao::Recordset rs = db.OpenRecordset("SELECT * FROM operatori WHERE CodOperatore = ? AND Note = ?",
                                         dao::RecordsetType::Dynaset, {"AB01", "NOTA"});
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM operatori WHERE Cognome LIKE 'ros%'").RecordCount(), 1);
    // The unique index ignores case as well, so 'AB01' collides with 'ab01'.
    EXPECT_FALSE(db.Execute("INSERT INTO operatori (CodOperatore) VALUES ('AB01')"));
    EXPECT_EQ(db.LastError().Number, dao::ErrDuplicateKey);
}

using DaoSchemaFiles = DaoFixture;

TEST_F(DaoSchemaFiles, CreateFromSchemaIsAllOrNothing) {
    const dao::Schema good{"Relay.MDB",
                           {"CREATE TABLE Relay (IdRelay SHORT, Descrizione TEXT(30), PerTutteLeZone BIT)",
                            "CREATE INDEX Relay ON Relay (IdRelay)",
                            "INSERT INTO Relay VALUES (1, 'Sirena', -1)"}};
    dao::DaoError err;
    ASSERT_TRUE(dao::CreateFromSchema(dir.File(good.FileName), good, &err)) << Text(err);
    // Created as Relay.MDB and opened as relay.mdb: the layer finds the file whatever the case of
    // its name.
    dao::Database db = dao::Database::Open(dir.File("relay.mdb"));
    EXPECT_EQ(db.OpenRecordset("Relay").Field("Descrizione"), "Sirena");
    db.Close();

    // The file now exists, so the same schema is refused with ErrDatabaseExists.
    EXPECT_FALSE(dao::CreateFromSchema(dir.File(good.FileName), good, &err));
    EXPECT_EQ(err.Number, dao::ErrDatabaseExists);

    dao::Schema bad = good;
    bad.FileName = "Telecom.MDB";
    // The schema already has three valid statements, so this one is the fourth, and the error text
    // counts from 1.
    bad.Statements.push_back("INSERT INTO Nessuna VALUES (1)");
    EXPECT_FALSE(dao::CreateFromSchema(dir.File(bad.FileName), bad, &err));
    EXPECT_EQ(err.Number, dao::ErrUnknownTable) << Text(err);
    EXPECT_TRUE(err.Description.contains("statement 4")) << Text(err);
    // The first three statements had succeeded, yet neither the database nor SQLite's journal may
    // remain, or a half-built file would block the next attempt.
    EXPECT_FALSE(QFileInfo::exists(dir.File(bad.FileName)));
    EXPECT_FALSE(QFileInfo::exists(dir.File(bad.FileName + "-journal")));
}

TEST_F(DaoSchemaFiles, CopyIsExactAndCompactIsSmaller) {
    dao::Database db = Make("eqarn.mdb", {"CREATE TABLE eventi (Id COUNTER, Testo TEXT(200))"});
    db.BeginTrans();
    for (int i = 0; i < 2000; ++i)
        db.Execute("INSERT INTO eventi (Testo) VALUES (?)", {QString(150, QChar('a' + i % 26))});
    db.CommitTrans();
    // Leaves 10 of 2000 rows. SQLite normally keeps the freed pages inside the file, so the exact
    // copy stays large and compaction has something to remove.
    db.Execute("DELETE FROM eventi WHERE Id > 10");
    // Closed before the file is copied and compared byte by byte, so no open connection is working
    // on it.
    db.Close();
    const QString source = dir.File("eqarn.mdb");

    ASSERT_TRUE(dao::CopyDatabase(dir.File("EQARN.MDB"), dir.File("tmp.mdb")));
    QFile a(source), b(dir.File("tmp.mdb"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    dao::DaoError err;
    ASSERT_TRUE(dao::CompactDatabase(source, dir.File("MDBNEW.MDB"), &err)) << Text(err);
    EXPECT_LT(QFileInfo(dir.File("MDBNEW.MDB")).size(), QFileInfo(source).size());
    dao::Database compacted = dao::Database::Open(dir.File("MDBNEW.MDB"), true);
    dao::Recordset rs = compacted.OpenRecordset("eventi");
    EXPECT_EQ(rs.RecordCount(), 10);
    rs.MoveLast();
    EXPECT_EQ(rs.Field("Id"), 10);
    compacted.Close();

    // An existing destination is left alone; a missing source is reported.
    const qint64 sizeBefore = QFileInfo(dir.File("tmp.mdb")).size();
    EXPECT_FALSE(dao::CompactDatabase(source, dir.File("tmp.mdb"), &err));
    EXPECT_EQ(err.Number, dao::ErrDatabaseExists);
    // The destination differs from tmp.mdb only in case and still counts as existing.
    EXPECT_FALSE(dao::CopyDatabase(source, dir.File("Tmp.MDB"), &err));
    EXPECT_EQ(err.Number, dao::ErrDatabaseExists);
    EXPECT_EQ(QFileInfo(dir.File("tmp.mdb")).size(), sizeBefore);
    EXPECT_FALSE(dao::CopyDatabase(dir.File("storico.mdb"), dir.File("copia.mdb"), &err));
    EXPECT_EQ(err.Number, dao::ErrFileNotFound);
    // A destination in a folder that does not exist gives ErrBadPath, distinct from the
    // ErrFileNotFound of a missing source.
    EXPECT_FALSE(dao::CopyDatabase(source, dir.File("nessuna/copia.mdb"), &err));
    EXPECT_EQ(err.Number, dao::ErrBadPath);
    EXPECT_FALSE(QFileInfo::exists(dir.File("copia.mdb")));
}

// The mode bits of a file, as the system has them.
unsigned Modo(const QString& percorso) {
    struct stat st {};
    // The mask drops the file type and keeps the permission bits, at most 07777. The failure value
    // 0xFFFF lies above that, so a missing file cannot pass for one with the expected mode.
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

TEST_F(DaoDdl, EveryDatabaseTheLayerMakesIsItsOwnersOnlyWhateverTheUmask) {
    // The umask belongs to the whole process, so the old value is kept and put back before
    // anything is checked.
    const mode_t prima = ::umask(0); // the most permissive: what is not asked for is not given
    dao::Database nuovo = dao::Database::Create(dir.File("nuovo.mdb"));
    // Results are gathered in flags and not asserted at once, because a failing ASSERT returns
    // from the test and would leave the umask at 0 for the tests that follow.
    const bool aperto = nuovo.IsOpen() && nuovo.Execute("CREATE TABLE t (n SHORT)");
    nuovo.Close();
    const bool schema = dao::CreateFromSchema(dir.File("Quorbel.mdb"), {"Quorbel.mdb",
                                                                        {"CREATE TABLE Settori "
                                                                         "(coduso TEXT(4))"}});
    const bool copia = dao::CopyDatabase(dir.File("Quorbel.mdb"), dir.File("copia.mdb"));
    const bool compatto = dao::CompactDatabase(dir.File("Quorbel.mdb"), dir.File("compatto.mdb"));
    ::umask(prima);
    ASSERT_TRUE(aperto && schema && copia && compatto);
    // The four files come from the four ways of making a database: Create, a schema, a copy and a
    // compaction. Mode 0600 is read and write for the owner and nothing for anyone else.
    for (const char* f : {"nuovo.mdb", "Quorbel.mdb", "copia.mdb", "compatto.mdb"})
        EXPECT_EQ(Modo(dir.File(f)), 0600u) << f;
    // The temporary file of the copy must be gone once the copy is finished.
    EXPECT_FALSE(QFileInfo::exists(dir.File("copia.mdb.corvel-tmp")));
    dao::Database letto = dao::Database::Open(dir.File("compatto.mdb"), true);
    EXPECT_TRUE(letto.TableExists("Settori"));
}

} // namespace
} // namespace daotest
