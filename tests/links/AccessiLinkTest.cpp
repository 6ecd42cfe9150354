// The accessors by node kind, the service senders and the connection sequences, through fake
// link objects that record what is sent, byte for byte.
#include "AmbienteLinks.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"

#include "links/LetturaLink.h"
#include "links/MessaggioServizio.h"
#include "platform/Clock.h"

namespace {

using namespace testlinks;

// Albero builds a tree with one node of each kind and puts fake links behind the connections and
// the board. A test calls a links function, then takes what was sent with Prendi(), which also
// empties the list, so each check sees just the steps since the last one. Calls to the
// application's services are recorded the same way in servizi.
class AccessiLinkTest : public AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        // Station 1 and this operator are what the accessors fall back to for nodes without a
        // connection record of their own.
        links::WksLocale.IdWKS = 1;
        operators::OperatoreCorrente.Password = "pc";
        operators::OperatoreCorrente.CodOperatore = "0007";
    }
    // Nodes 1 MON, 2 SLV, 3 TER, 4 TLV, 5 TCP, 6 RVX, each with one entry and a fake link.
    void Albero() {
        // State, password and operator code differ in each row, so an accessor that reaches the
        // wrong record returns a value that gives it away.
        const struct {
            int tipo, servId, termId, stato;
            const char *password, *codice;
        } conn[] = {{links::ConnMonitor, 5, 1, 11, "pm", "cm"},
                    {links::ConnSlave, 8, 3, 12, "ps", "cs"},
                    {links::ConnTerminale, 1, 2, 13, "pt", "ct"},
                    {links::ConnMaster, 9, 4, 14, "pM", "cM"}};
        for (const auto& c : conn) {
            auto& r = Connessione(c.tipo, c.servId, c.termId);
            r.Stato = c.stato;
            r.FlagMonitor = true;
            r.Operatore.Password = c.password;
            r.Operatore.CodOperatore = c.codice;
            r.Socket = std::make_shared<LinkFinto>();
        }
        auto& s = Scheda("TCP", 5, 12);
        s.Stato = 15;
        s.Socket = std::make_shared<LinkFinto>();
        Seriale("RVX", 1);
        for (const char* t : {"MON", "SLV", "TER", "TLV", "TCP", "RVX"}) {
            const int n = links::AddNodoLinks(t);
            // MON, SLV, TER and TCP get a leaf; TLV and RVX stay without one and are read through
            // the node itself.
            if (QString(t) != "TLV" && QString(t) != "RVX") links::AddFoglia(n);
        }
        // The board is tied to its table entry by the Id of its leaf, the serial line by the Id of
        // its node.
        links::NodiLinks[5].Foglie[1].Id = 1;
        links::NodiLinks[6].Id = 1;
        // Runs last, when the six nodes exist, because the state in StatoLinks is indexed by node.
        links::InitStatoLinks();
    }
    LinkFinto& LinkDi(int nodo, int foglia = 1) {
        // Connections are tried first. A board has no connection record, so its node falls through
        // to the board table.
        if (links::RecordConnessione* c = links::ConnessioneLink(nodo, foglia)) return Finto(c->Socket);
        return Finto(links::SchedaLink(nodo, foglia)->Socket);
    }
    // The line a fake link records for a bare service code: both numbers 0 and no data.
    static QString Q(int servId, int termId, int codice) {
        return "Invia " + links::ComponiMessaggioServizio(codice, servId, termId, 0, 0, {});
    }
};

