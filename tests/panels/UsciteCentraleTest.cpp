// A panel's points and triggers in their databases: the row reader, what is refused, the
// transactions, the older layouts.
#include "panels/UsciteCentrale.h"
#include "commands/DatabaseUscite.h"
#include "panelcomm/Indirizzi.h"
#include "panels/AmbientePeriferiche.h"
#include "panels/CampioniPeriferiche.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/RecordAutomatico.h"
#include "platform/LanguageTexts.h"

using namespace commands;
using namespace panels;

namespace {

// These tests write rows straight into the database files with SQL, run the load and save
// functions of the panels on them, and then check the records, the row counts and the log. Leggi
// runs the trigger row reader on a table of its own, while Salvata and Riletta take a whole panel
// through a save and a load. Loading a trigger looks up the panel it names, so tests that depend
// on this put the panel in the shared list first.
class UsciteCentrale : public testpanels::AmbientePeriferiche {
protected:
    // The triggers read from the rows of a table whose rows the test gives.
    QList<RecordAutomatico> Leggi(const QStringList& righe) {
        Esegui(
            "prova.mdb",
            {"CREATE TABLE Rele (CodPerifRele SHORT, NumRele SHORT, TipoEvento SHORT, "
             "CodPeriferica SHORT, Settore SHORT, NumSensore SHORT, PerTutteLeZone BIT, Dati TEXT (100))"});
        // The values carry no column names, so each text must follow the order of the CREATE TABLE
        // above.
        for (const QString& r : righe)
            Esegui("prova.mdb", {"INSERT INTO Rele VALUES (" + r + ")"});
        QList<RecordAutomatico> out;
        auto db = platform::dao::Database::Open(core::PathDati + "prova.mdb", true);
        // No order is asked for: the tests index the result by the order in which they gave the
        // rows.
        auto rs = db.OpenRecordset("Rele", platform::dao::RecordsetType::Snapshot);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // A new record for each row, so that nothing read from one row can pass for a value of
            // the next.
            RecordAutomatico a;
            // False is expected for every row given here, the one whose panel is not found
            // included.
            EXPECT_FALSE(LeggiRecordAutomatico(rs, a));
            out << a;
        }
        db.Close();
        return out;
    }
    // Takes a copy and returns it after the save, so the caller goes on with the record as
    // SavePeriferica left it.
    RecordPeriferica Salvata(RecordPeriferica p) {
        panels::SavePeriferica(p);
        return p;
    }
    RecordPeriferica Riletta(int codice) {
        RecordPeriferica p;
        panels::LoadPeriferica(0, 0, 1, codice, p);
        return p;
    }
};

TEST_F(UsciteCentrale, LetturaDiUnaRigaDiTrigger) {
    // Panel 4 of this station is of type 1; codes 1..30 are zone codes.
    RecordPeriferica p = testpanels::Ruvex(1, 4);
    // Whether an event code is a zone code depends on the type of the panel named in the row, so
    // panel 4 must be in the list before the rows are read.
    panels::UpdateListaTotalePeriferiche(p, true);
    const QList<RecordAutomatico> t = Leggi({
        "1, 1, 5, 4, 2, -1, -1, '0900012'",  // a zone code with its element
        "1, 1, 5, 4, 2, 5, 0, NULL",         // earlier layout: a raw sensor number
        "1, 1, 5, 4, 2, 0, 0, NULL",         // earlier layout: all elements
        "1, 1, 40, 4, 3, -1, -1, '0900012'", // not a zone code: only code, panel and sector
        "1, 1, 5, 9, 1, 7, 0, NULL",         // earlier layout, panel not found
    });
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0].Elemento.Codice, "0900012");
    // The point is the number at the end of the element code: "0900012" gives 12.
    EXPECT_EQ(t[0].Elemento.Punto, 12);
    EXPECT_TRUE(t[0].PerTutteLeZone);
    EXPECT_EQ(t[0].Settore, 2);
    // Without a text in Dati the code is built from the raw number: sensor 5 on this panel becomes
    // "0900005".
    EXPECT_EQ(t[1].Elemento.Codice, "0900005");
    EXPECT_FALSE(t[1].PerTutteLeZone);
    // Sensor 0 of the earlier layout means all elements, so the flag is set although its column
    // holds 0.
    EXPECT_TRUE(t[2].PerTutteLeZone);
    EXPECT_EQ(t[3].TipoEvento, 40);
    EXPECT_EQ(t[3].Settore, 3);
    // The row does hold an element and a set flag, but code 40 is outside 1 to 30, so both are
    // left at their defaults.
    EXPECT_EQ(t[3].Elemento.Tipo, -1);
    EXPECT_FALSE(t[3].PerTutteLeZone);
    EXPECT_EQ(t[4].Elemento.Tipo, -1);
    // Without the panel, raw sensor 7 cannot be turned into an element code. The row is still
    // returned, with an empty element and panel index -1.
    EXPECT_EQ(t[4].Elemento.Codice, "0000000");
    EXPECT_EQ(t[4].IdxPeriferica, -1);
}

