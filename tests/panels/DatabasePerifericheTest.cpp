// The panel databases: round trips of every family, start-up load, change stamps, deletion.
#include "panels/DatabasePeriferiche.h"
#include "panels/AmbientePeriferiche.h"
#include "panels/CampioniPeriferiche.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Clock.h"

#include <QElapsedTimer>

using namespace panels;
using testpanels::Stampa;

namespace {

// Adds helpers to compare, find and report to the shared fixture. Many of the tests save sample
// panels, clear the global list and load it again, so that what they check has come from the
// databases.
class DatabasePeriferiche : public testpanels::AmbientePeriferiche {
protected:
    // Compares the two dumps line by line, so a failure names the first line that differs. It runs
    // to the end of the longer one: value() gives an empty string past the end, so a missing line
    // fails against the text on the other side. The ASSERT leaves this helper, not the test that
    // called it.
    void Uguali(const RecordPeriferica& atteso, const RecordPeriferica& letto) {
        const QStringList a = Stampa(atteso), l = Stampa(letto);
        for (int i = 0; i < qMax(a.size(), l.size()); ++i)
            ASSERT_EQ(a.value(i).toStdString(), l.value(i).toStdString()) << "line " << i;
    }
    // An index of 0 or less means the panel is not in the list. The failure is recorded and entry
    // 0 is returned, so the test goes on without a negative index. The reference points into the
    // global list: copy the panel before changing or saving it, and do not keep the reference over
    // a reset or a load.
    const RecordPeriferica& InLista(int servId, int codice) {
        const int i = IndicePeriferica(servId, codice);
        EXPECT_GT(i, 0) << servId << "-" << codice;
        return ListaPeriferiche[qMax(i, 0)];
    }
    // Every report but the start-up summary.
    QStringList Errori() const {
        QStringList e = TestiLog();
        e.removeIf([](const QString& t) { return t.startsWith("LoadListaTotalePeriferiche: "); });
        return e;
    }
};

TEST_F(DatabasePeriferiche, OgniFamigliaRitornaUgualeDopoIlRiavvio) {
    QList<RecordPeriferica> salvate{testpanels::Ruvex(1, 1), testpanels::Tarvesco(1, 2),
                                    testpanels::Zentar(1, 3), testpanels::Vendrasol(1, 4),
                                    testpanels::Radio(1, 5)};
    // SavePeriferica returns true when it adds a new panel and false when it rewrites one, as the
    // second saves below show, so the result is not a success flag. Success is reported through
    // the optional second argument.
    for (RecordPeriferica& p : salvate)
        EXPECT_TRUE(SavePeriferica(p)) << p.CodPeriferica;
    ASSERT_TRUE(Errori().isEmpty()) << Errori().join("; ").toStdString();
    // As the program starts again.
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    ASSERT_EQ(NumPeriferiche, 5);
    for (const RecordPeriferica& p : salvate) {
        SCOPED_TRACE(p.CodPeriferica);
        const RecordPeriferica& letta = InLista(1, p.CodPeriferica);
        RecordPeriferica atteso; // sector 0 is not stored: it mirrors the panel, as a copy does
        CopyPeriferica(p, atteso);
        Uguali(atteso, letta);
        EXPECT_EQ(letta.PathDB, core::PathDati);
        EXPECT_EQ(letta.IndiceLista, IndicePeriferica(1, p.CodPeriferica));
    }
    EXPECT_TRUE(Segnalato("LoadListaTotalePeriferiche: 5 panels (server 01: 5)"))
        << TestiLog().join("; ").toStdString();
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join("; ").toStdString();

    // Saved again, the rows are rewritten, not added.
    const int sensori = Conta("DBQarn01.mdb", "Sensori"), trigger = Conta("Rele.MDB", "Rele");
    RecordPeriferica di_nuovo;
    CopyPeriferica(InLista(1, 1), di_nuovo);
    EXPECT_FALSE(SavePeriferica(di_nuovo));
    CopyPeriferica(InLista(1, 4), di_nuovo);
    EXPECT_FALSE(SavePeriferica(di_nuovo));
    EXPECT_EQ(Conta("DBQarn01.mdb", "Sensori"), sensori);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Periferiche"), 5);
    EXPECT_EQ(Conta("Rele.MDB", "Rele"), trigger);
}

TEST_F(DatabasePeriferiche, IlSettoreZeroLettoPortaIlCodiceDellaCentrale) {
    RecordPeriferica p = testpanels::Ruvex(1, 6);
    p.tipo = 0; // a panel without sectors: its frames carry sector 0's access code
    panels::DimensionaPeriferica(p);
    p.coduso = "2580";
    ASSERT_TRUE(SavePeriferica(p));
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    const RecordPeriferica& letta = InLista(1, 6);
    // Sector 0 has no row of its own, so the load fills it from the panel: coduso becomes its
    // access code and the panel's description becomes its description.
    EXPECT_EQ(letta.Settori[0].CodiceUso, QString("2580"));
    EXPECT_EQ(letta.Settori[0].Descrizione, letta.descrizione);
    EXPECT_TRUE(letta.Settori[0].Attivo);
}

TEST_F(DatabasePeriferiche, IlDatabaseDelServerNasceDalModelloFattoDalCodice) {
    // With the template absent, the first save has to make both it and the database of server 1,
    // whose name carries the two-digit server number.
    QFile::remove(core::PathDati + "Quorbel.mdb");
    RecordPeriferica p = testpanels::Zentar(1, 9);
    EXPECT_TRUE(SavePeriferica(p));
    EXPECT_TRUE(QFile::exists(core::PathDati + "Quorbel.mdb"));
    EXPECT_TRUE(QFile::exists(core::PathDati + "DBQarn01.mdb"));
    // The template must stay empty: a panel row in it would turn up in server databases made from
    // it later.
    EXPECT_EQ(Conta("Quorbel.mdb", "Periferiche"), 0);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Periferiche"), 1);
}

TEST_F(DatabasePeriferiche, TimbriDiModifica) {
    RecordPeriferica p;
    clearperiferica(1, 8, p);
    EXPECT_EQ(p.UltimaModifica, "00:00:0000000000");
    // No stamp is stored yet, and the load marks that with a value of its own, different from the
    // one a cleared record holds.
    LoadModificaPeriferica(1, 8, p);
    EXPECT_EQ(p.UltimaModifica, "11:11:1100000000");
    platform::Clock::SetNow(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    // With true the stamp is taken from the clock and also put into p; with false, as in the next
    // test, the stamp already in the record is written. 07:08:09 on 5 March 2024 becomes 07:08:09
    // followed by 05032024.
    SaveModificaPeriferica(p, true);
    platform::Clock::UseSystem();
    EXPECT_EQ(p.UltimaModifica, "07:08:0905032024");
    RecordPeriferica letta;
    clearperiferica(1, 8, letta);
    LoadModificaPeriferica(1, 8, letta);
    EXPECT_EQ(letta.UltimaModifica, "07:08:0905032024");
    // The stamp of another server's panel of the same code is its own.
    LoadModificaPeriferica(2, 8, letta);
    // Server 2 has no row, so the load replaces the stamp that letta still held from server 1 with
    // the no-stamp value.
    EXPECT_EQ(letta.UltimaModifica, "11:11:1100000000");
}

TEST_F(DatabasePeriferiche, UnaColonnaDelTimbroTroppoPiccolaVieneAllargataSenzaPerdereNulla) {
    QFile::remove(core::PathDati + "Modifica.mdb");
    // A stamp has 16 characters and this column takes 10. The row for panel 3 fills it exactly, so
    // a loss during the widening would show.
    Esegui("Modifica.mdb",
           {"CREATE TABLE Periferiche (ServId SHORT, codPeriferica SHORT, UltimaModifica TEXT(10))",
            "INSERT INTO Periferiche VALUES (1, 3, '1234567890')"});
    RecordPeriferica p;
    clearperiferica(1, 4, p);
    p.UltimaModifica = "12:00:0001012024";
    SaveModificaPeriferica(p, false);
    EXPECT_EQ(
        Valore("Modifica.mdb", "SELECT UltimaModifica FROM Periferiche WHERE codPeriferica=3").toString(),
        "1234567890");
    EXPECT_EQ(
        Valore("Modifica.mdb", "SELECT UltimaModifica FROM Periferiche WHERE codPeriferica=4").toString(),
        "12:00:0001012024");
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join("; ").toStdString();
}

TEST_F(DatabasePeriferiche, IServerFuoriIntervalloSonoRifiutati) {
    // 0 and 99 are the first values outside the range at each end. False alone would also fit a
    // rewritten panel, so the report and the missing file below are what prove the refusal.
    for (int servId : {0, 99, -1}) {
        RecordPeriferica p = testpanels::Radio(servId, 1);
        EXPECT_FALSE(SavePeriferica(p));
    }
    EXPECT_FALSE(QFile::exists(core::PathDati + "DBQarn01.mdb"));
    EXPECT_TRUE(Segnalato("error SavePeriferica: server 99 outside 1..98"));
    RecordPeriferica mia = testpanels::Radio(1, 1);
    SavePeriferica(mia);
    // Panel 1 exists on server 1; a delete for server 99 must not reach it through the shared
    // panel code.
    DelPeriferica(99, 1);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Periferiche"), 1);
    // Server 99 points at this station's own folder, so the loader has to refuse it by number; the
    // station's own panel still loads.
    NodoMonitor({{99, core::PathDati}});
    LoadListaTotalePeriferiche();
    EXPECT_EQ(NumPeriferiche, 1);
    EXPECT_TRUE(Segnalato("errore LoadListaTotalePeriferiche: server 99 outside 1..98"));
}

TEST_F(DatabasePeriferiche, IServerMonitoratiSiCaricanoUnaVoltaDallaLoroCartella) {
    testsupport::TempDir altro;
    const QString cartella = altro.Path();
    // The other station saved its own panels in its own data folder.
    links::WksLocale.IdWKS = 2;
    core::PathDati = cartella;
    for (const auto& s : panels::SchemiPeriferiche() + commands::SchemiComandi())
        ASSERT_TRUE(platform::dao::CreateFromSchema(cartella + s.FileName, s));
    RecordPeriferica sua = testpanels::Ruvex(2, 7);
    sua.PathDB = cartella;
    SavePeriferica(sua);
    const int trigger = Conta(cartella + "Rele.MDB", "Rele");
    links::WksLocale.IdWKS = 1;
    core::PathDati = dir.Path() + "dati/";
    RecordPeriferica mia = testpanels::Zentar(1, 7);
    SavePeriferica(mia);

    // Server 2 is named twice and the station's own server once more, yet the load gives two
    // panels: a server is read once however often it appears.
    NodoMonitor({{2, cartella}, {2, cartella}, {1, core::PathDati}});
    LoadListaTotalePeriferiche();
    ASSERT_EQ(NumPeriferiche, 2);
    const RecordPeriferica& letta = InLista(2, 7);
    EXPECT_EQ(letta.PathDB, cartella);
    EXPECT_EQ(letta.descrizione, "Centrale 7");
    EXPECT_EQ(letta.ListaRele[1].Descrizione, "Sirena");
    // Another server's triggers are its own business: not loaded here ...
    EXPECT_EQ(letta.ListaRele[1].NumAutomatici, 0);
    EXPECT_EQ(letta.ListaTelecomandi[2].NumAutomatici, 0);
    // ... and not wiped when this station saves the panel (as a configuration download does).
    ASSERT_GT(trigger, 0);
    RecordPeriferica copia;
    CopyPeriferica(letta, copia);
    copia.ListaRele[1].Descrizione = "Sirena esterna";
    SavePeriferica(copia);
    // The output's description changes in the other server's database while the number of trigger
    // rows stays the same, so the save writes the points but leaves their triggers alone.
    EXPECT_EQ(Conta(cartella + "Rele.MDB", "Rele"), trigger);
    EXPECT_EQ(Valore(cartella + "Rele.MDB", "SELECT Descrizione FROM Reles WHERE NumRele=1").toString(),
              "Sirena esterna");
    EXPECT_TRUE(Segnalato("LoadListaTotalePeriferiche: 2 panels (server 01: 1, server 02: 1)"))
        << TestiLog().join("; ").toStdString();
}

TEST_F(DatabasePeriferiche, SuUnTerminaleSiCaricanoSoloIServer) {
    RecordPeriferica mia = testpanels::Radio(1, 1);
    SavePeriferica(mia);
    // On a terminal the station's own database is left out, so the list stays empty until a
    // monitor node names a server, even when that is server 1 in the same data folder.
    links::WksLocale.TipoWKS = links::Terminal;
    LoadListaTotalePeriferiche();
    EXPECT_EQ(NumPeriferiche, 0);
    NodoMonitor({{1, core::PathDati}});
    LoadListaTotalePeriferiche();
    EXPECT_EQ(NumPeriferiche, 1);
}

TEST_F(DatabasePeriferiche, LaCancellazioneTogliePannelloEPartiEProsegueSuiFileMancanti) {
    RecordPeriferica ruvex = testpanels::Ruvex(1, 1), vendrasol = testpanels::Vendrasol(1, 4);
    SavePeriferica(ruvex);
    SavePeriferica(vendrasol);
    SaveModificaPeriferica(ruvex, false);
    // A relay trigger on each panel; no tape or camera database at all.
    QDir().mkpath(core::PathBase);
    {
        // Relay.MDB is in the program folder, not the data folder. Relay 1 depends on panel 1 and
        // relay 2 on panel 4, so the deletion must take the first row and keep the second.
        auto db = platform::dao::Database::Create(core::PathBase + "Relay.MDB");
        db.Execute(
            "CREATE TABLE Relay (iddulvo SHORT, NumRelay SHORT, TipoEvento SHORT, CodPeriferica SHORT)");
        db.Execute("INSERT INTO Relay VALUES (1, 1, 5, 1)");
        db.Execute("INSERT INTO Relay VALUES (1, 2, 5, 4)");
        db.Close();
    }
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    DelPeriferica(1, 1);
    for (const char* t : {"Periferiche", "Sensori", "Settori"})
        EXPECT_EQ(Conta("DBQarn01.mdb", t, "codperiferica=1"), 0) << t;
    EXPECT_EQ(Conta("Modifica.mdb", "Periferiche", "codperiferica=1"), 0);
    // Reles and Telecoms hold the points, Rele and Telecom their triggers under another column
    // name for the panel code, so the deletion has to clear both tables of each database.
    EXPECT_EQ(Conta("Rele.MDB", "Reles", "CodPeriferica=1"), 0);
    EXPECT_EQ(Conta("Rele.MDB", "Rele", "CodPerifRele=1"), 0);
    EXPECT_EQ(Conta("Telecom.MDB", "Telecoms", "CodPeriferica=1"), 0);
    EXPECT_EQ(Conta("Telecom.MDB", "Telecom", "CodPerifTelecomando=1"), 0);
    auto relay = platform::dao::Database::Open(core::PathBase + "Relay.MDB", true);
    auto rs = relay.OpenRecordset("SELECT CodPeriferica FROM Relay", platform::dao::RecordsetType::Snapshot);
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("CodPeriferica").toInt(), 4);
    relay.Close();
    // The other panel is whole.
    EXPECT_EQ(Conta("DBQarn01.mdb", "Periferiche", "codperiferica=4"), 1);
    EXPECT_GT(Conta("DBQarn01.mdb", "Zone", "codperiferica=4"), 0);
    EXPECT_GT(Conta("Attuazioni.MDB", "Reles", "CodPeriferica=4"), 0);
    EXPECT_GT(Conta("TrasmDevice.MDB", "Rele", "CodPerifRele=4"), 0);
    // The missing databases were reported once, after everything else was done.
    EXPECT_EQ(TestiLog().count("Error DelPeriferica"), 1);
}

TEST_F(DatabasePeriferiche, LaCancellazioneNonTocaIPuntiDiUnAltroServerNellaStessaCartella) {
    RecordPeriferica mia = testpanels::Radio(1, 3);
    SavePeriferica(mia);
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    // Server 2's panel 3 reached through a remote link keeps its points in this data folder too.
    RecordPeriferica sua = testpanels::Radio(2, 3);
    UpdateListaTotalePeriferiche(sua, true);
    RecordPeriferica timbro = sua;
    SaveModificaPeriferica(timbro, false);
    const int punti = Conta("Telecom.MDB", "Telecoms", "CodPeriferica=3");
    // Without rows to begin with, the comparison after the deletion would prove nothing.
    ASSERT_GT(punti, 0);
    DelPeriferica(1, 3);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Periferiche", "codperiferica=3"), 0);
    // Point rows are counted by panel code alone: they stay while server 2's panel 3 is in the
    // list. The panel row and the stamp belong to one server, so those of server 1 go at once.
    EXPECT_EQ(Conta("Telecom.MDB", "Telecoms", "CodPeriferica=3"), punti);
    EXPECT_EQ(Conta("Modifica.mdb", "Periferiche", "ServId=2 AND codperiferica=3"), 1);
    EXPECT_EQ(Conta("Modifica.mdb", "Periferiche", "ServId=1 AND codperiferica=3"), 0);
    // Without the other server's panel the point rows go too.
    MarcaPerifericaCancellata(2, 3);
    // The panel row is already gone; this second delete still has to clear the points that the
    // first one left.
    DelPeriferica(1, 3);
    EXPECT_EQ(Conta("Telecom.MDB", "Telecoms", "CodPeriferica=3"), 0);
}

TEST_F(DatabasePeriferiche, SensoriSalvatiCancellatiOLasciatiComeDice) {
    RecordPeriferica p = testpanels::Ruvex(1, 1);
    SavePeriferica(p);
    const int righe = Conta("DBQarn01.mdb", "Sensori", "codperiferica=1");
    // Sensors 1, 3 and 142; the free entries between them get no row.
    EXPECT_EQ(righe, 3);
    // No own sensors in memory: the stored ones stay.
    RecordPeriferica senza = p;
    senza.NumSensori = 0;
    senza.Sensori.resize(1);
    SavePeriferica(senza);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Sensori", "codperiferica=1"), righe);
    // A sensor deleted in the settings window loses its row; a free one is simply not written.
    p.Sensori[3].NTipo = -1;
    // Both fields at -1 ask for the row to be deleted. Sensor 1 below has just its type at -1 and
    // keeps its number, so its stored row stays.
    p.Sensori[3].NumSensore = -1;
    p.Sensori[1].NTipo = -1;
    SavePeriferica(p);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Sensori", "codperiferica=1 AND NumSensore=3"), 0);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Sensori", "codperiferica=1 AND NumSensore=1"), 1);
}