TEST_F(AccessiLinkTest, EachKindReachesItsRecord) {
    Albero();
    // Flags read -1 for true. FlagMonitor is set on all four connections but shows only for MON
    // and SLV. The server number is the stored one for MON alone: SLV holds 8 and TLV holds 9, yet
    // both answer with the own station, 1.
    const struct {
        int nodo;
        int stato, servId, termId, flagMonitor;
        const char *password, *codice;
    } casi[] = {
        {1, 11, 5, 1, -1, "pm", "cm"}, // MON
        {2, 12, 1, 3, -1, "ps", "cs"}, // SLV: the own number
        {3, 13, 1, 2, 0, "pt", "ct"},  // TER
        {4, 14, 1, 4, 0, "pM", "cM"},  // TLV
        {5, 15, 1, 0, 0, "pc", ""},    // a board: the local operator's password
        {6, 0, 1, 0, 0, "pc", ""},     // a serial line
        {9, 0, 1, 0, 0, "pc", ""},     // no such node
    };
    for (const auto& c : casi) {
        EXPECT_EQ(links::GetStatoLink(c.nodo, 1), c.stato) << c.nodo;
        EXPECT_EQ(links::GetServIdLink(c.nodo, 1), c.servId) << c.nodo;
        EXPECT_EQ(links::GetTermIdLink(c.nodo, 1), c.termId) << c.nodo;
        EXPECT_EQ(links::GetFlagMonitorLink(c.nodo, 1), c.flagMonitor) << c.nodo;
        EXPECT_EQ(links::GetPasswordLink(c.nodo, 1), c.password) << c.nodo;
        EXPECT_EQ(links::GetCodOperatoreLink(c.nodo, 1), c.codice) << c.nodo;
        EXPECT_EQ(links::GetMessaggioServizio(104, c.nodo, 1),
                  links::ComponiMessaggioServizio(104, c.servId, c.termId, 0, 0, {}));
    }
    EXPECT_EQ(links::GetStatoLink(4, 77), 14); // the master, whatever the leaf
    EXPECT_EQ(links::GetStatoLink(1, 2), 0);   // no second server
    // A board stores neither a disconnected flag nor a password. Its password is read from the
    // logged-in operator, so the setter must do nothing here or it would change that operator's
    // password.
    links::SetSconnessoLink(5, 1, -1);
    links::SetPasswordLink(5, 1, "x");
    EXPECT_EQ(links::GetSconnessoLink(5, 1), 0);
    EXPECT_EQ(operators::OperatoreCorrente.Password, "pc");
    links::SetConnessoLink(5, 1, -1);
    EXPECT_EQ(links::GetConnessoLink(5, 1), -1); // boards do keep their connected flag
    EXPECT_EQ(links::GetAbilitatoLink(1, 1), -1);
    EXPECT_EQ(links::GetAbilitatoLink(4, 0), -1);
    EXPECT_EQ(links::GetAbilitatoLink(6, 1), 0);
    EXPECT_EQ(links::GetIndiceServer(1), -1);
    EXPECT_EQ(links::GetOrigineComando(3), 100); // no online key: an own line
}

// The stations a monitor node leads to: each Server once, in the tree's order, never this station
// itself; and the connection that leads to one of them.
TEST_F(AccessiLinkTest, TheMonitoredStationsAreEachServerOnceWithoutTheOwnStation) {
    // The own station 1 and the second 5 drop out, leaving 5 and 7 in the order of the leaves.
    for (const int servId : {5, 1, 7, 5})
        Connessione(links::ConnMonitor, servId, 1);
    const int mon = links::AddNodoLinks("MON");
    for (int i = 0; i < 4; ++i)
        links::AddFoglia(mon);
    links::InitStatoLinks();
    EXPECT_EQ(links::StazioniMonitorate(), QList<int>({5, 7}));
    int nodo = 0, foglia = 0;
    ASSERT_TRUE(links::LinkStazione(7, nodo, foglia));
    EXPECT_EQ(nodo, mon);
    // Leaf 3 is the place of server 7 among the four connections, not its place in the shortened
    // list.
    EXPECT_EQ(foglia, 3);
    EXPECT_FALSE(links::LinkStazione(9, nodo, foglia));
}

