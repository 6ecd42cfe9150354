// Mappe.mdb: loading the maps of this station and of the monitored ones, saving, deleting.
#include "maps/AmbienteMappe.h"

#include "maps/DatabaseMappe.h"
#include "maps/GlobaliMappe.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// Maps travel between real Mappe.mdb files and the lists in memory, and these tests look at both
// ends. Rows are written by SQL or by SaveMappa, LoadListaTotaleMappe rebuilds TabMappe from this
// station's file and those of the monitored stations, and Righe counts what is stored. Which files
// are read depends on the station's type and on its monitor links, so a test sets those, then
// builds the monitor node, then loads. The log is checked too, since skipped stations and refused
// saves show up there.
class DatabaseMappeTest : public AmbienteMappe {
protected:
    QString Proprio() const { return core::PathDati + "Mappe.mdb"; }
    // Opens the file anew for each count, so it sees what was stored and not what is in memory.
    // The answer is -1 when the query cannot be opened, which keeps a missing table apart from an
    // empty one.
    static int Righe(const QString& file, const QString& sql) {
        auto db = platform::dao::Database::Open(file, true);
        auto rs = db.OpenRecordset(sql, platform::dao::RecordsetType::Snapshot);
        const int n = rs.IsOpen() ? rs.RecordCount() : -1;
        rs.Close();
        db.Close();
        return n;
    }
};

TEST_F(DatabaseMappeTest, ASavedMapLoadsBackWithItsItemsAndWithoutTheDroppedOnes) {
    // Level 0 makes it a main map, which the checks on Main and IdxMainMappaLocale rely on.
    const int m = NuovaMappa(1, 3, 0);
    TabMappe[m].Descrizione = "Piano terra";
    TabMappe[m].NomeFile = "piano.png";
    TabMappe[m].Layout = "Model";
    NuovoItem(m, 9, 12, 3, "0900017").Left = 250;
    NuovoItem(m, ItemScartato, 12, 3, "0900018");
    NuovoItem(m, 14).IdSchedaRelay = 2;
    SaveMappa(m);
    EXPECT_TRUE(TestiLog().isEmpty()) << Log().toStdString();
    // Three items in memory, one of them dropped, so two rows.
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 2);

    // The list is rebuilt, not added to: the map made above is still in memory, and the count must
    // be 1 afterwards.
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 1);
    const RecordMappa& r = TabMappe[1];
    EXPECT_EQ(r.IdWks, 1);
    EXPECT_EQ(r.IdMappa, 3);
    EXPECT_EQ(r.Descrizione, "Piano terra");
    EXPECT_EQ(r.NomeFile, "piano.png");
    EXPECT_TRUE(r.Main && r.Abilitato && r.Bmp);
    EXPECT_EQ(IdxMainMappaLocale, 1);
    ASSERT_EQ(r.NumItem, 2);
    EXPECT_EQ(r.Items[1].TipoItem, 9);
    EXPECT_EQ(r.Items[1].CodPeriferica, 12);
    EXPECT_EQ(r.Items[1].Settore, 3);
    EXPECT_EQ(r.Items[1].Elemento.Codice, "0900017");
    EXPECT_EQ(r.Items[1].Left, 250);
    // The third item in memory comes back as the second, as the dropped one between them was not
    // stored.
    EXPECT_EQ(r.Items[2].TipoItem, 14);
    EXPECT_EQ(r.Items[2].IdSchedaRelay, 2);
    EXPECT_EQ(PathFileMappa(1), core::PathDati + "map/piano.png");

    // Saved again with every item dropped: no Item row is left.
    TabMappe[1].Items[1].TipoItem = TabMappe[1].Items[2].TipoItem = ItemScartato;
    SaveMappa(1);
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 0);
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Mappe"), 1) << "the row is edited, not added again";
}

// The items are deleted and written again in one transaction: a save that fails on the way
// leaves the rows as they were.
TEST_F(DatabaseMappeTest, ASaveThatFailsLeavesTheStoredItemsAsTheyWere) {
    // The first save is good and gives the two rows that both failures below must leave alone.
    const int m = NuovaMappa(1, 1, 1);
    NuovoItem(m, 9, 12, 3, "0900017");
    NuovoItem(m, 9, 12, 3, "0900018");
    SaveMappa(m);
    ASSERT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 2);

    // Changed together with the bad item, to show that the map's own row is undone along with the
    // items.
    TabMappe[m].Descrizione = "Cambiata";
    NuovoItem(m, 9, 1000, 1, "0900019"); // a panel code of four digits has no place in Dati
    SaveMappa(m);
    EXPECT_TRUE(LogContiene("Error save Item Mappa list")) << Log().toStdString();
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 2);
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Mappe WHERE Descrizione='Cambiata'"), 0);

    // Now the database itself refuses the writing, where before it was an item that could not be
    // put into text.
    platform::dao::ImpostaGuastoScrittura(Proprio());
    // Cuts the four-digit item off again, so that only the simulated fault can make this save
    // fail.
    TabMappe[m].NumItem = 2;
    SaveMappa(m);
    // The fault is lifted before anything else uses the file.
    platform::dao::ImpostaGuastoScrittura({});
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 2);
}

