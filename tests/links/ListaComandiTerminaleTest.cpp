// Both directions of a Terminal's panels: the panel list a monitored Server sends ("L" texts) as the
// terminal side keeps and loads it, with the request for the current states once it is complete;
// and the commands a Terminal forwards, which reach this station's command queues only from an
// admitted Terminal, for its own panels and within its link operator's rights.
#include "AmbienteLinks.h"

#include "core/BufferTesti.h"
#include "core/LogRaro.h"
#include "core/VistaPrincipale.h"
#include "events/CodeComandi.h"
#include "links/AccessoServer.h"
#include "links/ComandiTerminale.h"
#include "links/LetturaLink.h"
#include "links/ListaCentraliLink.h"
#include "links/MessaggioServizio.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/InstradamentoComandi.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "platform/Clock.h"

#include <tuple>

namespace {

using testlinks::LinkFinto;

// A panel of the Server's database as the Terminal reads it: code and change stamp.
class PannelliDelServer : public panelcomm::ServiziSmistamento {
public:
    bool LoadPeriferica(int, int, int servId, int cod, panels::RecordPeriferica& p) override {
        Letti << cod;
        if (!Stamp.contains(cod)) return false;
        panels::clearperiferica(servId, cod, p);
        p.descrizione = QStringLiteral("Pannello %1").arg(cod);
        p.UltimaModifica = Stamp.value(cod);
        return true;
    }
    QMap<int, QString> Stamp;
    QList<int> Letti;
};

class ListaCentraliTest : public testlinks::AmbienteLinks {
protected:
    // Node 1 MON (server 05, this Terminal 02), connecting; node 2 TER of this station.
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::WksLocale.IdWKS = 2;
        Connessione(links::ConnMonitor, 5, 2).Socket = std::make_shared<LinkFinto>();
        Connessione(links::ConnTerminale, 2, 7).Socket = std::make_shared<LinkFinto>();
        for (const char* t : {"MON", "TER"})
            links::AddFoglia(links::AddNodoLinks(t));
        links::InitStatoLinks();
        links::Links.Monitor[1].CollegamentoInCorso = true;
        panelcomm::ImpostaServiziSmistamento(&server);
    }
    void TearDown() override {
        panelcomm::ImpostaServiziSmistamento(nullptr);
        AmbienteLinks::TearDown();
    }
    links::RecordConnessione& M() { return links::Links.Monitor[1]; }
    QStringList Inviati() {
        QStringList t;
        for (const QString& c : Finto(M().Socket).Prendi())
            if (c.startsWith("Invia ")) t << c.mid(6);
        return t;
    }
    static void L(const QString& testo, int nodo = 1) { links::CDSListaCentrali(nodo, 1, testo); }
    PannelliDelServer server;
};

TEST_F(ListaCentraliTest, AListLoadsItsPanelsAndAccessThenAsksForTheStates) {
    server.Stamp = {{12, "08:00:0001022026"}, {14, "09:00:0001022026"}};
    const int noto = Periferica(5, 14); // known already, with an older stamp: read again
    panels::ListaPeriferiche[noto].UltimaModifica = "07:00:0001022026";
    L("L091050000");
    // The emptied list does not rebuild the online table: the keys of panels listed again stay.
    EXPECT_EQ(servizi.Prendi(), QStringList({"ChiudiFinestreAttive"}));
    L("L09205012"
      "08:00:0001022026");
    L("L09205014"
      "09:00:0001022026");
    L("L09205099"
      "09:00:0001022026"); // not in the Server's database
    EXPECT_EQ(M().NumPeriferiche, 3);
    EXPECT_FALSE(M().ListaAllineata);
    L("L093050000");
    EXPECT_EQ(server.Letti, QList<int>({12, 14, 99}));
    EXPECT_TRUE(M().ListaAllineata);
    EXPECT_EQ(panels::NumPeriferiche, 2);
    EXPECT_EQ(M().Periferiche[1].IdxPeriferica, 2);
    EXPECT_EQ(M().Periferiche[2].IdxPeriferica, noto);
    EXPECT_EQ(M().Periferiche[3].IdxPeriferica, 0);
    EXPECT_EQ(panels::ListaPeriferiche[noto].UltimaModifica, "09:00:0001022026");
    EXPECT_EQ(panels::ListaPeriferiche[2].descrizione, "Pannello 12");
    EXPECT_TRUE(LogContiene("panel 99 of server 5 of link 05-02 not read"));
    // While connecting the online table is rebuilt only when access is granted, which asks for the
    // states.
    EXPECT_FALSE(servizi.Prendi().contains("ReLoadListaCentraliOnLine"));
    links::ComunicazioneDiServizio(1, 1, links::ComponiMessaggioServizio(142, 5, 2, 0, 0, {}));
    EXPECT_TRUE(servizi.Prendi().contains("ReLoadListaCentraliOnLine"));
    EXPECT_EQ(Inviati(), QStringList({"Q050212100000"}));
}