// The event filter and the operator's permissions of each kind of link: the connection's, the
// master's for TLV; a board or a line has no filter, and its operator is the logged-in one.
TEST_F(AccessiLinkTest, EachKindGivesItsFilterAndItsOperatorsPermissions) {
    Albero();
    // The empty first entry lets the node number be used as the index.
    const char* filtri[] = {"", "fm", "fs", "ft", "fM"};
    for (int n = 1; n <= 4; ++n)
        links::ConnessioneLink(n, 1)->FiltroEventi = QString::fromLatin1(filtri[n]);
    panelcomm::RecordCentraleOnLine k;
    k.ServId = 3;
    k.CodPeriferica = 40;
    // Keys count from 1, so entry 0 is a filler and the panel becomes key 1. The count is set by
    // hand because the list is filled directly.
    panelcomm::ListaCentraliOnLine.resize(1);
    panelcomm::ListaCentraliOnLine.append(k);
    panelcomm::NumCentraliOnLine = 1;
    // each operator may command the panel in one category of its own: node n in category n
    const auto voce = [](int categoria) {
        operators::RecordAlcune a;
        a.ServId = 3;
        a.CodPeriferica = 40;
        a.Flag[size_t(categoria)] = true;
        return a;
    };
    for (int n = 1; n <= 4; ++n)
        links::ConnessioneLink(n, 1)->Operatore.Alcune = {voce(n)};
    operators::OperatoreCorrente.Alcune = {voce(9)};
    // Nodes 5, 6 and the missing 9 share category 9, which belongs to the logged-in operator;
    // nodes 1 to 4 must show their own category and no other.
    const struct {
        int nodo;
        const char* filtro;
        int categoria;
    } casi[] = {{1, "fm", 1}, {2, "fs", 2}, {3, "ft", 3}, {4, "fM", 4}, {5, "", 9}, {6, "", 9}, {9, "", 9}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nodo);
        EXPECT_EQ(links::GetFiltroEventiLink(c.nodo, 1), c.filtro);
        std::array<bool, 14> permessi{};
        // Starting from all true shows that the function writes all 14 entries, clearing those
        // that are not granted as well as setting the one that is.
        permessi.fill(true);
        links::SetOperatoreLink(c.nodo, 1, 1, permessi);
        std::array<bool, 14> atteso{};
        atteso[size_t(c.categoria)] = true;
        EXPECT_EQ(permessi, atteso);
    }
    EXPECT_EQ(links::GetFiltroEventiLink(4, 7), "fM") << "the master, whatever the leaf";
    std::array<bool, 14> permessi{};
    permessi.fill(true);
    links::SetOperatoreLink(1, 1, 2, permessi); // no such key: nothing allowed
    EXPECT_EQ(permessi, (std::array<bool, 14>{}));
}

TEST_F(AccessiLinkTest, ServiceMessageHasFixedWidthFields) {
    EXPECT_EQ(links::ComponiMessaggioServizio(141, 5, 1, 0, 0, "0042pw"), "Q050114100000"
                                                                          "0042pw");
    // The header is 13 characters: Q, two digits of server, two of terminal, three of code, then
    // numbers of two and three digits. Here 3 and 12 become 03 and 012, and the 13 zeros after
    // them are data.
    EXPECT_EQ(links::ComponiMessaggioServizio(201, 7, 0, 3, 12, "0000000000000"), "Q07002010301"
                                                                                  "20000000000000");
    // A number that does not fit is refused, never clamped into another station's message.
    EXPECT_TRUE(links::ComponiMessaggioServizio(1234, 5, 1, 0, 0, {}).isNull());
    // 123 needs three digits where the server has two, and -1 has no digits to write. A null text,
    // not an empty message, tells the caller that nothing was composed.
    EXPECT_TRUE(links::ComponiMessaggioServizio(141, 123, 1, 0, 0, {}).isNull());
    EXPECT_TRUE(links::ComponiMessaggioServizio(141, 5, -1, 0, 0, {}).isNull());
    EXPECT_TRUE(links::ComponiMessaggioServizio(201, 7, 0, 100, 1000, {}).isNull());
    const auto m = links::LeggiMessaggioServizio("Q0502403"
                                                 "00001xyz");
    EXPECT_EQ(m.ServId, 5);
    EXPECT_EQ(m.TermId, 2);
    EXPECT_EQ(m.Codice, 403);
    EXPECT_EQ(m.Numero3, 1);
    EXPECT_EQ(m.Dati, "xyz");
    // The blank in the terminal field and the letter in the code break the layout, and code 0
    // reports it.
    EXPECT_EQ(links::LeggiMessaggioServizio("Q05 2X03").Codice, 0);
}