TEST_F(UsciteCentrale, IlSalvataggioDeiTriggerNonPerdeNullaSeFallisce) {
    RecordPeriferica p = Salvata(testpanels::Ruvex(1, 1));
    // The sample panel has two triggers, so the save below has rows to write and can fail on them.
    ASSERT_EQ(Conta("Rele.MDB", "Rele", "CodPerifRele=1"), 2);
    // A table that cannot take the row (an element code longer than its column).
    QFile::remove(core::PathDati + "Rele.MDB");
    Esegui("Rele.MDB",
           {"CREATE TABLE Reles (CodPeriferica SHORT, NumRele SHORT, abilitato SHORT, DisAuto BIT, "
            "Polarita BIT, Descrizione TEXT (255), TipoIcone SHORT)",
            "CREATE TABLE Mappa (CodPeriferica SHORT, NumRele SHORT, nomefile TEXT (255), [left] SINGLE, "
            "[top] SINGLE)",
            "CREATE TABLE Rele (CodPerifRele SHORT, NumRele SHORT, TipoEvento SHORT, CodPeriferica SHORT, "
            "Settore SHORT, NumSensore SHORT, PerTutteLeZone BIT, Dati TEXT (3))",
            "INSERT INTO Rele VALUES (1, 1, 9, 1, 0, -1, 0, '000')",
            "INSERT INTO Rele VALUES (1, 2, 9, 1, 0, -1, 0, '000')"});
    SaveAutomaticoRele(p);
    // The two rows inserted by hand must still be there. Had the save removed the old rows and
    // kept that removal when the insert failed, the panel would have lost its triggers.
    EXPECT_EQ(Conta("Rele.MDB", "Rele", "CodPerifRele=1"), 2);
    EXPECT_TRUE(Segnalato("Error SaveAutomaticoRele"));
}

