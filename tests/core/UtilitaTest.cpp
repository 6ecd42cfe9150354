/*
 * Exercises the shared helpers against real files in a temporary folder: the error log, small
 * databases, picture paths, panel database names and a printed title. Saving with retries is
 * driven first by a scripted record that fails a set number of times, then by a real record locked
 * from a second connection. The log file is the witness in these tests, so they delete it before
 * each case. Date checks are judged by their result together with the number of beeps, and need
 * the Italian locale that their fixture sets.
 */
#include "core/Utilita.h"
#include "AmbienteCore.h"
#include "core/CSort.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"

#include <QFileInfo>
#include <QLocale>

namespace {

using testcore::AmbienteCore;
namespace dao = platform::dao;

class UtilitaTest : public AmbienteCore {};

// ---- LogErrore ----------------------------------------------------------------------------

TEST_F(UtilitaTest, LogErroreHandsAllFourValuesToTheLog) {
    core::LogErrore(1, 22, 3186, "error printing");
    core::LogErrore(3024, "error LoadSensori");
    QFile f(dir.File("corvel.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 2);
    // The first tab field is skipped and left unchecked. The short call gives only a number and a
    // text, and its first two values are written as 0.
    EXPECT_EQ(righe[0].section('\t', 1), "1\t22\t3186\terror printing");
    EXPECT_EQ(righe[1].section('\t', 1), "0\t0\t3024\terror LoadSensori");
}

// ---- UpdateRecordset ----------------------------------------------------------------------

// Fails its first `fallimenti` updates with `numero`.
struct RecordsetFinto {
    int fallimenti = 0;
    int numero = dao::ErrLocked;
    int tentativi = 0;
    dao::DaoError errore;
    bool Update() {
        // The count goes up before the comparison, so with fallimenti = 2 calls 1 and 2 fail and
        // call 3 succeeds. It includes the successful call, which is why the table below expects 3
        // attempts there.
        if (++tentativi <= fallimenti) {
            errore = {numero, "failed"};
            return false;
        }
        errore = {};
        return true;
    }
    const dao::DaoError& LastError() const { return errore; }
};

TEST_F(UtilitaTest, UpdateRecordsetRetriesLockedRecordsUpToTwentyTimes) {
    struct Caso {
        int fallimenti, numero;
        bool salvato;
        int tentativi;
        QString segnalazione; // empty: none
        int numeroSegnalato;
    };
    // A lock cleared after one failure leaves no trace, from the second failure on the late
    // success is logged with number 0, and the twentieth failure ends the attempts. An error other
    // than a lock is not retried: the duplicate key stops at attempt 1, though a second would have
    // succeeded.
    const Caso casi[] = {
        {0, dao::ErrLocked, true, 1, "", 0},
        {1, dao::ErrLocked, true, 2, "", 0},
        {2, dao::ErrLocked, true, 3, "error corretto", 0},
        {19, dao::ErrLocked, true, 20, "error corretto", 0},
        {20, dao::ErrLocked, false, 20, "error UpdateRecordset", dao::ErrLocked},
        {1, dao::ErrDuplicateKey, false, 1, "error UpdateRecordset", dao::ErrDuplicateKey},
    };
    for (const Caso& c : casi) {
        QFile::remove(dir.File("corvel.log"));
        RecordsetFinto rs;
        rs.fallimenti = c.fallimenti;
        rs.numero = c.numero;
        EXPECT_EQ(core::UpdateRecordset(rs), c.salvato) << c.fallimenti;
        EXPECT_EQ(rs.tentativi, c.tentativi) << c.fallimenti;
        const auto log = Log();
        if (c.segnalazione.isEmpty()) {
            EXPECT_TRUE(log.isEmpty()) << c.fallimenti;
        } else {
            ASSERT_EQ(log.size(), 1) << c.fallimenti;
            EXPECT_EQ(log[0].Testo, c.segnalazione);
            EXPECT_EQ(log[0].Numero, c.numeroSegnalato);
        }
    }
}

// A real record locked by a second connection, released after `liberaDopo` failed updates.
struct RecordsetBloccato {
    dao::Recordset& rs;
    dao::Database& blocco;
    int liberaDopo;
    int tentativi = 0;
    bool Update() {
        // The old count is compared, so the lock goes just before attempt liberaDopo + 1. With 1,
        // the first update meets the lock, and the second rolls the other connection back and then
        // saves.
        if (tentativi++ == liberaDopo) blocco.Rollback();
        return rs.Update();
    }
    const dao::DaoError& LastError() const { return rs.LastError(); }
};

TEST_F(UtilitaTest, UpdateRecordsetSavesARecordOnceTheOtherConnectionLetsGo) {
    NuovoDb("lock.mdb", {"CREATE TABLE t (id LONG, v LONG)", "INSERT INTO t (id, v) VALUES (1, 0)"});
    for (int liberaDopo : {1, 2}) {
        QFile::remove(dir.File("corvel.log"));
        auto db = dao::Database::Open(dir.File("lock.mdb"));
        auto blocco = dao::Database::Open(dir.File("lock.mdb"));
        ASSERT_TRUE(blocco.BeginTrans());
        // The open transaction holds the record until Rollback, which also discards the 99. A
        // final value equal to liberaDopo therefore proves that the retried update reached the
        // file.
        ASSERT_TRUE(blocco.Execute("UPDATE t SET v = 99 WHERE id = 1"));
        auto rs = db.OpenRecordset("t");
        ASSERT_TRUE(rs.IsOpen());
        ASSERT_TRUE(rs.Edit());
        ASSERT_TRUE(rs.SetField("v", liberaDopo));
        RecordsetBloccato bloccato{rs, blocco, liberaDopo};
        EXPECT_TRUE(core::UpdateRecordset(bloccato));
        EXPECT_EQ(bloccato.tentativi, liberaDopo + 1);
        rs.Close();
        db.Close();
        blocco.Close();
        EXPECT_EQ(TestiLog(), liberaDopo == 1 ? QStringList{} : QStringList{"error corretto"});

        // A fresh connection, opened after the others are closed, reads what was stored and not
        // what the edited recordset still holds.
        auto verifica = dao::Database::Open(dir.File("lock.mdb"), true);
        auto letto = verifica.OpenRecordset("t", dao::RecordsetType::Snapshot);
        EXPECT_EQ(letto.Field("v").toInt(), liberaDopo);
    }
}

// ---- CSort --------------------------------------------------------------------------------

TEST(CSortTest, ComparesAsTextOrAsNumbers) {
    struct Caso {
        bool numerico;
        QString a, b;
        int atteso;
    };
    // As text, "9" comes after "10" and capitals come before small letters; as numbers, 9 is below
    // 10, a leading blank does not count and "x" ranks below 1. The result is a bare sign: 40000
    // against -40000 gives 1, not the difference.
    const Caso casi[] = {
        {false, "a", "b", -1},   {false, "b", "a", 1},  {false, "a", "a", 0},  {false, "B", "a", -1},
        {false, "9", "10", 1},   {true, "9", "10", -1}, {true, "100", "1", 1}, {true, "40000", "-40000", 1},
        {true, "2.5", "10", -1}, {true, "10", "10", 0}, {true, "x", "1", -1},  {true, "1", "x", 1},
        {true, " 7", "7", 0},
    };
    for (const Caso& c : casi) {
        core::CSort s;
        s.NumericSort = c.numerico;
        EXPECT_EQ(s.IMSort_CompareColumns(c.a, c.b, 3), c.atteso)
            << c.numerico << " " << c.a.toStdString() << " " << c.b.toStdString();
    }
}

// ---- dates --------------------------------------------------------------------------------

class DateCoreTest : public AmbienteCore {
protected:
    // The default locale belongs to the whole process, so TearDown has to undo it or later tests
    // would inherit the Italian one.
    void SetUp() override {
        AmbienteCore::SetUp();
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        AmbienteCore::TearDown();
    }
};

TEST_F(DateCoreTest, ChecksTimesDatesAndPeriodsAndBeepsOnEachRejection) {
    struct Caso {
        int tipo; // 0 time, 1 date, 2 period, 3 short period
        QString a, b;
        bool valido;
    };
    // Separators are optional: "930" is 9:30 and "010104" is 1 January 2004. The day comes first,
    // so "01/13/04" fails on month 13, while 29/02/04 passes because 2004 is a leap year. A period
    // may start and end on the same day.
    const Caso casi[] = {
        {0, "12:30", "", true},
        {0, "1230", "", true},
        {0, "930", "", true},
        {0, "00:00", "", true},
        {0, "24:00", "", false},
        {0, "12:60", "", false},
        {0, "", "", false},
        {0, "ab:cd", "", false},
        {1, "01/01/04", "", true},
        {1, "010104", "", true},
        {1, "1/1/2004", "", true},
        {1, "29/02/04", "", true},
        {1, "31/02/04", "", false},
        {1, "01/13/04", "", false},
        {1, "__/__/__", "", false},
        {1, "", "", false},
        {2, "01/01/2004", "01/01/2004", true},
        {2, "02/01/2004", "01/01/2004", false},
        {2, "31/12/2003", "01/01/2004", true},
        {2, "01/01/2004", "xx", false},
        {3, "020104", "010104", false},
        {3, "010104", "020104", true},
    };
    for (const Caso& c : casi) {
        // Beeps add up in the dialog recorder, so it is emptied for each case; a rejected period
        // must beep once, not once per date.
        dialoghi.Svuota();
        bool r = false;
        switch (c.tipo) {
        case 0:
            r = core::IsOraValida(c.a);
            break;
        case 1:
            r = core::IsDataValida(c.a);
            break;
        case 2:
            r = core::IsPeriodoValido(c.a, c.b);
            break;
        default:
            r = core::IsPeriodoValidoBreve(c.a, c.b);
            break;
        }
        EXPECT_EQ(r, c.valido) << c.tipo << " " << c.a.toStdString() << " " << c.b.toStdString();
        EXPECT_EQ(dialoghi.NumeroBeep(), c.valido ? 0 : 1) << c.a.toStdString();
    }
}

TEST_F(DateCoreTest, DateMaskFollowsTheShortDateFormat) {
    // The day has a single digit, yet the mask keeps two places for it.
    platform::Clock::SetNow(QDateTime(QDate(2024, 12, 3), QTime(10, 0)));
    EXPECT_EQ(core::GetMascheraData(), "##/##/##");
}

// ---- GetPathImmagine ----------------------------------------------------------------------

TEST_F(UtilitaTest, PicturePathsStayInsideIconsAndMap) {
    const QString icone = core::PathDati + "icons/";
    const QString mappe = core::PathDati + "map/";
    // Only the part after the last slash or backslash counts, and its extension picks the folder:
    // .ico in either case goes to icons, anything else to map, even a name without extension. The
    // length is judged after the cut, so "x/abc" is refused just like "abc".
    const std::pair<QString, QString> casi[] = {
        {"a.ico", icone + "a.ico"},
        {"B.ICO", icone + "B.ICO"},
        {"abc", ""},
        {"", ""},
        {"plan.bmp", mappe + "plan.bmp"},
        {"icons\\a.ico", icone + "a.ico"},
        {"..\\..\\etc\\x.bmp", mappe + "x.bmp"},
        {"../../etc/passwd", mappe + "passwd"},
        {"/etc/shadow.ico", icone + "shadow.ico"},
        {"C:\\mappe\\piano1.jpg", mappe + "piano1.jpg"},
        {"cartella/", ""},
        {"abcd\\..", ""},
        {"x/abc", ""},
    };
    for (const auto& [nome, atteso] : casi)
        EXPECT_EQ(core::GetPathImmagine(nome), atteso) << nome.toStdString();
}

// ---- GetNomeDbPeriferiche -----------------------------------------------------------------

TEST_F(UtilitaTest, PanelDatabaseNameWithoutTemplateMakesNoFile) {
    // Numbers from 1 to 98 name their own file; 0, 99 and -3 fall back to panel 1. The name is
    // returned even though there is no template to copy.
    const std::pair<int, QString> casi[] = {{0, "DBQarn01.mdb"}, {99, "DBQarn01.mdb"}, {-3, "DBQarn01.mdb"},
                                            {1, "DBQarn01.mdb"}, {7, "DBQarn07.mdb"},  {98, "DBQarn98.mdb"}};
    for (const auto& [n, nome] : casi) {
        EXPECT_EQ(core::GetNomeDbPeriferiche(n), core::PathDati + nome) << n;
        EXPECT_FALSE(QFileInfo::exists(core::PathDati + nome)) << n;
    }
}

TEST_F(UtilitaTest, PanelDatabaseIsCopiedFromTheTemplateOnlyWhenMissing) {
    {
        auto modello = dao::Database::Create(core::PathDati + "Quorbel.mdb");
        ASSERT_TRUE(modello.Execute("CREATE TABLE Periferiche (CodPeriferica SHORT)"));
        modello.Close();
    }
    const QString nome = core::GetNomeDbPeriferiche(3);
    EXPECT_EQ(nome, core::PathDati + "DBQarn03.mdb");
    {
        auto db = dao::Database::Open(nome);
        ASSERT_TRUE(db.IsOpen());
        EXPECT_TRUE(db.TableExists("Periferiche"));
        // This row is the marker: the template has none, so a second copy over the file would
        // bring the count below back to 0.
        ASSERT_TRUE(db.Execute("INSERT INTO Periferiche (CodPeriferica) VALUES (5)"));
        db.Close();
    }
    EXPECT_EQ(core::GetNomeDbPeriferiche(3), nome);
    auto db = dao::Database::Open(nome, true);
    auto rs = db.OpenRecordset("Periferiche", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.RecordCount(), 1) << "an existing panel database must not be replaced";
}

// ---- StampaTitolo -------------------------------------------------------------------------

class BackendCattura : public platform::BackendStampa {
public:
    // Reports every printer as ready and accepts every job without printing, so the test needs no
    // device and reads the lines from the open channel.
    bool Pronto(int) override { return true; }
    bool StampaLavoro(int, const QStringList&, QString&) override { return true; }
    QString Nome() const override { return "cattura"; }
};

TEST_F(UtilitaTest, TitleIsCentredOnEightyColumnsBetweenEmptyLines) {
    QFile lingua(dir.File("lingua1.txt"));
    ASSERT_TRUE(lingua.open(QIODevice::WriteOnly));
    lingua.write("#nome=Prova\n7\tABCDEFGHIJKLMNOPQRST\n");
    // Closing writes out the buffered text, which must be on disk before Inizializza reads the
    // folder.
    lingua.close();
    auto& testi = platform::TestiLingua::Istanza();
    ASSERT_TRUE(testi.Inizializza(800, dir.Path()));
    auto& stampa = platform::Stampa::Istanza();
    stampa.ImpostaBackend(std::make_unique<BackendCattura>());
    ASSERT_TRUE(stampa.ApriCanale(3));

    core::StampaTitolo(7);

    const QStringList righe = stampa.RigheInCorso(3);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].trimmed().isEmpty());
    // The title has 20 letters, so (80 - 20) / 2 = 30 blanks go before it, and none are added
    // after it.
    EXPECT_EQ(righe[1], QString(30, ' ') + "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(righe[2].trimmed().isEmpty());
}

} // namespace