TEST_F(AccessiLinkTest, ConnectionSequencesSendInTheirOrder) {
    Albero();
    // One camera here, and one relay board and one tape further down, so that the grant of access
    // has devices to tell the terminal about.
    actuators::NumCamere = 1;
    links::StatoLinks[1].Avviato = links::StatoLinks[3].Avviato = true;

    links::IniziaCollegamentoTerminale(1, 1);
    // The link has to be activated before the first service code is sent on it. Code 114 of the
    // next step goes out on the link already active, without a second activation.
    EXPECT_EQ(LinkDi(1).Prendi(), QStringList({"Attiva 0 0", Q(5, 1, 104)}));
    links::IniziaConnessioneTerminale(1, 1);
    EXPECT_EQ(LinkDi(1).Prendi(), QStringList({Q(5, 1, 114)}));
    EXPECT_EQ(links::GetCollegamentoInCorso(1, 1), -1);

    links::IniziaConnessioneServer(3, 1);
    EXPECT_EQ(LinkDi(3).Prendi(), QStringList({"Attiva 0 0", Q(1, 2, 116)}));
    // The stored password "pt" is dropped when the connection starts, so an old one cannot serve
    // for the new session.
    EXPECT_EQ(links::GetPasswordLink(3, 1), "");
    links::RiabilitaTerminale(3, 1);
    EXPECT_EQ(LinkDi(3).Prendi(), QStringList({"Attiva 0 0", Q(1, 2, 106)}));
    links::DisabilitaTerminale(3, 1);
    // The terminal's lists are emptied first, with an empty list sent between its start and end
    // marks, and the code that disables it comes last.
    EXPECT_EQ(LinkDi(3).Prendi(),
              QStringList({Q(1, 2, 500), Q(1, 2, 501), "IniziaLista", "FineLista", Q(1, 2, 105)}));

    actuators::NumSchedeRelay = 1;
    actuators::NumTape = 1;
    links::LinkRelePresente = links::LinkCmdPresente = true;
    servizi.Relay = {"XU01001002"
                     "1"};
    // Drops the service calls recorded by the earlier steps, so the two checked below are the
    // first ones made by the grant.
    servizi.Prendi();
    links::ConcediAccesso(3, 1);
    EXPECT_EQ(servizi.Prendi().mid(0, 2),
              QStringList({"TrasmettiListaCodPeriferiche 3 1", "TrasmettiListaVideoCamere 3 1"}));
    // The data goes ahead of the grant: the relay state between 601 and 602, then 142. The
    // terminal thus has its lists before it is told that it is admitted.
    EXPECT_EQ(LinkDi(3).Prendi(),
              QStringList({Q(1, 2, 601), "Invia XU010010021", Q(1, 2, 602), Q(1, 2, 142)}));
    EXPECT_EQ(links::GetConnessoLink(3, 1), -1);
    // The connected flag set by the first grant is what makes this one short; the lists are not
    // sent again.
    links::ConcediAccesso(3, 1); // already admitted: only the grant
    EXPECT_EQ(LinkDi(3).Prendi(), QStringList({Q(1, 2, 142)}));

    links::ConfermaSconnessioneTerminale(3, 1);
    // The same emptying of lists as when disabling, closed by 117. The operator code falls back to
    // "0000", so the connection no longer names anyone.
    EXPECT_EQ(LinkDi(3).Prendi(),
              QStringList({Q(1, 2, 500), Q(1, 2, 501), "IniziaLista", "FineLista", Q(1, 2, 117)}));
    EXPECT_EQ(links::GetConnessoLink(3, 1), 0);
    EXPECT_EQ(links::GetCodOperatoreLink(3, 1), "0000");

    auto& m = links::Links.Monitor[1];
    links::RecordPerifericaTerminale p;
    // Gives the server one panel, so that the count of 0 checked after the end of the connection
    // means something was removed.
    links::AggiungiVoce(m.Periferiche, m.NumPeriferiche, p);
    servizi.Prendi();
    links::TerminaConnessioneTerminale(1, 1);
    EXPECT_EQ(LinkDi(1).Prendi(), QStringList({Q(5, 1, 113)}));
    EXPECT_EQ(m.NumPeriferiche, 0);
    const QStringList chiusura = servizi.Prendi();
    EXPECT_TRUE(chiusura.contains("ChiudiFinestreAttive"));
    EXPECT_TRUE(chiusura.contains("Telecamere 5 no"));
    EXPECT_TRUE(chiusura.contains("ReLoadListaCentraliOnLine"));
}