TEST_F(UsciteCentrale, TabelleDelPrimoFormatoSonoLetteEPoiAggiornate) {
    // The file is built anew because the tables must lack columns: TipoIcone in Reles,
    // PerTutteLeZone and Dati in Rele.
    QFile::remove(core::PathDati + "Rele.MDB");
    Esegui("Rele.MDB",
           {"CREATE TABLE Reles (CodPeriferica SHORT, NumRele SHORT, abilitato SHORT, DisAuto BIT, "
            "Polarita BIT, Descrizione TEXT (255))",
            "CREATE TABLE Mappa (CodPeriferica SHORT, NumRele SHORT, nomefile TEXT (255), [left] SINGLE, "
            "[top] SINGLE)",
            "CREATE TABLE Rele (CodPerifRele SHORT, NumRele SHORT, TipoEvento SHORT, CodPeriferica SHORT, "
            "Settore SHORT, NumSensore SHORT)",
            "INSERT INTO Reles VALUES (1, 3, -1, 0, -1, NULL)", "INSERT INTO Rele VALUES (1, 3, 5, 1, 0, 0)",
            "INSERT INTO Mappa VALUES (1, 3, 'piano.bmp', 10, 20)"});
    RecordPeriferica p = testpanels::Base(1, 1, 0);
    UpdateListaTotalePeriferiche(p, true);
    // Read-only, as at start-up: read, nothing added.
    LoadListaRele(p, false);
    LoadAutomaticoRele(p, false);
    EXPECT_TRUE(p.ListaRele[3].Abilitato);
    // The row's description is NULL, so the loader makes the default name with the number in three
    // digits. The missing TipoIcone column reads as 0.
    EXPECT_EQ(p.ListaRele[3].Descrizione, "[575] 003");
    EXPECT_EQ(p.ListaRele[3].TipoIcone, 0);
    ASSERT_EQ(p.ListaRele[3].NumMappe, 1);
    EXPECT_EQ(p.ListaRele[3].Mappe[1].nomefile, "piano.bmp");
    EXPECT_EQ(p.ListaRele[3].Mappe[1].top, 20);
    ASSERT_EQ(p.ListaRele[3].NumAutomatici, 1);
    // There is no PerTutteLeZone column to read: the value comes from sensor number 0, which means
    // all elements.
    EXPECT_TRUE(p.ListaRele[3].Automatici[1].PerTutteLeZone);
    // With false as second argument the loads must leave the tables exactly as they found them.
    EXPECT_FALSE(Colonne("Rele.MDB", "Reles").contains("TipoIcone"));
    EXPECT_FALSE(Colonne("Rele.MDB", "Rele").contains("Dati"));
    // Upgrading: a load adds the column it missed, a save those it needs, once each.
    LoadListaRele(p, true);
    LoadAutomaticoRele(p, true);
    EXPECT_TRUE(Colonne("Rele.MDB", "Reles").contains("TipoIcone"));
    SaveRele(p);
    SaveAutomaticoRele(p);
    EXPECT_TRUE(Colonne("Rele.MDB", "Rele").contains("Dati"));
    EXPECT_TRUE(Colonne("Rele.MDB", "Rele").contains("PerTutteLeZone"));
    // Still one row: the save replaces the panel's trigger rather than adding a second one.
    EXPECT_EQ(Conta("Rele.MDB", "Rele"), 1);
    // The old row named no single element, so the new column gets the code of an empty one.
    EXPECT_EQ(Valore("Rele.MDB", "SELECT Dati FROM Rele WHERE NumRele=3").toString(), "0000000");
    // An empty log shows that no step reported an error, the adding of the columns included.
    EXPECT_TRUE(TestiLog().isEmpty()) << TestiLog().join("; ").toStdString();
}

