// Recordsets: stored order, moving, finding, adding, editing, deleting, and the values they carry.
#include "DaoFixture.h"

#include <QDateTime>

namespace daotest {
namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own folder and
// database file. Tests can therefore delete rows or add tables without disturbing the others.
class DaoRecordset : public DaoFixture {
protected:
    void SetUp() override {
        db = Make("Sensori.mdb",
                  {"CREATE TABLE Sensori (Num SHORT, Zona SHORT, Descrizione TEXT(30), Attivo BIT)",
                   "CREATE TABLE Zone (Zona SHORT, Nome TEXT(20))"});
        // Stored order differs from number order, and a hole is left by a deleted row.
        for (int n : {5, 3, 9, 1, 7})
            db.Execute("INSERT INTO Sensori (Num, Zona, Descrizione) VALUES (?, ?, ?)",
                       {n, n % 2 == 0 ? 2 : 1, QString("Sensore %1").arg(n)});
        // Removing 9 leaves a gap in the middle of the stored rows. The row 4 inserted next must
        // still read last, after 7, which a walk sorted by Num would not give.
        db.Execute("DELETE FROM Sensori WHERE Num = 9");
        // The loop's numbers are all odd, so its rows fall in zone 1 and this is the one row in
        // zone 2. Its upper-case text is what the case-insensitive search for "porta" has to find.
        // Attivo is not named in the inserts, so it takes the column's default.
        db.Execute("INSERT INTO Sensori (Num, Zona, Descrizione) VALUES (4, 2, 'PORTA')");
        db.Execute("INSERT INTO Zone VALUES (1, 'Ingresso')");
        db.Execute("INSERT INTO Zone VALUES (2, 'Magazzino')");
    }
    dao::Database db;
    // Inserted as 5, 3, 9, 1, 7, then 9 deleted and 4 appended.
    const QVariantList stored{5, 3, 1, 7, 4};
};

TEST_F(DaoRecordset, EveryKindReadsInStoredOrderUnlessTheSelectOrders) {
    // The three kinds must agree on order, count and field names, so the same expectations run
    // against each of them.
    for (auto type : {dao::RecordsetType::Table, dao::RecordsetType::Dynaset, dao::RecordsetType::Snapshot}) {
        dao::Recordset rs = db.OpenRecordset("Sensori", type);
        ASSERT_TRUE(rs.IsOpen()) << Text(rs.LastError());
        EXPECT_EQ(rs.RecordCount(), 5);
        EXPECT_EQ(Column(rs, "Num"), stored);
        EXPECT_EQ(rs.FieldNames(), (QStringList{"Num", "Zona", "Descrizione", "Attivo"}));
        // The parameter list fills the question mark, leaving the four rows of zone 1 still in
        // stored order although no ORDER BY is given.
        dao::Recordset sel = db.OpenRecordset("SELECT Num FROM Sensori WHERE Zona = ?", type, {1});
        EXPECT_EQ(Column(sel, "Num"), (QVariantList{5, 3, 1, 7}));
        // Covers a bracketed table name, and the column is then read as "num" although it was
        // declared "Num", so field names must match without regard to case.
        dao::Recordset ord = db.OpenRecordset("SELECT * FROM [Sensori] ORDER BY Num DESC", type);
        EXPECT_EQ(Column(ord, "num"), (QVariantList{7, 5, 4, 3, 1}));
    }
}

TEST_F(DaoRecordset, MovingFollowsBofAndEof) {
    dao::Recordset rs = db.OpenRecordset("Sensori");
    // A recordset with rows opens on its first record, so Field works before any Move call.
    EXPECT_FALSE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field("Num"), 5);
    EXPECT_TRUE(rs.MoveLast());
    EXPECT_EQ(rs.Field("Num"), 4);
    // Stepping past the last record succeeds and lands on Eof. The next MoveNext, starting from
    // Eof, is the one that fails with ErrNoCurrentRecord.
    EXPECT_TRUE(rs.MoveNext());
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_EQ(rs.LastError().Number, dao::ErrNoCurrentRecord);
    // Eof is a place after the last record, so one step back returns to 4. Bof mirrors it before
    // the first record: a step forward from there returns to 5.
    EXPECT_TRUE(rs.MovePrevious());
    EXPECT_EQ(rs.Field("Num"), 4);
    EXPECT_TRUE(rs.MoveFirst());
    EXPECT_TRUE(rs.MovePrevious());
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    // The value is ignored; the call is made for the error it leaves in LastError when there is no
    // record under the cursor.
    rs.Field("Num");
    EXPECT_EQ(rs.LastError().Number, dao::ErrNoCurrentRecord);
    EXPECT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.Field("Num"), 5);

    // With no rows both ends are true at once, which is how an empty recordset differs from one
    // standing at either end.
    db.Execute("DELETE FROM Zone");
    dao::Recordset empty = db.OpenRecordset("Zone");
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
}

