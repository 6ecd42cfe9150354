// Relay.MDB: loading the cards and their relays, saving a relay and the card list (own cards
// only), the working copy of the settings window, the cards another station delivers.
#include "AmbienteAttuatori.h"

#include "actuators/CmdShell.h"
#include "actuators/PannelloIcone.h"
#include "actuators/VideoTape.h"

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

// Writes rows to Relay.MDB with plain SQL, or builds cards in memory, and compares what loading
// and saving make of them. Esegui and Righe reach the file on their own, so a result can be
// checked without the code under test. The cards are loaded first and the relays of each card
// afterwards, as the relay bounds depend on the card's type. The plain tests at the end need no
// database: they cover the seconds field, the icon grid, the trigger tables and the copy
// functions.
class DatabaseRelayTest : public AmbienteAttuatori {
protected:
    void Esegui(const QString& file, const QString& sql) {
        auto db = platform::dao::Database::Open(file);
        ASSERT_TRUE(db.Execute(sql)) << db.LastError().Description.toStdString();
        db.Close();
    }
    int Righe(const QString& sql) {
        auto db = platform::dao::Database::Open(core::PathBase + "Relay.MDB", true);
        auto rs = db.OpenRecordset(sql, platform::dao::RecordsetType::Snapshot);
        // A query that cannot be opened gives -1, so it is not mistaken for an empty table.
        return rs.IsOpen() ? rs.RecordCount() : -1;
    }
};

TEST_F(DatabaseRelayTest, CardsAndRelaysLoadWithTheirDefaultsAndBounds) {
    const QString f = core::PathBase + "Relay.MDB";
    // The values are type, iddulvo, address, IRQ and card index, which the description below shows
    // as 768,0,05.
    Esegui(f, "INSERT INTO Dulvo VALUES (1, 1, '768', 5, 0)");
    Esegui(f, "INSERT INTO Dulvo VALUES (4, 2, '800', 5, 0)");
    // Here -1 is read as true: the relay is enabled, timed for 20 seconds and has DisAuto set.
    Esegui(f, "INSERT INTO Relays VALUES (1, 3, -1, -1, 20, 0, 0, -1, 'Sirena')");
    // A card of type 1 has 24 relays, so the row for relay 30 is dropped and RelayDi gives a null
    // pointer for it.
    Esegui(f, "INSERT INTO Relays VALUES (1, 30, -1, 0, 10, 0, -1, 0, 'Fuori')");
    Esegui(f, "INSERT INTO Relays VALUES (1, 5, -1, 0, 10, 0, -1, 0, NULL)");
    LoadListaSchedeRelay(1);
    ASSERT_EQ(NumSchedeRelay, 2);
    EXPECT_EQ(SchedaRelay(2)->NumRelayScheda, 0) << "a card of type 4 has no relays";
    LoadRelays(1, 1);
    const RecordRelay* r3 = RelayDi(1, 3);
    EXPECT_TRUE(r3->abilitato && r3->TLed && r3->DisAuto);
    EXPECT_EQ(r3->SLed, 20);
    EXPECT_EQ(r3->Descrizione, "Sirena");
    EXPECT_EQ(RelayDi(1, 5)->Descrizione, "Relay 005");
    // Relay 24 has no row at all and relay 5 has one without a name; both get the name made from
    // their number.
    EXPECT_EQ(RelayDi(1, 24)->Descrizione, "Relay 024");
    EXPECT_EQ(RelayDi(1, 30), nullptr);
    EXPECT_EQ(GetDescrSchedaRelay(1), "KV-2401 001 768,0,05");
    EXPECT_EQ(GetDescrSchedaRelay(2), "KV-1441 002 ,0,00") << "a card of another type keeps only its number";
}