TEST_F(DatabaseMappeTest, AMapOfAnotherStationIsNeverWrittenIntoThisStationsDatabase) {
    const int m = NuovaMappa(2, 1, 1);
    NuovoItem(m, 10, 5, 0);
    SaveMappa(m);
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Mappe"), 0);
    // The refusal is logged and not silent, and the map stays out of this station's file
    // altogether.
    EXPECT_TRUE(LogContiene("not this station's"));
}

TEST_F(DatabaseMappeTest, EachMonitoredStationLoadsOnceFromItsOwnFolder) {
    Esegui(Proprio(), {"INSERT INTO Mappe VALUES (1, -1, 'Propria', 0, -1, 'p.bmp', 'Model', -1)"});
    const QString s5 = core::PathBase + "s5/", s6 = core::PathBase + "s6/", s7 = core::PathBase + "s7/";
    Monitorata(5, s5);
    Monitorata(5, s5);             // the same station twice
    Monitorata(6, s6, true);       // remote: its folder is not reachable from here
    Monitorata(7, core::PathDati); // its folder is this station's own
    Monitorata(1, s7);             // this station itself
    NodoMonitor();
    // Two things are tried in this file: a picture name with folders in it, which must be cut to
    // its last part, and a kind 13 item whose Dati holds station 001 and map 001, three digits
    // each.
    Esegui(s5 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (4, -1, '  Quinta  ', 1, 0, '..\\..\\etc\\passwd', "
                              "'Model', -1)",
                              "INSERT INTO Item VALUES (4, 13, 10, 20, '001001')"});
    // Station 6 does have a map in its file, so its absence after loading shows that the file was
    // not read, not that it was empty.
    Esegui(s6 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (8, -1, 'Sesta', 1, 0, 's.bmp', 'Model', -1)"});

    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 2) << "own maps once, station 5 once, stations 6 and 7 not at all";
    EXPECT_EQ(TabMappe[1].IdWks, 1);
    EXPECT_EQ(TabMappe[2].IdWks, 5);
    EXPECT_EQ(TabMappe[2].Descrizione, "Quinta");
    EXPECT_EQ(TabMappe[2].NomeFile, "passwd") << "a peer's file name never leaves the map folder";
    // The cut name is joined to the map folder of the station the map came from, not to this
    // station's.
    EXPECT_EQ(PathFileMappa(2), s5 + "map/passwd");
    EXPECT_TRUE(LogContiene("only their names are used"));
    ASSERT_EQ(TabMappe[2].NumItem, 1);
    EXPECT_EQ(TabMappe[2].Items[1].IdxMappaLink, 1) << "kind 13 linked to station 1's map 1";
    EXPECT_EQ(IdxMainMappaLocale, 1);
    // An empty path means the station's maps cannot be read: 6 is remote, 7 points back at this
    // station's own folder, 9 has no link.
    EXPECT_EQ(PathDbMappe(6), "");
    EXPECT_EQ(PathDbMappe(7), "");
    EXPECT_EQ(PathDbMappe(9), "") << "no link to it";
}

// A Terminal has no maps of its own: those of its server, over a remote link or a link without
// DBPath, are the copy in its own data folder.
TEST_F(DatabaseMappeTest, ATerminalReadsItsServersMapsFromItsDataFolderWhenTheLinkReachesNoFolder) {
    links::WksLocale.TipoWKS = links::Terminal;
    links::WksLocale.IdWKS = 3;
    Esegui(Proprio(), {"INSERT INTO Mappe VALUES (1, -1, 'Del server', 0, -1, 'p.bmp', 'Model', -1)",
                       "INSERT INTO Item VALUES (1, 13, 10, 20, '001001')"});
    struct Caso {
        const char* nome;
        bool remota;
        QString cartella;
    } casi[] = {{"a remote link", true, core::PathBase + "s5/"}, {"a link without DBPath", false, QString()}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Without this the connection of the first case would still be there in the second.
        links::ResetListeLinks();
        // Monitorata makes the folder it is given and a database in it, which an empty name would
        // put in the working folder; so the second case passes the data folder and empties DBPath
        // afterwards. In the remote case the s5 folder gets an empty database, so a map found can
        // only come from the data folder.
        Monitorata(5, c.remota ? c.cartella : core::PathDati, c.remota).DBPath = c.cartella;
        NodoMonitor();
        EXPECT_EQ(PathDbMappe(5), Proprio());
        LoadListaTotaleMappe();
        ASSERT_EQ(NumMappe, 1);
        // The map counts as station 5's, not as the Terminal's own number 3, although it was read
        // from the Terminal's folder.
        EXPECT_EQ(TabMappe[1].IdWks, 5);
        EXPECT_EQ(TabMappe[1].Descrizione, "Del server");
        EXPECT_EQ(TabMappe[1].NumItem, 1);
    }
    EXPECT_TRUE(TestiLog().isEmpty()) << Log().toStdString();
}