TEST_F(DatabasePeriferiche, RigheDellePartiFuoriIntervalloIgnorate) {
    RecordPeriferica p = testpanels::Tarvesco(1, 2);
    p.NumSlot = NumSlotTipo(5); // saved as a type 5 below: 3 slots
    p.tipo = 5;
    panels::DimensionaPeriferica(p);
    SavePeriferica(p);
    RecordPeriferica z = testpanels::Vendrasol(1, 4);
    // Cuts the list to entries 0 to 2: zone 1 is used and zone 2 is free, so one zone row is
    // stored before the rows below are added.
    z.Zone.resize(3);
    z.NumZone = 2;
    SavePeriferica(z);
    // Slot 8 and the line in slot 5 lie beyond the three slots of a type 5 panel. The row for
    // panel 4 is valid: numzona 5 is the list index and numslot 50 the zone number.
    Esegui("DBQarn01.mdb",
           {"INSERT INTO Slot (codperiferica, numslot, descrizione) VALUES (2, 8, 'otto')",
            "INSERT INTO Linee (codperiferica, numslot, numlinea, descrizione) VALUES (2, 5, 1, 'x')",
            "INSERT INTO Zone (codperiferica, numslot, numlinea, numzona, descrizione) "
            "VALUES (4, 50, 0, 5, 'quinta')",
            "INSERT INTO Zone (codperiferica, numslot, numlinea, numzona, descrizione) "
            "VALUES (2, 2, 1, 2, 'vecchia')"});
    RecordPeriferica zentar = testpanels::Zentar(1, 3);
    SavePeriferica(zentar);
    Esegui("DBQarn01.mdb",
           {"INSERT INTO Settori (CodPeriferica, NumSettore, Descrizione) VALUES (3, 40, 'no')"});
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    const RecordPeriferica& t = InLista(1, 2);
    // Slots 8 and 5 are never read: a type 5 panel holds slots 0..3 only.
    ASSERT_EQ(t.Slot.size(), 4);
    for (const RecordSlot& slot : t.Slot) {
        EXPECT_NE(slot.descrizione, "otto");
        EXPECT_NE(slot.Linee[1].descrizione, "x");
    }
    const RecordPeriferica& v = InLista(1, 4);
    // The list grows to index 5 to hold the added zone, and the indexes without a row are filled
    // as free entries.
    ASSERT_EQ(v.NumZone, 5);
    EXPECT_EQ(v.Zone[3].IdxZona, -1);
    EXPECT_EQ(v.Zone[4].IdxZona, -1);
    EXPECT_EQ(v.Zone[5].NumZona, 50);
    EXPECT_EQ(v.Zone[5].Descrizione, "quinta");
    // The free entries are not written back; an empty zone name keeps its old row.
    RecordPeriferica copia;
    CopyPeriferica(v, copia);
    SavePeriferica(copia);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Zone", "codperiferica=4 AND numlinea=0"), 2);
    EXPECT_EQ(Valore("DBQarn01.mdb",
                     "SELECT descrizione FROM Zone WHERE codperiferica=2 AND numlinea=1 AND numzona=2")
                  .toString(),
              "vecchia");
    // A zone deleted in the settings window loses its row.
    copia.Zone[5].IdxZona = -1;
    SavePeriferica(copia);
    EXPECT_EQ(Conta("DBQarn01.mdb", "Zone", "codperiferica=4 AND numlinea=0"), 1);
}