TEST_F(DaoRecordset, FindWalksTheMatchesInRecordsetOrder) {
    // One way of opening the sensors, with the Num values of zone 1 in the order that this
    // recordset should present them.
    struct Case {
        const char* source;
        dao::RecordsetType type;
        QVariantList zone1;
    };
    // The sorted source must give 1, 3, 5, 7 while the others keep stored order, so a search has
    // to follow the recordset and not the table. In the join both tables have a Zona column, yet
    // the criterion must still resolve, to the one that was selected.
    const Case cases[] = {
        {"Sensori", dao::RecordsetType::Table, {5, 3, 1, 7}},
        {"Sensori", dao::RecordsetType::Snapshot, {5, 3, 1, 7}},
        {"SELECT * FROM Sensori ORDER BY Num", dao::RecordsetType::Dynaset, {1, 3, 5, 7}},
        {"SELECT s.Num, s.Zona, s.Descrizione, z.Nome FROM Sensori s, Zone z WHERE s.Zona = z.Zona",
         dao::RecordsetType::Snapshot,
         {5, 3, 1, 7}},
    };
    for (const Case& c : cases) {
        dao::Recordset rs = db.OpenRecordset(c.source, c.type);
        ASSERT_TRUE(rs.IsOpen()) << c.source << Text(rs.LastError());
        QVariantList found;
        // FindNext takes the criteria again and continues from the current match. Each Num is
        // below 100, so the second condition excludes nothing and serves to bind two parameters.
        for (bool ok = rs.FindFirst("Zona = ? AND Num < ?", {1, 100}); ok;
             ok = rs.FindNext("Zona = ? AND Num < ?", {1, 100}))
            found.push_back(rs.Field("Num"));
        EXPECT_EQ(found, c.zone1) << c.source;
        // Running out of matches is a normal ending: NoMatch is set but LastError stays clear, so
        // callers can tell it from a failed search.
        EXPECT_TRUE(rs.NoMatch());
        EXPECT_FALSE(rs.LastError()) << Text(rs.LastError());

        // Text compares without regard to case; a miss leaves the current record where it was.
        ASSERT_TRUE(rs.FindFirst("Descrizione = ?", {"porta"})) << c.source << Text(rs.LastError());
        EXPECT_EQ(rs.Field("Num"), 4);
        EXPECT_FALSE(rs.FindFirst("Descrizione = ?", {"nessuno"}));
        EXPECT_TRUE(rs.NoMatch());
        EXPECT_EQ(rs.Field("Num"), 4);

        // A criterion naming an unknown column also returns false, but it leaves an error number,
        // unlike a plain miss.
        EXPECT_FALSE(rs.FindFirst("Nessuna = 1"));
        EXPECT_EQ(rs.LastError().Number, dao::ErrUnknownColumn) << c.source;
    }
}