TEST_F(UsciteCentrale, NumeriFuoriDallaListaSonoRifiutati) {
    // Outputs run from 1 to 256. The rows cover both sides of each limit: 0, -3 and 257 must be
    // passed over, and 256 must still be read.
    Esegui("Rele.MDB", {"INSERT INTO Reles (CodPeriferica, NumRele, Descrizione) VALUES (1, 0, 'zero')",
                        "INSERT INTO Reles (CodPeriferica, NumRele, Descrizione) VALUES (1, -3, 'meno')",
                        "INSERT INTO Reles (CodPeriferica, NumRele, Descrizione) VALUES (1, 257, 'troppo')",
                        "INSERT INTO Reles (CodPeriferica, NumRele, Descrizione) VALUES (1, 256, 'ultima')"});
    Esegui("Telecom.MDB",
           {"INSERT INTO Telecoms (CodPeriferica, NumTelecom, Descrizione) VALUES (1, 0, 'zero')",
            "INSERT INTO Telecoms (CodPeriferica, NumTelecom) VALUES (1, 2)",
            "INSERT INTO Telecoms (CodPeriferica, NumTelecom, Descrizione) VALUES (1, 6, 'sei')"});
    // Four rows are wrong in one number each: actuation 30000, output 500, actuation 0, output -2.
    // The list grows to the highest actuation read, so accepting the first would create 30000
    // entries.
    Esegui("Attuazioni.MDB",
           {"INSERT INTO Reles (CodPeriferica, IdxAttuazione, IdAttuazione, NumRele) VALUES (1, 30000, 1, 1)",
            "INSERT INTO Reles (CodPeriferica, IdxAttuazione, IdAttuazione, NumRele) VALUES (1, 1, 1, 500)",
            "INSERT INTO Reles (CodPeriferica, IdxAttuazione, IdAttuazione, NumRele) VALUES (1, 0, 1, 1)",
            "INSERT INTO Reles (CodPeriferica, IdxAttuazione, IdAttuazione, NumRele) VALUES (1, 1, 1, -2)",
            "INSERT INTO Reles (CodPeriferica, IdxAttuazione, IdAttuazione, NumRele, Descrizione) "
            "VALUES (1, 3, 12, 2, 'terza')"});
    RecordPeriferica p = testpanels::Base(1, 1, 7);
    LoadListaRele(p);
    EXPECT_EQ(p.ListaRele[256].Descrizione, "ultima");
    // No row exists for output 1, so it keeps the name it was created with, without leading zeros.
    // Only a row with a NULL description gets the three-digit form.
    EXPECT_EQ(p.ListaRele[1].Descrizione, "[575] 1");
    LoadTelecom(p);
    // Command 2 has a row without a description and gets the loader's default. Command 1 has no
    // row and keeps its initial text.
    EXPECT_EQ(p.ListaTelecomandi[2].Descrizione, "Telecom 002");
    EXPECT_EQ(p.ListaTelecomandi[1].Descrizione, "[146]");
    LoadAttuazioni(p);
    // Only the row in range: actuation 3 with its element 2, actuations 1 and 2 free.
    ASSERT_EQ(p.NumAttuazioni, 3);
    EXPECT_EQ(p.Attuazioni[1].IdxAttuazione, -1);
    EXPECT_EQ(p.Attuazioni[2].IdxAttuazione, -1);
    EXPECT_EQ(p.Attuazioni[3].IdxAttuazione, 3);
    EXPECT_EQ(p.Attuazioni[3].IdAttuazione, 12);
    ASSERT_EQ(p.Attuazioni[3].NumElementi, 2);
    EXPECT_TRUE(p.Attuazioni[3].Elementi[1].Vuoto);
    EXPECT_FALSE(p.Attuazioni[3].Elementi[2].Vuoto);
    EXPECT_EQ(p.Attuazioni[3].Elementi[2].Descrizione, "terza");
    // The refused rows are counted and reported in a single line for the panel, not one by one.
    EXPECT_TRUE(Segnalato("Error LoadAttuazioni: 4 rows of panel 1 out of range"));
}

TEST_F(UsciteCentrale, UnTipo9SalvaSoloLeSue68Uscite) {
    // Leaves a row for output 69, one past the last output of this panel, to see whether the save
    // touches it.
    Esegui("Rele.MDB",
           {"INSERT INTO Reles (CodPeriferica, NumRele, Descrizione) VALUES (3, 69, 'vecchia 69')"});
    RecordPeriferica p = testpanels::Zentar(1, 3);
    // Entry 0 is not used, so a size of 69 means outputs 1 to 68.
    ASSERT_EQ(p.ListaRele.size(), 69);
    for (int i = 1; i < p.ListaRele.size(); ++i)
        p.ListaRele[i].Descrizione = QString("nuova %1").arg(i);
    SaveRele(p);
    // The 68 outputs just saved plus the old row 69. A save that first deleted all rows of the
    // panel would leave 68.
    EXPECT_EQ(Conta("Rele.MDB", "Reles", "CodPeriferica=3"), 69);
    EXPECT_EQ(
        Valore("Rele.MDB", "SELECT Descrizione FROM Reles WHERE CodPeriferica=3 AND NumRele=69").toString(),
        "vecchia 69");
    EXPECT_EQ(
        Valore("Rele.MDB", "SELECT Descrizione FROM Reles WHERE CodPeriferica=3 AND NumRele=68").toString(),
        "nuova 68");
}

