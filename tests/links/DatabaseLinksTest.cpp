// Links.mdb: what an empty or missing file gives, how rows are read, and how writers keep the
// file whole.
#include "AmbienteLinks.h"

#include "actuators/SchemiAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "core/VistaPrincipale.h"
#include "links/CriptaTesto.h"
#include "links/DatabaseLinks.h"
#include "links/SchemiLinks.h"
#include "platform/dao/Schema.h"

#include <QFileInfo>

namespace {

using namespace testlinks;
using platform::dao::Database;
using platform::dao::RecordsetType;

class DatabaseLinksTest : public AmbienteLinks {
protected:
    QString File() const { return dir.File("Links.mdb"); }
    // A new Links.mdb as a station gets it, and a handle on it.
    Database Nuovo() {
        platform::dao::DaoError e;
        // This is an EXPECT because a fatal ASSERT needs a function returning void. If the schema
        // fails, the test still goes on with whatever Open gives.
        EXPECT_TRUE(platform::dao::CreateFromSchema(File(), links::SchemiLinks().first(), &e))
            << e.Description.toStdString();
        return Database::Open(File());
    }
    // Returns void so that ASSERT_TRUE can be used. A failed statement leaves just this function,
    // and the message carries both the SQL and the database's own error.
    static void Esegui(Database& db, const QString& sql, const QVariantList& p = {}) {
        ASSERT_TRUE(db.Execute(sql, p))
            << sql.toStdString() << ": " << db.LastError().Description.toStdString();
    }
    // Gives -1 when the table cannot be opened, so a missing table is not mistaken for an empty
    // one.
    static int Righe(Database& db, const QString& tabella) {
        auto rs = db.OpenRecordset("SELECT COUNT(*) AS n FROM " + tabella, RecordsetType::Snapshot);
        return rs.IsOpen() ? rs.Field("n").toInt() : -1;
    }
};

TEST_F(DatabaseLinksTest, EmptyFileGivesStandAloneStation1AndEveryTable) {
    // The file has to exist for this case: LoadLinks fills an existing file with its tables but
    // does not create a missing one.
    Database::Create(File()).Close(); // a file without any table
    links::LoadLinks();
    EXPECT_EQ(links::WksLocale.TipoWKS, links::StandAlone);
    EXPECT_EQ(links::WksLocale.IdWKS, 1);
    EXPECT_EQ(links::WksLocale.DatiAccesso.Password, "90902468");
    EXPECT_EQ(links::NumNodiLinks, 0);
    Database db = Database::Open(File());
    // TabelleLinks gives the names, so a table added to that list is checked here without a change
    // to the test.
    for (const QString& t : links::TabelleLinks())
        EXPECT_TRUE(db.TableExists(t)) << t.toStdString();
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
}

TEST_F(DatabaseLinksTest, MissingFileIsAnErrorOnScreenAndIsNotMade) {
    links::LoadLinks();
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty()); // no box holds up the start-up
    // The problem is shown among the main view's notices, which do not wait for an answer.
    EXPECT_TRUE(core::TestoAvvisi().contains("Links.mdb")) << core::TestoAvvisi().toStdString();
    // A file made here would load at the next start as an empty one, without any message, and the
    // lost configuration would go unnoticed.
    EXPECT_FALSE(QFileInfo::exists(File()));
    EXPECT_EQ(links::WksLocale.TipoWKS, links::StandAlone);
    EXPECT_TRUE(LogContiene("Error loading wks settings"));
}