TEST_F(ListaCentraliTest, ARemoteLinkWithAChangedPanelWaitsForItsConfiguration) {
    M().Connessione = 2; // remote
    server.Stamp = {{12, "08:00:0001022026"}};
    const int noto = Periferica(5, 12);
    panels::ListaPeriferiche[noto].UltimaModifica = "07:00:0001022026";
    L("L091050000");
    L("L09205012"
      "08:00:0001022026");
    L("L093050000");
    EXPECT_FALSE(M().ListaAllineata);
    EXPECT_TRUE(server.Letti.isEmpty());
    // Access granted asks for the changed panel at once; no states before it is current.
    links::ComunicazioneDiServizio(1, 1, links::ComponiMessaggioServizio(142, 5, 2, 0, 0, {}));
    EXPECT_EQ(Inviati(), QStringList({"Q0502201"
                                      "05"
                                      "012"
                                      "0000000000000"}));
    EXPECT_TRUE(LogContiene("panel list of link 05-02 not aligned at access"));
    EXPECT_TRUE(core::TestoAvvisi().contains(
        "Server 05-02: its panels are being read, their alarms are not shown yet"));
    // A later change of the panel asks for its configuration again (with the key online) ...
    panelcomm::RecordCentraleOnLine k;
    k.ServId = 5;
    k.CodPeriferica = 12;
    k.IdxPeriferica = noto;
    panelcomm::ListaCentraliOnLine.append(k);
    ++panelcomm::NumCentraliOnLine;
    L("L09405012"
      "08:00:0001022026");
    EXPECT_EQ(Inviati(), QStringList({"Q0502201"
                                      "05"
                                      "012"
                                      "0000000000000"}));
    // ... and once it is current the next request is the one for the states.
    panels::ListaPeriferiche[noto].UltimaModifica = "08:00:0001022026";
    links::RichiediPerifericheModificate(M(), 1, 1);
    EXPECT_TRUE(M().ListaAllineata);
    EXPECT_EQ(Inviati(), QStringList({"Q050212100000"}));
    links::ComunicazioneDiServizio(1, 1, links::ComponiMessaggioServizio(122, 5, 2, 0, 0, {}));
    EXPECT_FALSE(core::TestoAvvisi().contains("Server 05-02")) << core::TestoAvvisi().toStdString();
}

// A Slave Server's panels are this station's own: its copy stamped otherwise is logged, never asked
// for, and access granted asks for the states at once.
TEST_F(ListaCentraliTest, ASlavesCopyOfAPanelStampedOtherwiseLeavesItsListAligned) {
    links::RecordConnessione& slave = Connessione(links::ConnSlave, 3, 2);
    slave.Socket = std::make_shared<LinkFinto>();
    slave.Connessione = 2; // remote
    slave.CollegamentoInCorso = true;
    links::AddFoglia(links::AddNodoLinks("SLV"));
    links::InitStatoLinks();
    const int proprio = Periferica(2, 12);
    panels::ListaPeriferiche[proprio].UltimaModifica = "08:00:0101022026";
    links::CDSListaCentrali(3, 1, "L091030000");
    links::CDSListaCentrali(3, 1,
                            "L09203012"
                            "08:00:0001022026");
    links::CDSListaCentrali(3, 1, "L093030000");
    EXPECT_TRUE(slave.ListaAllineata);
    EXPECT_EQ(slave.Periferiche[1].IdxPeriferica, proprio);
    EXPECT_TRUE(LogContiene("panel 12 of link 02-02 is stamped 08:00:0001022026 there, 08:00:0101022026 "
                            "here; this station's configuration is kept"));
    links::ComunicazioneDiServizio(3, 1, links::ComponiMessaggioServizio(142, 3, 2, 0, 0, {}));
    QStringList inviati;
    for (const QString& c : Finto(slave.Socket).Prendi())
        if (c.startsWith("Invia ")) inviati << c.mid(6).mid(5, 3);
    EXPECT_EQ(inviati, QStringList{"121"});
}

