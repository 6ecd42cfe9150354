// The trigger tables of the relays, tape commands and camera channels: what is saved reads back
// the same (the element through its code in Dati), a table of the earlier layout is read and then
// upgraded in place, and a save that fails leaves the stored rows as they were.
#include "AmbienteAttuatori.h"

#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "events/GlobaliEventi.h"
#include "panelcomm/Indirizzi.h"
#include "panels/RecordAutomatico.h"

using namespace actuators;

namespace {

// Supplies event codes, ready triggers and direct SQL on the table files, so a test can store rows
// of an earlier layout and then load them with the program's own functions.
class TabelleAutomaticiTest : public testattuatori::AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        events::MaxCodEvento = 30;
        // Codes run from 1 to 30, so the vector has 31 entries. Code 1 is a zone event and code 2
        // is not, which decides how an old row is read.
        events::CodiciEvento = QVector<events::RecordCodEvento>(31);
        events::CodiciEvento[1].EventoinAttivazione = true;
        events::CodiciEvento[1].EventodiZona = true;
        events::CodiciEvento[2].EventoinAttivazione = true;
    }
    // Only the code of the element is filled in, not its separate parts. A test that needs the
    // parts decodes the code itself.
    static panels::RecordAutomatico Trigger(int codice, int cod, int settore, const QString& elemento,
                                            bool tutte) {
        panels::RecordAutomatico t;
        t.TipoEvento = codice;
        t.CodPeriferica = cod;
        t.Settore = settore;
        t.Elemento.Codice = elemento;
        t.PerTutteLeZone = tutte;
        return t;
    }
    // The database is closed when the function returns, before the code under test opens the file.
    // The ASSERT only leaves this function, so the test goes on after a failed statement.
    void Esegui(const QString& file, const QString& sql) {
        auto db = platform::dao::Database::Open(core::PathBase + file);
        ASSERT_TRUE(db.Execute(sql)) << db.LastError().Description.toStdString();
    }
};

TEST_F(TabelleAutomaticiTest, RelayTriggersReadBackAsSavedWithoutTheDeletedOnes) {
    const int card = NuovaScheda(2, 3);
    RecordRelay& relay = SchedaRelay(card)->Relays[2];
    // Index 0 is a filler and the four triggers follow it. The one with TipoEvento -1 is marked as
    // deleted and must not reach the table.
    relay.Automatici = {panels::RecordAutomatico{}, Trigger(1, 12, 3, "0900005", false),
                        Trigger(-1, 12, 3, "0900006", false), Trigger(1, 0, 0, "0000000", true),
                        Trigger(2, 7, 1, "0000000", false)};
    relay.NumAutomatici = 4;
    SaveAutomaticoRelay(card, 2);
    SaveAutomaticoRelay(card, 2); // saved twice: the rows of the relay are replaced, not added
    // The triggers in memory are thrown away, so whatever is found after the load comes from the
    // table.
    relay.Automatici = {panels::RecordAutomatico{}};
    relay.NumAutomatici = 0;
    LoadAutomaticoRelay(card);
    // Four triggers less the deleted one. Had the second save added its rows to the first, there
    // would be six.
    ASSERT_EQ(relay.NumAutomatici, 3);
    const struct {
        int codice, cod, settore;
        const char* elemento;
        bool tutte;
    } attesi[] = {{1, 12, 3, "0900005", false}, {1, 0, 0, "0000000", true}, {2, 7, 1, "0000000", false}};
    for (int i = 0; i < 3; ++i) {
        // The triggers come back in the order they were saved and start at index 1, hence the plus
        // one.
        const panels::RecordAutomatico& t = relay.Automatici[i + 1];
        EXPECT_EQ(t.TipoEvento, attesi[i].codice) << i;
        EXPECT_EQ(t.CodPeriferica, attesi[i].cod) << i;
        EXPECT_EQ(t.Settore, attesi[i].settore) << i;
        EXPECT_EQ(t.Elemento.Codice, attesi[i].elemento) << i;
        EXPECT_EQ(t.PerTutteLeZone, attesi[i].tutte) << i;
    }
    // Each row returns to the relay it was saved for, so relay 1 stays empty.
    EXPECT_EQ(SchedaRelay(card)->Relays[1].NumAutomatici, 0);
}