TEST_F(DatabaseLinksTest, WorkstationRowFolderAndPassword) {
    // The folder is trimmed and gets one closing slash, whether or not it had one. An empty or
    // Null folder stays empty and does not turn into a lone slash. Null, empty and blank MK values
    // all lead to the default password.
    const struct {
        QVariant dbPath, mk;
        const char* cartella;
        const char* password;
    } casi[] = {
        {"/srv/dati", QVariant(), "/srv/dati/", "90902468"},
        {"  /srv/dati/ ", links::CriptaTesto("12345678"), "/srv/dati/", "12345678"},
        {"", QVariant(), "", "90902468"},
        {QVariant(), QVariant(), "", "90902468"},
        // An empty or blank MK is the default as well, never an empty key.
        {"", "", "", "90902468"},
        {"", "   ", "", "90902468"},
        {"", links::CriptaTesto(""), "", "90902468"},
        {"", links::CriptaTesto("12345678").replace(0, 8, QString(8, QChar(0xFD))), "", "90902468"}, // blanks
    };
    for (const auto& c : casi) {
        // Each case starts from a new file, since a second row in ConfigWks would leave open which
        // of them was read.
        QFile::remove(File());
        Database db = Nuovo();
        Esegui(db,
               "INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, DBPath, MK) VALUES (1, 7, 'Sede', ?, ?)",
               {c.dbPath, c.mk});
        // The handle is closed before LoadLinks opens the same file for itself.
        db.Close();
        // Clears what the previous case loaded, so the values checked below come from this case's
        // row.
        links::ResetLinks();
        links::LoadLinks();
        // The value 1 stored in TipoWKS is Server.
        EXPECT_EQ(links::WksLocale.TipoWKS, links::Server);
        EXPECT_EQ(links::WksLocale.IdWKS, 7);
        EXPECT_EQ(links::WksLocale.DBPath, c.cartella);
        EXPECT_EQ(links::WksLocale.DatiAccesso.Password, c.password);
    }
}

TEST_F(DatabaseLinksTest, DefaultPasswordIsTheInstallationsSetting) {
    // InitConfigWks reads the setting anew at each call, which is why the second value set below
    // takes effect without a restart.
    platform::Settings::SetValue("links/passwordPredefinita", "ABCDEFGH");
    links::InitConfigWks();
    EXPECT_EQ(links::WksLocale.DatiAccesso.Password, "ABCDEFGH");
    // One of the wrong length is not replaced by the well-known initial one: the station links
    // refuse it (RuntimeLinksTest). It is never logged.
    platform::Settings::SetValue("links/passwordPredefinita", "short");
    links::InitConfigWks();
    EXPECT_EQ(links::WksLocale.DatiAccesso.Password, "short");
    EXPECT_FALSE(Log().contains("short"));
}

TEST_F(DatabaseLinksTest, EmptyLinkPasswordOfAConnectionIsTheInstallationsDefault) {
    platform::Settings::SetValue("links/passwordPredefinita", "ABCDEFGH");
    Database db = Nuovo();
    Esegui(db, "INSERT INTO ConfigWks (TipoWKS, idWKS, MK) VALUES (3, 2, '')");
    // The two rows differ in their MK: server 5 has a blank one and falls back to the
    // installation's setting, server 6 has its own and keeps it.
    Esegui(db, "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, Timeout, MK) "
               "VALUES (1, 5, 2, 2, 0, ' ')");
    Esegui(db,
           "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, Timeout, MK) VALUES (1, 6, 2, "
           "2, 0, ?)",
           {links::CriptaTesto("SERVER06")});
    db.Close();
    links::LoadLinks();
    EXPECT_EQ(links::WksLocale.DatiAccesso.Password, "ABCDEFGH");
    // The monitors follow the order of the rows, so Monitor[1] is server 5 and Monitor[2] is
    // server 6.
    ASSERT_EQ(links::Links.NumMonitor, 2);
    EXPECT_EQ(links::Links.Monitor[1].DatiAccesso.Password, "ABCDEFGH");
    EXPECT_EQ(links::Links.Monitor[2].DatiAccesso.Password, "SERVER06");
}

TEST_F(DatabaseLinksTest, ScrambleIsItsOwnInverseAndEndsWithNul) {
    // The outer blanks are dropped first, leaving three characters, and the closing NUL makes
    // four.
    const QString s = links::CriptaTesto(" abc ");
    ASSERT_EQ(s.size(), 4);
    // The expected values agree with swapping the two hex digits of the character code and
    // inverting the bits: 'a' is 0x61, swapped 0x16, inverted 0xE9, which is 233. Doing it twice
    // gives the character back.
    EXPECT_EQ(s[0].unicode(), 233);
    EXPECT_EQ(s[1].unicode(), 217);
    EXPECT_EQ(s[2].unicode(), 201);
    EXPECT_EQ(s[3].unicode(), 0);
    // '_' scrambles to a line feed: only blanks are trimmed, so it survives.
    for (const QString p : {"90902468", "_pass__1", "a b c d "})
        EXPECT_EQ(links::DecriptaTesto(links::CriptaTesto(p)), QString(p).trimmed());
}