TEST_F(ListaCentraliTest, ListTextsOfOtherLinksStatesAndLayoutsAreRefusedAndLogged) {
    const struct {
        int nodo;
        bool inCorso;
        const char* testo;
        const char* motivo;
    } casi[] = {
        {2, true, "L09202007", "not a server's link"}, // a Terminal cannot give this Server panels
        {1, false, "L09205012", "no connection is being made"},
        {1, true, "L0920501", "not its layout"},
        {1, true, "L09x05012", "not its layout"},
        {1, true, "L096050120", "unknown code"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        M().CollegamentoInCorso = c.inCorso;
        links::Links.Terminali[1].CollegamentoInCorso = c.inCorso;
        L(c.testo, c.nodo);
        EXPECT_TRUE(LogContiene(c.motivo)) << Log().toStdString();
        EXPECT_EQ(M().NumPeriferiche, 0);
        EXPECT_EQ(links::Links.Terminali[1].NumPeriferiche, 0);
    }
    // "L" 095 is read and changes nothing.
    M().CollegamentoInCorso = true;
    L("L09205012"
      "08:00:0001022026");
    L("L095050120");
    EXPECT_EQ(M().NumPeriferiche, 1);
}

// ---- commands forwarded by Terminals ------------------------------------------------------------

class ComandiTerminaleTest : public testlinks::AmbienteLinks {
protected:
    // Node 1 RVX line with panels 12 (sectors) and 14; node 2 TER with Terminals 02 and 03 of this
    // Server 01, both admitted; 02's list holds panel 12, 03's panel 14.
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::WksLocale.IdWKS = 1;
        links::AddNodoLinks("RVX");
        const int ter = links::AddNodoLinks("TER");
        links::AddFoglia(ter);
        links::AddFoglia(ter);
        links::InitStatoLinks();
        for (int n = 1; n <= 2; ++n) {
            core::InitBufferTesti(links::StatoLinks[n].CodaComandi, 500);
            core::InitBufferTesti(links::StatoLinks[n].BufferLinea, 500);
        }
        p12 = Periferica(1, 12, 1);
        p14 = Periferica(1, 14, 4);
        k12 = Key(p12, 3);
        k14 = Key(p14, 0);
        for (int t : {2, 3}) {
            links::RecordConnessione& c = Connessione(links::ConnTerminale, 1, t);
            c.Socket = std::make_shared<LinkFinto>();
            c.AccessoConsentito = true;
            c.Operatore.CodOperatore = t == 2 ? "0042" : "0043";
            links::RecordPerifericaTerminale e;
            e.CodPeriferica = t == 2 ? 12 : 14;
            e.IdxPeriferica = t == 2 ? p12 : p14;
            c.Periferiche.append(e);
            c.NumPeriferiche = 1;
            links::StatoLinks[2].Foglie[t - 1].Abilitato = true;
        }
    }
    static int Key(int idx, int settore) {
        panelcomm::RecordCentraleOnLine k;
        k.NodoLink = 1;
        k.TipoLinea = links::TipoLink::RVX;
        k.IdxPeriferica = idx;
        k.ServId = panels::ListaPeriferiche[idx].ServId;
        k.CodPeriferica = panels::ListaPeriferiche[idx].CodPeriferica;
        k.NumSettore = settore;
        panelcomm::ListaCentraliOnLine.append(k);
        panels::ListaPeriferiche[idx].KeySettore[settore] = panelcomm::NumCentraliOnLine + 1;
        return ++panelcomm::NumCentraliOnLine;
    }
    // Texts as the link reader leaves them for this reader: tagged with their leaf.
    static void DaTerminale(int foglia, const QString& testo) {
        core::ScriviBufferTesti(links::StatoLinks[2].BufferLinea, panelcomm::EtichettaFoglia(foglia, testo));
    }
    static QStringList Coda() {
        QStringList t;
        core::BufferTesti& b = links::StatoLinks[1].CodaComandi;
        while (b.Conta > 0)
            t << core::LeggiBufferTesti(b);
        return t;
    }
    // Command 2 with number 7 of the maker's panels, with the row of the link's operator and origin.
    static QString Stringa(int key, bool registra = false) {
        events::StringaComando c;
        c.Lettera = QLatin1Char('C');
        c.Key = key;
        c.Comando = 2;
        c.Numero = 7;
        c.Registra = registra;
        if (registra) {
            c.Operatore = QStringLiteral("0042");
            c.Origine = 102;
        }
        return events::ComponiStringaComando(c);
    }
    int p12 = 0, p14 = 0, k12 = 0, k14 = 0;
};

