// The panel assignment windows' decisions on the edit copy: which panels fit which line, a save
// without change writes nothing, a Terminal's new panel list goes only to that Terminal while it
// is connected, and the event filter of a remote Terminal over every event code.
#include "AmbienteLinks.h"

#include "events/GlobaliEventi.h"
#include "links/AssegnazionePeriferiche.h"
#include "links/DatabaseLinks.h"
#include "links/SchemiLinks.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

namespace {

using namespace links;

// The reload answers with whatever the test has put into Cambiato, so the test itself decides
// whether the online panel table counts as changed.
class ServiziConTabella : public testlinks::ServiziFinti {
public:
    int ReLoadListaCentraliOnLine() override {
        Chiamate << QStringLiteral("ReLoadListaCentraliOnLine");
        return Cambiato;
    }
    // Zero stands for no change; the save test sets -1 and expects Registra to answer true.
    int Cambiato = 0;
};

class AssegnazioneTest : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        ImpostaServiziLinks(&tabella);
        WksLocale.IdWKS = 1;
        const QString percorso = PercorsoDbLinks();
        platform::dao::DaoError e;
        ASSERT_TRUE(platform::dao::CreateFromSchema(percorso, SchemiLinks().first(), &e))
            << e.Description.toStdString();
    }
    // Counts by walking a snapshot. A table that cannot be opened gives 0, the same as an empty
    // one. The parameter hides the member tabella.
    int Righe(const char* tabella) {
        platform::dao::Database db = platform::dao::Database::Open(PercorsoDbLinks());
        platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(tabella),
                                                       platform::dao::RecordsetType::Snapshot);
        int n = 0;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            ++n;
        return n;
    }
    // A line node names its line through Id, as Nodo("RVX", 1) does for Links.Seriali[1]. A board
    // node keeps 0 and gets a leaf for its board instead.
    static int Nodo(const QString& tipo, int id = 0) {
        const int n = AddNodoLinks(tipo);
        NodiLinks[n].Id = id;
        return n;
    }
    ServiziConTabella tabella;
};

TEST_F(AssegnazioneTest, EachLineKindTakesOnlyItsFamilysFreePanelsOfThisStation) {
    // type: 0 Ruvex, 3 Tarvesco, 7 Zentar, 11 Vendrasol, 12 radio
    const struct {
        const char* tipo;
        QVector<int> tipiAdatti;
    } casi[] = {{"RVX", {0}}, {"TCP", {0}},  {"TVC", {3}},  {"TTV", {3}},  {"ZNT", {7}},
                {"TZN", {7}}, {"VDS", {11}}, {"TVD", {11}}, {"RFT", {12}}, {"TRF", {12}}};
    // Crosses ten link kinds with five panel types, 50 answers in all, so a kind that takes too
    // much fails just like one that takes too little.
    for (const auto& c : casi)
        for (const int t : {0, 3, 7, 11, 12})
            EXPECT_EQ(PerifericaAdattaAlNodo(t, ParseTipoLink(c.tipo)), c.tipiAdatti.contains(t))
                << c.tipo << " " << t;

    Seriale("ZNT", 1);
    // Just the first panel passes every condition: online has the right type but is in use, altro
    // belongs to station 2, and panel 13 has type 0, which a ZNT line does not take.
    const int zentar = Periferica(1, 10, 7), online = Periferica(1, 11, 8), altro = Periferica(2, 12, 7);
    Periferica(1, 13, 0);
    panels::ListaPeriferiche[online].OnLine = true;
    const int nodo = Nodo("ZNT", 1);
    AssegnazioneLinee a;
    a.Carica();
    ASSERT_EQ(a.VociLibere(nodo).size(), 1);
    EXPECT_EQ(a.VociLibere(nodo)[0].Dato, zentar);
    // The code is padded to three digits, and the blank after it stays even though this panel was
    // given no description.
    EXPECT_EQ(a.VociLibere(nodo)[0].Testo, "010 ");
    (void)altro;

    // Assigned: gone from the left, in slot 1; a taken slot takes no other; freed: back at once.
    EXPECT_TRUE(a.Assegna(nodo, 0, zentar));
    EXPECT_TRUE(a.VociLibere(nodo).isEmpty());
    // Positions in the window count from 0 and slots from 1, so position 0 is Slot[1] and shows as
    // 001.
    EXPECT_EQ(a.VociPosti(nodo)[0].Testo, "001 : 010 ");
    EXPECT_FALSE(a.Assegna(nodo, 0, online));
    EXPECT_EQ(LinksModifica.Seriali[1].Slot[1].CodPeriferica, 10);
    EXPECT_EQ(Links.Seriali[1].Slot[1].CodPeriferica, -1) << "only the copy is edited";
    // Freeing hands back the list index of the panel that sat there, and the slot returns to -1,
    // the mark of an empty one.
    EXPECT_EQ(a.Libera(nodo, 0), zentar);
    EXPECT_EQ(a.VociLibere(nodo).size(), 1);
    EXPECT_EQ(LinksModifica.Seriali[1].Slot[1].CodPeriferica, -1);
}