TEST_F(DatabaseLinksTest, AssignmentRowsGoOnlyWhereTheyBelong) {
    Database db = Nuovo();
    // The speed is stored with blanks around it and the parity not at all: the checks below expect
    // the trimmed speed and the default parity N.
    Esegui(db, "INSERT INTO Seriale (Tipo, IdSeriale, Porta, Baude) VALUES ('RVX', 3, 2, ' 9600 ')");
    Esegui(db, "INSERT INTO Seriale (Tipo, IdSeriale, Porta) VALUES ('TVC', 4, 5)");
    // The rows are inserted in this order, and the Null slot comes right after a good row on
    // purpose: a reader that kept the last slot number would put panel 16 into slot 1.
    const struct {
        QVariant id, slot, cod;
    } righe[] = {
        {3, 31, 12},         // last slot of the RVX line
        {3, 40, 13},         // beyond it: ignored
        {4, 2, 14},          // a TVC line has one slot: ignored
        {4, 1, 15},          //
        {3, QVariant(), 16}, // Null slot: skipped, never the slot of the row before
        {9, 1, 17},          // no such line
    };
    for (const auto& r : righe)
        Esegui(db, "INSERT INTO PerifericheSeriale (IdSeriale, IdScheda, CodPeriferica) VALUES (?, ?, ?)",
               {r.id, r.slot, r.cod});
    // The timeout of 0 is not taken over: it loads as 1, and so does that of the board below.
    Esegui(
        db,
        "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, Timeout) VALUES (3, 1, 2, 2, 0)");
    Esegui(db, "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (3, 1, 2, 21)");
    // There is no Terminal 5, so this row is passed over. The next one has a Null Terminal number
    // and is skipped with a line in the log.
    Esegui(db, "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (3, 1, 5, 22)");
    Esegui(db,
           "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (3, 1, NULL, 23)");
    Esegui(db, "INSERT INTO SchedeETH (Tipo, IdScheda, CodPeriferica, TimeOut) VALUES ('TCP', 5, 30, 0)");
    // No link kind is called XYZ, so the row must not end up in any of the board lists; the sum of
    // the other four lists is checked to be 0.
    Esegui(db, "INSERT INTO SchedeETH (Tipo, IdScheda, CodPeriferica, TimeOut) VALUES ('XYZ', 6, 31, 3)");
    db.Close();

    links::LoadLinks();
    const auto& l = links::Links;
    ASSERT_EQ(l.NumSeriali, 2);
    const auto& rvx = l.Seriali[1];
    EXPECT_EQ(rvx.NumSlot, 31);
    EXPECT_EQ(rvx.Baude, "9600");
    EXPECT_EQ(rvx.Parita, "N");
    // Every slot carries its own number, used or not. Only slot 31 holds a panel, so panel 13 for
    // slot 40 and panel 16 without a slot have left no trace.
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(rvx.Slot[i].IdScheda, i);
        EXPECT_EQ(rvx.Slot[i].CodPeriferica, i == 31 ? 12 : -1) << i;
    }
    ASSERT_EQ(l.Seriali[2].NumSlot, 1);
    EXPECT_EQ(l.Seriali[2].Slot[1].CodPeriferica, 15);
    ASSERT_EQ(l.NumTerminali, 1);
    EXPECT_EQ(l.Terminali[1].TimeOut, 1);
    ASSERT_EQ(l.Terminali[1].NumPeriferiche, 1);
    EXPECT_EQ(l.Terminali[1].Periferiche[1].CodPeriferica, 21);
    ASSERT_EQ(l.NumSchedeTCP, 1);
    EXPECT_EQ(l.SchedeTCP[1].TimeOut, 1);
    // The row gave no address, and this is the text such a board is loaded with.
    EXPECT_EQ(l.SchedeTCP[1].IndirizzoIP.Testo, "255.255.255.255");
    EXPECT_EQ(l.NumSchedeTTV + l.NumSchedeTZN + l.NumSchedeTVD + l.NumSchedeTRF, 0);
    EXPECT_TRUE(LogContiene("PerifericheSeriale: a row with an empty or unreadable column is skipped"));
    EXPECT_TRUE(LogContiene("PerifericheTerminale: a row with an empty or unreadable column is skipped"));
    // The tree: TER, then TCP, then the two lines.
    ASSERT_EQ(links::NumNodiLinks, 4);
    EXPECT_EQ(links::NodiLinks[1].Tipo, links::TipoLink::TER);
    EXPECT_EQ(links::NodiLinks[2].Tipo, links::TipoLink::TCP);
    EXPECT_EQ(links::NodiLinks[3].Id, 1);
    EXPECT_EQ(links::NodiLinks[4].Id, 2);
}