TEST_F(ComandiTerminaleTest, ACommandOfItsOwnPanelIsQueuedWithTheOperatorAndOriginOfTheLink) {
    // Terminal 02 claims operator 0099 and origin 0999 in its text: the row takes the link's.
    DaTerminale(1, "C010123020071"
                   "0099"
                   "01"
                   "02"
                   "0999");
    DaTerminale(1, "C010123020070"); // without the row: no operator
    DaTerminale(1, "C010123060000"); // command 6 without a zone: nothing
    links::LeggiMessaggiTerminale(2);
    EXPECT_EQ(Coda(), QStringList({Stringa(k12, true), Stringa(k12)}));
    EXPECT_EQ(links::StatoLinks[2].BufferLinea.Conta, 0);
    EXPECT_TRUE(TestiLog().isEmpty()) << Log().toStdString();
}

TEST_F(ComandiTerminaleTest, EachFamilysTextAsATerminalWritesItReachesItsPanelsQueue) {
    // Panels of the Tarvesco (3), Zentar (7) and radio (12) families in Terminal 02's list too.
    links::RecordConnessione& t = links::Links.Terminali[1];
    QMap<int, int> chiavi;
    for (const auto& [cod, tipo, settore] :
         {std::tuple{15, 3, 0}, std::tuple{16, 7, 2}, std::tuple{17, 12, 0}}) {
        const int p = Periferica(1, cod, tipo);
        chiavi[cod] = Key(p, settore);
        links::RecordPerifericaTerminale e;
        e.CodPeriferica = cod;
        e.IdxPeriferica = p;
        links::AggiungiVoce(t.Periferiche, t.NumPeriferiche, e);
    }
    panelcomm::CodaTerminale coda; // what the Terminal writes: its own operator and numbers
    coda.Registra = true;
    coda.Operatore = "0099";
    coda.ServId = 1;
    coda.TermId = 9;
    coda.Origine = 999;
    const struct {
        QString Testo;
        int Key, Comando, Numero;
    } casi[] = {
        {panelcomm::TestoComandoC(1, 12, 3, 2, 7, coda), k12, 2, 7},
        {panelcomm::TestoComandoH(1, 15, 16, 12345, coda), chiavi[15], 16, 12345},
        {panelcomm::TestoComandoG(1, 16, 2, 8, 10, coda), chiavi[16], 8, 10},
        {panelcomm::TestoComandoF(1, 17, 12, coda), chiavi[17], 12, 0},
        {panelcomm::TestoComandoT(1, 12, 31, 1, 2, 0, "0099", 999), k12, 31, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.Testo.toStdString());
        ASSERT_FALSE(c.Testo.isEmpty());
        DaTerminale(1, c.Testo);
        links::LeggiMessaggiTerminale(2);
        const QStringList coda1 = Coda();
        ASSERT_EQ(coda1.size(), 1) << Log().toStdString();
        const auto s = events::LeggiStringaComando(coda1.first());
        ASSERT_TRUE(s.has_value()) << coda1.first().toStdString();
        EXPECT_EQ(s->Key, c.Key);
        EXPECT_EQ(s->Comando, c.Comando);
        if (s->Lettera != QLatin1Char('T')) {
            EXPECT_EQ(s->Numero, c.Numero);
        }
        EXPECT_TRUE(s->Registra);
        EXPECT_EQ(s->Operatore, "0042");
        EXPECT_EQ(s->Origine, 102);
    }
}

// The Vendrasol text is sent at once, not queued: here to a panel behind a TVD board.
TEST_F(ComandiTerminaleTest, AVendrasolTextIsSentToItsBoardAtOnceAndRecordedUnderTheLinkOperator) {
    struct Registrati : panelcomm::ServiziRvx {
        QStringList Chiamate;
        void RegComandoInviato(int key, int comando, int numero, const QString& op, int origine) override {
            Chiamate << QStringLiteral("Reg %1 %2 %3 %4 %5")
                            .arg(key)
                            .arg(comando)
                            .arg(numero)
                            .arg(op)
                            .arg(origine);
        }
        bool InviaMessaggioLink(int nodo, int item, const QString& testo) override {
            Chiamate << QStringLiteral("Invia %1 %2 %3").arg(nodo).arg(item).arg(testo);
            return true;
        }
    } rvx;
    panelcomm::ImpostaServiziRvx(&rvx);
    const int tvd = links::AddNodoLinks("TVD");
    const int p = Periferica(1, 18, 11);
    const int key = Key(p, 0);
    panelcomm::ListaCentraliOnLine[key].NodoLink = tvd;
    panelcomm::ListaCentraliOnLine[key].TipoLinea = links::TipoLink::TVD;
    panelcomm::ListaCentraliOnLine[key].SlotLink = 1;
    links::RecordPerifericaTerminale e;
    e.CodPeriferica = 18;
    e.IdxPeriferica = p;
    links::AggiungiVoce(links::Links.Terminali[1].Periferiche, links::Links.Terminali[1].NumPeriferiche, e);
    panelcomm::CodaTerminale coda;
    coda.Registra = true;
    coda.Operatore = "0099";
    coda.ServId = 1;
    coda.TermId = 9;
    coda.Origine = 999;
    DaTerminale(1, panelcomm::TestoComandoA(1, 18, 53, 12, 3, 7, coda));
    links::LeggiMessaggiTerminale(2);
    panelcomm::ImpostaServiziRvx(nullptr);
    EXPECT_EQ(rvx.Chiamate, QStringList({QStringLiteral("Invia %1 1 A0810012003").arg(tvd),
                                         QStringLiteral("Reg %1 53 7 0042 102").arg(key)}))
        << Log().toStdString();
    EXPECT_TRUE(Coda().isEmpty());
}

