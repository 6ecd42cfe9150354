// An older panel database: read as it is at start-up, upgraded in place by the first read or
// write that may change it, never altered through a read-only handle, never looping.
#include "panels/AmbientePeriferiche.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/DatabaseSensori.h"
#include "panels/PartiPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"

#include <QElapsedTimer>

using namespace panels;

namespace {

// Builds a panel database in an older layout and checks what the loading and saving functions do
// with it. SetUp runs before each test and stores the sectors as numbered columns of Periferiche,
// with no Settori table and no AbilitaReleCentrale, NumSeriale or TipoIcone columns. The tests
// then enter by different routes: the full list load, a single panel read, a panel save, a sensor
// save and a read-only handle. SettoriVecchi expects the same sector values whether or not the
// upgrade could happen, while Schema shows whether the layout changed.
class Aggiornamento : public testpanels::AmbientePeriferiche {
protected:
    void SetUp() override {
        AmbientePeriferiche::SetUp();
        QStringList vecchie;
        for (int i = 1; i <= 8; ++i)
            vecchie << QString("coduso%1 TEXT (4), Settore%1 TEXT (30), Attivo%1 SHORT, Note%1 MEMO").arg(i);
        // Starts at 2 because sector 1 keeps its position in the unnumbered MappaTop and
        // MappaLeft. Panel 1 below stores 11 and 12 there for sector 1, and 21 and 22 in MappaTop2
        // and MappaLeft2 for sector 2.
        for (int i = 2; i <= 8; ++i)
            vecchie << QString("MappaTop%1 SINGLE, MappaLeft%1 SINGLE").arg(i);
        QStringList mappe;
        for (int i = 1; i <= 4; ++i)
            mappe << QString("Mappa%1 TEXT (50), MappaTop%1 SINGLE, MappaLeft%1 SINGLE").arg(i);
        // The rows are chosen for their edge cases: sectors on panels 1 and 2, sensors with
        // out-of-range values on panel 3, and a zone on panel 4. Columns left out of an INSERT
        // stay null, so the loaders must also cope with missing values.
        Esegui(
            "DBQarn01.mdb",
            {"CREATE TABLE Periferiche (codPeriferica SHORT, descrizione TEXT (50), breve TEXT (8), "
             "locazione TEXT (50), coduso TEXT (4), tipo SHORT, Telecomandi SHORT, Ausiliare1 TEXT (5), "
             "Ausiliare2 TEXT (5), Ausiliare3 TEXT (5), Ausiliare4 TEXT (5), Ausiliare5 TEXT (5), note MEMO, "
             "MappaTop SINGLE, MappaLeft SINGLE, " +
                 vecchie.join(", ") + ")",
             "CREATE TABLE Sensori (CodPeriferica SHORT, Slot SHORT, Linea SHORT, Modulo SHORT, NumSensore "
             "SHORT, "
             "descrizione TEXT (25), Ntipo SHORT, Settore SHORT, Zona SHORT, Livello SHORT, RichiestoAck "
             "SHORT, "
             "Azione1 TEXT (50), Azione2 TEXT (50), " +
                 mappe.join(", ") +
                 ", TIDE1 TEXT (4), TIDE2 TEXT (4), TIDE3 TEXT (4), TIDE4 TEXT (4), TIDE5 TEXT (4))",
             "CREATE TABLE Slot (codperiferica SHORT, numslot SHORT, descrizione TEXT (50), CodEprom TEXT "
             "(3), "
             "Attivo SHORT, Tipo SHORT, Canale1 TEXT (50), Canale2 TEXT (50))",
             "CREATE TABLE Linee (codperiferica SHORT, numslot SHORT, numlinea SHORT, descrizione TEXT (50), "
             "attiva SHORT)",
             "CREATE TABLE Zone (codperiferica SHORT, numslot SHORT, numlinea SHORT, numzona SHORT, "
             "descrizione TEXT (50))",
             "INSERT INTO Periferiche (codPeriferica, descrizione, tipo, MappaTop, MappaLeft, coduso1, "
             "Settore1, "
             "Attivo1, Note1, Settore2, MappaTop2, MappaLeft2) "
             "VALUES (1, 'Banca', 1, 11, 12, '0011', 'Atrio', -1, 'n1', 'Uffici', 21, 22)",
             "INSERT INTO Periferiche (codPeriferica, descrizione, tipo, Settore3, Attivo3) "
             "VALUES (2, 'Posta', 9, 'Box', -1)",
             "INSERT INTO Periferiche (codPeriferica, descrizione, tipo, Ausiliare1) VALUES (3, 'Casa', 0, "
             "'12101')",
             "INSERT INTO Periferiche (codPeriferica, descrizione, tipo) VALUES (4, 'Negozio', 11)",
             "INSERT INTO Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore, descrizione, Ntipo, "
             "Settore, "
             "Zona) VALUES (3, 0, 0, 0, 1, 'Porta', 4, 2, 2)",
             "INSERT INTO Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore, descrizione, Ntipo) "
             "VALUES (3, 0, 0, 0, 2, 'Strano', 70)",
             "INSERT INTO Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore, descrizione, Ntipo, "
             "Settore, "
             "Zona, Mappa2) VALUES (3, 0, 0, 0, 4, 'Vetro', 5, 0, -3, 'p2.bmp')",
             "INSERT INTO Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore, descrizione, Ntipo) "
             "VALUES (4, -1, 0, 0, 2, 'Elemento', 6)",
             "INSERT INTO Zone VALUES (4, 10, 0, 1, ' Ingresso ')"});
    }
    QString File() const { return core::PathDati + "DBQarn01.mdb"; }
    // The schema as it is, to tell that nothing changed it.
    QStringList Schema() {
        // The last entry is an empty string while Settori is absent, so creating that table
        // changes the list too. Row contents and the Slot and Linee tables are outside the
        // comparison.
        return Colonne("DBQarn01.mdb", "Periferiche") + Colonne("DBQarn01.mdb", "Sensori") +
               Colonne("DBQarn01.mdb", "Zone") +
               QStringList{Tabella("DBQarn01.mdb", "Settori") ? "Settori" : ""};
    }
    void SettoriVecchi(const RecordPeriferica& banca) {
        EXPECT_EQ(banca.Settori[1].Descrizione, "Atrio");
        EXPECT_TRUE(banca.Settori[1].Attivo);
        EXPECT_EQ(banca.Settori[1].CodiceUso, "0011");
        EXPECT_EQ(banca.Settori[1].NoteSett, "n1");
        EXPECT_EQ(banca.Settori[1].MappaTop, 11);
        EXPECT_EQ(banca.Settori[1].MappaLeft, 12);
        EXPECT_EQ(banca.Settori[2].Descrizione, "Uffici");
        // Attivo2 is null in the row and must read as false, while the stored -1 of sector 1 reads
        // as true.
        EXPECT_FALSE(banca.Settori[2].Attivo);
        EXPECT_EQ(banca.Settori[2].MappaTop, 21);
        EXPECT_EQ(banca.Settori[2].MappaLeft, 22);
        // Settore4 is null, so the description is a generated text ending in the sector number.
        EXPECT_EQ(banca.Settori[4].Descrizione, "[132] 4");
    }
};

TEST_F(Aggiornamento, AllAvvioSiLeggeTuttoSenzaCambiareIlDatabase) {
    const QStringList prima = Schema();
    LoadListaTotalePeriferiche();
    ASSERT_EQ(NumPeriferiche, 4);
    EXPECT_EQ(Schema(), prima);
    const RecordPeriferica& banca = ListaPeriferiche[IndicePeriferica(1, 1)];
    SettoriVecchi(banca);
    // The old table has no such column; a missing one must read as false instead of stopping the
    // load.
    EXPECT_FALSE(banca.AbilitaReleCentrale);
    EXPECT_FALSE(banca.AbilitaReleCentrale1);
    EXPECT_EQ(ListaPeriferiche[IndicePeriferica(1, 2)].Settori[3].Descrizione, "Box");
    const RecordPeriferica& casa = ListaPeriferiche[IndicePeriferica(1, 3)];
    // Panel 3 has three sensor rows, numbered 1, 2 and 4, yet 4 is expected: sensors are indexed
    // by number, and the gap at 3 still takes a place.
    ASSERT_EQ(casa.NumSensori, 4);
    EXPECT_EQ(casa.Sensori[1].Descrizione, "Porta");
    EXPECT_EQ(casa.Sensori[1].NTipo, 4);
    // Without a NumSeriale column the serial number falls back to eight zeros.
    EXPECT_EQ(casa.Sensori[1].NumSeriale, "00000000");
    // A sensor type out of 0..62 never reaches the 63 sensor types.
    EXPECT_EQ(casa.Sensori[2].NTipo, -1);
    EXPECT_TRUE(Segnalato("error ReadSensore: sensor 2 has type 70"));
    // The row holds Settore 0 and Zona -3; both must come out as 1.
    EXPECT_EQ(casa.Sensori[4].Settore, 1);
    EXPECT_EQ(casa.Sensori[4].Zona, 1);
    EXPECT_EQ(casa.Sensori[4].Mappe[1].Mappa, "");
    // The row has 'p2.bmp' in Mappa2 and nothing in Mappa1, and both names are expected empty in
    // the record.
    EXPECT_EQ(casa.Sensori[4].Mappe[2].Mappa, "");
    EXPECT_EQ(casa.Ausiliare[1].Numero, 2);
    EXPECT_TRUE(casa.IngressiAusiliari);
    const RecordPeriferica& negozio = ListaPeriferiche[IndicePeriferica(1, 4)];
    ASSERT_EQ(negozio.NumZone, 1);
    // The Zone row has numslot 10 and numzona 1, so in the old layout the zone's number comes from
    // numslot. Its position in the list is still 1.
    EXPECT_EQ(negozio.Zone[1].NumZona, 10);
    // Stored as ' Ingresso ', so the surrounding spaces must be trimmed.
    EXPECT_EQ(negozio.Zone[1].Descrizione, "Ingresso");
    EXPECT_EQ(negozio.Zone[1].TipoIcone, 0);
    EXPECT_EQ(negozio.Zone[1].Elementi[2].Descrizione, "Elemento");
}

TEST_F(Aggiornamento, LaLetturaDiUnPannelloAggiornaIlDatabase) {
    RecordPeriferica banca;
    LoadPeriferica(0, 0, 1, 1, banca);
    SettoriVecchi(banca);
    EXPECT_TRUE(Tabella("DBQarn01.mdb", "Settori"));
    EXPECT_TRUE(Colonne("DBQarn01.mdb", "Periferiche").contains("AbilitaReleCentrale2"));
    // Every panel with sectors moved, not only the one read.
    EXPECT_EQ(Conta("DBQarn01.mdb", "Settori", "CodPeriferica=1"), 8);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Settori", "CodPeriferica=2"), 8);
    EXPECT_EQ(Valore("DBQarn01.mdb", "SELECT Descrizione FROM Settori WHERE CodPeriferica=2 AND NumSettore=3")
                  .toString(),
              "Box");
    // Panel 3 has tipo 0 and no sector data, so the move must not create rows for it.
    EXPECT_EQ(Conta("DBQarn01.mdb", "Settori", "CodPeriferica=3"), 0);
    RecordPeriferica negozio;
    LoadPeriferica(0, 0, 1, 4, negozio);
    EXPECT_TRUE(Colonne("DBQarn01.mdb", "Zone").contains("TipoIcone"));

    // The first save adds NumSeriale and writes the whole panel once more.
    RecordPeriferica casa;
    LoadPeriferica(0, 0, 1, 3, casa);
    // Reading a panel with sensors does not add this column; the save below does.
    EXPECT_FALSE(Colonne("DBQarn01.mdb", "Sensori").contains("NumSeriale"));
    casa.Sensori[1].NumSeriale = "87654321";
    casa.AbilitaReleCentrale2 = true;
    // False is expected here even though the checks below find the new values stored, so this
    // result must not be taken as a sign that nothing was written.
    EXPECT_FALSE(SavePeriferica(casa));
    EXPECT_TRUE(Colonne("DBQarn01.mdb", "Sensori").contains("NumSeriale"));
    // Writing the panel a second time after the column is added must not leave a duplicate row.
    EXPECT_EQ(Conta("DBQarn01.mdb", "Periferiche", "codPeriferica=3"), 1);
    RecordPeriferica riletta;
    LoadPeriferica(0, 0, 1, 3, riletta);
    EXPECT_EQ(riletta.Sensori[1].NumSeriale, "87654321");
    EXPECT_TRUE(riletta.AbilitaReleCentrale2);
    // The row of the free sensor is left as it was.
    EXPECT_EQ(
        Valore("DBQarn01.mdb", "SELECT Ntipo FROM Sensori WHERE CodPeriferica=3 AND NumSensore=2").toInt(),
        70);
    QStringList errori = TestiLog();
    // Panel 3 is read more than once, and its type 70 sensor is reported by ReadSensore. Those
    // messages are expected; anything else in the log fails the test.
    errori.removeIf([](const QString& t) { return t.startsWith("error ReadSensore"); });
    EXPECT_TRUE(errori.isEmpty()) << errori.join("; ").toStdString();
}

TEST_F(Aggiornamento, IlPrimoSalvataggioSpostaISettoriDiTutti) {
    LoadListaTotalePeriferiche();
    RecordPeriferica banca;
    CopyPeriferica(ListaPeriferiche[IndicePeriferica(1, 1)], banca);
    banca.Settori[1].Descrizione = "Atrio nuovo";
    SavePeriferica(banca);
    // Panel 2 was not the one saved. Its sector must be in the new table too, or later loads
    // relying on Settori would miss it.
    EXPECT_EQ(Valore("DBQarn01.mdb", "SELECT Descrizione FROM Settori WHERE CodPeriferica=2 AND NumSettore=3")
                  .toString(),
              "Box");
    // Drops the lists in memory, so the values checked next come from the database and not from
    // the earlier load.
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    EXPECT_EQ(ListaPeriferiche[IndicePeriferica(1, 1)].Settori[1].Descrizione, "Atrio nuovo");
    EXPECT_EQ(ListaPeriferiche[IndicePeriferica(1, 1)].Settori[2].Descrizione, "Uffici");
    EXPECT_EQ(ListaPeriferiche[IndicePeriferica(1, 2)].Settori[3].Descrizione, "Box");
}

TEST_F(Aggiornamento, UnSensoreSalvatoDaSoloAggiungeLaColonnaUnaVolta) {
    RecordSensore s;
    clearsensore(5, s);
    s.Descrizione = "Radio";
    s.NTipo = 9;
    s.NumSeriale = "ABCDEF12";
    SaveSensoreServer(1, 3, 5, 0, 0, 0, s);
    EXPECT_EQ(Valore("DBQarn01.mdb", "SELECT NumSeriale FROM Sensori WHERE CodPeriferica=3 AND NumSensore=5")
                  .toString(),
              "ABCDEF12");
    // The first argument was 1 in the call that stored the sensor; with 0 and 99 no second row may
    // appear.
    SaveSensoreServer(0, 3, 5, 0, 0, 0, s);
    SaveSensoreServer(99, 3, 5, 0, 0, 0, s);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Sensori", "CodPeriferica=3 AND NumSensore=5"), 1);
}

TEST_F(Aggiornamento, UnDatabaseInSolaLetturaNonBloccaIlProgramma) {
    const QStringList prima = Schema();
    QElapsedTimer t;
    t.start();
    auto db = platform::dao::Database::Open(File(), true);
    auto rs = db.OpenRecordset("SELECT * FROM Periferiche WHERE codperiferica=1",
                               platform::dao::RecordsetType::Snapshot);
    // ReadPeriferica works on the recordset's current row, so the test stops here if there is
    // none.
    ASSERT_TRUE(rs.MoveFirst());
    RecordPeriferica banca;
    clearperiferica(1, 1, banca);
    // Asked to upgrade through a handle that cannot: the upgrades fail once and the reading goes on.
    ReadPeriferica(db, rs, 1, 1, banca, true);
    SettoriVecchi(banca);
    RecordPeriferica negozio;
    clearperiferica(1, 4, negozio);
    // This record is filled by hand instead of by ReadPeriferica, so it needs the type of panel
    // 4's row before it is dimensioned and its zones are loaded.
    negozio.tipo = 11;
    panels::DimensionaPeriferica(negozio);
    // The read must succeed even though TipoIcone cannot be added through this handle.
    EXPECT_TRUE(LoadZone(db, 4, negozio, true));
    EXPECT_EQ(negozio.Zone[1].NumZona, 10);
    // Writes, unlike reads, must report failure through the read-only handle.
    EXPECT_FALSE(SaveZoneDravo(db, negozio));
    EXPECT_FALSE(SaveSettori(db, banca));
    db.Close();
    // Catches an upgrade that is retried over and over after failing, even if it gives up in the
    // end.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(Schema(), prima);
}

} // namespace