TEST_F(DatabaseLinksTest, OldConnectionTableGetsMappeLocali) {
    Database db = Database::Create(File());
    // The table lacks just the MappeLocali column the load is expected to add. MK takes 9
    // characters: the 8 of a password and the closing NUL of the scrambled text.
    Esegui(db,
           "CREATE TABLE ConnessioneSRVTRM (Tipo SHORT, ServId SHORT, TermId SHORT, Connessione SHORT, "
           "Descrizione TEXT(100), DBPath TEXT(200), Livello SHORT, ConfermaFirmata BIT, MK TEXT(9), "
           "Abilitata BIT, FiltroEventi TEXT(200), A0 SHORT, A1 SHORT, A2 SHORT, A3 SHORT, Timeout SHORT)");
    Esegui(db, "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Descrizione, DBPath, A0, A1, A2, A3) "
               "VALUES (1, 5, 1, 'Sede', '/srv/sede', 10, 0, 0, 1)");
    db.Close();
    links::LoadLinks();
    ASSERT_EQ(links::Links.NumMonitor, 1);
    // The four address columns 10, 0, 0 and 1 are joined with points.
    EXPECT_EQ(links::Links.Monitor[1].IndirizzoIP.Testo, "10.0.0.1");
    EXPECT_EQ(links::Links.Monitor[1].DBPath, "/srv/sede/");
    // The file is opened again to see the column in the stored table and not merely in the loaded
    // records.
    db = Database::Open(File());
    auto rs = db.OpenRecordset("ConnessioneSRVTRM", RecordsetType::Snapshot);
    EXPECT_TRUE(rs.FieldNames().contains("MappeLocali", Qt::CaseInsensitive));
    EXPECT_FALSE(LogContiene("Error loading Connessione SVRTRM"));
}