TEST_F(DatabaseRelayTest, ARelaySavedTwiceIsOneRowAndTheWorkingCopyKeepsTheLiveState) {
    const int card = NuovaScheda(2, 2);
    RecordRelay copia = GetRelay(card, 5);
    copia.Descrizione = "Porta";
    copia.TLed = true;
    copia.stato = false;
    copia.contatore = 0;
    RelayDi(card, 5)->stato = true; // switched on while the window was open
    RelayDi(card, 5)->contatore = 4;
    // The copy was taken before the relay was switched on. CopyRelay must take over its settings
    // but not its stato and contatore, or saving the window would put back false and 0 over true
    // and 4.
    CopyRelay(*RelayDi(card, 5), copia);
    RegRelay(card, 5);
    RegRelay(card, 5);
    EXPECT_TRUE(RelayDi(card, 5)->stato);
    EXPECT_EQ(RelayDi(card, 5)->contatore, 4);
    EXPECT_EQ(Righe("SELECT * FROM Relays WHERE iddulvo=2 AND NumRelay=5"), 1);
    // The relays go back to their defaults in memory, so the values checked next can come only
    // from the file.
    ClearRelaysScheda(card);
    LoadRelays(1, card);
    EXPECT_EQ(RelayDi(card, 5)->Descrizione, "Porta");
    EXPECT_TRUE(RelayDi(card, 5)->TLed);
}

TEST_F(DatabaseRelayTest, OnlyThisStationsCardsAreWrittenBackAndRemoteOnesAreReplaced) {
    NuovaScheda(1, 1);
    const int tolta = NuovaScheda(2, 2);
    // A card marked this way keeps its place in memory and is left out when the list is saved.
    SchedaRelay(tolta)->Cancellato = true;
    // Station 5's file, found through the first MON link's data folder.
    QDir().mkpath(core::PathBase + "s5/");
    auto& mon = Connessione(links::ConnMonitor, 5, 1);
    mon.Connessione = 1;
    mon.DBPath = core::PathBase + "s5/";
    links::AddFoglia(links::AddNodoLinks("MON"));
    links::InitStatoLinks();
    for (const auto& s : SchemiAttuatoriBase()) {
        if (s.FileName == "Relay.MDB") {
            ASSERT_TRUE(platform::dao::CreateFromSchema(mon.DBPath + s.FileName, s));
        }
    }
    Esegui(mon.DBPath + "Relay.MDB", "INSERT INTO Dulvo VALUES (2, 9, '900', 3, 0)");
    Esegui(mon.DBPath + "Relay.MDB", "INSERT INTO Relays VALUES (9, 4, -1, 0, 10, 0, -1, 0, 'Remoto')");
    LoadSchedeRelayRemote(5, 1, 1);
    // Card 7 lands at position 4, behind the delivered card at 3. The second delivery removes the
    // old remote card and appends the new one, which leaves 7 at 3 and the remote card at 4.
    SchedaRelay(++NumSchedeRelay)->iddulvo = 7; // added in the link tree after the delivery
    LoadSchedeRelayRemote(5, 1, 1);
    ASSERT_EQ(NumSchedeRelay, 4) << "a second delivery replaces the first";
    EXPECT_EQ(SchedaRelay(3)->iddulvo, 7) << "own cards stay ahead of delivered ones";
    // Card 7 was put in by hand, so the count of own cards is raised by hand as well to cover
    // position 3 before the save.
    ++NumSchedeRelayLocali;
    EXPECT_EQ(SchedaRelay(4)->IdWks, 5);
    EXPECT_EQ(SchedaRelay(4)->NodoLink, 1);
    EXPECT_EQ(RelayDi(4, 4)->Descrizione, "Remoto");
    SaveCfgSchedeRelay();
    // Of the four cards, 1 and 7 are written; 2 is marked deleted and 9 belongs to station 5.
    EXPECT_EQ(Righe("SELECT * FROM Dulvo"), 2);
    EXPECT_EQ(Righe("SELECT * FROM Dulvo WHERE iddulvo=1"), 1);
    SaveRelay(4, 4);
    EXPECT_EQ(Righe("SELECT * FROM Relays"), 0) << "a card of another station is not saved here";
    TogliSchedeRelayRemote(5);
    // Only the delivered card goes. The three own cards stay in memory, the one marked deleted
    // among them.
    EXPECT_EQ(NumSchedeRelay, 3);
}

