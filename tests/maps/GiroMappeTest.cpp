// Map searches and the alarm map tour.
#include "maps/AmbienteMappe.h"

#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "maps/DatabaseMappe.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/RicercaMappe.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// Members are public because the case table's lambdas reach them through a GiroMappeTest
// reference; protected access from the test class, which derives from it, would not compile.
class GiroMappeTest : public AmbienteMappe {
public:
    void SetUp() override {
        AmbienteMappe::SetUp();
        const int p = NuovaPeriferica(1, 12, 0);
        key = NuovaKey(p, 0);
        altra = NuovaKey(NuovaPeriferica(1, 13, 0), 0);
    }
    // A map of this station at `livello` with an item of key `k` and element `codice` (none: no item).
    int Mappa(int livello, int k = -1, const QString& codice = "0900001", bool abilitata = true) {
        // After a reset, ids count up from 1 along with the table, so a map's place in the order
        // of creation is also its index. ultimoId must be reset together with the tables.
        const int m = NuovaMappa(1, ++ultimoId, livello, abilitata);
        if (k != -1) NuovoItem(m, 9, 12, 0, codice).IdxCentraleOnLine = k;
        return m;
    }
    int key = 0, altra = 0, ultimoId = 0;
};

TEST_F(GiroMappeTest, TheElementMapBeatsTheSectorMapAndTheLowestLevelWins) {
    struct Caso {
        const char* nome;
        std::function<void(GiroMappeTest&)> mappe;
        int atteso;
    };
    const Caso casi[] = {
        {"element on level 2, sector on level 1",
         [](GiroMappeTest& t) {
             // The search is for 0900001. Map 1 has the panel but another element, so it counts as
             // a sector match; map 2 has the element and wins although its level is higher.
             t.Mappa(1, t.key, "0900002");
             t.Mappa(2, t.key);
         },
         2},
        {"element nowhere: the sector map",
         [](GiroMappeTest& t) {
             t.Mappa(3, t.key, "0900002");
             t.Mappa(1, t.key, "0900003");
         },
         2},
        {"no map shows the sector: the main map with items",
         [](GiroMappeTest& t) {
             // Map 1 is passed over because it is empty. Map 2 is a main map, so an item of
             // another panel is enough; map 3 is not a main map and shows nothing of this panel.
             t.Mappa(0);
             t.Mappa(0, t.altra);
             t.Mappa(1, t.altra);
         },
         2},
        {"a main map without items is no fallback", [](GiroMappeTest& t) { t.Mappa(0); }, -1},
        {"the first level-1 map with the element ends the search",
         [](GiroMappeTest& t) {
             t.Mappa(2, t.key);
             t.Mappa(1, t.key);
             t.Mappa(1, t.key);
         },
         2},
        {"equal levels keep the earlier map",
         [](GiroMappeTest& t) {
             t.Mappa(3, t.key);
             t.Mappa(3, t.key);
         },
         1},
        {"a disabled map is not searched",
         [](GiroMappeTest& t) {
             t.Mappa(1, t.key, "0900001", false);
             t.Mappa(2, t.key);
         },
         2},
        {"the element later on the map that became the sector map",
         [](GiroMappeTest& t) {
             // The first item makes map 1 the sector match; the scan has to go on to the second
             // item, which is the element. Stopping early would give map 2.
             const int m = t.Mappa(1, t.key, "0900002");
             t.NuovoItem(m, 9, 12, 0, "0900001").IdxCentraleOnLine = t.key;
             t.Mappa(2, t.key);
         },
         1},
        {"the main map's own items do not count",
         [](GiroMappeTest& t) {
             t.Mappa(0, t.key);
             t.Mappa(0, t.key);
             t.Mappa(4, t.altra);
         },
         1},
    };
    for (const Caso& c : casi) {
        ResetModelloMappe();
        ultimoId = 0;
        c.mappe(*this);
        EXPECT_EQ(CercaMappaElemento(key, "0900001"), c.atteso) << c.nome;
    }
}