TEST_F(DatabaseLinksTest, SaveAndLoadAgainGiveTheSameLinks) {
    Nuovo().Close();
    links::WksLocale.TipoWKS = links::SlaveServer;
    links::WksLocale.IdWKS = 4;
    links::WksLocale.Descrizione = "Filiale";
    links::WksLocale.DBPath = "/srv/filiale/";
    // Seen from this station, number 4, a monitored server 5 has the station as its terminal. For
    // its own Terminal below, the station is the server and comes first.
    auto& m = Connessione(links::ConnMonitor, 5, 4);
    m.Descrizione = "Sede";
    m.DatiAccesso.Password = "ZXCVBNM1";
    m.FiltroEventi = "0101";
    m.MappeLocali = -1;
    Connessione(links::ConnMaster, 5, 9).Descrizione = "Master";
    auto& t = Connessione(links::ConnTerminale, 4, 2);
    links::RecordPerifericaTerminale p;
    p.CodPeriferica = 12;
    links::AggiungiVoce(t.Periferiche, t.NumPeriferiche, p);
    Scheda("TTV", 3, 40).Descrizione = "Ingresso";
    Seriale("RVX", 2, 3).Slot[7].CodPeriferica = 55;
    links::ComandiShellAttivati = true;
    links::SaveLinks();
    // The link passwords in this file are merely scrambled, and the scramble undoes itself, so no
    // other account may read it.
    EXPECT_EQ(QFile::permissions(File()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // Without this the checks would find the values still in memory and pass even if nothing had
    // been saved.
    links::ResetLinks();
    links::LoadLinks();
    EXPECT_EQ(links::WksLocale.TipoWKS, links::SlaveServer);
    EXPECT_EQ(links::WksLocale.IdWKS, 4);
    EXPECT_EQ(links::WksLocale.DBPath, "/srv/filiale/");
    ASSERT_EQ(links::Links.NumMonitor, 1);
    EXPECT_EQ(links::Links.Monitor[1].DatiAccesso.Password, "ZXCVBNM1");
    EXPECT_EQ(links::Links.Monitor[1].FiltroEventi, "0101");
    EXPECT_EQ(links::Links.Monitor[1].MappeLocali, -1);
    EXPECT_EQ(links::Links.Master.TermId, 9);
    ASSERT_EQ(links::Links.NumTerminali, 1);
    EXPECT_EQ(links::Links.Terminali[1].Periferiche[1].CodPeriferica, 12);
    ASSERT_EQ(links::Links.NumSchedeTTV, 1);
    EXPECT_EQ(links::Links.SchedeTTV[1].Descrizione, "Ingresso");
    EXPECT_EQ(links::Links.Seriali[1].Slot[7].CodPeriferica, 55);
    EXPECT_TRUE(links::ComandiShellAttivati);
    // MON, TER, TLV (a Slave Server), TTV, RVX, SHL.
    QStringList tipi;
    for (int n = 1; n <= links::NumNodiLinks; ++n)
        tipi << links::CodiceTipoLink(links::NodiLinks[n].Tipo);
    EXPECT_EQ(tipi, QStringList({"MON", "TER", "TLV", "TTV", "RVX", "SHL"}));
    // Neither the save nor the load may write the password into the log.
    EXPECT_FALSE(Log().contains("ZXCVBNM1"));
}

// The link tables' save writes the devices the link configuration lists with them: the station's
// own tape devices and relay cards come back with the next load, a deleted one does not.
TEST_F(DatabaseLinksTest, SavingTheLinksWritesTheStationsOwnDevicesWithThem) {
    Nuovo().Close();
    // The devices have tables in files of their own under core::PathBase. SaveLinks writes to them
    // as well, so they must exist before it runs.
    for (const auto& schema : actuators::SchemiAttuatoriBase()) // the device files of a station folder
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + schema.FileName, schema));
    links::WksLocale.IdWKS = 4;
    actuators::NumTape = 0;
    actuators::NumSchedeRelay = 0;
    // Two tape devices that differ in number and in the deleted mark: 7 is kept, 8 is marked
    // deleted and has to be gone after the load.
    for (const int idTape : {7, 8}) {
        actuators::RecordVideoTape& t = *actuators::Tape(++actuators::NumTape);
        t = {};
        t.IdWks = 4;
        t.idTape = idTape;
        t.Tipo = 1;
        t.Porta = 3;
        t.Baude = "9600";
        t.Parita = "n";
        t.DataBit = "8";
        t.StopBit = "1";
        t.Cancellato = idTape == 8;
    }
    // The local count is set beside the total, since both devices belong to station 4, which is
    // this one.
    actuators::NumTapeLocali = actuators::NumTape;
    actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(++actuators::NumSchedeRelay);
    s = {};
    s.IdWks = 4;
    s.Tipo = 1;
    s.iddulvo = 2;
    s.AddrLed = "300";
    actuators::NumSchedeRelayLocali = actuators::NumSchedeRelay;
    links::SaveLinks();
    EXPECT_FALSE(Log().contains("Error")) << Log().toStdString();

    // Setting the counts to 0 empties the lists for the reader; a count of 1 afterwards can then
    // come only from the files.
    actuators::NumTape = actuators::NumTapeLocali = 0;
    actuators::NumSchedeRelay = actuators::NumSchedeRelayLocali = 0;
    links::ResetLinks();
    links::LoadLinks();
    ASSERT_EQ(actuators::NumTape, 1) << Log().toStdString();
    EXPECT_EQ(actuators::Tape(1)->idTape, 7);
    EXPECT_EQ(actuators::Tape(1)->Porta, 3);
    ASSERT_EQ(actuators::NumSchedeRelay, 1) << Log().toStdString();
    EXPECT_EQ(actuators::SchedaRelay(1)->iddulvo, 2);
    EXPECT_EQ(actuators::SchedaRelay(1)->AddrLed, "300");
}