TEST_F(DaoRecordset, AddNewEditDeleteAndCancel) {
    dao::Recordset rs = db.OpenRecordset("Sensori");
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.MoveNext()); // on 3

    // AddNew opens a pending row without moving the cursor from 3. Until Update, Field reads that
    // pending row, which is why the default of Attivo is visible here.
    ASSERT_TRUE(rs.AddNew());
    EXPECT_EQ(rs.Field("Attivo"), 0); // the column's default while the row is new
    rs.SetField("Num", 8);
    rs.SetField("Descrizione", "nuovo");
    ASSERT_TRUE(rs.Update()) << Text(rs.LastError());
    EXPECT_EQ(rs.Field("Num"), 3); // the record current before AddNew stays current
    EXPECT_EQ(rs.RecordCount(), 6);

    // During an edit, Field returns the pending value before it is stored, and after Update the
    // same value comes from the stored row.
    ASSERT_TRUE(rs.Edit());
    rs.SetField("Descrizione", "modificato");
    EXPECT_EQ(rs.Field("Descrizione"), "modificato");
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(rs.Field("Descrizione"), "modificato");

    ASSERT_TRUE(rs.Edit());
    rs.SetField("Descrizione", "scartato");
    ASSERT_TRUE(rs.CancelUpdate());
    EXPECT_EQ(rs.Field("Descrizione"), "modificato");
    // The first CancelUpdate dropped the edit, so a second one has nothing to cancel and returns
    // false. Other tests use that result to prove that no row is pending.
    EXPECT_FALSE(rs.CancelUpdate());

    ASSERT_TRUE(rs.MoveNext()); // on 1
    // Delete leaves the cursor on the removed row, where reads fail with ErrRecordDeleted. The
    // caller has to move on, and MoveNext then reaches 7, the row that followed 1.
    ASSERT_TRUE(rs.Delete());
    rs.Field("Num");
    EXPECT_EQ(rs.LastError().Number, dao::ErrRecordDeleted);
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.Field("Num"), 7);
    rs.Close();

    // Read through a new recordset to see what was stored and not what the first one remembered: 1
    // is gone, 8 comes last, and the cancelled text did not reach row 3.
    dao::Recordset check = db.OpenRecordset("Sensori", dao::RecordsetType::Snapshot);
    EXPECT_EQ(Column(check, "Num"), (QVariantList{5, 3, 7, 4, 8}));
    ASSERT_TRUE(check.FindFirst("Num = 3"));
    EXPECT_EQ(check.Field("Descrizione"), "modificato");
}

TEST_F(DaoRecordset, ADynasetSeesChangesMadeAfterItOpened) {
    dao::Recordset rs = db.OpenRecordset("Sensori");
    ASSERT_TRUE(rs.MoveFirst());
    // Both statements bypass the open recordset. The row it stands on must show the new text,
    // while row 3 keeps its place in the walk and reports ErrRecordDeleted instead of being
    // skipped. Edit on that place is refused as well.
    db.Execute("UPDATE Sensori SET Descrizione = 'cambiato' WHERE Num = 5");
    db.Execute("DELETE FROM Sensori WHERE Num = 3");
    EXPECT_EQ(rs.Field("Descrizione"), "cambiato");
    rs.MoveNext();
    rs.Field("Num");
    EXPECT_EQ(rs.LastError().Number, dao::ErrRecordDeleted);
    EXPECT_FALSE(rs.Edit());
}

TEST_F(DaoRecordset, LongWalksBothWaysSeeEveryRowOnce) {
    db.Execute("CREATE TABLE Lunga (N LONG)");
    // One transaction around the inserts spares SQLite a separate commit for each of the 300 rows.
    db.BeginTrans();
    for (int i = 1; i <= 300; ++i)
        db.Execute("INSERT INTO Lunga VALUES (?)", {i});
    db.CommitTrans();
    // The filter takes a row out of the middle, so positions and values stop matching: after 149
    // the walk must go straight to 151.
    dao::Recordset rs = db.OpenRecordset("SELECT N FROM Lunga WHERE N <> 150");
    QVariantList expected;
    for (int i = 1; i <= 300; ++i)
        if (i != 150) expected.push_back(i);
    EXPECT_EQ(Column(rs, "N"), expected);

    // Another station deletes a row after the recordset has read it.
    dao::Database other = dao::Database::Open(dir.File("Sensori.mdb"));
    ASSERT_TRUE(other.Execute("DELETE FROM Lunga WHERE N = 10"));
    QVariantList backwards;
    int gone = 0;
    // Starts on the last record and ends at Bof. Values are pushed at the front, so the list comes
    // out ascending and can be compared with the forward one.
    for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) {
        // The field is read first because that read is what sets the error. A successful read must
        // also clear it, or the rows after the deleted one would be counted in gone too.
        const QVariant v = rs.Field("N");
        if (rs.LastError().Number == dao::ErrRecordDeleted)
            ++gone;
        else
            backwards.push_front(v);
    }
    expected.removeAll(10);
    EXPECT_EQ(backwards, expected);
    EXPECT_EQ(gone, 1);

    // A change made while the walk is between blocks is not hidden by the rows read before it.
    dao::Recordset again = db.OpenRecordset("Lunga");
    // Reading the first row makes the recordset fetch before the other connection changes row 2,
    // so an outdated copy of that row would show up below.
    EXPECT_EQ(again.Field("N"), 1);
    ASSERT_TRUE(other.Execute("UPDATE Lunga SET N = -2 WHERE N = 2"));
    for (int i = 0; i < 100; ++i)
        again.MoveNext();
    // After 100 moves the cursor is on the 101st row. Its value is 102 and not 101 because N = 10
    // has been deleted, while the changed row 2 still holds its place.
    EXPECT_EQ(again.Field("N"), 102);
    ASSERT_TRUE(again.MoveFirst());
    ASSERT_TRUE(again.MoveNext());
    EXPECT_EQ(again.Field("N"), -2);
}