TEST_F(DatabaseMappeTest, AMissingMapDatabaseIsLoggedOnceAndAStationNotReadIsSaidOnce) {
    ASSERT_TRUE(QFile::remove(Proprio()));
    // A remote link is read from the local copy only on a Terminal; here the data folder would
    // hold this station's own maps, so station 6 is passed over.
    Monitorata(6, core::PathBase + "s6/", true); // remote, and this station has maps of its own
    NodoMonitor();
    for (int i = 0; i < 3; ++i)
        LoadListaTotaleMappe();
    EXPECT_EQ(NumMappe, 0);
    const QStringList log = TestiLog();
    // Three loads, two lines: one for the missing file and one for station 6, neither repeated.
    ASSERT_EQ(log.size(), 2) << log.join('|').toStdString();
    EXPECT_TRUE(log.filter("Mappe.mdb cannot be opened").size() == 1) << log.join('|').toStdString();
    EXPECT_TRUE(log.filter("Maps of station 06 are not read").size() == 1) << log.join('|').toStdString();
    // Saving a map makes the file again, from its schema.
    const int m = NuovaMappa(1, 2, 0);
    // The file was removed at the start, so the row counted below needs the table to have been
    // made again by this save.
    SaveMappa(m);
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Mappe"), 1);
}

TEST_F(DatabaseMappeTest, AMonitoredStationsPicturesStayLocalWhenItsLinkSaysSo) {
    const QString s5 = core::PathBase + "s5/";
    // Only the pictures are affected: the map is still loaded from the s5 database.
    Monitorata(5, s5).MappeLocali = -1;
    NodoMonitor();
    Esegui(s5 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (1, -1, 'Quinta', 1, 0, 'q.bmp', 'Model', -1)"});
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 1);
    EXPECT_EQ(PathFileMappa(1), core::PathDati + "map/q.bmp");
}