TEST_F(GiroMappeTest, SectorAndCameraSearches) {
    Mappa(0, altra);
    const int tre = Mappa(3, key);
    const int due = Mappa(2, key, "0900005");
    // The element code plays no part here: both maps have an item of the panel, and level 2 beats
    // level 3.
    EXPECT_EQ(CercaMappaPeriferica(key), due);
    EXPECT_EQ(CercaMappaPeriferica(-1), 1) << "the first main map with items";

    auto& cam = NuovoItem(tre, 12);
    cam.IdxCamera = 4;
    cam.Canale = 2;
    auto& altroCanale = NuovoItem(due, 12);
    altroCanale.IdxCamera = 4;
    altroCanale.Canale = 1;
    // The exact channel comes first, even on the higher level 3. Channel 3 is on no map, so
    // another channel of camera 4 will do and level 2 wins; camera 5 is nowhere.
    EXPECT_EQ(CercaMappaTelecamera(4, 2), tre);
    EXPECT_EQ(CercaMappaTelecamera(4, 3), due) << "the camera's map of the lowest level";
    EXPECT_EQ(CercaMappaTelecamera(5, 1), 1) << "the main map";
}

TEST_F(GiroMappeTest, TheZoomButtonsFindTheAdjacentLevels) {
    struct Caso {
        std::vector<int> livelli; // maps with the element, after the shown one (level 2)
        int su, giu;              // positions in `livelli` (0-based), -1 none
    };
    // The nearest level wins whatever the order: in {4, 3, 1} the way up is level 1 at position 2
    // and the way down is level 3 at position 1, not level 4.
    const Caso casi[] = {
        {{1, 3, 4}, 0, 1}, {{4, 3, 1}, 2, 1}, {{3, 4}, -1, 0}, {{0}, 0, -1}, {{0, 1}, 1, -1}, {{}, -1, -1},
    };
    for (const Caso& c : casi) {
        ResetModelloMappe();
        ultimoId = 0;
        IdxMappaAperta = Mappa(2, key);
        Mappa(1, key, "0900002"); // another element
        for (int l : c.livelli)
            Mappa(l, key);
        // Start values that no result here can have, so an output left unwritten shows up.
        int su = 99, giu = 99;
        CercaMappeLivelli(key, "0900001", su, giu);
        // The shown map is 1 and the one with another element is 2, so the listed maps start at 3.
        // Nothing above gives 0, nothing below gives -1.
        EXPECT_EQ(su, c.su == -1 ? 0 : 3 + c.su);
        EXPECT_EQ(giu, c.giu == -1 ? -1 : 3 + c.giu);
    }
}

// The open map window as the tour sees it.
class VistaFinta : public VistaGiroMappe {
public:
    void MostraLed(bool v, int n) override { Led = v, Conta = n; }
    void BottoniGiro(bool a, bool s) override { Avvio = a, Arresto = s; }
    void TimerGiro(int i) override { Timer = i; }
    bool Abilitata() override { return abilitata; }
    void MostraMappa(int indice) override {
        // The index is set before the light is refreshed, because the light depends on which map
        // is open: the shown map alone in the queue does not light it.
        IdxMappaAperta = indice;
        Mostrate << indice;
        AggiornaLedGiroMappe();
    }
    bool Led = false, Avvio = false, Arresto = false, abilitata = true;
    // Timer at -1 means the tour has not touched it yet; 0 is the stopped state.
    int Conta = 0, Timer = -1;
    QList<int> Mostrate;
};

class GiroTest : public GiroMappeTest {
protected:
    void SetUp() override {
        GiroMappeTest::SetUp();
        InstallaVistaGiroMappe(&vista);
    }
    void TearDown() override {
        // Removed before the base teardown, so the tour holds no pointer to vista once the fixture
        // is gone.
        InstallaVistaGiroMappe(nullptr);
        GiroMappeTest::TearDown();
    }
    // Codes 5 and 6 are alarms shown on maps; 7 is shown in the reception window, 8 nowhere.
    static void CodiciAllarme() {
        events::CodiciEvento.resize(11);
        events::MaxCodEvento = 10;
        for (int c = 5; c <= 8; ++c)
            events::CodiciEvento[c].EventoinRicezione = true;
        // All four codes are flagged for reception, so the filter value alone separates them: 3
        // for those on maps, 1 for code 7, 0 for code 8.
        core::FiltriEventi.AttivaEv[5] = core::FiltriEventi.AttivaEv[6] = 3;
        core::FiltriEventi.AttivaEv[7] = 1;
        core::FiltriEventi.AttivaEv[8] = 0;
    }
    VistaFinta vista;
};