TEST_F(AccessiLinkTest, TheAccessRequestNamesTheOperatorOnStationLinksOnly) {
    Albero();
    links::Links.Monitor[1].Operatore.CodOperatore = "0042";
    links::Links.Monitor[1].Operatore.Password = "segreto";
    // Code 146 is sent with the operator's code as its data, and the link then waits for the
    // challenge. The log is checked as well, as the password must not appear there either.
    links::RichiediAccessoServer(1, 1); // the code only: the password answers the challenge
    EXPECT_EQ(LinkDi(1).Prendi(), QStringList({"Invia Q050114600000"
                                               "0042"}));
    EXPECT_TRUE(links::Links.Monitor[1].AttesaSfida);
    links::RichiediAccessoServer(5, 1); // a board is plain TCP: nothing
    EXPECT_TRUE(LinkDi(5).Prendi().isEmpty());
    EXPECT_FALSE(Log().contains("segreto"));
}

TEST_F(AccessiLinkTest, AServiceCodeThatDoesNotFitIsLoggedAndNothingIsSent) {
    Albero();
    links::Links.Monitor[1].ServId = 100; // past the two digits of the message
    // The refusal is returned to the caller and logged with the code and the link, here 100-1.
    EXPECT_FALSE(links::InviaCodiceServizio(104, 1, 1));
    links::Links.Monitor[1].Operatore.CodOperatore = "0042";
    links::RichiediAccessoServer(1, 1); // neither the header nor the code alone
    EXPECT_TRUE(LinkDi(1).Prendi().isEmpty());
    EXPECT_TRUE(LogContiene("InviaCodiceServizio: code 104 of link 100-1 does not fit"))
        << Log().toStdString();
    EXPECT_TRUE(LogContiene("InviaCodiceServizio: code 146 of link 100-1 does not fit"));
    // The wait for a challenge must not begin when the request has not gone out, as no answer
    // would come to end it.
    EXPECT_FALSE(links::Links.Monitor[1].AttesaSfida);
}