TEST_F(ComandiTerminaleTest, CommandsOutsideTheTerminalsPanelsAccessOrRightsAreRefusedAndLogged) {
    operators::RecordOperatore soloTelecomandi; // category 3 (outputs) only
    soloTelecomandi.Livello[3] = 1;
    const struct {
        int foglia;
        const char* testo;
        bool ammesso, conOperatori;
        const char* motivo;
    } casi[] = {
        {2, "C010123020070", true, false, "not a panel of its list"}, // 03 asks for 02's panel
        {1, "C010143020070", true, false, "not a panel of its list"},
        {1, "C010993020070", true, false, "no such panel sector online"},
        {1, "C010123020070", false, false, "the peer is not admitted"},
        {1, "C01012302007", true, false, "not its layout"},
        {1, "C010123020072", true, false, "not its layout"},
        {1, "C0101230200710042", true, false, "not its layout"},
        {1, "Z010123020070", true, false, "unknown letter"},
        {1, "C010123010070", true, true, "lacks the right of command 1"},
        {1, "C010123710070", true, true, "lacks the right of command 71"}, // an element command
    };
    servizi.Operatori = {{"0042", "x"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        links::Links.Terminali[c.foglia].AccessoConsentito = c.ammesso;
        links::Links.Terminali[c.foglia].Operatore = soloTelecomandi;
        links::Links.Terminali[c.foglia].Operatore.CodOperatore = "0042";
        if (!c.conOperatori) servizi.Operatori.clear();
        platform::Clock::Advance(core::PeriodoScarti); // each refusal the first of its kind in a minute
        DaTerminale(c.foglia, c.testo);
        links::LeggiMessaggiTerminale(2);
        EXPECT_TRUE(Coda().isEmpty());
        EXPECT_TRUE(LogContiene(c.motivo)) << Log().toStdString();
        links::Links.Terminali[c.foglia].AccessoConsentito = true;
        servizi.Operatori = {{"0042", "x"}};
    }
    // The output command is in the operator's rights.
    DaTerminale(1, "T01012"
                   "031"
                   "001"
                   "002"
                   "000"
                   "0099"
                   "0999");
    links::LeggiMessaggiTerminale(2);
    EXPECT_EQ(Coda().size(), 1);
}

TEST_F(ComandiTerminaleTest, RightsAreReadForThePanelAndSectorOfTheCommand) {
    servizi.Operatori = {{"0042", "x"}};
    operators::RecordOperatore op;
    op.Livello[1] = 2; // category 1 (command 1) for the selected entries only
    operators::RecordAlcune a;
    a.ServId = 1;
    a.CodPeriferica = 12;
    a.Settore = 3;
    a.Flag[1] = true;
    op.Alcune = {a};
    op.CodOperatore = "0042";
    links::Links.Terminali[1].Operatore = op;
    k12 = Key(p12, 4); // sector 4 of the same panel, not selected
    DaTerminale(1, "C010123010070");
    DaTerminale(1, "C010124010070");
    links::LeggiMessaggiTerminale(2);
    EXPECT_EQ(Coda().size(), 1);
    EXPECT_TRUE(LogContiene("lacks the right of command 1"));
    EXPECT_EQ(links::CategorieComandoTerminale(QLatin1Char('G'), 3), QList<int>({1}));
    EXPECT_EQ(links::CategorieComandoTerminale(QLatin1Char('C'), 4), QList<int>({2, 9}));
}

TEST_F(ComandiTerminaleTest, TheLinkReaderTagsATerminalsTextsWithItsLeaf) {
    auto& l = Finto(links::Links.Terminali[2].Socket);
    l.Ricevuti << "C010143020070";
    links::ImpostaServiziLinks(nullptr); // the real reader behind the link reader
    links::LeggiLinkTCP(2);
    EXPECT_EQ(Coda(), QStringList({Stringa(k14)}));
}

} // namespace
