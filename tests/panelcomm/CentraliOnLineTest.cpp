// The online panel table: building, aligning, removing and reusing keys, and the rows 36/37.
#include "CentraliOnLineAmbiente.h"
#include "links/ServiziLinks.h"

namespace testcentrali {
namespace {

using namespace panelcomm;

// Exercises the key table through its contents and its side effects. A table test first sets up
// panels, nodes and line positions, because the build hands out keys from that configuration, then
// builds the table or adds keys by hand, and goes on to align, free or rebuild them. Results are
// read back from the key entries, the key arrays held by both the panel and its line position, the
// event rows in the database and the calls collected by the recording services. The fixture's
// clock stands at 09:26:53, so the rows carry 09:26.
class CentraliOnLineTest : public AmbienteCentrali {};

// Keys are numbered by line position first and by sector within it: slot 3 gives keys 1 to 3 for
// sectors 0, 1 and 3 of panel 5, slot 4 gives key 4 and slot 6 gives key 5.
TEST_F(CentraliOnLineTest, LoadMakesOneKeyPerEnabledSectorWithoutRows) {
    const int p5 = Pannello(5, 1, {0, 1, 3});
    const int p7 = Pannello(7, 0);
    const int z9 = Pannello(9, 10, {2});
    const int rvx = Linea("RVX");
    Slot(rvx, 3).CodPeriferica = 5;
    Slot(rvx, 4).CodPeriferica = 7;
    Slot(rvx, 6).CodPeriferica = 9;
    Slot(rvx, 8).CodPeriferica = 44; // not configured: no key

    LoadListaCentraliOnLine();

    ASSERT_EQ(NumCentraliOnLine, 5);
    EXPECT_EQ(Keys(p5), Settori({{0, 1}, {1, 2}, {3, 3}}));
    EXPECT_EQ(Keys(p7), Settori({{0, 4}}));
    EXPECT_EQ(Keys(z9), Settori({{2, 5}}));
    EXPECT_EQ(Slot(rvx, 3).KeySettore, Settori({{0, 1}, {1, 2}, {3, 3}}));
    EXPECT_EQ(Slot(rvx, 3).IdxPeriferica, p5);
    // Panel indices start at 1, so 0 marks a position whose panel code matches no configured
    // panel.
    EXPECT_EQ(Slot(rvx, 8).IdxPeriferica, 0);
    EXPECT_TRUE(panels::ListaPeriferiche[p5].OnLine);

    const RecordCentraleOnLine& k = K(2);
    EXPECT_EQ(k.TipoLinea, links::TipoLink::RVX);
    EXPECT_EQ(k.NodoLink, rvx);
    EXPECT_EQ(k.IdLink, links::NodiLinks[rvx].Id);
    EXPECT_EQ(k.SlotLink, 3);
    EXPECT_EQ(k.IdLink2, k.IdLink);
    EXPECT_EQ(k.IdxPeriferica, p5);
    EXPECT_EQ(k.ServId, 1);
    EXPECT_EQ(k.CodPeriferica, 5);
    EXPECT_EQ(k.NumSettore, 1);
    // A sector's key joins the panel and sector names, while the key of sector 0 carries the panel
    // name alone.
    EXPECT_EQ(k.Descrizione, "Pannello 5 Settore 1");
    EXPECT_EQ(K(1).Descrizione, "Pannello 5");
    EXPECT_EQ(k.DescrizionePeriferica, "Pannello 5");
    EXPECT_EQ(k.UltimaRisposta, "XXXXX");
    EXPECT_EQ(k.UltimoStato, "YYYYY");
    EXPECT_TRUE(k.PrimoStato);
    // One state per event code from 0 to 125, the highest code set by the fixture.
    ASSERT_EQ(k.StatoEvento.size(), 126);
    EXPECT_EQ(k.StatoEvento.count(false), 126);
    // A Zentar sector starts with event 1 active and is offered to the icon 0 list.
    EXPECT_TRUE(K(5).StatoEvento[1]);
    EXPECT_EQ(servizi.Icone, (QList<QPair<int, int>>{{5, 0}}));

    // The first build puts the panels online silently; rows 36 come from later changes.
    EXPECT_TRUE(Righe().isEmpty());
    EXPECT_EQ(servizi.Collegamenti, 1);
}

TEST_F(CentraliOnLineTest, SavingAPanelAlignsItsKeysAndKeepsTheStatesOfTheOthers) {
    const int p5 = Pannello(5, 1, {0, 1, 3});
    const int rvx = Linea("RVX");
    Slot(rvx, 3).CodPeriferica = 5;
    LoadListaCentraliOnLine();
    // Marks left on a key that survives, to show that aligning keeps its entry instead of making
    // it again.
    K(2).StatoEvento[12] = true;
    K(2).Conta17 = 2;

    panels::ListaPeriferiche[p5].Settori[3].Attivo = false;
    panels::ListaPeriferiche[p5].Settori[1].Descrizione = "Ingresso";
    UpdateCentrale(panels::ListaPeriferiche[p5]);

    EXPECT_EQ(Keys(p5), Settori({{0, 1}, {1, 2}}));
    EXPECT_EQ(Slot(rvx, 3).KeySettore, Settori({{0, 1}, {1, 2}}));
    // The freed entry stays in the table with its identity wiped, so the numbers of the other keys
    // do not shift.
    EXPECT_TRUE(K(3).Cancellata);
    EXPECT_EQ(K(3).ServId, -1);
    EXPECT_EQ(K(3).CodPeriferica, -1);
    EXPECT_TRUE(K(2).StatoEvento[12]);
    EXPECT_EQ(K(2).Conta17, 2);
    EXPECT_EQ(K(2).Descrizione, "Pannello 5 Ingresso");
    EXPECT_EQ(servizi.Ripristini, QList<int>{3});
    // Panel 5, server 1, sector 3, event 37, zone 0, state 1: the row still names the panel
    // although the entry has lost it.
    EXPECT_EQ(Righe(), (QList<Riga>{{5, 1, 3, 37, 0, 1, "09:26"}}));
    EXPECT_EQ(servizi.Nodi, QList<int>{rvx});
    EXPECT_EQ(servizi.Viste, 1);
    EXPECT_EQ(GetKeyCentrale(1, 5, 3), -1);

    // Enabling another sector takes the freed entry and writes the online row.
    panels::ListaPeriferiche[p5].Settori[5].Attivo = true;
    UpdateCentrale(panels::ListaPeriferiche[p5]);
    EXPECT_EQ(Keys(p5), Settori({{0, 1}, {1, 2}, {5, 3}}));
    EXPECT_EQ(K(3).NumSettore, 5);
    // A reused entry starts with no active event, so the new sector inherits nothing from the one
    // that held key 3.
    EXPECT_EQ(K(3).StatoEvento.count(false), 126);
    EXPECT_EQ(Righe().last(), (Riga{5, 1, 5, 36, 0, 1, "09:26"}));
}

TEST_F(CentraliOnLineTest, TarvescoPanelsKeepTheirKeysWhenSectorsChange) {
    const int p = Pannello(6, 3);
    const int tvc = Linea("TVC", 1);
    Slot(tvc, 1).CodPeriferica = 6;
    LoadListaCentraliOnLine();
    // For this panel type, switching the sector off neither frees the key nor writes a row; saving
    // only refreshes the description.
    panels::ListaPeriferiche[p].Settori[0].Attivo = false;
    panels::ListaPeriferiche[p].descrizione = "Nuovo nome";
    UpdateCentrale(panels::ListaPeriferiche[p]);
    EXPECT_EQ(Keys(p), Settori({{0, 1}}));
    EXPECT_EQ(K(1).Descrizione, "Nuovo nome");
    EXPECT_TRUE(Righe().isEmpty());
}

TEST_F(CentraliOnLineTest, FreedEntriesAreReusedLowestFirstButNeverWhileTheirRestoreWaits) {
    const int p = Pannello(5, 0);
    const int rvx = Linea("RVX");
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(NewKey(p, rvx, i, links::NodiLinks[rvx].Id, 0, false), i);
    // Key 3 is freed before key 1, so the next two results tell lowest first from last freed
    // first. With both taken again, the third new key extends the table to 5.
    DelKey(3);
    DelKey(1);
    EXPECT_EQ(NewKey(p, rvx, 1, 1, 0, false), 1);
    EXPECT_EQ(NewKey(p, rvx, 3, 1, 0, false), 3);
    EXPECT_EQ(NewKey(p, rvx, 5, 1, 0, false), 5);

    // The restore record of key 2 stays queued behind a busy consumer: its entry is not given
    // to the next panel, which would otherwise take that record as its own.
    servizi.ConsumatoreOccupato = true;
    DelKey(2);
    ASSERT_EQ(events::CodaEventi.Conta(), 1);
    // Entry 2 is free but its restore record is still queued, so the table grows to 6 instead.
    // Once the queue is emptied, the same request gets 2.
    EXPECT_EQ(NewKey(p, rvx, 6, 1, 0, false), 6);
    events::CodaEventi.Svuota();
    EXPECT_EQ(NewKey(p, rvx, 7, 1, 0, false), 2);
    EXPECT_EQ(K(2).SlotLink, 7);
}

TEST_F(CentraliOnLineTest, APanelWhoseKeysAreAllGoneIsNoLongerOnline) {
    const int p = Pannello(5, 1, {1, 2});
    const int rvx = Linea("RVX");
    Slot(rvx, 2).CodPeriferica = 5;
    LoadListaCentraliOnLine();
    DelKey(1);
    // Sector 2 still holds key 2, so the panel stays online and keeps its node until its last key
    // goes.
    EXPECT_TRUE(panels::ListaPeriferiche[p].OnLine);
    EXPECT_EQ(panels::ListaPeriferiche[p].NodoLink, rvx);
    DelKey(2);
    EXPECT_FALSE(panels::ListaPeriferiche[p].OnLine);
    EXPECT_EQ(panels::ListaPeriferiche[p].NodoLink, 0);
    EXPECT_EQ(Keys(p), Settori({}));
    EXPECT_EQ(servizi.Ripristini, (QList<int>{1, 2}));
    DelKey(2); // a free entry: nothing
    // Three removals but two rows: freeing an entry that is already free writes nothing.
    EXPECT_EQ(Righe().size(), 2);
}

TEST_F(CentraliOnLineTest, TheTableRefusesMoreThan999KeysAndSaysSo) {
    const int p = Pannello(5, 0);
    const int rvx = Linea("RVX");
    // The same panel, position and sector are registered over and over: NewKey does not look for
    // duplicates, and each call takes a new entry.
    for (int i = 1; i <= MaxChiaviOnLine; ++i)
        ASSERT_EQ(NewKey(p, rvx, 1, 1, 0, false), i);
    EXPECT_EQ(TestoKey(999), "999");
    EXPECT_EQ(NewKey(p, rvx, 1, 1, 0, false), -1);
    EXPECT_EQ(NumCentraliOnLine, MaxChiaviOnLine);
    EXPECT_TRUE(Log().contains("more than 999 keys")) << Log().toStdString();
    DelKey(500);
    // A full table still accepts a key once an entry is free, because reuse does not need to
    // extend it.
    EXPECT_EQ(NewKey(p, rvx, 1, 1, 0, false), 500);
}

TEST_F(CentraliOnLineTest, ABuildReportsTheSectorsItRefusedOnce) {
    int nodo = 0;
    for (int codice = 1; codice <= 125; ++codice) { // 1,000 sectors for 999 keys
        Pannello(codice, 1, {1, 2, 3, 4, 5, 6, 7, 8});
        // A line has 31 slots, so a new one starts at panels 1, 32, 63, 94 and 125. Panel 32 gives
        // 31 % 31 + 1, slot 1 of the second line.
        if ((codice - 1) % 31 == 0) nodo = Linea("RVX");
        Slot(nodo, (codice - 1) % 31 + 1).CodPeriferica = codice;
    }
    LoadListaCentraliOnLine();
    EXPECT_EQ(NumCentraliOnLine, MaxChiaviOnLine);
    // The first 124 panels use 992 keys, which leaves 993 to 999 for seven of the eight sectors of
    // panel 125.
    EXPECT_EQ(Keys(125), Settori({{1, 993}, {2, 994}, {3, 995}, {4, 996}, {5, 997}, {6, 998}, {7, 999}}));
    // The build writes one line with the number of refused sectors, not a further line from the
    // refused key itself.
    EXPECT_EQ(Log().count("more than 999 keys"), 1) << Log().toStdString();
    EXPECT_TRUE(Log().contains("LoadListaCentraliOnLine: more than 999 keys, 1 panel sectors not online"));
}

TEST_F(CentraliOnLineTest, RebuildWithoutChangesKeepsEverythingAndReturnsZero) {
    Pannello(5, 1, {1, 2});
    Pannello(7, 0);
    // The panel belongs to server 3, the number given to the monitored connection below; a lookup
    // goes by server and code together.
    Pannello(9, 0, {}, 3);
    const int rvx = Linea("RVX");
    Slot(rvx, 3).CodPeriferica = 5;
    const int tcp = Nodo("TCP");
    Scheda(12, 7);
    const int mon = Nodo("MON");
    Server(3, {9});
    LoadListaCentraliOnLine();
    ASSERT_EQ(NumCentraliOnLine, 4);
    K(1).StatoEvento[3] = true;

    // Zero means that no key came or went. The three kinds of line, serial, board and monitored
    // server, must each recognise their own keys for this to hold.
    EXPECT_EQ(ReLoadListaCentraliOnLine(), 0);
    EXPECT_EQ(NumCentraliOnLine, 4);
    EXPECT_TRUE(K(1).StatoEvento[3]);
    EXPECT_TRUE(Righe().isEmpty());
    EXPECT_TRUE(servizi.Nodi.isEmpty());
    EXPECT_EQ(servizi.Viste, 0);
    EXPECT_EQ(servizi.Liste, 0);
    EXPECT_EQ(links::Links.Monitor[1].Periferiche[1].KeySettore, Settori({{0, 4}}));
    EXPECT_EQ(K(3).NodoLink, tcp);
    EXPECT_EQ(K(4).NodoLink, mon);
}

TEST_F(CentraliOnLineTest, RebuildMovesKeysAndMarksTheNodeOfTheKeyThatWent) {
    const int p5 = Pannello(5, 0);
    Pannello(8, 0);
    const int rvx = Linea("RVX");
    const int tcp = Nodo("TCP");
    Slot(rvx, 3).CodPeriferica = 5;
    Scheda(12, 5); // the same panel also on a board: its record names the board's node last
    LoadListaCentraliOnLine();
    ASSERT_EQ(panels::ListaPeriferiche[p5].NodoLink, tcp);

    Slot(rvx, 3).CodPeriferica = -1;
    Slot(rvx, 4).CodPeriferica = 8;
    EXPECT_EQ(ReLoadListaCentraliOnLine(), -1);

    // The node comes from the removed key, not from the panel record, which names the board's node
    // at this point.
    EXPECT_EQ(servizi.Nodi, QList<int>{rvx});
    EXPECT_EQ(servizi.Ripristini, QList<int>{1});
    // The offline row precedes the online one: keys that went are freed first, which is how panel
    // 8 can take entry 1.
    EXPECT_EQ(Righe(), (QList<Riga>{{5, 1, 0, 37, 0, 1, "09:26"}, {8, 1, 0, 36, 0, 1, "09:26"}}));
    EXPECT_TRUE(panels::ListaPeriferiche[p5].OnLine); // still on its board
    EXPECT_EQ(Keys(p5), Settori({{0, 2}}));
    EXPECT_EQ(GetKeyQRM(rvx, 4, 99), 1); // the new panel took the freed entry
    EXPECT_EQ(GetKeyQRM(rvx, 3, 99), -1);
    EXPECT_EQ(servizi.Viste, 1);
    EXPECT_EQ(servizi.Liste, 1);
}

TEST_F(CentraliOnLineTest, RebuildFollowsMonitoredPanelsByServerAndCode) {
    Pannello(9, 0, {}, 3);
    Pannello(11, 0, {}, 3);
    Pannello(9, 0, {}, 4);
    const int mon = Nodo("MON");
    const int c = Server(3, {9, 11});
    LoadListaCentraliOnLine();
    ASSERT_EQ(K(2).IdLink, 2);

    // Reordered list: the keys stay and take their new positions.
    std::swap(links::Links.Monitor[c].Periferiche[1], links::Links.Monitor[c].Periferiche[2]);
    // A changed position alone is not a change of keys, so the result is still zero even though
    // the entries were updated.
    EXPECT_EQ(ReLoadListaCentraliOnLine(), 0);
    EXPECT_EQ(K(2).IdLink, 1);
    EXPECT_EQ(K(2).IdLink2, 1);
    EXPECT_EQ(links::Links.Monitor[c].Periferiche[1].KeySettore, Settori({{0, 2}}));
    EXPECT_EQ(links::Links.Monitor[c].Periferiche[2].KeySettore, Settori({{0, 1}}));

    // The connection now reaches another server: its panels are other panels.
    links::Links.Monitor[c].ServId = 4;
    // Code 9 exists on servers 3 and 4, so matching by code alone would wrongly keep the old key.
    // After the swap above, panel 9 is second in the list, hence position 2 for its new key.
    EXPECT_EQ(ReLoadListaCentraliOnLine(), -1);
    EXPECT_EQ(servizi.Nodi, QList<int>{mon});
    EXPECT_EQ(GetKeyCentrale(3, 9, 99), -1);
    const int k = GetKeyCentrale(4, 9, 99);
    ASSERT_GT(k, 0);
    EXPECT_EQ(K(k).IdLink, 2);
}

// Records the node and leaf of each list sent, in order of sending.
struct ListeRegistrate : links::ServiziLinks {
    QList<QPair<int, int>> Inviate;
    void TrasmettiListaCodPeriferiche(int nodo, int foglia) override { Inviate << qMakePair(nodo, foglia); }
};

TEST_F(CentraliOnLineTest, ARebuiltTableGoesToConnectedTerminalsAndTheMaster) {
    ListeRegistrate liste;
    links::ImpostaServiziLinks(&liste);
    const int ter = Nodo("TER");
    for (int t = 1; t <= 3; ++t) {
        links::RecordConnessione c;
        links::InitConnessione(c, links::ConnTerminale);
        c.Connesso = t == 1 || t == 3;
        links::AggiungiVoce(links::Links.Terminali, links::Links.NumTerminali, c);
        links::NodiLinks[ter].Foglie.append(
            links::RecordFogliaLinks{links::TipoLink::TER, 4 - t, {}}); // leaf f: terminal 4 - f
        ++links::NodiLinks[ter].NumFoglie;
    }
    const int tlv = Nodo("TLV");
    // The link states are indexed by node number from 1, so the array needs one element more than
    // there are nodes.
    links::StatoLinks.resize(links::NumNodiLinks + 1);
    links::StatoLinks[tlv].Abilitato = true;
    links::Links.Master.Connesso = true;

    // Calls the base class implementation directly, as the fixture's recorder overrides it with a
    // plain counter.
    ServiziCentrali().TrasmettiListeCentrali();
    // The registered object is local to this test, so it must be withdrawn before it goes out of
    // scope.
    links::ImpostaServiziLinks(nullptr);
    // Leaf 2 stands for terminal 2, which is not connected and is skipped. The master is addressed
    // by its node with leaf 0.
    EXPECT_EQ(liste.Inviate, (QList<QPair<int, int>>{{ter, 1}, {ter, 3}, {tlv, 0}}));
}

} // namespace
} // namespace testcentrali