TEST_F(DaoRecordset, ReadOnlyShapesRefuseWrites) {
    // A join, a grouping and a DISTINCT: their rows do not stand for single rows of one table.
    // They open and read even when a dynaset is asked for, but AddNew and Edit both fail.
    const char* sources[] = {"SELECT s.Num, z.Nome FROM Sensori s INNER JOIN Zone z ON s.Zona = z.Zona",
                             "SELECT Zona, COUNT(*) AS Quanti FROM Sensori GROUP BY Zona",
                             "SELECT DISTINCT Zona FROM Sensori"};
    for (const char* source : sources) {
        dao::Recordset rs = db.OpenRecordset(source, dao::RecordsetType::Dynaset);
        ASSERT_TRUE(rs.IsOpen()) << source << Text(rs.LastError());
        EXPECT_GT(rs.RecordCount(), 0);
        EXPECT_FALSE(rs.AddNew());
        EXPECT_EQ(rs.LastError().Number, dao::ErrReadOnly) << source;
        EXPECT_FALSE(rs.Edit());
    }
    dao::Recordset counted =
        db.OpenRecordset("SELECT Zona, COUNT(*) AS Quanti FROM Sensori GROUP BY Zona ORDER BY Zona");
    // Zone 1 holds 5, 3, 1 and 7, and zone 2 holds 4 alone, hence 4 and 1.
    EXPECT_EQ(Column(counted, "Quanti"), (QVariantList{4, 1}));
    // A computed field of an updatable recordset cannot be written.
    dao::Recordset computed = db.OpenRecordset("SELECT Num, Num * 10 AS Dieci FROM Sensori");
    // The first stored row is 5, so the computed field reads 50. Edit is allowed on this
    // recordset; the refusal comes from SetField, for that one column.
    EXPECT_EQ(computed.Field("Dieci"), 50);
    ASSERT_TRUE(computed.Edit());
    EXPECT_FALSE(computed.SetField("Dieci", 1));
    EXPECT_EQ(computed.LastError().Number, dao::ErrFieldNotUpdatable);
}

TEST_F(DaoRecordset, BooleansAreMinusOneAndZero) {
    // True reaches the file by two routes, as a statement parameter for 5 and through SetField for
    // the last row, 4. Both must store the same -1. Row 3 is written false and must stay out of
    // the query below.
    db.Execute("UPDATE Sensori SET Attivo = ? WHERE Num = ?", {true, 5});
    dao::Recordset rs = db.OpenRecordset("Sensori");
    rs.MoveLast();
    ASSERT_TRUE(rs.Edit());
    rs.SetField("Attivo", true);
    rs.Update();
    rs.MoveFirst();
    rs.MoveNext();
    ASSERT_TRUE(rs.Edit());
    rs.SetField("Attivo", false);
    rs.Update();

    // SQLite's typeof shows how the value is held in the file, so a boolean stored as text would
    // be caught here.
    dao::Recordset raw =
        db.OpenRecordset("SELECT Num, Attivo, typeof(Attivo) AS T FROM Sensori WHERE Attivo <> 0");
    EXPECT_EQ(Column(raw, "Num"), (QVariantList{5, 4}));
    EXPECT_EQ(Column(raw, "Attivo"), (QVariantList{-1, -1}));
    EXPECT_EQ(Column(raw, "T"), (QVariantList{"integer", "integer"}));
    // Jet's TRUE is -1 in criteria and statements too.
    dao::Recordset viaTrue = db.OpenRecordset("SELECT Num FROM Sensori WHERE Attivo = True");
    EXPECT_EQ(viaTrue.RecordCount(), 2);
    EXPECT_TRUE(viaTrue.FindFirst("Attivo = TRUE AND Num = 4"));
}