TEST_F(AssegnazioneTest, SavingLinesWritesTheTablesOnlyWhenTheOnlineTableChanged) {
    Seriale("RVX", 1);
    Scheda("TCP", 4, -1);
    const int p = Periferica(1, 20, 0), q = Periferica(1, 21, 0);
    const int linea = Nodo("RVX", 1), schede = Nodo("TCP");
    AddFoglia(schede);
    InitStatoLinks();
    Links.SchedeTCP[1].Connesso = true; // the board's state is not the window's to change

    AssegnazioneLinee a;
    a.Carica();
    // Nothing was assigned and the reload reports no change, so the answer is false and both
    // tables stay without rows.
    EXPECT_FALSE(a.Registra());
    EXPECT_EQ(Righe("PerifericheSeriale"), 0);
    EXPECT_EQ(Righe("SchedeETH"), 0);

    a.Carica();
    // Position 4 of the line becomes Slot[5]. On the board node the position picks the board, so
    // position 0 is SchedeTCP[1].
    ASSERT_TRUE(a.Assegna(linea, 4, p));
    ASSERT_TRUE(a.Assegna(schede, 0, q));
    Links.SchedeTCP[1].Connesso = false; // the board went down while the window was open
    tabella.Cambiato = -1;
    EXPECT_TRUE(a.Registra());
    EXPECT_EQ(Links.Seriali[1].Slot[5].CodPeriferica, 20);
    EXPECT_EQ(Links.SchedeTCP[1].CodPeriferica, 21);
    // The copy was taken while the board was still up. Writing the whole record back would revive
    // the old true, so the save has to leave this flag as the online record has it.
    EXPECT_FALSE(Links.SchedeTCP[1].Connesso);
    // One row for one assigned panel: the line's empty slots are not written.
    EXPECT_EQ(Righe("PerifericheSeriale"), 1);
    EXPECT_EQ(Righe("SchedeETH"), 1);
}

// Server 1 with three remote Terminals, all disconnected at first, under one TER node. Terminal
// number, leaf number and index in Links.Terminali agree from 1 to 3, and the tests rely on that.
class AssegnazioneTerminaliTest : public AssegnazioneTest {
protected:
    void SetUp() override {
        AssegnazioneTest::SetUp();
        WksLocale.TipoWKS = Server;
        for (int t = 1; t <= 3; ++t) {
            RecordConnessione& c = Connessione(ConnTerminale, 1, t);
            c.Connessione = 2;
            c.Socket = std::make_shared<testlinks::LinkFinto>();
        }
        a = Periferica(1, 30), b = Periferica(1, 31);
        ter = AddNodoLinks("TER");
        for (int t = 1; t <= 3; ++t)
            NodiLinks[ter].Foglie[AddFoglia(ter)].Id = t;
        InitStatoLinks();
        platform::dao::Database db = platform::dao::Database::Open(PercorsoDbLinks());
        // Tipo 3 marks a Terminal's row. The filter test later reads the stored filter back from
        // the row of Terminal 2, so the rows have to exist beforehand.
        for (int t = 1; t <= 3; ++t)
            db.Execute(
                "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione) VALUES (3, 1, ?, 2)", {t});
    }
    // Taking the texts also empties the fake socket, so a second call shows just what was sent
    // since the first.
    QStringList Inviati(int t) { return Finto(Links.Terminali[t].Socket).Prendi(); }
    int a = 0, b = 0, ter = 0;
};