TEST_F(UsciteCentrale, UnElementoDiAttuazioneTolto) {
    RecordPeriferica p = Salvata(testpanels::Vendrasol(1, 4));
    // One row for each element in use, 1 and 3; the only trigger belongs to element 3.
    EXPECT_EQ(Conta("Attuazioni.MDB", "Reles", "CodPeriferica=4"), 2);
    EXPECT_EQ(Conta("Attuazioni.MDB", "Rele", "CodPerifRele=4"), 1);
    // The settings window frees element 3: it must not come back at the next load.
    p.Attuazioni[1].Elementi[3].Vuoto = true;
    panels::SavePeriferica(p);
    EXPECT_EQ(Conta("Attuazioni.MDB", "Reles", "CodPeriferica=4"), 1);
    // The trigger goes with its element, otherwise it would stay behind for an element that no
    // longer exists.
    EXPECT_EQ(Conta("Attuazioni.MDB", "Rele", "CodPerifRele=4"), 0);
    const RecordPeriferica r = Riletta(4);
    ASSERT_EQ(r.NumAttuazioni, 1);
    EXPECT_FALSE(r.Attuazioni[1].Elementi[1].Vuoto);
    // The loaded list ends at the highest element with a row. With element 3 gone that is 1, so
    // free entries 2 and 3 are not created.
    EXPECT_EQ(r.Attuazioni[1].NumElementi, 1);
}

TEST_F(UsciteCentrale, PosizioniSulleMappeConLaTabellaVuota) {
    RecordPeriferica p = testpanels::Base(1, 1, 0);
    // Gives output 2 a position that the table does not have. The load must reset the count even
    // when it finds no row, or the old position would stay on the map.
    p.ListaRele[2].NumMappe = 1;
    p.ListaRele[2].Mappe.resize(2);
    LoadMappaRele(p);
    EXPECT_EQ(p.ListaRele[2].NumMappe, 0);
    EXPECT_TRUE(TestiLog().isEmpty());
}

} // namespace

namespace {

// A language switch renames the outputs, devices and remote commands still named by default, in
// whatever installed language; a name the installer gave stays.
TEST(NomiPredefiniti, TheDefaultNamesFollowTheLanguageAndTheInstallersStay) {
    auto& testi = platform::TestiLingua::Istanza();
    ASSERT_TRUE(testi.Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/")));
    // The language has to be chosen before the Init calls below, which take the default names from
    // the current one.
    ASSERT_TRUE(testi.SelezionaLingua(1));
    RecordPeriferica p;
    clearperiferica(1, 3, p);
    p.ListaRele.resize(4);
    for (int n = 1; n <= 3; ++n)
        InitRele(p.ListaRele[n], n);
    p.ListaRele[2].Descrizione = "Sirena";
    p.ListaRele[3].Descrizione = "Uscita 7"; // not the default of its own number
    p.ListaTrasmDevice.resize(2);
    InitTrasmDevice(p.ListaTrasmDevice[1], 1);
    InitTelecomando(p.ListaTelecomandi[1], 1);
    ASSERT_EQ(p.ListaRele[1].Descrizione, "Uscita 1");
    ASSERT_TRUE(testi.SelezionaLingua(2));
    // The switch alone changes no record. By now language 2 is current while the names are still
    // in language 1, so a default name has to be recognised in a language other than the current
    // one.
    TraduciNomiPredefiniti(p);
    EXPECT_EQ(p.ListaRele[1].Descrizione, "Output 1");
    EXPECT_EQ(p.ListaRele[2].Descrizione, "Sirena");
    EXPECT_EQ(p.ListaRele[3].Descrizione, "Uscita 7");
    EXPECT_EQ(p.ListaTrasmDevice[1].Descrizione, "Device 1");
    EXPECT_EQ(p.ListaTelecomandi[1].Descrizione, "Remote command 1");
    ASSERT_TRUE(testi.SelezionaLingua(1));
    // "Output 1" was itself written by the first translation and must still count as a default
    // name, or a second switch would leave it in the wrong language.
    TraduciNomiPredefiniti(p);
    EXPECT_EQ(p.ListaRele[1].Descrizione, "Uscita 1") << "and back";
    // The texts are a single shared object, so they are reset for the tests that follow.
    testi.Reset();
}

} // namespace