TEST_F(TabelleAutomaticiTest, ARelayTableWithoutDatiAndPerTutteLeZoneIsReadThenUpgraded) {
    // The table is built again with its earlier columns, and its rows are written by SQL, as the
    // program's own save would add the newer columns.
    Esegui("Relay.MDB", "DROP TABLE Relay");
    Esegui("Relay.MDB", "CREATE TABLE Relay (iddulvo SHORT, NumRelay SHORT, TipoEvento SHORT, "
                        "CodPeriferica SHORT, Settore SHORT, NumSensore SHORT)");
    Esegui("Relay.MDB", "INSERT INTO Relay VALUES (3, 1, 1, 12, 2, 0)"); // zone code, all elements
    Esegui("Relay.MDB", "INSERT INTO Relay VALUES (3, 1, 2, 12, 2, 0)"); // not a zone code
    const int card = NuovaScheda(2, 3);
    LoadAutomaticoRelay(card);
    RecordRelay& relay = SchedaRelay(card)->Relays[1];
    ASSERT_EQ(relay.NumAutomatici, 2);
    // The table has no column for this. The value follows from the row itself: code 1 is a zone
    // event and NumSensore is 0.
    EXPECT_TRUE(relay.Automatici[1].PerTutteLeZone);
    EXPECT_EQ(relay.Automatici[2].TipoEvento, 2);
    EXPECT_EQ(relay.Automatici[2].Settore, 2);
    SaveAutomaticoRelay(card, 1); // rows of the earlier layout only: the save adds the columns
    {
        // The inner block closes the database before the next load opens the same file. The query
        // names both new columns, so it opens only if they were added.
        auto db = platform::dao::Database::Open(core::PathBase + "Relay.MDB", true);
        EXPECT_TRUE(db.OpenRecordset("SELECT Dati, PerTutteLeZone FROM Relay").IsOpen())
            << "upgraded in place";
    }
    // The count is set back, so the two triggers found next are the ones read from the upgraded
    // table.
    relay.NumAutomatici = 0;
    LoadAutomaticoRelay(card);
    ASSERT_EQ(relay.NumAutomatici, 2);
    EXPECT_TRUE(relay.Automatici[1].PerTutteLeZone);
}

TEST_F(TabelleAutomaticiTest, ACameraTriggerWithoutPresetStoresMinusOneAndReloadsWithoutIt) {
    const int server = ++NumCamere;
    RecordCamera& c = *Camera(server);
    c = {};
    c.IdWks = 1;
    c.idCamera = 4;
    c.NumCanali = 2;
    // Channels count from 1, so two channels need three entries.
    c.Canali.resize(3);
    panels::RecordAutomatico con = Trigger(2, 12, 1, "0000000", false);
    con.AttivaPreset = true;
    con.NumPreset = 6;
    con.AttivaVideoRegistrato = true;
    con.NumSecondi = 30;
    panels::RecordAutomatico senza = Trigger(2, 13, 1, "0000000", false);
    // The number 9 is set but AttivaPreset is not, so the save must store -1 in place of 9.
    senza.NumPreset = 9; // not in use
    senza.AttivaSalvaFrame = true;
    c.Canali[2].Automatici = {panels::RecordAutomatico{}, con, senza};
    c.Canali[2].NumAutomatici = 2;
    RegVideoCamera(server, 2);
    {
        auto db = platform::dao::Database::Open(core::PathBase + "VideoCamera.MDB", true);
        // Only the second trigger has CodPeriferica 13, so this picks out its row.
        auto rs = db.OpenRecordset("SELECT NumPreset FROM VideoCamera WHERE CodPeriferica = 13");
        ASSERT_TRUE(rs.IsOpen());
        EXPECT_EQ(rs.Field("NumPreset").toInt(), -1);
    }
    c.Canali[2].Automatici = {panels::RecordAutomatico{}};
    c.Canali[2].NumAutomatici = 0;
    LoadAutomaticoVideoCamera(server);
    ASSERT_EQ(c.Canali[2].NumAutomatici, 2);
    const panels::RecordAutomatico& a = c.Canali[2].Automatici[1];
    const panels::RecordAutomatico& b = c.Canali[2].Automatici[2];
    EXPECT_TRUE(a.AttivaPreset);
    EXPECT_EQ(a.NumPreset, 6);
    EXPECT_TRUE(a.AttivaVideoRegistrato);
    EXPECT_EQ(a.NumSecondi, 30);
    // The stored -1 comes back as no preset, while the 6 of the first trigger switches its preset
    // on again.
    EXPECT_FALSE(b.AttivaPreset);
    EXPECT_TRUE(b.AttivaSalvaFrame);
}

} // namespace