TEST_F(GiroTest, AMapWithTwoAlarmsIsQueuedOnceAndLeavesAtTheSecondRestore) {
    const int m = Mappa(1, key);
    AccodaMappaAllarme(m);
    AccodaMappaAllarme(m);
    EXPECT_EQ(CodaGiroMappe.Conta, 1);
    EXPECT_EQ(TabMappe[m].NumAllarmi, 2);
    // The first restore lowers the count from 2 to 1 and the map stays; the second brings it to 0
    // and takes it out.
    RipristinaAllarmeMappa(key, "0900001");
    EXPECT_EQ(CodaGiroMappe.Conta, 1);
    RipristinaAllarmeMappa(key, "0900001");
    EXPECT_EQ(CodaGiroMappe.Conta, 0);
    RipristinaAllarmeMappa(key, "0900001");
    EXPECT_EQ(TabMappe[m].NumAllarmi, 0) << "never below 0";
}

TEST_F(GiroTest, TheTourAlternatesBetweenTwoQueuedMaps) {
    const int a = Mappa(1, key), b = Mappa(1, altra);
    vista.MostraMappa(a);
    AccodaMappaAllarme(a);
    AccodaMappaAllarme(b);
    EXPECT_TRUE(vista.Led);
    EXPECT_EQ(vista.Conta, 2);
    EXPECT_TRUE(vista.Avvio && !vista.Arresto);
    ClickAvvioGiroMappe();
    EXPECT_EQ(vista.Timer, IntervalloGiroMappe);
    EXPECT_TRUE(!vista.Avvio && vista.Arresto);
    // Maps shown up to here do not count: the tour starts with a open, so its first step goes to
    // b.
    vista.Mostrate.clear();
    for (int i = 0; i < 5; ++i)
        TimerGiroMappeTick();
    EXPECT_EQ(vista.Mostrate, QList<int>({b, a, b, a, b}));
    EXPECT_TRUE(GiroMappeAttivo);
    EXPECT_EQ(vista.Timer, IntervalloGiroMappe) << "the ten seconds start again on every map";

    vista.abilitata = false; // a pop-up over the map pauses the tour
    // A third alarm during the pause must leave the timer at 0 while the tour stays active, which
    // sets a pause apart from a stop.
    FermaGiroMappe();
    AccodaMappaAllarme(Mappa(1, key, "0900009"));
    EXPECT_EQ(vista.Timer, 0);
    EXPECT_TRUE(GiroMappeAttivo);

    ClickArrestoGiroMappe();
    EXPECT_FALSE(GiroMappeAttivo);
    TimerGiroMappeTick();
    EXPECT_EQ(vista.Mostrate.size(), 5);
}

TEST_F(GiroTest, TheShownMapAloneInTheQueueHidesTheLightAndOffersNoButton) {
    const int a = Mappa(1, key);
    vista.MostraMappa(a);
    AccodaMappaAllarme(a);
    EXPECT_FALSE(vista.Led);
    EXPECT_FALSE(vista.Avvio || vista.Arresto);
    EXPECT_EQ(vista.Timer, 0);
}

TEST_F(GiroTest, AClickOnTheLightStopsTheTourAndShowsTheNextOtherMap) {
    const int a = Mappa(1, key), b = Mappa(1, altra), c = Mappa(2, altra);
    AccodaMappaAllarme(a);
    AccodaMappaAllarme(b);
    AccodaMappaAllarme(c);
    vista.MostraMappa(a);
    ClickAvvioGiroMappe();
    vista.Mostrate.clear();
    ClickLedGiroMappe();
    EXPECT_FALSE(GiroMappeAttivo);
    EXPECT_EQ(vista.Mostrate, QList<int>({b}));
    EXPECT_EQ(vista.Timer, 0);
    EXPECT_TRUE(vista.Led && vista.Conta == 3);
}

TEST_F(GiroTest, AMapWhoseEntryWasOverwrittenQueuesAgainAtItsNextAlarm) {
    // One map more than the queue holds: with places for N entries, map N + 1 takes the place of
    // map 1, and map 2 becomes the oldest.
    for (int i = 0; i <= CapacitaGiroMappe; ++i)
        AccodaMappaAllarme(Mappa(1, key));
    EXPECT_EQ(CodaGiroMappe.Conta, CapacitaGiroMappe);
    RecordSelezione s;
    PrelevaMappaGiro(s);
    EXPECT_EQ(s.IdxMappaGiro, 2) << "the first map's entry was overwritten";
    // Map 1 still has its count of 1 though it is no longer queued, so a count above 0 must not be
    // taken as proof of being in the queue. The count goes to 2 and the map must turn up again
    // within CapacitaGiroMappe takes.
    AccodaMappaAllarme(1);
    EXPECT_EQ(TabMappe[1].NumAllarmi, 2);
    bool dentro = false;
    for (int n = 0; n < CapacitaGiroMappe; ++n) {
        PrelevaMappaGiro(s);
        dentro = dentro || s.IdxMappaGiro == 1;
    }
    EXPECT_TRUE(dentro);
}