TEST_F(AccessiLinkTest, LosingOneServerKeepsTheDevicesOfTheOthers) {
    Connessione(links::ConnMonitor, 5, 1).Connesso = true;
    Connessione(links::ConnMonitor, 6, 1).Connesso = true;
    links::AddNodoLinks("MON");
    links::InitStatoLinks();
    // Two of the five relay boards are local and the one tape is remote. These totals show whether
    // a lost server takes away devices that another one still provides.
    actuators::NumSchedeRelayLocali = 2;
    actuators::NumSchedeRelay = 5;
    actuators::NumTapeLocali = 0;
    actuators::NumTape = 1;
    links::ServerPerso(1, 1);
    // Server 6 is still connected, so the totals stay and only the devices of server 5 are asked
    // to go. With the second loss no server is left and the totals fall to the local ones, 2 and
    // 0.
    EXPECT_EQ(actuators::NumSchedeRelay, 5);
    EXPECT_EQ(actuators::NumTape, 1);
    EXPECT_TRUE(servizi.Prendi().contains("TogliDispositiviRemoti 5"));
    EXPECT_EQ(links::GetConnessoLink(1, 1), 0);
    links::ServerPerso(1, 2); // the last one
    EXPECT_EQ(actuators::NumSchedeRelay, 2);
    EXPECT_EQ(actuators::NumTape, 0);
}

TEST_F(AccessiLinkTest, TwoConnectionSequencesAtOnceLeaveNoTimerAt10ms) {
    Albero();
    links::StatoLinks[1].Avviato = links::StatoLinks[3].Avviato = true;
    app::FrmComm& comm = app::FrmComm::Istanza();
    // A node being connected has its timer at 10 ms instead of 100. Both are started before one
    // ends, because the timer belongs to the node while the window is shared by all.
    links::SetCollegamentoInCorso(1, 1, -1);
    links::SetCollegamentoInCorso(3, 1, -1);
    EXPECT_EQ(comm.TimerNodo(1).Interval(), 10);
    EXPECT_EQ(comm.TimerNodo(3).Interval(), 10);
    EXPECT_TRUE(links::ConnInCorsoAperta);
    EXPECT_TRUE(servizi.Banner.startsWith("collegamento in corso ..."));
    servizi.Prendi();
    links::SetCollegamentoInCorso(3, 1, 0);
    EXPECT_EQ(comm.TimerNodo(3).Interval(), 100);
    EXPECT_EQ(comm.TimerNodo(1).Interval(), 10);
    EXPECT_FALSE(servizi.Prendi().contains("ChiudiConnInCorso")); // node 1 is still connecting
    // The last sequence to end closes the window; closing it at the first would hide that node 1
    // was still at work.
    links::SetCollegamentoInCorso(1, 1, 0);
    EXPECT_EQ(comm.TimerNodo(1).Interval(), 100);
    EXPECT_TRUE(servizi.Prendi().contains("ChiudiConnInCorso"));
    EXPECT_FALSE(links::ConnInCorsoAperta);
}

TEST_F(AccessiLinkTest, PanelDatabaseOnlyForServers1To98) {
    // 0 and 99 lie just outside the range on either side; 7 also shows that the file name has the
    // number in two digits.
    for (const int servId : {0, 99, 7}) {
        // Empties the tables in each round, so the new connection and node are number 1 again.
        links::ResetLinks();
        Connessione(links::ConnMonitor, servId, 1).DBPath = dir.Path();
        links::AddNodoLinks("MON");
        const QString file = links::GetDBPerifericheLink(1, 1);
        if (servId == 7)
            EXPECT_TRUE(file.endsWith("DBQarn07.mdb")) << file.toStdString();
        else
            EXPECT_TRUE(file.isEmpty()) << servId;
    }
    EXPECT_TRUE(LogContiene("server 0 has no panel database"));
    EXPECT_TRUE(LogContiene("server 99 has no panel database"));
}