// Rows numbered past what their panel can hold are refused with a log line: the start-up load
// takes the rest of that panel and every panel after it, and the rows stay in the database.
TEST_F(DatabasePeriferiche, NumeriFuoriDalTipoRifiutatiAllAvvio) {
    RecordPeriferica ruvex = testpanels::Base(1, 2, 0);
    ruvex.NumSensori = 3;
    ruvex.Sensori.resize(4);
    for (int n = 1; n <= 3; ++n) {
        clearsensore(n, ruvex.Sensori[n]);
        ruvex.Sensori[n].NTipo = 1;
        ruvex.Sensori[n].Descrizione = QStringLiteral("Sensore %1").arg(n);
    }
    SavePeriferica(ruvex);
    RecordPeriferica z = testpanels::Vendrasol(1, 4);
    SavePeriferica(z);
    RecordPeriferica dopo = testpanels::Base(1, 5, 0);
    dopo.descrizione = "Dopo";
    SavePeriferica(dopo);
    // Each row carries a number far outside its list: a sensor of panel 2, the slot of one element
    // row and the sensor number of another on panel 4, and a zone index of panel 4. Taken as list
    // sizes or indexes, they would ask for a huge list or a negative position.
    Esegui("DBQarn01.mdb",
           {"INSERT INTO Sensori (codperiferica, slot, linea, modulo, NumSensore, descrizione, Ntipo) "
            "VALUES (2, 0, 0, 0, 2000000000, 'fuori', 1)",
            "INSERT INTO Sensori (codperiferica, slot, linea, modulo, NumSensore, descrizione, Ntipo) "
            "VALUES (4, -2000000000, 0, 0, 1, 'fuori', 1)",
            "INSERT INTO Sensori (codperiferica, slot, linea, modulo, NumSensore, descrizione, Ntipo) "
            "VALUES (4, -1, 0, 0, 2000000000, 'fuori', 1)",
            "INSERT INTO Zone (codperiferica, numslot, numlinea, numzona, descrizione) "
            "VALUES (4, 50, 0, 2000000000, 'fuori')"});
    ResetGlobaliPeriferiche();
    LoadListaTotalePeriferiche();
    const RecordPeriferica& r = InLista(1, 2);
    EXPECT_EQ(r.NumSensori, 3);
    EXPECT_EQ(r.Sensori[3].Descrizione, "Sensore 3");
    const RecordPeriferica& v = InLista(1, 4);
    EXPECT_LE(v.NumZone, z.NumZone);
    // Panel 5 is read after both panels with refused rows, so finding it shows that the load went
    // on.
    EXPECT_EQ(InLista(1, 5).descrizione, "Dopo");
    const QString log = TestiLog().join('\n');
    EXPECT_TRUE(log.contains("error LoadSensori: 1 sensor rows of panel 2")) << log.toStdString();
    EXPECT_TRUE(log.contains("error LoadElementi: 2 element rows of panel 4")) << log.toStdString();
    EXPECT_TRUE(log.contains("Error LoadZone: 1 zone rows of panel 4")) << log.toStdString();
    // One such row is on panel 2 and one on panel 4; the other refused element row has sensor
    // number 1 and its bad value in the slot.
    EXPECT_EQ(Conta("DBQarn01.mdb", "Sensori", "NumSensore=2000000000"), 2) << "left as stored";
}