TEST_F(DatabaseMappeTest, MainMapsOfThisStationAndOfATerminal) {
    // Levels are 0, 0 and 1 while the stored Main values are 0, 0 and -1, just the opposite, so
    // the result tells which column was used.
    Esegui(Proprio(), {"INSERT INTO Mappe VALUES (1, -1, 'Uno', 0, 0, 'a.bmp', 'Model', -1)",
                       "INSERT INTO Mappe VALUES (2, -1, 'Due', 0, 0, 'b.bmp', 'Model', -1)",
                       "INSERT INTO Mappe VALUES (3, -1, 'Tre', 1, -1, 'c.bmp', 'Model', -1)"});
    LoadListaTotaleMappe();
    EXPECT_TRUE(TabMappe[1].Main && TabMappe[2].Main);
    EXPECT_FALSE(TabMappe[3].Main) << "the stored Main column is not read";
    EXPECT_EQ(IdxMainMappaLocale, 2) << "the later main map";

    // The three rows above are still in this station's file; as a Terminal it must leave them out.
    links::WksLocale.TipoWKS = links::Terminal;
    const QString s5 = core::PathBase + "s5/", s6 = core::PathBase + "s6/";
    Monitorata(5, s5);
    Monitorata(6, s6);
    NodoMonitor();
    Esegui(s5 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (1, -1, 'Quinta', 1, 0, 'q.bmp', 'Model', -1)"});
    Esegui(s6 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (1, -1, 'Sesta', 0, 0, 's.bmp', 'Model', -1)"});
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 2) << "a Terminal has no maps of its own";
    // Station 5's map has level 1 and is no main map, so the choice passes to station 6's, at
    // position 2.
    EXPECT_EQ(IdxMainMappaLocale, 2) << "the first monitored station that has a main map";
}

TEST_F(DatabaseMappeTest, ALinkToAMapThatIsGoneIsDroppedAndNotSavedAgain) {
    Esegui(Proprio(),
           {"INSERT INTO Mappe VALUES (1, -1, 'Uno', 1, 0, 'a.bmp', 'Model', -1)",
            "INSERT INTO Item VALUES (1, 11, 0, 0, '009')", "INSERT INTO Item VALUES (1, 11, 0, 0, '001')",
            "INSERT INTO Item VALUES (1, 13, 0, 0, '005001')", "INSERT INTO Item VALUES (1, 9, 0, 0, 'xx')"});
    LoadListaTotaleMappe();
    // The item with unreadable Dati is loaded and counted like the others; it only adds to the
    // number in the log.
    ASSERT_EQ(TabMappe[1].NumItem, 4);
    // Map 9 would have to be on the same station, whose maps are all loaded, so it is surely gone.
    // For the kind 13 item that is not known: dropping it would lose the link at the next save.
    EXPECT_EQ(TabMappe[1].Items[1].TipoItem, ItemScartato);
    EXPECT_EQ(TabMappe[1].Items[2].IdxMappaLink, 1);
    EXPECT_EQ(TabMappe[1].Items[3].TipoItem, 13) << "a map of a station that is not loaded is kept";
    EXPECT_EQ(TabMappe[1].Items[3].IdxMappaLink, 0);
    EXPECT_TRUE(LogContiene("1 items with unreadable Dati")) << Log().toStdString();
    SaveMappa(1);
    // Two rows of kind 11 were stored; the one for map 9 disappears with this save.
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item WHERE TipoItem=11"), 1);
}

TEST_F(DatabaseMappeTest, ADeletedMapGoesWithItsItemsAndTheListIsReloaded) {
    Esegui(Proprio(),
           {"INSERT INTO Mappe VALUES (1, -1, 'Uno', 1, 0, 'a.bmp', 'Model', -1)",
            "INSERT INTO Mappe VALUES (2, -1, 'Due', 1, 0, 'b.bmp', 'Model', -1)",
            "INSERT INTO Item VALUES (1, 11, 0, 0, '002')", "INSERT INTO Item VALUES (2, 11, 0, 0, '001')"});
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 2);
    // The argument is the position in TabMappe, which here equals the map's id.
    CancellaMappa(2);
    ASSERT_EQ(NumMappe, 1);
    EXPECT_EQ(TabMappe[1].Items[1].TipoItem, ItemScartato) << "its link points at nothing now";
    // The row left is map 1's link to the deleted map: it is dropped in memory and stays stored
    // until map 1 is saved.
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 1);
}

TEST_F(DatabaseMappeTest, SensorItemsFollowTheirPanelsSensors) {
    const int p = NuovaPeriferica(1, 12, 0);
    auto& periferica = panels::ListaPeriferiche[p];
    periferica.NumSensori = 3;
    periferica.Sensori.resize(4);
    // With NTipo at -1 the sensor counts as removed. The last digits of an item's code give the
    // sensor number, so "0900001" is the item concerned.
    periferica.Sensori[1].NTipo = -1;
    periferica.Sensori[2].NTipo = 4;
    periferica.Sensori[2].Settore = 5;
    periferica.Sensori[3].NTipo = 4;
    periferica.Sensori[3].Settore = 1;
    const int m = NuovaMappa(1, 1, 1);
    // The items start in sector 1: the second has to move to 5, while the third already agrees
    // with its sensor.
    for (const char* codice : {"0900001", "0900002", "0900003", "0900009"})
        NuovoItem(m, 9, 12, 1, codice).IdxPeriferica = p;
    AggiornaItemSensori(p);
    EXPECT_EQ(TabMappe[m].Items[1].TipoItem, ItemScartato) << "sensor 1 removed";
    EXPECT_EQ(TabMappe[m].Items[2].Settore, 5) << "sensor 2 moved";
    EXPECT_EQ(TabMappe[m].Items[3].Settore, 1);
    EXPECT_EQ(TabMappe[m].Items[4].TipoItem, 9) << "sensor 9 beyond the panel's count: unchanged";
    // Nothing was saved before, so these rows come from AggiornaItemSensori itself: four items
    // less the dropped one.
    EXPECT_EQ(Righe(Proprio(), "SELECT * FROM Item"), 3) << "the changed map is saved";
}

// A linked station's notice that its maps changed (service code 125) reloads every map.
TEST_F(DatabaseMappeTest, ANoticeOfChangedMapsReloadsThem) {
    // The first load finds no maps; the row is then added behind the program's back, so only a
    // reload can bring it into memory.
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 0);
    Esegui(Proprio(), {"INSERT INTO Mappe VALUES (1, -1, 'Uno', 1, 0, 'a.bmp', 'Model', -1)"});
    links::ServiziLinks predefiniti;
    // The default service is called directly, as if the notice had arrived; the reload is done by
    // the time the call returns.
    predefiniti.CodiceServizio(125, 1, 1, QString());
    EXPECT_EQ(NumMappe, 1);
}

} // namespace
