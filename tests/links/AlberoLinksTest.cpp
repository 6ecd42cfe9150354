// The link tree: node order, leaves of removed entries, items added at run time, and captions
// against the worked examples.
#include "AmbienteLinks.h"

#include "actuators/ServiziAttuatori.h"
#include "links/TipiLink.h"

namespace {

using namespace testlinks;

// Adds to the shared links fixture a view of the tree as a list of type codes. The tests fill the
// global lists through the fixture's helpers, build the tree with LoadAlberoLinks or node by node
// with AddNodoLinks, and then check nodes, leaves and captions by position.
class AlberoLinksTest : public AmbienteLinks {
protected:
    // Nodes count from 1 to NumNodiLinks, so place 0 of the returned list is node 1 of the tree.
    static QStringList Tipi() {
        QStringList t;
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            t << links::CodiceTipoLink(links::NodiLinks[n].Tipo);
        return t;
    }
};

TEST_F(AlberoLinksTest, NodeOrderRemovedEntriesAndTheMasterOnlyOnASlaveServer) {
    Seriale("ZNT", 1);
    Seriale("RVX", 2).Cancellata = true;
    Seriale("RVX", 3);
    Scheda("TRF", 1, 5);
    Scheda("TCP", 2, 6);
    Connessione(links::ConnSlave, 1, 3);
    Connessione(links::ConnTerminale, 1, 2).Cancellata = true;
    Connessione(links::ConnTerminale, 1, 4);
    Connessione(links::ConnMonitor, 7, 1);
    Connessione(links::ConnMaster, 9, 1);
    actuators::NumSchedeRelay = 2;
    actuators::NumCamere = 1;
    links::ComandiShellAttivati = true;
    // The lists stay as they are while the role changes, so each pass also shows that
    // LoadAlberoLinks rebuilds the tree instead of adding to the previous one. The checks after
    // the loop see the tree of the last role, Terminal, which has no TLV: node 4 is TCP, 6 is ZNT,
    // 7 is RVX and 9 is REL.
    for (const int ruolo : {links::StandAlone, links::Server, links::SlaveServer, links::Terminal}) {
        links::WksLocale.TipoWKS = ruolo;
        links::LoadAlberoLinks();
        QStringList attesi{"MON", "TER", "SLV"};
        if (ruolo == links::SlaveServer) attesi << "TLV";
        // TCP is expected ahead of TRF although the TRF card was added first: the order of the
        // nodes does not follow the order of insertion.
        attesi << QStringList{"TCP", "TRF", "ZNT", "RVX", "SHL", "REL", "TLC"};
        EXPECT_EQ(Tipi(), attesi) << ruolo;
    }
    // The removed terminal has no leaf; its node is there all the same.
    ASSERT_EQ(links::NodiLinks[2].NumFoglie, 1);
    // A leaf's Id is the entry's place in Terminali, not its TermId. The terminal numbered 4 is
    // second in the list, after the removed one, so the Id is 2.
    EXPECT_EQ(links::NodiLinks[2].Foglie[1].Id, 2);
    EXPECT_EQ(links::NodiLinks[2].Descrizione, "TCP/IP TERMINALS");
    // Line 2 was removed: the RVX node is line 3.
    EXPECT_EQ(links::NodiLinks[6].Id, 1);
    EXPECT_EQ(links::NodiLinks[7].Id, 3);
    EXPECT_EQ(links::NodiLinks[9].NumFoglie, 2);
}

TEST_F(AlberoLinksTest, StandAloneWithOneLineAndOneRelayCard) {
    Seriale("RVX", 1);
    actuators::NumSchedeRelay = 1;
    links::LoadAlberoLinks();
    EXPECT_EQ(Tipi(), QStringList({"RVX", "REL"}));
    // The relay count is not part of Links, so it is set to zero separately before the tree is
    // expected to be empty.
    links::ResetLinks();
    actuators::NumSchedeRelay = 0;
    links::LoadAlberoLinks();
    EXPECT_EQ(links::NumNodiLinks, 0);
}

// Relay cards, camera servers and tape devices: a leaf per device not removed, with the code of
// its type, and the leaf's Id still the device's place in its list.
TEST_F(AlberoLinksTest, DeviceLeavesCarryTheirTypeCodesAndRemovedDevicesHaveNone) {
    const struct {
        int tipo;
        bool rimosso;
    } schede[] = {{1, false}, {2, true}, {3, false}, {2, false}, {7, false}},
      camere[] = {{3, false}, {1, true}, {2, false}};
    actuators::NumSchedeRelay = 5;
    for (int i = 1; i <= 5; ++i) {
        actuators::SchedaRelay(i)->Tipo = schede[i - 1].tipo;
        actuators::SchedaRelay(i)->Cancellato = schede[i - 1].rimosso;
    }
    actuators::NumCamere = 3;
    for (int i = 1; i <= 3; ++i) {
        actuators::Camera(i)->Tipo = camere[i - 1].tipo;
        actuators::Camera(i)->Cancellato = camere[i - 1].rimosso;
    }
    actuators::NumTape = 2;
    actuators::Tape(1)->Cancellato = true;
    links::LoadAlberoLinks();
    EXPECT_EQ(Tipi(), QStringList({"REL", "TLC", "CMD"}));
    // Writes the leaves of a node as "Id:code", so one comparison covers their number, order,
    // place in the device list and code.
    auto foglie = [](int nodo) {
        QStringList f;
        for (int i = 1; i <= links::NodiLinks[nodo].NumFoglie; ++i)
            f << QStringLiteral("%1:%2")
                     .arg(links::NodiLinks[nodo].Foglie[i].Id)
                     .arg(links::NodiLinks[nodo].Foglie[i].Codice);
        return f;
    };
    // Device 2 is removed and leaves a gap in the Ids, not a renumbering: devices 1, 3, 4 and 5
    // keep their places. Device 4 has type 2 and gives RLB.
    EXPECT_EQ(foglie(1), QStringList({"1:RLA", "3:RLC", "4:RLB", "5:"})) << "type 7 has no code";
    EXPECT_EQ(foglie(2), QStringList({"1:TL4", "3:TLB"}));
    EXPECT_EQ(foglie(3), QStringList({"2:VTP"}));
    // Leaf 2 of the relay node is device 3, since device 2 has no leaf. A leaf number must go
    // through the leaf's Id before it is used on the device list.
    EXPECT_EQ(links::GetDescrFogliaLinks(1, 2), actuators::GetDescrSchedaRelay(3) + QLatin1Char(' '))
        << "a leaf's caption is its device's";
    // Every device removed: the node is there, without leaves.
    actuators::Tape(2)->Cancellato = true;
    links::LoadAlberoLinks();
    EXPECT_EQ(links::NodiLinks[3].NumFoglie, 0);
    actuators::NumSchedeRelay = actuators::NumCamere = actuators::NumTape = 0;
}

TEST_F(AlberoLinksTest, FreeLineNumbersAndNoLineBeyond99) {
    for (int id : {1, 2, 4})
        Seriale("RVX", id);
    EXPECT_EQ(links::GetFreeIdSeriale(), 3);
    links::ResetLinks();
    for (int id = 1; id <= 99; ++id)
        Seriale("TVC", id);
    // Zero means that no number is free, which works because line numbers start at 1.
    EXPECT_EQ(links::GetFreeIdSeriale(), 0);
    const int n = links::AddNodoLinks("TVC");
    // The refusal has to leave the list alone: the result is 0, the count stays at 99 and the
    // reason goes to the log.
    EXPECT_EQ(links::AddLinksItem(n, "TVC"), 0);
    EXPECT_EQ(links::Links.NumSeriali, 99);
    EXPECT_TRUE(LogContiene("every serial line number 1..99 is in use"));
}

TEST_F(AlberoLinksTest, ItemsAddedAtRunTime) {
    const int tlc = links::AddNodoLinks("TLC");
    EXPECT_EQ(links::AddLinksItem(tlc, "TLC"), 1);
    EXPECT_EQ(links::AddLinksItem(tlc, "TLC"), 2);
    EXPECT_EQ(actuators::NumCamere, 2);
    EXPECT_EQ(links::NodiLinks[tlc].Foglie[2].Id, 2);
    const int ter = links::AddNodoLinks("TER");
    EXPECT_EQ(links::AddLinksItem(ter, "TER"), 1);
    EXPECT_EQ(links::Links.Terminali[1].Tipo, links::ConnTerminale);
    const int rvx = links::AddNodoLinks("RVX");
    // This line goes straight into the list, after the node was made, so number 1 is taken when
    // AddLinksItem looks for a free one. The new line becomes entry 2 with IdSeriale 2, and the
    // node's Id points to it instead of a leaf.
    Seriale("RVX", 1);
    EXPECT_EQ(links::AddLinksItem(rvx, "RVX"), 2); // the line's index
    EXPECT_EQ(links::Links.Seriali[2].IdSeriale, 2);
    EXPECT_EQ(links::NodiLinks[rvx].Id, 2);
    EXPECT_EQ(links::NodiLinks[rvx].NumFoglie, 0);
    links::AddLinksItem(ter, "SHL:");
    EXPECT_TRUE(links::ComandiShellAttivati);
    // There is no node 99: the result is 0 and an error is logged.
    EXPECT_EQ(links::AddFoglia(99), 0);
    EXPECT_TRUE(LogContiene("Error adding foglia"));
}

TEST_F(AlberoLinksTest, CaptionsOfTheWorkedExamples) {
    auto& terminale = Connessione(links::ConnTerminale, 1, 3);
    terminale.Connessione = 2;
    terminale.IndirizzoIP.Testo = "10.0.0.7";
    terminale.Descrizione = "Sala";
    EXPECT_EQ(links::GetDescrConnessione(terminale), "REMOTE TERMINAL 03 TCP/IP 10.0.0.7 Sala");
    auto& server = Connessione(links::ConnMonitor, 5, 1);
    server.IndirizzoIP.Testo = "10.0.0.1";
    server.Descrizione = "Sede";
    EXPECT_EQ(links::GetDescrConnessione(server), "SERVER 05-01TCP/IP 10.0.0.1 Sede");
    auto& scheda = Scheda("TCP", 5, 1);
    scheda.IndirizzoIP.Testo = "10.0.0.9";
    scheda.Descrizione = "Ingresso";
    EXPECT_EQ(links::GetDescrSchedaETH(links::TipoLink::TCP, 1), "Control 005TCP/IP 10.0.0.9 Ingresso");
    // No TTV card was added, so index 1 finds nothing in that list and the caption is empty.
    EXPECT_EQ(links::GetDescrSchedaETH(links::TipoLink::TTV, 1), "");
    // No server connection has number 7, so a generic caption with two digits is returned; number
    // 5 exists and shows its description.
    EXPECT_EQ(links::GetDescrServer(7), "Server 07");
    EXPECT_EQ(links::GetDescrServer(5), "05 Sede");
    EXPECT_EQ(links::GetDescrTerminale(1, 3), "01-03 Sala");
    EXPECT_EQ(links::GetDescrTerminale(1, 4), "Terminal 01-04");

    // The reference points into the list of lines, so this entry is filled in before the next
    // Seriale call, which may move the entries.
    auto& rvx = Seriale("RVX", 1, 2);
    rvx.Baude = "9600";
    rvx.Descrizione = "Piano";
    auto& tvc = Seriale("TVC", 2, 3);
    tvc.CodEprom = "abc";
    tvc.Descrizione = "Nord";
    links::LoadAlberoLinks();
    // MON, TER, TCP, RVX, TVC
    EXPECT_EQ(links::GetDescrSeriale(4), "Q710-RS COM2 9600,N,8 Piano");
    EXPECT_EQ(links::GetDescrSeriale(5), "TARVESCO COM3 abc Nord");
    EXPECT_EQ(links::GetDescrNodoLinks(4), links::GetDescrSeriale(4));
    EXPECT_EQ(links::GetDescrNodoLinks(1), "TCP/IP SERVER");
    EXPECT_EQ(links::GetDescrFogliaLinks(2, 1), "REMOTE TERMINAL 03 TCP/IP 10.0.0.7 Sala  ");
    EXPECT_EQ(links::GetDescrFogliaLinks(3, 1), "Control 005TCP/IP 10.0.0.9 Ingresso  ");
    // With Id 0 the node points to no line, and the caption is empty instead of that of another
    // line.
    links::NodiLinks[4].Id = 0;
    EXPECT_EQ(links::GetDescrSeriale(4), "");
}

} // namespace