TEST_F(DatabaseRelayTest, TheStartUpLoadsOwnCardsAndRunsTheLampTest) {
    Esegui(core::PathBase + "Relay.MDB", "INSERT INTO Dulvo VALUES (2, 1, '768', 5, 0)");
    Esegui(core::PathBase + "Relay.MDB", "INSERT INTO Relays VALUES (1, 2, -1, 0, 10, 0, -1, 0, 'Luce')");
    LoadListaSchedeRelay(1);
    links::LinkRelePresente = true;
    AvvioSchedeRelay();
    EXPECT_EQ(NumSchedeRelayLocali, 1);
    EXPECT_TRUE(RelayDi(1, 2)->abilitato);
    // The card is initialised before anything is written to it, with its index 0, address 768 and
    // IRQ 5.
    EXPECT_EQ(driver.Chiamate.first(), "W_48DIO_Initial(0,768,5)");
    EXPECT_TRUE(driver.Chiamate.contains("W_48DIO_DO(258,255)"));
    // The lamp test sets all eight bits with 255 and must finish with 0, so that these outputs are
    // not left on.
    EXPECT_EQ(driver.Chiamate.last(), "W_48DIO_DO(258,0)");
}

TEST(RelayFinestre, SecondsOfATimedRelayMustBeANumber) {
    // Blanks around the digits are accepted. Zero, a sign, an exponent or more than five digits
    // give no value at all, so the caller can refuse the entry instead of storing a substitute.
    const struct {
        const char* testo;
        std::optional<int> valore;
    } casi[] = {{"10", 10},
                {" 7 ", 7},
                {"", std::nullopt},
                {"abc", std::nullopt},
                {"1e3", std::nullopt},
                {"-5", std::nullopt},
                {"0", std::nullopt},
                {"123456", std::nullopt}};
    for (const auto& c : casi)
        EXPECT_EQ(LeggiSecondi(QString::fromLatin1(c.testo)), c.valore) << c.testo;
}

TEST(RelayFinestre, PanelIconsFillAGridLeftToRightThenRowByRow) {
    QVector<RecordIconaPannello> icone{RecordIconaPannello{}};
    for (int n = 1; n <= 20; ++n) {
        icone.append({1, n, 100, 500});
        // Each icon starts at 100,500 and is moved past the ones already placed, so the call must
        // follow every append. A step right is 540: icon 16 is at 100 + 15 * 540 = 8200 and icon
        // 17 at 8740. From there the next one returns to 100, a row lower at 500 + 630 = 1130.
        SeEsisteCambiaLeftTop(icone, n, 9600, 7320, 0);
    }
    EXPECT_EQ(icone[2].Left, 640);
    EXPECT_EQ(icone[16].Left, 8200);
    EXPECT_EQ(icone[17].Left, 8740) << "the last step starts from a left below 8640";
    EXPECT_EQ(icone[17].Top, 500);
    EXPECT_EQ(icone[18].Left, 100);
    EXPECT_EQ(icone[18].Top, 1130);
    EXPECT_EQ(icone[20].Left, 1180);
    QVector<RecordIconaPannello> fisse{RecordIconaPannello{}, {1, 1, 100, 500}, {1, 2, 100, 500}};
    SeEsisteCambiaLeftTop(fisse, 2, 9600, 7320, 7);
    EXPECT_EQ(fisse[2].Left, 100) << "an unknown icon size places every icon at the start";
}

TEST_F(DatabaseRelayTest, TheRelayListShowsOwnCardsSortedByCardAndRelay) {
    // The cards are created out of order on purpose. The text shows iddulvo and sets the sorting,
    // while Dato is the position in memory times 1000 plus the relay: iddulvo 1 sits at position
    // 2, hence 2001.
    NuovaScheda(1, 2);
    NuovaScheda(1, 1);
    // This card belongs to station 5; its 24 relays would make 72 rows instead of 48.
    NuovaScheda(1, 3, "768", 0, 5);
    const auto righe = RigheListaRelay();
    ASSERT_EQ(righe.size(), 48);
    EXPECT_EQ(righe[0].Testo, "01-001 Relay 001");
    EXPECT_EQ(righe[0].Dato, 2001);
    EXPECT_EQ(righe[24].Testo, "02-001 Relay 001");
    EXPECT_EQ(righe[24].Dato, 1001);
}