TEST_F(DatabasePeriferiche, UnDatabaseBloccatoNonFermaIlProgramma) {
    RecordPeriferica p = testpanels::Ruvex(1, 1);
    SavePeriferica(p);
    auto altro = platform::dao::Database::Open(core::PathDati + "DBQarn01.mdb");
    ASSERT_TRUE(altro.BeginTrans()); // another station holds the write lock
    p.descrizione = "cambiata";
    p.ListaRele[1].Descrizione = "Sirena cambiata";
    const QString rele = "SELECT Descrizione FROM Reles WHERE codperiferica=1 AND NumRele=1";
    const QVariant primaRele = Valore("Rele.MDB", rele);
    QElapsedTimer t;
    t.start();
    // Starts as true, so false can only come from the save itself.
    bool salvata = true;
    SavePeriferica(p, &salvata);
    // A save that meets the lock must give up in bounded time and not wait for as long as the lock
    // is held.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(salvata);
    EXPECT_TRUE(Segnalato("error SavePeriferica: panel 001 not saved, nor its outputs"));
    altro.Rollback();
    altro.Close();
    // All or nothing: neither the panel row nor its outputs; the next save writes both.
    EXPECT_EQ(Valore("DBQarn01.mdb", "SELECT descrizione FROM Periferiche WHERE codperiferica=1").toString(),
              "Centrale 1");
    EXPECT_EQ(Valore("Rele.MDB", rele), primaRele);
    SavePeriferica(p, &salvata);
    EXPECT_TRUE(salvata);
    EXPECT_EQ(Valore("DBQarn01.mdb", "SELECT descrizione FROM Periferiche WHERE codperiferica=1").toString(),
              "cambiata");
    EXPECT_EQ(Valore("Rele.MDB", rele).toString(), "Sirena cambiata");
}

} // namespace

