/*
 * Exercises the loading and saving of the settings kept in cfg.MDB and suoni.MDB: numbered
 * parameters, event filters, print layout and sound slots. Frame separators and event-code
 * predicates are checked too, without a database. A database test builds a small file in the
 * fixture's temporary program folder, calls the core loader, then compares the core globals or the
 * filled record with the expected values, often together with the log. Table-driven tests run
 * their cases in one fixture, so each pass first removes the database left by the pass before, and
 * also the log or the globals where its checks depend on them.
 */
#include "core/Configurazione.h"
#include "AmbienteCore.h"
#include "core/VistaPrincipale.h"

#include <QSet>

namespace {

using testcore::AmbienteCore;
namespace dao = platform::dao;
using Riga = std::pair<QVariant, QVariant>;

// The filter columns hold one character per event type, so their width has to cover the highest
// event number; the repair tests below start from narrower ones.
const QString DdlConfig = "CREATE TABLE config (AttivaEv TEXT(200), BeepEv TEXT(200), MessEv TEXT(200), "
                          "StampaEv TEXT(200), SuonoEv TEXT(200), RipetiSuono TEXT(200), Options TEXT(255))";

// ---- Parametri ----------------------------------------------------------------------------

class ParametriTest : public AmbienteCore {
protected:
    // Ids and values are variants so that a case can store Null or text in place of a number. Rows
    // go in as listed, which lets a case put a bad row between good ones, and one transaction
    // covers them all.
    void CreaParametri(const QList<Riga>& righe) {
        NuovoDb("cfg.MDB", {"CREATE TABLE Parametri (id LONG, valore LONG)"});
        auto db = dao::Database::Open(core::PathBase + "cfg.MDB");
        ASSERT_TRUE(db.BeginTrans());
        for (const auto& [id, valore] : righe)
            ASSERT_TRUE(db.Execute("INSERT INTO Parametri (id, valore) VALUES (?, ?)", {id, valore}))
                << db.LastError().Description.toStdString();
        ASSERT_TRUE(db.CommitTrans());
        db.Close();
    }
    // Ids 1..23 with valore id * 10, but for the ids left out.
    static QList<Riga> Completa(QSet<int> senza = {}) {
        // Each value belongs to one id only, so a value stored under the wrong parameter is
        // noticed: 7 must give 70.
        QList<Riga> r;
        for (int id = 1; id <= core::NumParametri; ++id)
            if (!senza.contains(id)) r.append({id, id * 10});
        return r;
    }
};

TEST_F(ParametriTest, LoadsTheTableAndReportsWhatIsMissingOrUnreadable) {
    // One table content and what the load must make of it. The rows are built by hand below, since
    // each case spoils the complete table in a single way.
    struct Caso {
        const char* nome;
        QList<Riga> righe;
        bool segnalato;                    // "Error loading Parametri"
        QList<std::pair<int, int>> valori; // parameter, value after the load
        int righeScartate;                 // rows logged as unreadable
    };
    QList<Riga> conId30 = Completa();
    conId30.append({30, 5});
    // Still 23 rows, so counting rows would not reveal that id 7 is absent. The later row for id 5
    // wins: 55 replaces 50.
    QList<Riga> doppio = Completa({7});
    doppio.append({5, 55});
    QList<Riga> idNullo = Completa();
    // Index 6 lies between ids 6 and 7. Parameter 7 must still read 70, which shows that the load
    // goes on after a row it cannot read. All 23 ids are present here, yet the load counts as
    // incomplete because of the bad row.
    idNullo.insert(6, {QVariant(), 999}); // right after id 6
    QList<Riga> idTesto = Completa();
    idTesto.insert(6, {"sette", 999});
    // 32768 is one more than a signed 16-bit number can hold. It is refused both as a value and as
    // an id, so two rows are discarded and parameter 9 stays 0.
    QList<Riga> troppoGrande = Completa({9});
    troppoGrande.append({9, 32768});
    troppoGrande.append({32768, 1});
    // The lowest signed 16-bit number is still accepted, so the limits are -32768 and 32767.
    QList<Riga> negativo = Completa({3});
    negativo.append({3, -32768});

    const Caso casi[] = {
        {"complete", Completa(), false, {{1, 10}, {7, 70}, {8, 80}, {23, 230}}, 0},
        {"extra id 30", conId30, false, {{7, 70}}, 0},
        {"missing id 7", Completa({7}), true, {{7, 0}, {6, 60}}, 0},
        {"duplicate hides missing", doppio, true, {{7, 0}, {5, 55}}, 0},
        {"null id", idNullo, true, {{6, 60}, {7, 70}}, 1},
        {"text id", idTesto, true, {{6, 60}, {7, 70}}, 1},
        {"32768", troppoGrande, true, {{9, 0}, {1, 10}}, 2},
        {"-32768 fits", negativo, false, {{3, -32768}}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Database, log and recorded dialogs are cleared for each case, because the checks below
        // count log lines and expect no message box.
        QFile::remove(core::PathBase + "cfg.MDB");
        QFile::remove(dir.File("corvel.log"));
        dialoghi.Svuota();
        CreaParametri(c.righe);

        const core::EsitoParametri esito = core::LoadParametri();

        EXPECT_TRUE(esito.DatabaseLetto);
        EXPECT_EQ(esito.Completi, !c.segnalato);
        // Rows 1 and 8 are readable in each of these cases, so neither stop flag may be set, even
        // when the load is incomplete.
        EXPECT_FALSE(esito.MancaTick);
        EXPECT_FALSE(esito.MancaPollingRvx);
        for (const auto& [n, v] : c.valori)
            EXPECT_EQ(core::Parametri[n], v) << "parameter " << n;
        // Error number 0 marks a fault in the content of the table, as opposed to a database
        // error.
        EXPECT_EQ(Segnalato("Error loading Parametri", 0), c.segnalato);
        // The discarded rows have their own text, "error LoadParametri"; the summary line "Error
        // loading Parametri" does not match this filter.
        EXPECT_EQ(TestiLog().filter("error LoadParametri").size(), c.righeScartate);
        EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
    }
}

TEST_F(ParametriTest, DefaultsOfTimersAndTheMapList) {
    // Without their rows these three parameters take a default of their own, while others, such as
    // 7 in the test above, stay at 0.
    CreaParametri(Completa({11, 12, 21}));
    core::LoadParametri();
    EXPECT_EQ(core::Parametri[11], 10000);
    EXPECT_EQ(core::Parametri[12], 60000);
    EXPECT_EQ(core::Parametri[21], 1);

    QFile::remove(core::PathBase + "cfg.MDB");
    CreaParametri(Completa());
    core::LoadParametri();
    // Stored values win over the defaults: 11 * 10 gives 110, not 10000.
    EXPECT_EQ(core::Parametri[11], 110);
    EXPECT_EQ(core::Parametri[12], 120);
    EXPECT_EQ(core::Parametri[21], 210);
}

TEST_F(ParametriTest, StoppedTickOrPollingIsShownToTheOperator) {
    // With crea false there is no cfg.MDB at all. The flags tick and rvx say which of the two
    // stops is expected: parameter 8 drives the main Tick and parameter 1 the RVX polling.
    struct Caso {
        const char* nome;
        bool crea;
        QList<Riga> righe;
        bool tick, rvx;
        QStringList log;
    };
    // In the last case row 8 exists, but 40000 does not fit 16 bits, so it has the same effect as
    // an absent row.
    const Caso casi[] = {
        {"no cfg.MDB", false, {}, true, true, {"Error loading Parametri"}},
        {"empty table", true, {}, true, true, {"Config.mdb empty!", "Error loading Parametri"}},
        {"no row 8", true, Completa({8}), true, false, {"Error loading Parametri"}},
        {"no row 1", true, Completa({1}), false, true, {"Error loading Parametri"}},
        {"unreadable row 8", true, Completa({8}) << Riga{8, 40000}, true, false, {"Error loading Parametri"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(core::PathBase + "cfg.MDB");
        QFile::remove(dir.File("corvel.log"));
        dialoghi.Svuota();
        if (c.crea) CreaParametri(c.righe);

        const core::EsitoParametri esito = core::LoadParametri();

        // An empty table still counts as a database that was read; only the absent file does not.
        EXPECT_EQ(esito.DatabaseLetto, c.crea);
        EXPECT_EQ(esito.MancaTick, c.tick);
        EXPECT_EQ(esito.MancaPollingRvx, c.rvx);
        const QStringList log = TestiLog();
        for (const QString& t : c.log)
            EXPECT_TRUE(log.contains(t)) << t.toStdString();
        // On the main window without a box: the start-up goes on.
        EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
        // The warnings are not reset between passes, so each load has to withdraw those that no
        // longer hold. After "no row 8" the Tick warning stands; "no row 1" must remove it and
        // raise the RVX one.
        const QString messaggio = core::TestoAvvisi();
        EXPECT_EQ(messaggio.contains("main Tick"), c.tick) << messaggio.toStdString();
        EXPECT_EQ(messaggio.contains("RVX"), c.rvx) << messaggio.toStdString();
        // The same warning is in the log, not only on screen.
        EXPECT_EQ(log.filter("main Tick").isEmpty(), !c.tick);
        EXPECT_EQ(log.filter("RVX").isEmpty(), !c.rvx);
        // With no file the summary line carries the database error number instead of 0.
        if (!c.crea) {
            EXPECT_TRUE(Segnalato("Error loading Parametri", dao::ErrFileNotFound));
        }
    }
}

// An unreadable cfg.MDB: the message names the file and what to do, and the stopped Tick stays on
// the main window.
TEST_F(ParametriTest, AnUnreadableCfgNamesTheFileAndWhatToDo) {
    // Both cases fail to open the database, but for different reasons, and the advice given must
    // tell them apart.
    struct Caso {
        const char* nome;
        QByteArray contenuto; // empty: no file
        const char* consiglio;
    };
    const Caso casi[] = {
        {"no cfg.MDB", {}, "The file is missing."},
        {"garbage bytes", QByteArray(8192, '\x5A'), "The file is damaged or is not this database."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(core::PathBase + "cfg.MDB");
        dialoghi.Svuota();
        // Warnings left by the first pass would satisfy the check on TestoAvvisi in the second, so
        // they are dropped here.
        core::ResetAvvisi();
        QFile::remove(dir.File("corvel.log"));
        if (!c.contenuto.isEmpty()) {
            QFile f(core::PathBase + "cfg.MDB");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenuto);
        }
        const core::EsitoParametri esito = core::LoadParametri();
        EXPECT_FALSE(esito.DatabaseLetto);
        EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
        // The whole log is joined, so the checks do not depend on how the message is split into
        // reports.
        const QString messaggio = TestiLog().join('\n');
        EXPECT_TRUE(messaggio.contains("error opening DataBase or SHARE missing")) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains(core::PathBase + "cfg.MDB"));
        EXPECT_TRUE(messaggio.contains(c.consiglio)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains("main Tick stays stopped and no event is handled"));
        // Both stops are listed, the Tick before the RVX lines, with the same separator as other
        // standing warnings.
        EXPECT_EQ(core::TestoAvvisi(),
                  "No event is handled: the main Tick is stopped (parameter 8 of cfg.MDB cannot be read) | "
                  "The RVX lines are not polled (parameter 1 of cfg.MDB cannot be read)");
    }
    // readable again: the warning goes
    QFile::remove(core::PathBase + "cfg.MDB");
    // No ResetAvvisi here: the successful load itself must clear both warnings.
    CreaParametri(Completa());
    core::LoadParametri();
    EXPECT_EQ(core::TestoAvvisi(), QString());
}

// ---- FiltriEventi -------------------------------------------------------------------------

void ExpectUguali(const core::RecordFiltriEventi& a, const core::RecordFiltriEventi& b) {
    // Event types count from 1, so slot 0 is not compared. The ASSERT macros stop at the first
    // difference and print the event number, but they leave only this helper, not the calling
    // test.
    for (int i = 1; i <= core::NumTipiEvento; ++i) {
        ASSERT_EQ(a.AttivaEv[i], b.AttivaEv[i]) << i;
        ASSERT_EQ(a.BeepEv[i], b.BeepEv[i]) << i;
        ASSERT_EQ(a.MessEv[i], b.MessEv[i]) << i;
        ASSERT_EQ(a.StampaEv[i], b.StampaEv[i]) << i;
        ASSERT_EQ(a.SuonoEv[i], b.SuonoEv[i]) << i;
        ASSERT_EQ(a.RipetiSuono[i], b.RipetiSuono[i]) << i;
    }
}

// Gives each field a pattern of its own, so a swapped column or a shifted index shows up. Event
// 21, for example, gets mode 1, beep on, message on, print on, sound 0 and no repeat. Modes stay
// within one digit (0 to 9) and sounds within slots 0 to 20, so a save can keep them unchanged.
core::RecordFiltriEventi Variati() {
    core::RecordFiltriEventi f;
    for (int i = 1; i <= core::NumTipiEvento; ++i) {
        f.AttivaEv[i] = i % 10;
        f.BeepEv[i] = i % 2;
        f.MessEv[i] = i % 3 == 0;
        f.StampaEv[i] = i % 5 != 0;
        f.SuonoEv[i] = i % 21;
        f.RipetiSuono[i] = i > 60;
    }
    return f;
}

class FiltriTest : public AmbienteCore {
protected:
    // The row count tells a save that updates the existing row from one that adds another.
    int RigheConfig() {
        auto db = dao::Database::Open(core::PathBase + "cfg.MDB", true);
        return db.OpenRecordset("config", dao::RecordsetType::Snapshot).RecordCount();
    }
};

TEST_F(FiltriTest, EmptyTableGivesDefaultsAndSavingAddsTheRow) {
    NuovoDb("cfg.MDB", {DdlConfig});
    // The record starts with other values, so the defaults found after the load must have been
    // written by it.
    core::RecordFiltriEventi letto = Variati(), predefinito;
    core::InitFiltri(predefinito);
    EXPECT_TRUE(core::LoadFiltri(letto));
    ExpectUguali(letto, predefinito);
    EXPECT_EQ(predefinito.SuonoEv[125], 0);
    EXPECT_TRUE(predefinito.BeepEv[125]);

    const core::RecordFiltriEventi salvato = Variati();
    EXPECT_TRUE(core::SetFiltri(salvato));
    EXPECT_EQ(RigheConfig(), 1);
    EXPECT_TRUE(core::LoadFiltri(letto));
    ExpectUguali(letto, salvato);
    // A second save overwrites the row added by the first, so the count stays at 1.
    EXPECT_TRUE(core::SetFiltri(predefinito));
    EXPECT_EQ(RigheConfig(), 1);
    EXPECT_TRUE(TestiLog().isEmpty()) << TestiLog().join('|').toStdString();
}

TEST_F(FiltriTest, ShortAndOddTextsAreCompletedAndConverted) {
    NuovoDb("cfg.MDB", {DdlConfig});
    // Each text is shorter than the number of event types, and some characters are not valid
    // digits; the load must fill in the rest without logging anything.
    Esegui("cfg.MDB",
           "INSERT INTO config (AttivaEv, BeepEv, MessEv, StampaEv, SuonoEv, RipetiSuono) VALUES (?, ?, ?, "
           "?, ?, ?)",
           {"3a9", "010", QVariant(), "x", ";Z/9", ""});
    Esegui("cfg.MDB", "INSERT INTO config (BeepEv) VALUES ('000')"); // a second row is not read
    core::RecordFiltriEventi f;
    EXPECT_TRUE(core::LoadFiltri(f));
    // The letter in "3a9" reads as 0, and event 4 lies past the end of the text.
    EXPECT_EQ((std::vector<int>{f.AttivaEv[1], f.AttivaEv[2], f.AttivaEv[3], f.AttivaEv[4]}),
              (std::vector<int>{3, 0, 9, 0}));
    // "010" sets the first three events; from the fourth on the default applies, which is true for
    // the beep.
    EXPECT_EQ((std::vector<bool>{f.BeepEv[1], f.BeepEv[2], f.BeepEv[3], f.BeepEv[4], f.BeepEv[125]}),
              (std::vector<bool>{false, true, false, true, true}));
    // A Null column leaves the default, true. In StampaEv the "x" is present but is not "1", so
    // event 1 reads false, while event 2, past the text, takes the default.
    EXPECT_TRUE(f.MessEv[1]);
    EXPECT_FALSE(f.StampaEv[1]);
    EXPECT_TRUE(f.StampaEv[2]);
    // ';' is slot 11; 'Z' (42) is past the last slot and held at 20; '/' reads as |47 - 48|.
    EXPECT_EQ((std::vector<int>{f.SuonoEv[1], f.SuonoEv[2], f.SuonoEv[3], f.SuonoEv[4], f.SuonoEv[5]}),
              (std::vector<int>{11, 20, 1, 9, 0}));
    EXPECT_TRUE(f.RipetiSuono[1]);
    EXPECT_TRUE(TestiLog().isEmpty());
}

TEST_F(FiltriTest, TooSmallOrMissingColumnsAreRepairedOnce) {
    struct Caso {
        const char* nome;
        QString ddl;
    };
    // The first table has two columns too narrow for the event types, AttivaEv and SuonoEv; the
    // second has no SuonoEv at all. Both must end up able to hold a full set of filters.
    const Caso casi[] = {
        {"too small", "CREATE TABLE config (AttivaEv TEXT(50), BeepEv TEXT(200), MessEv TEXT(200), "
                      "StampaEv TEXT(200), SuonoEv TEXT(20), RipetiSuono TEXT(200), Options TEXT(255))"},
        {"missing", "CREATE TABLE config (AttivaEv TEXT(200), BeepEv TEXT(200), MessEv TEXT(200), "
                    "StampaEv TEXT(200), RipetiSuono TEXT(200), Options TEXT(255))"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(core::PathBase + "cfg.MDB");
        QFile::remove(dir.File("corvel.log"));
        // The row exists before the repair, so the test can see whether the other columns survive
        // it.
        NuovoDb("cfg.MDB", {c.ddl, "INSERT INTO config (Options) VALUES ('0110')"});
        const core::RecordFiltriEventi salvato = Variati();
        EXPECT_TRUE(core::SetFiltri(salvato));
        core::RecordFiltriEventi letto;
        EXPECT_TRUE(core::LoadFiltri(letto));
        ExpectUguali(letto, salvato);
        // A repair that works leaves no trace in the log.
        EXPECT_TRUE(TestiLog().isEmpty()) << TestiLog().join('|').toStdString();
        auto db = dao::Database::Open(core::PathBase + "cfg.MDB", true);
        auto rs = db.OpenRecordset("config", dao::RecordsetType::Snapshot);
        // The repair changes the filter columns but must keep the content of Options.
        EXPECT_EQ(rs.Field("Options").toString(), "0110");
    }
}

TEST_F(FiltriTest, RepairThatDoesNotCureIsReportedOnce) {
    // An indexed column cannot be dropped, so the repair leaves it too small.
    NuovoDb("cfg.MDB", {"CREATE TABLE config (AttivaEv TEXT(50), BeepEv TEXT(200), MessEv TEXT(200), "
                        "StampaEv TEXT(200), SuonoEv TEXT(200), RipetiSuono TEXT(200), Options TEXT(255))",
                        "CREATE INDEX ConfigAttiva ON config (AttivaEv)"});
    EXPECT_FALSE(core::SetFiltri(Variati()));
    // Comparing the whole log proves a single report, so the attempt after the repair does not add
    // a second one.
    EXPECT_EQ(TestiLog(), QStringList{"error SetFiltri"});
    EXPECT_TRUE(Segnalato("error SetFiltri", dao::ErrFieldTooSmall));
}

TEST_F(FiltriTest, AModePastItsDigitIsRefusedAndNothingIsSaved) {
    NuovoDb("cfg.MDB", {DdlConfig});
    core::RecordFiltriEventi f = Variati();
    f.AttivaEv[7] = 10; // used to be saved as 9
    EXPECT_FALSE(core::SetFiltri(f));
    EXPECT_EQ(TestiLog(),
              QStringList{"error SetFiltri: mode 10 of event 7 does not fit its digit, nothing saved"});
    // The refusal comes before anything is written: the table is still without rows.
    EXPECT_EQ(RigheConfig(), 0);
    // The lower end is checked as well: a negative mode has no single digit either.
    f.AttivaEv[7] = -1;
    EXPECT_FALSE(core::SetFiltri(f));
    EXPECT_EQ(RigheConfig(), 0);
}

TEST_F(FiltriTest, MissingDatabaseKeepsDefaultsAndIsReported) {
    // Starts away from the defaults to show that a failed load does not keep the previous content:
    // the record is reset even though the call returns false.
    core::RecordFiltriEventi f = Variati(), predefinito;
    core::InitFiltri(predefinito);
    EXPECT_FALSE(core::LoadFiltri(f));
    ExpectUguali(f, predefinito);
    EXPECT_TRUE(Segnalato("error LoadFiltri", dao::ErrFileNotFound));
    // Saving does not create the absent database; it fails with the same error number as loading.
    EXPECT_FALSE(core::SetFiltri(f));
    EXPECT_TRUE(Segnalato("error SetFiltri", dao::ErrFileNotFound));
}

TEST(CopiaFiltriTest, CopiesEveryEventType) {
    const core::RecordFiltriEventi sorgente = Variati();
    core::RecordFiltriEventi copia;
    // The target starts from the defaults, so an event left out by the copy would keep its default
    // and differ from the source.
    core::InitFiltri(copia);
    core::CopiaFiltri(sorgente, copia);
    ExpectUguali(copia, sorgente);
}

// ---- print layout -------------------------------------------------------------------------

struct Layout {
    // A snapshot of the print globals. It is filled by position, so the order of the members must
    // match the initialisers in Attuale and in the constants below.
    int o1, o2, o3;
    QString o4;
    std::array<int, 5> colonne;
    std::array<int, 4> larghezze;
};
const Layout Predefinito{0, 0, 0, " ", {1, 1, 1, 1, 0}, {20, 11, 14, 11}};
// "12", "1", "*", then column flags and widths as character codes.
const QString Tredici =
    QString("121*1") + QChar(30) + "0" + QChar(8) + "1" + QChar(15) + "1" + QChar(9) + "1";
// The text is read by position: 1 to 4 are the options, 5, 7, 9, 11 and 13 the five column flags,
// and 6, 8, 10 and 12 the four widths. A width is the character's code itself, so QChar(30) gives
// 30.
const Layout DaTredici{1, 2, 1, "*", {1, 0, 1, 1, 1}, {30, 8, 15, 9}};

Layout Attuale() {
    return {core::OpzioneStampa1, core::OpzioneStampa2, core::OpzioneStampa3,
            core::OpzioneStampa4, core::ColonneStampa,  core::PosColonneStampa};
}
// EXPECT rather than ASSERT, so a failing case lists all the members that differ.
void ExpectLayout(const Layout& a, const Layout& b) {
    EXPECT_EQ(a.o1, b.o1);
    EXPECT_EQ(a.o2, b.o2);
    EXPECT_EQ(a.o3, b.o3);
    EXPECT_EQ(a.o4, b.o4);
    EXPECT_EQ(a.colonne, b.colonne);
    EXPECT_EQ(a.larghezze, b.larghezze);
}

class LayoutTest : public AmbienteCore {
protected:
    // Adds one row for each option, in the order given, because the layout loader picks its row by
    // position. An empty list leaves a table without rows.
    void CreaConfig(const QVariantList& opzioni) {
        NuovoDb("cfg.MDB", {DdlConfig});
        for (const QVariant& o : opzioni)
            Esegui("cfg.MDB", "INSERT INTO config (Options) VALUES (?)", {o});
    }
};

TEST_F(LayoutTest, FourthRowGivesThePrintLayout) {
    struct Caso {
        const char* nome;
        bool crea;
        QVariantList opzioni;
        Layout atteso;
    };
    // The layout is taken only from a fourth row with 13 characters; 12 are not enough. A Null in
    // the second or third row also leads to the defaults, while a Null in the first does not
    // matter.
    const Caso casi[] = {
        {"no cfg.MDB", false, {}, Predefinito},
        {"no rows", true, {}, Predefinito},
        {"13 characters", true, {"0110", "", "", Tredici}, DaTredici},
        {"12 characters", true, {"0110", "", "", Tredici.left(12)}, Predefinito},
        {"first row Null", true, {QVariant(), "", "", Tredici}, DaTredici},
        {"second row Null", true, {"0110", QVariant(), "", Tredici}, Predefinito},
        {"third row Null", true, {"0110", "", QVariant(), Tredici}, Predefinito},
        {"three rows", true, {"0110", "", Tredici}, Predefinito},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(core::PathBase + "cfg.MDB");
        // Without this reset a layout loaded by an earlier case would still be in the globals.
        core::ResetGlobaliCore();
        if (c.crea) CreaConfig(c.opzioni);
        core::LoadLayoutStampa();
        ExpectLayout(Attuale(), c.atteso);
    }
    // Not even the absent cfg.MDB is logged by this loader, unlike LoadCfgPrint below.
    EXPECT_TRUE(TestiLog().isEmpty());
}

TEST_F(LayoutTest, FirstRowLayoutOfLoadCfgPrint) {
    // This loader accepts 12 characters, where LoadLayoutStampa needs 13. The fifth column flag
    // then has no character and reads as 0.
    Layout da12 = DaTredici;
    da12.colonne[4] = 0; // position 13 is past the text
    struct Caso {
        const char* nome;
        QString testo;
        Layout atteso;
    };
    const Caso casi[] = {
        {"13", Tredici, DaTredici}, {"12", Tredici.left(12), da12}, {"11", Tredici.left(11), Predefinito}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(core::PathBase + "cfg.MDB");
        CreaConfig({c.testo});
        // The globals are not reset between passes, so with 11 characters the loader itself must
        // put the defaults back over the layout of the case before.
        core::LoadCfgPrint();
        ExpectLayout(Attuale(), c.atteso);
    }
    EXPECT_TRUE(TestiLog().isEmpty());
    QFile::remove(core::PathBase + "cfg.MDB");
    // An absent database gives the defaults too, but here the error is logged.
    core::LoadCfgPrint();
    ExpectLayout(Attuale(), Predefinito);
    EXPECT_TRUE(Segnalato("error LoadCfgPrint", dao::ErrFileNotFound));
}

// ---- sounds -------------------------------------------------------------------------------

class SuoniTest : public AmbienteCore {
protected:
    // Creates the folder too, as some sounds lie below the program folder or outside it. The tests
    // compare paths and play nothing, so four bytes are enough content.
    void CreaFile(const QString& percorso) {
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
};

TEST_F(SuoniTest, MissingDatabaseLeavesTheDefaults) {
    core::LoadSuoni();
    EXPECT_EQ(core::DescrSuono[1], "Sounds 1");
    EXPECT_EQ(core::DescrSuono[20], "Sounds 20");
    EXPECT_TRUE(core::FileSuono[1].isEmpty());
    EXPECT_EQ(core::TipoSuono[1], 0);
    // One report covers the whole load; the twenty slots do not each add their own.
    EXPECT_EQ(Log().size(), 1);
    EXPECT_TRUE(Segnalato("error LoadSuoni", dao::ErrFileNotFound));
}

TEST_F(SuoniTest, RowsFillTheSlotsInOrderAndMissingFilesStaySilent) {
    CreaFile(core::PathBase + "siren.wav");
    CreaFile(core::PathBase + "suoni/bip.wav");
    CreaFile(dir.File("altrove/gong.wav"));
    NuovoDb("suoni.MDB", {"CREATE TABLE Suoni (DescrSuono TEXT(50), FileSuono TEXT(255), TipoSuono SHORT)"});
    auto db = dao::Database::Open(core::PathBase + "suoni.MDB");
    // The paths cover the forms to be resolved: blanks around the name are trimmed, a relative
    // name is joined to the program folder, a backslash becomes a slash, and an absolute path is
    // kept. The row of Nulls still uses up slot 3, which keeps its default description.
    const QList<QVariantList> righe = {
        {"Sirena", " siren.wav ", 1},         {"Assente", "nope.wav", 2},
        {QVariant(), QVariant(), QVariant()}, {"Gong", dir.File("altrove/gong.wav"), 0},
        {"Bip", "suoni\\bip.wav", 3},         {"Vuoto", "   ", 0},
    };
    for (const auto& r : righe)
        ASSERT_TRUE(db.Execute("INSERT INTO Suoni (DescrSuono, FileSuono, TipoSuono) VALUES (?, ?, ?)", r));
    // With the six rows above this makes 21, one more than there are slots. The last must be
    // dropped without touching the others, so slot 20 still holds R20.
    for (int i = 7; i <= 21; ++i)
        ASSERT_TRUE(db.Execute("INSERT INTO Suoni (DescrSuono, TipoSuono) VALUES (?, ?)",
                               {QString("R%1").arg(i), i}));
    db.Close();

    core::LoadSuoni();

    EXPECT_EQ(core::DescrSuono[1], "Sirena");
    EXPECT_EQ(core::FileSuono[1], core::PathBase + "siren.wav");
    EXPECT_EQ(core::TipoSuono[1], 1);
    EXPECT_EQ(core::DescrSuono[2], "Assente");
    // An absent file empties only the path; the description and type of the slot are kept.
    EXPECT_TRUE(core::FileSuono[2].isEmpty());
    EXPECT_EQ(core::TipoSuono[2], 2);
    EXPECT_EQ(core::DescrSuono[3], "Sounds 3");
    EXPECT_EQ(core::FileSuono[4], dir.File("altrove/gong.wav"));
    EXPECT_EQ(core::FileSuono[5], core::PathBase + "suoni/bip.wav");
    EXPECT_TRUE(core::FileSuono[6].isEmpty());
    EXPECT_EQ(core::DescrSuono[20], "R20");
    EXPECT_EQ(core::TipoSuono[20], 20);
    // Only a file that was named and not found is reported; the Null and the blank name pass
    // without a word.
    EXPECT_EQ(TestiLog(), QStringList{"File Sound 2 not found:nope.wav"});
}

// ---- separators and event-code predicates -------------------------------------------------

TEST(SeparatoriTest, BinaryDelimitersUnlessCode254IsLost) {
    // The hexadecimal framing is set first, so the call without an argument has to bring back the
    // binary delimiters 254 and 255 rather than find them already there.
    core::SetSeparatori(false);
    EXPECT_TRUE(core::FramingEsadecimale);
    EXPECT_EQ(core::CaratterePartenza, '{');
    EXPECT_EQ(core::CarattereFine, '}');
    core::SetSeparatori();
    EXPECT_FALSE(core::FramingEsadecimale);
    EXPECT_EQ(core::CaratterePartenza, 254);
    EXPECT_EQ(core::CarattereFine, 255);
}

TEST(PredicatiEventoTest, LineModuleAndSlotCodes) {
    // The three sets share no code, so an event belongs to at most one of these groups.
    const QSet<int> linea{70, 71, 72, 73, 105, 110};
    const QSet<int> modulo{97, 98, 99, 100, 101, 121};
    const QSet<int> slot{62, 63, 64, 65, 66, 67, 68, 69, 102, 104};
    // The range starts below the lowest code and ends above the highest, so codes next to a group
    // and a negative one must be refused as well: 69 is a slot event, 70 a line event and 74 none
    // of the three.
    for (int c = -1; c <= 130; ++c) {
        EXPECT_EQ(core::IsEventoLinea(c), linea.contains(c)) << c;
        EXPECT_EQ(core::IsEventoModulo(c), modulo.contains(c)) << c;
        EXPECT_EQ(core::IsEventoSlot(c), slot.contains(c)) << c;
    }
}

} // namespace