TEST_F(AssegnazioneTerminaliTest, ANewPanelListGoesOnlyToTheChangedConnectedTerminal) {
    Links.Terminali[1].Connesso = true;
    Links.Terminali[3].Connesso = true;
    AssegnazioneTerminali m;
    m.Carica();
    ASSERT_TRUE(m.Aggiungi(1, a));
    ASSERT_TRUE(m.Aggiungi(2, b)); // changed, but not connected
    // Terminal 1 already has a, which leaves b. That b also went to Terminal 2 does not matter: a
    // panel may stand in several Terminals' lists.
    EXPECT_EQ(m.VociLibere(1).size(), 1);
    const AssegnazioneTerminali::Esito e = m.Registra();
    // Terminal 1 is both changed and connected. Terminal 2 was changed but is down, and Terminal 3
    // is connected but unchanged.
    EXPECT_EQ(e.Riinviate, QVector<int>{1});
    EXPECT_TRUE(e.TabellaScritta);
    EXPECT_FALSE(e.FiltriScritti);
    EXPECT_EQ(tabella.Prendi(), QStringList{QStringLiteral("TrasmettiListaCodPeriferiche %1 1").arg(ter)});
    // After Q come server 01, terminal 01 and code 142; the five zeros fill the places of the
    // panel's server and code.
    EXPECT_EQ(Inviati(1), QStringList{"Invia Q0101142" + QString(5, '0')});
    EXPECT_TRUE(Inviati(2).isEmpty());
    EXPECT_TRUE(Inviati(3).isEmpty());
    // The row of the disconnected Terminal 2 is stored too; being offline stops just the sending.
    EXPECT_EQ(Righe("PerifericheTerminale"), 2);
    EXPECT_EQ(Links.Terminali[1].Periferiche[1].IdxPeriferica, a);
    EXPECT_TRUE(StatoLinks[ter].Foglie[1].ConPeriferiche);
    EXPECT_FALSE(StatoLinks[ter].Foglie[3].ConPeriferiche);

    // Saved again without change: nothing written, nothing sent.
    m.Carica();
    const AssegnazioneTerminali::Esito niente = m.Registra();
    EXPECT_FALSE(niente.TabellaScritta || niente.FiltriScritti);
    EXPECT_TRUE(niente.Riinviate.isEmpty());
    EXPECT_TRUE(Inviati(1).isEmpty());

    // Removed: the entry goes, the later ones move down.
    m.Carica();
    // The list goes from 30 to 30, 31 and then to 31 alone, so panel 31 has to move from entry 2
    // to entry 1.
    ASSERT_TRUE(m.Aggiungi(1, b));
    ASSERT_TRUE(m.Togli(1, a));
    EXPECT_EQ(LinksModifica.Terminali[1].NumPeriferiche, 1);
    EXPECT_EQ(LinksModifica.Terminali[1].Periferiche[1].CodPeriferica, 31);
}