TEST_F(DatabaseLinksTest, PasswordOfTheWrongLengthIsRefusedAndTheTableKeepsItsRows) {
    Nuovo().Close();
    Connessione(links::ConnMonitor, 5, 1);
    Connessione(links::ConnMonitor, 6, 1);
    Database db = Database::Open(File());
    links::SaveConnessioniSRVTRM(db);
    ASSERT_EQ(Righe(db, "ConnessioneSRVTRM"), 2);

    // Five characters where eight are required. The first monitor is changed as well, with a good
    // password, so a save that wrote row by row would leave its new description behind.
    links::Links.Monitor[2].DatiAccesso.Password = "abcde";
    links::Links.Monitor[1].Descrizione = "changed";
    links::SaveConnessioniSRVTRM(db);
    // Both old rows are still there: a refused save must not have cleared the table first.
    EXPECT_EQ(Righe(db, "ConnessioneSRVTRM"), 2);
    auto rs = db.OpenRecordset("SELECT COUNT(*) AS n FROM ConnessioneSRVTRM WHERE Descrizione = 'changed'",
                               RecordsetType::Snapshot);
    EXPECT_EQ(rs.Field("n").toInt(), 0); // nothing of the refused write reached the file
    EXPECT_EQ(links::Links.Monitor[2].DatiAccesso.Password,
              "abcde"); // not replaced behind the operator's back
    // The operator is told what is wrong by the log, which names the required length but does not
    // show the password.
    EXPECT_TRUE(LogContiene("must be 8 characters long"));
    EXPECT_TRUE(LogContiene("Error Saving Connessione SVRTRM"));
    EXPECT_FALSE(Log().contains("abcde"));
}

TEST_F(DatabaseLinksTest, PanelListsOfTerminalsWithAndWithoutUnknownPanels) {
    Nuovo().Close();
    auto& t = Connessione(links::ConnTerminale, 1, 2);
    // Three entries: 12 is in the panel list at index 3, 13 has index 0 and so is unknown here,
    // and the last has no code.
    for (const auto& [cod, idx] : {std::pair{12, 3}, std::pair{13, 0}, std::pair{0, 4}}) {
        links::RecordPerifericaTerminale p;
        p.CodPeriferica = cod;
        p.IdxPeriferica = idx;
        links::AggiungiVoce(t.Periferiche, t.NumPeriferiche, p);
    }
    Database db = Database::Open(File());
    // With 0 just panel 12 is written. With -1 the unknown panel 13 is written too, while the
    // entry without a code is left out both times.
    links::SaveListaPerifericheTerminale(db, 0);
    EXPECT_EQ(Righe(db, "PerifericheTerminale"), 1);
    links::SaveListaPerifericheTerminale(db, -1);
    // Two rows and not three: the second save replaces the first one's row and does not add to it.
    EXPECT_EQ(Righe(db, "PerifericheTerminale"), 2);
}

TEST_F(DatabaseLinksTest, EventFilterAndPanelDeletion) {
    Database db = Nuovo();
    Esegui(db, "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, FiltroEventi) VALUES (3, 1, 2, '000')");
    Esegui(db, "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (3, 1, 2, 7)");
    Esegui(db, "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (3, 2, 2, 7)");
    Esegui(db, "INSERT INTO PerifericheSeriale (IdSeriale, IdScheda, CodPeriferica) VALUES (1, 1, 7)");
    auto& t = Connessione(links::ConnTerminale, 1, 2);
    t.FiltroEventi = "111";
    // The save changes the filter in the row the Terminal already has, here from 000 to 111.
    links::SaveFiltroEventiSRVTRM(db, t);
    auto rs = db.OpenRecordset("ConnessioneSRVTRM", RecordsetType::Snapshot);
    EXPECT_EQ(rs.Field("FiltroEventi").toString(), "111");
    rs.Close();
    // Terminal 9 is in memory but has no row, so there is nothing to change. That counts as an
    // error and is logged.
    links::SaveFiltroEventiSRVTRM(db, Connessione(links::ConnTerminale, 1, 9));
    EXPECT_TRUE(LogContiene("Error SaveFiltroEventiSRVTRM"));
    db.Close();

    // The panel is named by server and code. The Terminal lists are matched on both; the rows of
    // the serial lines name no server, and there the code decides.
    links::DelPerifericaLinks(1, 7);
    db = Database::Open(File());
    EXPECT_EQ(Righe(db, "PerifericheTerminale"), 1); // server 2's panel 7 stays
    EXPECT_EQ(Righe(db, "PerifericheSeriale"), 0);
}

} // namespace
