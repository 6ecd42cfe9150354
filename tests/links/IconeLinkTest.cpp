// The node icons of the main window as the state of each node's leaves gives them.
#include "AmbienteLinks.h"

#include "links/IconeLink.h"

namespace {

using links::IconaSpenta;

class IconeLinkTest : public testlinks::AmbienteLinks {};

// Takes one node through the three pictures. A board counts as healthy when its leaf is started
// and enabled and the board is not in error.
TEST_F(IconeLinkTest, BoardNodeIsNormalPartialOrOffByItsHealthyBoards) {
    for (int i = 1; i <= 3; ++i)
        Scheda("TCP", i, 10 + i);
    const int n = links::AddNodoLinks("TCP");
    for (int i = 1; i <= 3; ++i)
        links::NodiLinks[n].Foglie[links::AddFoglia(n)].Id = i;
    links::InitStatoLinks();
    auto& stato = links::StatoLinks[n];
    EXPECT_EQ(links::IconaNodo(n), IconaSpenta); // not started
    // Both the node and its leaves have to be started. The node alone would leave no healthy board
    // to show.
    stato.Avviato = true;
    for (int i = 1; i <= 3; ++i)
        stato.Foglie[i].Avviato = true;
    EXPECT_EQ(links::IconaNodo(n), 12);
    links::Links.SchedeTCP[2].Stato = -1; // one board in error
    // Two of three boards are healthy, which gives the partial picture of the TCP kind, 20 in
    // place of 12.
    EXPECT_EQ(links::IconaNodo(n), 20);
    links::Links.SchedeTCP[1].Stato = -1;
    stato.Foglie[3].Abilitato = false; // the others in error or disabled
    // No healthy board is left: 1 and 2 are in error and 3 is disabled. The icon goes off although
    // the node is still started.
    EXPECT_EQ(links::IconaNodo(n), IconaSpenta);
}

TEST_F(IconeLinkTest, TerminalNodeWithOneOfTwoConnectedIsPartialAndEachTerminalIconFollowsItsLink) {
    Connessione(links::ConnTerminale, 1, 1);
    Connessione(links::ConnTerminale, 1, 2).Connesso = true;
    const int n = links::AddNodoLinks("TER");
    links::AddFoglia(n);
    links::AddFoglia(n);
    links::InitStatoLinks();
    // Works out the pictures and passes them to the view, so it has to be called again after a
    // connection changes.
    links::UpdateImgRicevitore(n);
    EXPECT_EQ(vista.IconeNodi.value(n), 21);
    EXPECT_EQ(vista.IconeTerminali.value(1), IconaSpenta);
    EXPECT_EQ(vista.IconeTerminali.value(2), 13);
    links::Links.Terminali[1].Connesso = true;
    links::UpdateImgRicevitore(n);
    EXPECT_EQ(vista.IconeNodi.value(n), 13);
}

TEST_F(IconeLinkTest, EachKindsPictures) {
    const struct {
        const char* codice;
        // Kinds with no partial picture of their own repeat the normal one, and an unknown code
        // such as "xyz" falls back to 14.
        int ok, parziale;
    } casi[] = {{"TER", 13, 21}, {"TLV", 14, 21}, {"MON", 19, 21}, {"SLV", 14, 21}, {"TCP", 12, 20},
                {"TTV", 23, 24}, {"TVD", 23, 24}, {"TRF", 23, 24}, {"TZN", 30, 31}, {"RVX", 16, 16},
                {"TVC", 15, 15}, {"VDS", 15, 15}, {"ZNT", 29, 29}, {"RFT", 18, 18}, {"REL", 18, 18},
                {"TLC", 27, 27}, {"CMD", 28, 28}, {"SHL", 33, 33}, {"DIR", 14, 14}, {"xyz", 14, 14}};
    for (const auto& c : casi) {
        EXPECT_EQ(links::GetIconaLinkOk(c.codice), c.ok) << c.codice;
        EXPECT_EQ(links::GetIconaLinkParziale(c.codice), c.parziale) << c.codice;
    }
    const int rvx = links::AddNodoLinks("RVX");
    const int tlv = links::AddNodoLinks("TLV");
    const int shl = links::AddNodoLinks("SHL");
    links::InitStatoLinks();
    EXPECT_EQ(links::IconaNodo(rvx), IconaSpenta);
    links::StatoLinks[rvx].Avviato = true;
    EXPECT_EQ(links::IconaNodo(rvx), 16);
    EXPECT_EQ(links::IconaNodo(tlv), IconaSpenta);
    // The TLV node has no leaf here and follows the Master connection instead of a started flag.
    links::Links.Master.Connesso = true;
    EXPECT_EQ(links::IconaNodo(tlv), 14);
    // The SHL node shows its normal picture without being started.
    EXPECT_EQ(links::IconaNodo(shl), 33);
    // A number beyond the nodes gives no value at all, which is different from the picture for
    // off.
    EXPECT_EQ(links::IconaNodo(99), std::nullopt);
}

} // namespace

namespace {

class ListaLinkTest : public testlinks::AmbienteLinks {};

TEST_F(ListaLinkTest, OnlyOnlinePanelsOfTheListGoAndEveryEntryIsMarkedWhileConnecting) {
    links::WksLocale.IdWKS = 1;
    auto& t = Connessione(links::ConnTerminale, 1, 2);
    t.Socket = std::make_shared<testlinks::LinkFinto>();
    const int a = Periferica(1, 12), b = Periferica(1, 7);
    panels::ListaPeriferiche[a].OnLine = true;
    panels::ListaPeriferiche[a].UltimaModifica = "10:11:1202032026";
    // One entry can go out and three cannot: panel 7 is offline, 9 has no panel index, and code 0
    // is no panel although its index points to an online one.
    for (const auto& [cod, idx] : {std::pair{12, a}, {7, b}, {9, 0}, {0, a}}) {
        links::RecordPerifericaTerminale e;
        e.CodPeriferica = cod;
        e.IdxPeriferica = idx;
        // Starts from -1, so the 0 checked at the end must have been written by the call.
        e.Allineata = -1;
        links::AggiungiVoce(t.Periferiche, t.NumPeriferiche, e);
    }
    const int n = links::AddNodoLinks("TER");
    links::AddFoglia(n);
    links::InitStatoLinks();
    t.CollegamentoInCorso = true;
    links::TrasmettiListaCodPeriferiche(n, 1);
    EXPECT_EQ(Finto(t.Socket).Prendi(),
              QStringList({"IniziaLista", "AggiungiPeriferica 1 12 10:11:1202032026", "FineLista"}));
    // The mark reaches all four entries, including the three that were not sent.
    for (int i = 1; i <= t.NumPeriferiche; ++i)
        EXPECT_EQ(t.Periferiche[i].Allineata, 0) << i;
}

} // namespace