// The trigger tables of the three device files: the names, upgrades and texts their files and the
// error log carry.
TEST(TabellaTriggerDispositivo, EachDeviceFileNamesItsTableItsUpgradesAndItsTexts) {
    // A relay and a tape command need two key columns to be told apart, a shell command one; the
    // other texts follow from the table name.
    const struct {
        QString tabella;
        QStringList colonne;
    } casi[] = {{"Relay", {"iddulvo", "NumRelay"}},
                {"VideoTape", {"idTape", "NumVideoTape"}},
                {"CmdShell", {"IdShell"}}};
    for (const auto& c : casi) {
        const panels::TabellaAutomatici t = TabellaTriggerDispositivo("/x/f.mdb", c.tabella, c.colonne);
        EXPECT_EQ(t.File, "/x/f.mdb");
        EXPECT_EQ(t.Tabella, c.tabella);
        EXPECT_EQ(t.ColonnePunto, c.colonne);
        EXPECT_EQ(t.Aggiornamenti,
                  (QStringList{"ALTER TABLE " + c.tabella + " ADD COLUMN Dati TEXT (100)",
                               "ALTER TABLE " + c.tabella + " ADD COLUMN PerTutteLeZone BIT"}));
        EXPECT_FALSE(t.Telecamera);
        EXPECT_EQ(t.TestoErroreLoad, "Error LoadAutomatico" + c.tabella);
        EXPECT_EQ(t.TestoErroreSave, "Error SaveAutomatico" + c.tabella);
    }
}

// The working copy of a tape command and of a shell command carries the triggers, however many
// the target had before.
template <class R> void ControllaCopiaAutomatici(void (*copia)(R&, const R&)) {
    R sorgente, destinazione;
    sorgente.NumAutomatici = 2;
    panels::DimensionaLista(sorgente.Automatici, 3);
    sorgente.Automatici[1].TipoEvento = 11;
    sorgente.Automatici[2].CodPeriferica = 7;
    destinazione.NumAutomatici = 3;
    panels::DimensionaLista(destinazione.Automatici, 4);
    // A third trigger that the source lacks: after the copy the list must shrink from four entries
    // to three, slot 0 included.
    destinazione.Automatici[3].TipoEvento = 99;
    copia(destinazione, sorgente);
    EXPECT_EQ(destinazione.NumAutomatici, 2);
    ASSERT_EQ(destinazione.Automatici.size(), 3);
    EXPECT_EQ(destinazione.Automatici[1].TipoEvento, 11);
    EXPECT_EQ(destinazione.Automatici[2].CodPeriferica, 7);
    sorgente.Automatici[1].TipoEvento = 12;
    EXPECT_EQ(destinazione.Automatici[1].TipoEvento, 11) << "a copy, not the source's list";
    // Copying an empty record removes the triggers but keeps slot 0, so the size is 1 and not 0.
    copia(destinazione, R{});
    EXPECT_EQ(destinazione.NumAutomatici, 0);
    EXPECT_EQ(destinazione.Automatici.size(), 1);
}

TEST(CopiaAutomatici, TheWorkingCopiesOfATapeCommandAShellCommandAndARelayCarryTheTriggers) {
    ControllaCopiaAutomatici<RecordComandoVideoTape>(CopyComandoVideoTape);
    ControllaCopiaAutomatici<RecordCmdShell>(CopyCmdShell);
    // CopyRelay keeps the live state of its target, yet the triggers count as settings and are
    // replaced.
    ControllaCopiaAutomatici<RecordRelay>(CopyRelay);
}

} // namespace