TEST_F(GiroTest, ClearingASectorEmptiesTheQueuedMapsShowingIt) {
    const int a = Mappa(1, key), b = Mappa(1, altra);
    const int fuori = Mappa(2, key, "0900007");
    AccodaMappaAllarme(a);
    AccodaMappaAllarme(b);
    TabMappe[fuori].NumAllarmi = 3; // counted but not queued
    // The map fuori shows the same panel but keeps its 3, because it is not in the queue; b
    // belongs to the other panel and keeps its entry.
    AzzeraAllarmiMappePeriferica(key);
    EXPECT_EQ(TabMappe[a].NumAllarmi, 0);
    EXPECT_EQ(TabMappe[b].NumAllarmi, 1);
    EXPECT_EQ(TabMappe[fuori].NumAllarmi, 3);
    EXPECT_EQ(CodaGiroMappe.Conta, 1);
}

// Entries name a map by station and id: after a reload the queue still names the same maps,
// with their alarms counted again from the active events.
TEST_F(GiroTest, AReloadKeepsTheQueuedMapsAndCountsTheirAlarmsAgain) {
    Esegui(core::PathDati + "Mappe.mdb",
           {"INSERT INTO Mappe VALUES (4, -1, 'Quattro', 1, 0, 'a.bmp', 'Model', -1)",
            "INSERT INTO Mappe VALUES (9, -1, 'Nove', 1, 0, 'b.bmp', 'Model', -1)",
            "INSERT INTO Item VALUES (4, 10, 0, 0, '01200')",
            "INSERT INTO Item VALUES (9, 10, 0, 0, '01300')"});
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 2);
    ASSERT_EQ(TabMappe[2].Items[1].IdxCentraleOnLine, altra);
    CodiciAllarme();
    panels::IndirizzoElemento nessuno;
    events::AddEventoInLista({}, altra, 5, nessuno);
    events::AddEventoInLista({}, altra, 6, nessuno);
    events::AddEventoInLista({}, altra, 7, nessuno); // listed, but not shown on maps
    AccodaMappaAllarme(1);                           // counted, with no event behind it any more
    AccodaMappaAllarme(2);
    AccodaMappaAllarme(2);

    // The maps come back in another order.
    Esegui(core::PathDati + "Mappe.mdb",
           {"DELETE FROM Mappe WHERE IdMappa=4",
            "INSERT INTO Mappe VALUES (4, -1, 'Quattro', 1, 0, 'a.bmp', 'Model', -1)"});
    LoadListaTotaleMappe();
    ASSERT_EQ(TabMappe[1].IdMappa, 9);
    // Map 9, now first, gets 2 from codes 5 and 6; code 7 adds nothing. Map 4 has no event behind
    // it, falls to 0 and leaves the queue, so one entry remains.
    EXPECT_EQ(TabMappe[1].NumAllarmi, 2);
    EXPECT_EQ(TabMappe[2].NumAllarmi, 0);
    ASSERT_EQ(CodaGiroMappe.Conta, 1);
    RecordSelezione s;
    PrelevaMappaGiro(s);
    EXPECT_EQ(s.IdxMappaGiro, 1) << "map 9, wherever it now is";
}

// Rows whose codes are not shown on maps (a panel's state, a fault) bring no map on the tour.
TEST_F(GiroTest, AReloadWithNoAlarmRowsLeavesNoMapOnTheTour) {
    Esegui(core::PathDati + "Mappe.mdb",
           {"INSERT INTO Mappe VALUES (9, -1, 'Nove', 1, 0, 'b.bmp', 'Model', -1)",
            "INSERT INTO Item VALUES (9, 10, 0, 0, '01300')"});
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 1);
    CodiciAllarme();
    panels::IndirizzoElemento nessuno;
    events::AddEventoInLista({}, altra, 7, nessuno);
    events::AddEventoInLista({}, altra, 8, nessuno);
    // The search does reach the map for these rows, so the zero count after the reload comes from
    // the filter values and not from a map that was not found.
    ASSERT_EQ(CercaMappaElemento(altra, nessuno.Codice), 1) << "the rows' panel is on the map";
    LoadListaTotaleMappe();
    EXPECT_EQ(TabMappe[1].NumAllarmi, 0);
    EXPECT_EQ(CodaGiroMappe.Conta, 0);
    EXPECT_FALSE(vista.Led);
}

} // namespace