class TabelleAutomaticiVecchieTest : public TabelleAutomaticiTest {
protected:
    // Returns the position in the table, which is what the calls on the device take. The rows in
    // the database carry idTape instead, so the two must not be mixed up.
    int NuovoTape(int idTape) {
        const int pos = ++NumTape;
        RecordVideoTape& t = *Tape(pos);
        t = {};
        t.IdWks = 1;
        t.idTape = idTape;
        t.Tipo = 1;
        t.NumComandi = ComandiVideoTape;
        ClearComandiVideoTape(pos);
        return pos;
    }
    // Opens the file again for each count, so it sees what is stored and not what is in memory.
    int Righe(const QString& file, const QString& sql) {
        auto db = platform::dao::Database::Open(core::PathBase + file, true);
        return db.OpenRecordset(sql, platform::dao::RecordsetType::Snapshot).RecordCount();
    }
};

TEST_F(TabelleAutomaticiVecchieTest, ATapeTriggerKeepsItsElementThroughDatiAndAnUnreadableDatiIsReported) {
    const int pos = NuovoTape(4);
    RecordComandoVideoTape& c = *ComandoTape(pos, 3);
    panels::RecordAutomatico t = Trigger(1, 12, 2, "", false);
    // Fills the parts of the address from the code: 02 is the type, 003 the zone and 05 the
    // element in it.
    ASSERT_TRUE(panelcomm::DecodificaIndirizzoElemento("0200305", t.Elemento));
    c.Automatici = {panels::RecordAutomatico{}, t};
    c.NumAutomatici = 1;
    RegVideoTape(pos, 3);
    // This row has a code as long as a good one but with a letter and a space in it. The program
    // would not write it, so it is inserted by SQL.
    Esegui("VideoTape.MDB",
           "INSERT INTO VideoTape (idTape, NumVideoTape, TipoEvento, CodPeriferica, Settore, "
           "NumSensore, PerTutteLeZone, Dati) VALUES (4, 3, 1, 12, 2, -1, 0, 'x2 0305')");
    c.NumAutomatici = 0;
    LoadAutomaticoVideoTape(pos);
    // The row with the unreadable code is kept as a trigger. Only its element is lost, with Tipo
    // at -1.
    ASSERT_EQ(c.NumAutomatici, 2);
    const panels::IndirizzoElemento& a = c.Automatici[1].Elemento;
    EXPECT_EQ(a.Codice, "0200305");
    EXPECT_EQ(a.Tipo, 2);
    EXPECT_EQ(a.ZonaLista, 3);
    EXPECT_EQ(a.ElementoZona, 5);
    EXPECT_EQ(c.Automatici[2].Elemento.Tipo, -1) << "an unreadable code names no element";
    // The log holds this one line, so the good row caused no message.
    EXPECT_EQ(TestiLog(), QStringList{"Unreadable element of a trigger row: x2 0305"});
}