TEST_F(AccessiLinkTest, ARemoteTerminalGetsItsQueueWhenReady) {
    Albero();
    auto& t = links::Links.Terminali[1];
    t.CodaInvio = std::make_shared<platform::CodaStringhe>();
    t.CodaInvio->Aggiungi("A1");
    t.CodaInvio->Aggiungi("A2");
    // Connessione is not 2 yet, so the queued texts stay where they are. They leave once the
    // Terminal is remote, admitted and ready.
    links::RiprendiInvioLink(3, 1); // a local one does not send its queue
    EXPECT_TRUE(LinkDi(3).Prendi().isEmpty());
    t.Connessione = 2;
    t.AccessoConsentito = true; // a Terminal not admitted waits (InoltroTerminaliTest)
    links::SospendiInvioLink(3, 1);
    EXPECT_FALSE(t.ProntoInvio);
    // Code 701 from the Terminal sets it ready again and sends the queue at once, in the order the
    // texts were added.
    links::ComunicazioneDiServizio(3, 1, links::ComponiMessaggioServizio(701, 1, 2, 0, 0, {}));
    EXPECT_TRUE(t.ProntoInvio);
    EXPECT_EQ(LinkDi(3).Prendi(), QStringList({"Invia A1", "Invia A2"}));
}

TEST_F(AccessiLinkTest, ReaderDrainsLowerConnectionsFirstAndLogsTheComponentsCodes) {
    Connessione(links::ConnMonitor, 5, 1).Socket = std::make_shared<LinkFinto>();
    Connessione(links::ConnMonitor, 6, 1).Socket = std::make_shared<LinkFinto>();
    links::AddNodoLinks("MON");
    links::InitStatoLinks();
    // The second connection is filled first, so the order found in the buffer can only come from
    // the reader.
    Finto(links::Links.Monitor[2].Socket).Ricevuti = {"Z2",
                                                      links::ComponiMessaggioServizio(110, 6, 1, 0, 0, {})};
    Finto(links::Links.Monitor[1].Socket).Ricevuti = {"Z1",
                                                      links::ComponiMessaggioServizio(403, 5, 1, 0, 0, {})};
    links::Links.Monitor[1].Stato = links::Links.Monitor[2].Stato = -1; // both wait for 110
    links::LeggiLinkTCP(1);
    auto& buffer = links::StatoLinks[1].BufferLinea;
    // each text carries the leaf it came from
    EXPECT_EQ(core::LeggiBufferTesti(buffer), panelcomm::EtichettaFoglia(1, "Z1"));
    EXPECT_EQ(core::LeggiBufferTesti(buffer), panelcomm::EtichettaFoglia(2, "Z2"));
    EXPECT_EQ(servizi.Prendi(), QStringList({"ElaboraBufferLinea 1"}));
    // 110 reached the link it came on, and only that one
    EXPECT_EQ(links::Links.Monitor[2].Stato, 0);
    EXPECT_EQ(links::Links.Monitor[1].Stato, -1);
    // Code 403 from the first connection is logged as 553, with the server and terminal it came
    // from.
    EXPECT_TRUE(LogContiene("[553] 05-01"));
    links::LeggiLinkTCP(1); // nothing waits: the buffer is not drained
    EXPECT_TRUE(servizi.Prendi().isEmpty());
}