// A part table that refuses its rows (a trigger, as a full disk or a damaged table would) undoes the
// whole save: the panel row, the parts before it, its points and its stamp stay as they were, and
// the next save once the table takes rows again writes everything.
TEST_F(DatabasePeriferiche, UnaParteRifiutataAnnullaTuttoIlSalvataggio) {
    // One case: the sample to build, the table and operation to refuse, and a change that makes
    // the save run that operation on that table. A change that missed the table would leave the
    // trigger unfired, and the save would succeed. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Caso {
        const char* nome;
        RecordPeriferica (*campione)(int, int);
        const char* tabella;
        const char* operazione;
        void (*modifica)(RecordPeriferica&);
    };
    const Caso casi[] = {
        {"sectors", testpanels::Ruvex, "Settori", "UPDATE",
         [](RecordPeriferica& p) { p.Settori[2].Descrizione = "Nuovo"; }},
        {"own sensors", testpanels::Ruvex, "Sensori", "UPDATE",
         [](RecordPeriferica& p) { p.Sensori[1].Descrizione = "Nuova"; }},
        {"a removed sensor", testpanels::Ruvex, "Sensori", "DELETE",
         [](RecordPeriferica& p) { p.Sensori[3].NTipo = p.Sensori[3].NumSensore = -1; }},
        {"slots", testpanels::Tarvesco, "Slot", "UPDATE",
         [](RecordPeriferica& p) { p.Slot[1].descrizione = "Nuova"; }},
        {"lines", testpanels::Tarvesco, "Linee", "UPDATE",
         [](RecordPeriferica& p) { p.Slot[2].Linee[1].descrizione = "Nuova"; }},
        {"zone names", testpanels::Tarvesco, "Zone", "UPDATE",
         [](RecordPeriferica& p) { p.Slot[2].Linee[1].Zone[1] = "Nuova"; }},
        {"slot sensors", testpanels::Tarvesco, "Sensori", "UPDATE",
         [](RecordPeriferica& p) { p.Slot[1].Sensori[2].Descrizione = "Nuovo"; }},
        {"zone list", testpanels::Vendrasol, "Zone", "UPDATE",
         [](RecordPeriferica& p) { p.Zone[1].Descrizione = "Nuova"; }},
        {"a new zone", testpanels::Vendrasol, "Zone", "INSERT",
         [](RecordPeriferica& p) { p.Zone[2] = {20, 2, "Nuova", 0, {RecordSensore{}}, 0}; }},
        {"a removed zone", testpanels::Vendrasol, "Zone", "DELETE",
         [](RecordPeriferica& p) { p.Zone[3].IdxZona = -1; }},
        {"zone elements", testpanels::Vendrasol, "Sensori", "UPDATE",
         [](RecordPeriferica& p) { p.Zone[1].Elementi[2].Descrizione = "Nuovo"; }},
    };
    const QString descrizione = "SELECT descrizione FROM Periferiche WHERE codperiferica=1";
    const QString stamp = "SELECT UltimaModifica FROM Periferiche WHERE ServId=1 AND codperiferica=1";
    const QString rele = "SELECT Descrizione FROM Reles WHERE codperiferica=1 AND NumRele=2";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a new server database, so the first save adds the panel and
        // returns true. The output and stamp databases carry over from the case before.
        QFile::remove(platform::dao::ResolveFileName(core::PathDati + "DBQarn01.mdb"));
        RecordPeriferica p = c.campione(1, 1);
        ASSERT_TRUE(SavePeriferica(p));
        ResetGlobaliPeriferiche();
        LoadListaTotalePeriferiche();
        // Taken from a loaded panel, not from the sample, so it can be compared directly with what
        // the load after the failed save gives.
        const QStringList prima = Stampa(InLista(1, 1));
        RecordPeriferica cambiata = c.campione(1, 1);
        c.modifica(cambiata);
        cambiata.descrizione = "Cambiata";
        cambiata.UltimaModifica = "11:00:0002022024";
        cambiata.ListaRele[2].Descrizione = "Uscita cambiata";
        // In SQLite a BEFORE trigger with RAISE(ABORT) makes the statement fail. Only the chosen
        // operation on the chosen table is hit, so the save can fail after other parts have
        // already been written.
        Esegui("DBQarn01.mdb", {QString("CREATE TRIGGER rifiuta BEFORE %1 ON %2 BEGIN SELECT "
                                        "RAISE(ABORT, 'rifiutato'); END")
                                    .arg(c.operazione, c.tabella)});
        bool salvata = true;
        SavePeriferica(cambiata, &salvata);
        EXPECT_FALSE(salvata);
        EXPECT_TRUE(Segnalato("error SavePeriferica: panel 001 not saved"))
            << TestiLog().join('\n').toStdString();
        // The panel row, the stamp and output 2 have no trigger on them and would accept the new
        // values, so finding the old ones shows that the save took them back or never wrote them.
        EXPECT_EQ(Valore("DBQarn01.mdb", descrizione).toString(), "Centrale 1");
        EXPECT_EQ(Valore("Modifica.mdb", stamp).toString(), "10:20:3001022024") << "no stamp";
        EXPECT_NE(Valore("Rele.MDB", rele).toString(), "Uscita cambiata") << "nor its points";
        ResetGlobaliPeriferiche();
        LoadListaTotalePeriferiche();
        EXPECT_EQ(Stampa(InLista(1, 1)), prima) << "every part as it was";

        Esegui("DBQarn01.mdb", {"DROP TRIGGER rifiuta"});
        // The same record is saved again without being rebuilt, so a failed save must leave it fit
        // for another try.
        SavePeriferica(cambiata, &salvata);
        EXPECT_TRUE(salvata);
        EXPECT_EQ(Valore("DBQarn01.mdb", descrizione).toString(), "Cambiata");
        EXPECT_EQ(Valore("Modifica.mdb", stamp).toString(), "11:00:0002022024");
    }
}