TEST_F(TabelleAutomaticiVecchieTest, AnOldCameraTableReadsMissingColumnsAsNothingAndIsUpgraded) {
    Esegui("VideoCamera.MDB", "DROP TABLE VideoCamera");
    Esegui("VideoCamera.MDB",
           "CREATE TABLE VideoCamera (idCamera SHORT, NumVideoCamera SHORT, TipoEvento SHORT, "
           "CodPeriferica SHORT, Settore SHORT, NumSensore SHORT, NumPreset SHORT)");
    // The row belongs to channel 1 of server 4 and has preset 3. The seconds and the two recording
    // options have no column yet.
    Esegui("VideoCamera.MDB", "INSERT INTO VideoCamera VALUES (4, 1, 2, 12, 1, -1, 3)");
    const int server = ++NumCamere;
    RecordCamera& c = *Camera(server);
    c = {};
    c.IdWks = 1;
    c.idCamera = 4;
    c.NumCanali = 1;
    c.Canali.resize(2);
    LoadAutomaticoVideoCamera(server);
    ASSERT_EQ(c.Canali[1].NumAutomatici, 1);
    const panels::RecordAutomatico& t = c.Canali[1].Automatici[1];
    EXPECT_EQ(t.NumSecondi, 0);
    // A stored preset other than -1 counts as in use, so the 3 of the old row switches it on.
    EXPECT_TRUE(t.AttivaPreset);
    EXPECT_FALSE(t.AttivaVideoRegistrato);
    // Missing columns are an expected case when an old table is read, so nothing may be logged.
    EXPECT_TRUE(TestiLog().isEmpty()) << Log().toStdString();
    // The query names all five newer columns and still finds the old row, so the load added them
    // without losing what was stored.
    EXPECT_EQ(Righe("VideoCamera.MDB", "SELECT PerTutteLeZone, Dati, NumSecondi, AttivaVideoRegistrato, "
                                       "AttivaSalvaFrame FROM VideoCamera"),
              1)
        << "upgraded in place";
}

TEST_F(TabelleAutomaticiVecchieTest, ASaveTheUpgradeCannotMendIsTriedOnceMoreAndKeepsTheStoredRows) {
    // No Settore column: adding Dati and PerTutteLeZone does not help.
    Esegui("Relay.MDB", "DROP TABLE Relay");
    Esegui("Relay.MDB", "CREATE TABLE Relay (iddulvo SHORT, NumRelay SHORT, TipoEvento SHORT, "
                        "CodPeriferica SHORT, NumSensore SHORT)");
    // The row that must survive. Its CodPeriferica is 12 and the new trigger has 7, so the two can
    // be told apart afterwards.
    Esegui("Relay.MDB", "INSERT INTO Relay VALUES (3, 1, 2, 12, -1)");
    const int card = NuovaScheda(2, 3);
    RecordRelay& relay = SchedaRelay(card)->Relays[1];
    relay.Automatici = {panels::RecordAutomatico{}, Trigger(2, 7, 1, "0000000", false)};
    relay.NumAutomatici = 1;
    // The save replaces the rows of the relay, deleting the old ones before it inserts the new.
    // The insert needs Settore and fails on the second try as well.
    SaveAutomaticoRelay(card, 1);
    EXPECT_EQ(TestiLog(), QStringList{"Error SaveAutomaticoRelay"}) << "reported once, no endless retry";
    EXPECT_EQ(Righe("Relay.MDB", "SELECT * FROM Relay WHERE CodPeriferica = 12"), 1)
        << "the delete is undone with the failed inserts";
    // One row in all: the old one is back and nothing of the new trigger was left behind.
    EXPECT_EQ(Righe("Relay.MDB", "SELECT * FROM Relay"), 1);
}