TEST_F(DaoRecordset, DatesAreIsoTextAndComeBackAsDateTimes) {
    db.Execute("CREATE TABLE eventi (Id COUNTER, oraEvento DATETIME, dataEvento DATE, Nota TEXT(30))");
    const QDateTime when(QDate(2024, 3, 9), QTime(7, 5, 30));
    dao::Recordset rs = db.OpenRecordset("eventi");
    struct Case {
        QVariant in;
        const char* stored;
        QDateTime out;
    };
    // A date alone gets midnight, and a time alone gets the day 1899-12-30, Jet's day zero. Text
    // is read day first, so "09/03/2024" becomes 9 March and not 3 September.
    const Case cases[] = {
        {when, "2024-03-09T07:05:30", when},
        {QDate(2024, 3, 9), "2024-03-09T00:00:00", QDateTime(QDate(2024, 3, 9), QTime(0, 0))},
        {QTime(23, 59, 1), "1899-12-30T23:59:01", QDateTime(QDate(1899, 12, 30), QTime(23, 59, 1))},
        {QString("09/03/2024 07:05:30"), "2024-03-09T07:05:30", when},
        {QString("07:05:30"), "1899-12-30T07:05:30", QDateTime(QDate(1899, 12, 30), QTime(7, 5, 30))},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(rs.AddNew());
        ASSERT_TRUE(rs.SetField("oraEvento", c.in)) << Text(rs.LastError());
        ASSERT_TRUE(rs.Update()) << Text(rs.LastError());
    }
    // The failed SetField leaves the new row pending, so it is cancelled. The count of five rows
    // below confirms that it was not stored.
    ASSERT_TRUE(rs.AddNew());
    EXPECT_FALSE(rs.SetField("oraEvento", "non una data"));
    EXPECT_EQ(rs.LastError().Number, dao::ErrTypeMismatch);
    rs.CancelUpdate();

    // The cast gives the stored characters, while the plain column comes back converted to a
    // QDateTime. Ordering by the counter lines the rows up with the cases.
    dao::Recordset raw =
        db.OpenRecordset("SELECT oraEvento, CAST(oraEvento AS TEXT) AS Testo FROM eventi ORDER BY Id");
    int i = 0;
    for (raw.MoveFirst(); !raw.Eof(); raw.MoveNext(), ++i) {
        EXPECT_EQ(raw.Field("Testo").toString(), cases[i].stored);
        EXPECT_EQ(raw.Field("oraEvento").typeId(), QMetaType::QDateTime);
        EXPECT_EQ(raw.Field("oraEvento").toDateTime(), cases[i].out);
    }
    EXPECT_EQ(i, 5);
    // Dates bound as parameters compare with the stored text.
    db.Execute("UPDATE eventi SET Nota = 'dopo' WHERE oraEvento >= ?",
               {QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    // ISO text sorts in date order, so the comparison works on the stored strings. The three rows
    // of March 2024 match; the two that hold a time alone, dated 1899, do not.
    EXPECT_EQ(db.RecordsAffected(), 3);
}

TEST_F(DaoRecordset, NumbersComeBackAsNumbersAndTextConverts) {
    db.Execute("CREATE TABLE Valori (I INTEGER, L LONG, S SINGLE, D DOUBLE, C CURRENCY, B BYTE)");
    dao::Recordset rs = db.OpenRecordset("Valori");
    ASSERT_TRUE(rs.AddNew());
    EXPECT_TRUE(rs.SetField("I", "42"));
    // Too large for 32 bits, and it must come back whole, so it is read with toLongLong.
    EXPECT_TRUE(rs.SetField("L", 3000000000LL));
    // A comma is accepted as the decimal separator in text, giving 1.5. Further down, 2.6 written
    // to the BYTE column is rounded to 3, not cut to 2.
    EXPECT_TRUE(rs.SetField("S", "1,5"));
    EXPECT_TRUE(rs.SetField("D", 2.25));
    EXPECT_TRUE(rs.SetField("C", "10.75"));
    EXPECT_TRUE(rs.SetField("B", 2.6));
    ASSERT_TRUE(rs.Update()) << Text(rs.LastError());
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("I").typeId(), QMetaType::Int);
    EXPECT_EQ(rs.Field("I"), 42);
    EXPECT_EQ(rs.Field("L").toLongLong(), 3000000000LL);
    EXPECT_EQ(rs.Field("S").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs.Field("S").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(rs.Field("D").toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(rs.Field("C").toDouble(), 10.75);
    EXPECT_EQ(rs.Field("B"), 3);
    // IsNull is also true for a column that does not exist. LastError tells that case from a real
    // Null, for which it stays clear.
    EXPECT_TRUE(rs.IsNull("Nessuna"));
    EXPECT_EQ(rs.LastError().Number, dao::ErrUnknownColumn);
    ASSERT_TRUE(rs.Edit());
    rs.SetField("I", QVariant());
    rs.Update();
    EXPECT_TRUE(rs.IsNull("I"));
    EXPECT_FALSE(rs.LastError());
}

// A recordset's write binds on the connection's own statement; what it stores (type and value of
// each column, Null apart from an empty text) is what the same values store through a statement.
TEST_F(DaoRecordset, AWriteStoresWhatTheSameValuesStoreThroughAStatement) {
    ASSERT_TRUE(db.Execute("CREATE TABLE Misti (Id COUNTER, T TEXT(20), M MEMO, I LONG, R DOUBLE, "
                           "B BIT, D DATETIME, X LONGBINARY)"));
    const QStringList colonne{"T", "M", "I", "R", "B", "D", "X"};
    // One list per row, in the order of colonne. The mix covers nulls, text holding numbers or
    // dates, and bytes containing a zero, which need the explicit length to survive.
    const QList<QVariantList> righe{
        {QString(), QString(""), 0, 0.0, false, QVariant(), QByteArray()},
        {QString("àé ü"), QString("lungo\ntesto"), -7, 2.5, true,
         QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QByteArray("\0\1\2", 3)},
        {QVariant(), QVariant(), QVariant(), QVariant(), 0, QDate(2025, 12, 31), QByteArray("")},
        {QString("12"), QString(" "), QString("42"), 3, -1, QString("2024-03-09 07:05:30"), QVariant()},
    };
    for (const QVariantList& r : righe) {
        dao::Recordset rs = db.OpenRecordset("Misti");
        ASSERT_TRUE(rs.AddNew());
        // Odd columns are set by position and even ones by name, so both forms of SetField are
        // exercised.
        for (int c = 0; c < colonne.size(); ++c)
            ASSERT_TRUE(c % 2 ? rs.SetField(rs.FieldIndex(colonne[c]), r[c]) : rs.SetField(colonne[c], r[c]))
                << Text(rs.LastError());
        ASSERT_TRUE(rs.Update()) << Text(rs.LastError());
        // The statement gets the values as the recordset stores them (converted to the columns).
        ASSERT_TRUE(rs.AddNew());
        // This second AddNew is used as a converter: the values are set, read back in their column
        // types, and the row is cancelled. The INSERT then stores them, so each entry of righe
        // leaves two rows, first the recordset's and then the statement's.
        for (int c = 0; c < colonne.size(); ++c)
            rs.SetField(colonne[c], r[c]);
        QVariantList memorizzati;
        for (const QString& c : colonne)
            memorizzati.push_back(rs.Field(c));
        rs.CancelUpdate();
        ASSERT_TRUE(
            db.Execute("INSERT INTO Misti (T, M, I, R, B, D, X) VALUES (?, ?, ?, ?, ?, ?, ?)", memorizzati))
            << Text(db.LastError());
    }
    QStringList tipi;
    // Two fields per column, the storage type and then the quoted value. Column k therefore has
    // its type at 2k and its value at 2k + 1, so X, column 6, has its type at 12.
    for (const QString& c : colonne)
        tipi << QString("typeof(%1), quote(%1)").arg(c);
    dao::Recordset letto = db.OpenRecordset("SELECT " + tipi.join(", ") + " FROM Misti ORDER BY Id",
                                            dao::RecordsetType::Snapshot);
    ASSERT_EQ(letto.RecordCount(), 2 * righe.size());
    const QStringList campi = letto.FieldNames();
    for (int r = 0; r < righe.size(); ++r) {
        letto.MoveFirst();
        // Pair r starts at record 2r, so for r = 3 the walk skips six records and compares the
        // seventh with the eighth.
        for (int k = 0; k < 2 * r; ++k)
            letto.MoveNext();
        QVariantList daRecordset, daIstruzione;
        for (const QString& f : campi)
            daRecordset.push_back(letto.Field(f));
        letto.MoveNext();
        for (const QString& f : campi)
            daIstruzione.push_back(letto.Field(f));
        EXPECT_EQ(daRecordset, daIstruzione) << "row " << r;
    }
    letto.MoveFirst();
    EXPECT_EQ(letto.Field(campi[0]), "null");  // a null text stays Null
    EXPECT_EQ(letto.Field(campi[2]), "text");  // an empty one is text
    EXPECT_EQ(letto.Field(campi[12]), "null"); // so is a null byte array
    EXPECT_EQ(letto.FieldIndex("Nessuno"), -1);
    EXPECT_EQ(letto.LastError().Number, dao::ErrUnknownColumn);
}

// A whole row in one call stores what AddNew, SetField and Update store, and fails as they fail,
// leaving no row pending either way.
TEST_F(DaoRecordset, AddRowIsAddNewSetFieldsAndUpdate) {
    ASSERT_TRUE(db.Execute("CREATE TABLE Righe (Id COUNTER, N LONG, T TEXT(4), D DATETIME)"));
    dao::Recordset rs = db.OpenRecordset("Righe");
    const int n = rs.FieldIndex("N"), t = rs.FieldIndex("T"), d = rs.FieldIndex("D");
    const QDate giorno(2026, 12, 19);
    // posti holds field positions and valori the value for each, matched by index. They need not
    // follow the table's order.
    struct Caso {
        QList<int> posti;
        QVariantList valori;
        int errore; // 0 stored
    };
    const QList<Caso> casi{
        {{n, t, d}, {7, "abcd", giorno}, 0},
        {{d, n}, {giorno, 8}, 0}, // any order
        {{n, n}, {1, 9}, 0},      // the last value of a field set twice
        {{n, t}, {10, "abcde"}, dao::ErrFieldTooSmall},
        {{n, 99}, {11, 1}, dao::ErrUnknownColumn},
        {{n}, {"dodici"}, dao::ErrTypeMismatch},
    };
    for (const Caso& c : casi) {
        // AddRow takes two bare arrays and one count, so both lists must hold at least that many
        // entries.
        const bool ok = rs.AddRow(c.posti.constData(), c.valori.constData(), int(c.posti.size()));
        EXPECT_EQ(ok, c.errore == 0) << Text(rs.LastError());
        EXPECT_EQ(rs.LastError().Number, c.errore) << Text(rs.LastError());
        EXPECT_FALSE(rs.CancelUpdate()); // nothing pending
    }
    dao::Recordset letto =
        db.OpenRecordset("SELECT N, T, D FROM Righe ORDER BY Id", dao::RecordsetType::Snapshot);
    // The three failing cases store nothing. The third row holds 9 because the later value for the
    // same field wins, and fields not given, such as its T and D, are Null.
    EXPECT_EQ(Column(letto, "N"), (QVariantList{7, 8, 9}));
    EXPECT_EQ(Column(letto, "T"), (QVariantList{"abcd", QVariant(), QVariant()}));
    EXPECT_EQ(Column(letto, "D"),
              (QVariantList{QDateTime(giorno, QTime(0, 0)), QDateTime(giorno, QTime(0, 0)), QVariant()}));
    dao::Recordset sola = db.OpenRecordset("Righe", dao::RecordsetType::Snapshot);
    const QVariant uno = 1;
    // A snapshot refuses the row with the same ErrReadOnly that AddNew gives on read-only
    // recordsets.
    EXPECT_FALSE(sola.AddRow(&n, &uno, 1));
    EXPECT_EQ(sola.LastError().Number, dao::ErrReadOnly);
}

} // namespace
} // namespace daotest