TEST_F(AccessiLinkTest, ServiceTextOutsideItsLayoutIsLoggedWithoutItsTextAndDropped) {
    Connessione(links::ConnMonitor, 5, 1).Socket = std::make_shared<LinkFinto>();
    links::AddNodoLinks("MON");
    links::InitStatoLinks();
    // The data "4711" serves as a marker: it is in several of the malformed texts too and must not
    // turn up in a log line.
    const QString valido = links::ComponiMessaggioServizio(110, 5, 1, 0, 0, "4711");
    // Six ways to miss the layout: a blank and a letter among the digits, two headers cut short
    // (11 and 12 characters of 13), a letter in the terminal number, a digit that is not ASCII,
    // and the Q alone.
    const QStringList malformati{"Q05 2X03",
                                 "Q0501110000",
                                 valido.left(12),
                                 "Q05a1110000004711",
                                 QStringLiteral("Q050111000") + QChar(0x0663) + "004711",
                                 "Q"};
    // One a minute: each is logged.
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    for (const QString& m : malformati) {
        Finto(links::Links.Monitor[1].Socket).Ricevuti = {m};
        links::LeggiLinkTCP(1);
        // Moving the clock by a whole period after each text keeps the limit on log lines from
        // merging them.
        platform::Clock::Advance(panelcomm::PeriodoScarti);
    }
    Finto(links::Links.Monitor[1].Socket).Ricevuti = {valido};
    // State -1 waits for code 110, so a 0 afterwards proves that the valid text was handled.
    links::Links.Monitor[1].Stato = -1;
    links::LeggiLinkTCP(1);
    // Only the text of the layout reaches its handler; each other one is one log line.
    EXPECT_EQ(servizi.Prendi().filter("ElaboraBufferLinea 1").size(), malformati.size() + 1);
    EXPECT_EQ(links::Links.Monitor[1].Stato, 0);
    const QStringList righe = TestiLog();
    ASSERT_EQ(righe.size(), malformati.size()) << Log().toStdString();
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The line gives the node, the leaf and the length, enough to find the sender without
        // writing the text itself.
        EXPECT_TRUE(
            righe[i].startsWith("error ComunicazioneDiServizio: a service text of node 1 (MON) leaf 1, " +
                                QString::number(malformati[i].size()) + " characters"))
            << righe[i].toStdString();
        EXPECT_FALSE(righe[i].contains("4711")) << righe[i].toStdString();
    }
    // Positions count from 1: in "Q05 2X03" the blank is the fourth character.
    EXPECT_TRUE(righe[0].endsWith("at position 4; dropped")) << righe[0].toStdString();

    // A burst of them (junk, a peer gone wrong) is one line a minute, the next with the count.
    Finto(links::Links.Monitor[1].Socket).Ricevuti = malformati;
    links::LeggiLinkTCP(1);
    EXPECT_EQ(TestiLog().size(), righe.size() + 1);
    platform::Clock::Advance(panelcomm::PeriodoScarti);
    Finto(links::Links.Monitor[1].Socket).Ricevuti = {"Q"};
    links::LeggiLinkTCP(1);
    ASSERT_EQ(TestiLog().size(), righe.size() + 2);
    EXPECT_TRUE(TestiLog().last().endsWith("(5 more since the last line)"))
        << TestiLog().last().toStdString();
    // The clock is shared by the whole process, so it goes back to system time for the tests that
    // run after this one.
    platform::Clock::UseSystem();
}

TEST_F(AccessiLinkTest, ReaderLeavesTextsInTheLinkWhileTheBufferIsFull) {
    Connessione(links::ConnMonitor, 5, 1).Socket = std::make_shared<LinkFinto>();
    links::AddNodoLinks("MON");
    links::InitStatoLinks();
    auto& buffer = links::StatoLinks[1].BufferLinea;
    // Two places for three texts, set after InitStatoLinks so that the small size is the one in
    // force when the link is read.
    core::InitBufferTesti(buffer, 2);
    Finto(links::Links.Monitor[1].Socket).Ricevuti = {"Z1", "Z2", "Z3"};
    links::LeggiLinkTCP(1); // decoding held off: the buffer fills and nothing is overwritten
    EXPECT_EQ(buffer.Conta, 2);
    EXPECT_EQ(core::LeggiBufferTesti(buffer), panelcomm::EtichettaFoglia(1, "Z1"));
    EXPECT_EQ(core::LeggiBufferTesti(buffer), panelcomm::EtichettaFoglia(1, "Z2"));
    // Both places are free again, and the next read fetches Z3, which had waited in the link.
    // Reading it into a full buffer would have overwritten Z1 or been logged as lost.
    links::LeggiLinkTCP(1);
    EXPECT_EQ(core::LeggiBufferTesti(buffer), panelcomm::EtichettaFoglia(1, "Z3"));
    EXPECT_FALSE(LogContiene("text lost"));
}

} // namespace