TEST_F(AssegnazioneTerminaliTest, AFilterAloneIsWrittenForEveryConnectionAndSendsNothing) {
    Links.Terminali[2].Connesso = true;
    events::MaxCodEvento = 125;
    // Codes count from 1, so 125 codes need 126 entries; entry 0 is not used.
    events::CodiciEvento = QVector<events::RecordCodEvento>(126);
    for (int c = 1; c <= 125; ++c)
        events::CodiciEvento[c].EventoaiTerminali = c != 50;
    Links.Terminali[2].FiltroEventi = "1111100000"; // 10 characters for 125 codes
    AssegnazioneTerminali m;
    m.Carica();
    // In the filter, character n belongs to code n: 1 forwards it and 0 withholds it. The stored
    // text therefore withholds codes 6 to 10.
    const VociFiltro v = VociFiltroEventi(2);
    EXPECT_EQ(v.Trattenuti.size(), 5);
    EXPECT_EQ(v.Inoltrati.size(), 5 + 115 - 1)
        << "codes beyond the stored ones are forwarded; 50 is not listed";
    QVector<int> trattenuti;
    for (const VoceLista& x : v.Trattenuti)
        trattenuti << x.Dato;
    // Code 7 is already withheld, so this also tries a duplicate. Code 125 lies beyond the ten
    // stored characters and forces the filter to its full length.
    trattenuti << 7 << 125;
    RegistraFiltroEventi(2, trattenuti);
    // Codes 1 to 5 forwarded, 6 to 10 withheld, 11 to 124 forwarded, 125 withheld: 5 + 5 + 114 + 1
    // = 125. Code 50 keeps its 1 although the lists leave it out.
    const QString atteso = "11111" + QString(5, '0') + QString(114, '1') + "0";
    EXPECT_EQ(LinksModifica.Terminali[2].FiltroEventi.size(), 125);
    EXPECT_EQ(LinksModifica.Terminali[2].FiltroEventi, atteso);
    const AssegnazioneTerminali::Esito e = m.Registra();
    EXPECT_TRUE(e.FiltriScritti);
    EXPECT_FALSE(e.TabellaScritta);
    EXPECT_TRUE(e.Riinviate.isEmpty());
    EXPECT_TRUE(Inviati(2).isEmpty());
    EXPECT_EQ(Links.Terminali[2].FiltroEventi, atteso);
    platform::dao::Database db = platform::dao::Database::Open(PercorsoDbLinks());
    platform::dao::Recordset rs =
        db.OpenRecordset("SELECT FiltroEventi FROM ConnessioneSRVTRM WHERE TermId = 2",
                         platform::dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs.IsOpen() && !rs.Eof());
    EXPECT_EQ(rs.Field("FiltroEventi").toString(), atteso);

    int nodo = 0, foglia = 0;
    // The lookup runs the other way round, from the Terminal's number to its node and leaf, both
    // returned through the references.
    FogliaDelTerminale(2, nodo, foglia);
    EXPECT_EQ(nodo, ter);
    EXPECT_EQ(foglia, 2);
}

TEST_F(AssegnazioneTerminaliTest, TheFilterButtonServesOnlyRemoteTerminalsOnAServer) {
    Links.Terminali[3].Connessione = 1;
    AssegnazioneTerminali m;
    m.Carica();
    EXPECT_TRUE(m.FiltroModificabile(1));
    EXPECT_FALSE(m.FiltroModificabile(3));
}

TEST_F(AssegnazioneTest, ASlaveServerAnnouncesAPanelAddedToItsMastersList) {
    WksLocale.TipoWKS = SlaveServer;
    RecordConnessione& m = Connessione(ConnMaster, 1, 5);
    m.Socket = std::make_shared<testlinks::LinkFinto>();
    m.Connesso = true;
    const int p = Periferica(1, 40), q = Periferica(1, 41);
    RecordPerifericaTerminale e;
    e.CodPeriferica = 40;
    e.IdxPeriferica = p;
    // The Master's list starts with panel 40, so a result of 2 entries shows that the new panel
    // was added and the old one kept.
    AggiungiVoce(m.Periferiche, m.NumPeriferiche, e);
    const int tlv = AddNodoLinks("TLV");
    InitStatoLinks();
    AssegnazioneTerminali t;
    t.Carica();
    EXPECT_EQ(VociTerminali().size(), 1);
    // Terminal number 0 addresses the Master's list here, in Aggiungi, in Riinviate and in the
    // announcement to the TLV node.
    ASSERT_TRUE(t.Aggiungi(0, q));
    const AssegnazioneTerminali::Esito esito = t.Registra();
    EXPECT_EQ(esito.Riinviate, QVector<int>{0});
    EXPECT_EQ(tabella.Prendi(), QStringList{QStringLiteral("TrasmettiListaCodPeriferiche %1 0").arg(tlv)});
    EXPECT_EQ(Links.Master.NumPeriferiche, 2);
}

} // namespace
