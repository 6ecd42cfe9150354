// The link runtime: which nodes open, their link and driver objects, re-application after a
// change, the poll timers and the main window's node icons.
#include "AmbienteLinks.h"

#include "app/finestre/ImmaginiLink.h"
#include "app/finestre/frmbase.h"
#include "links/IconeLink.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/finestre/FrmDiagnostica.h"
#include "support/PtyPair.h"
#include <QDir>
#include <QLabel>

namespace {

using namespace testlinks;

// A Zentar driver that keeps what its line is told.
class LineaZntFinta : public platform::drivers::LineaZnt {
public:
    void Apri(int porta, int nodo) override { Chiamate << QString("Apri %1 %2").arg(porta).arg(nodo); }
    int Avvia(int p7) override {
        Chiamate << QString("Avvia %1").arg(p7);
        return -1;
    }
    void Ferma() override { Chiamate << "Ferma"; }
    void ImpostaPeriferica(int modello, int cod) override {
        Chiamate << QString("Periferica %1 %2").arg(modello).arg(cod);
    }
    void PolaritaUscita(int, int numero, int p) override { Polarita.append({numero, p}); }
    void AbilitaUscita(int, int numero, int a) override { Abilitate.append({numero, a}); }
    QStringList Chiamate;
    QList<std::pair<int, int>> Polarita, Abilitate;
};

class DriverZntFinto : public platform::drivers::DriverZnt {
public:
    void AvvioCondiviso() override {}
    QString LeggiTesto(int) override { return {}; }
    bool Chiuso() override { return true; }
    QString TestoDiagnostica() override { return {}; }
    std::shared_ptr<platform::drivers::LineaZnt> NuovaLinea() override {
        return linea = std::make_shared<LineaZntFinta>();
    }
    void Comando(int, int, int) override {}
    std::shared_ptr<LineaZntFinta> linea;
};

class RuntimeLinksTest : public AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::WksLocale.IdWKS = 1;
        core::Parametri[1] = 40;
    }
    static int Intervallo(int nodo) { return app::FrmComm::Istanza().TimerNodo(nodo).Interval(); }
    // Loads the tree and state and makes every link object.
    void Avvia() {
        links::LoadAlberoLinks();
        links::InitStatoLinks();
        links::SetConnessioniLinks();
    }
};

TEST_F(RuntimeLinksTest, StationLinksOpenWithTheirPortsAndAccessData) {
    links::WksLocale.DatiAccesso.Password = "PROPRIA1";
    auto& m = Connessione(links::ConnMonitor, 5, 1);
    m.DatiAccesso.Password = "SERVER05";
    m.TimeOut = 4;
    Connessione(links::ConnTerminale, 1, 2).Connessione = 2;
    Connessione(links::ConnTerminale, 1, 3);
    Connessione(links::ConnSlave, 8, 6);
    Scheda("TTV", 7, 40);
    Avvia();
    // MON 1, TER 2, SLV 3, TTV 4
    EXPECT_EQ(Finto(m.Socket).Chiamate.first(), "Apri MON 1605 1501 127.0.0.1 1 5 1 4 0");
    EXPECT_EQ(Finto(m.Socket).Password, "SERVER05"); // a server is reached with its own connection's data
    auto& t = links::Links.Terminali;
    EXPECT_EQ(Finto(t[1].Socket).Chiamate.first(), "Apri TER 1502 1601 127.0.0.1 2 1 2 1 0");
    EXPECT_EQ(Finto(t[1].Socket).Password, "PROPRIA1");
    EXPECT_EQ(Finto(links::Links.Slave[1].Socket).Chiamate.first(), "Apri MON 1806 1906 127.0.0.1 3 8 6 1 0");
    EXPECT_EQ(Finto(links::Links.SchedeTTV[1].Socket).Chiamate.first(),
              "Apri TTV 1007 1007 255.255.255.255 4 0 0 1 0");
    EXPECT_TRUE(t[1].CodaInvio); // reached remotely: a queue for when it is not ready
    EXPECT_FALSE(t[2].CodaInvio);
    EXPECT_TRUE(links::LinkTerminaliPresente);
    // Station nodes are started; the terminal side says 104, the server side 116.
    EXPECT_EQ(Finto(m.Socket).Chiamate.mid(1), QStringList({"Attiva 0 0", "Invia Q050110400000"}));
    EXPECT_EQ(Finto(t[2].Socket).Chiamate.mid(1), QStringList({"Attiva 0 0", "Invia Q010311600000"}));
    EXPECT_EQ(Intervallo(1), 100);
    EXPECT_EQ(Intervallo(2), 10);               // its terminals are being connected
    EXPECT_FALSE(links::StatoLinks[4].Avviato); // a board without a panel stays closed
    EXPECT_EQ(Intervallo(4), 0);
}

TEST_F(RuntimeLinksTest, StationLinksNeverOpenWithAShortPasswordAndSayWhyOncePerPassword) {
    // This station takes the installation's default, which is too short.
    platform::Settings::SetValue("links/passwordPredefinita", "123");
    links::InitConfigWks();
    ASSERT_EQ(links::WksLocale.DatiAccesso.Password, "123");
    // Records are taken by index after the list has grown: a reference would not survive that.
    Connessione(links::ConnMonitor, 5, 1).DatiAccesso.Password = "SERVER05";
    Connessione(links::ConnMonitor, 6, 1).DatiAccesso.Password = "SERVER6"; // one character short
    Connessione(links::ConnTerminale, 1, 2);
    Connessione(links::ConnTerminale, 1, 3);
    Connessione(links::ConnSlave, 8, 6);
    Scheda("TCP", 3, 12);
    auto& buono = links::Links.Monitor[1];
    auto& scheda = *links::SchedeDelTipo(links::Links, links::TipoLink::TCP).Voce(1);
    Avvia();
    Avvia(); // opened again: nothing is said twice
    const auto aperto = [this](const std::shared_ptr<links::OggettoLink>& o) {
        return !Finto(o).Chiamate.filter("Apri ").isEmpty();
    };
    EXPECT_TRUE(aperto(buono.Socket));
    EXPECT_FALSE(aperto(links::Links.Monitor[2].Socket));
    EXPECT_FALSE(aperto(links::Links.Terminali[1].Socket));
    EXPECT_FALSE(aperto(links::Links.Terminali[2].Socket));
    EXPECT_FALSE(aperto(links::Links.Slave[1].Socket));
    EXPECT_TRUE(Finto(links::Links.Terminali[1].Socket).Password.isEmpty()); // no key made from it
    EXPECT_TRUE(aperto(scheda.Socket)); // boards are plain TCP: no key, nothing refused
    // Once for the connection's own password and once for this station's in the log; named in the
    // main window's standing warning, with no box to hold up the start of the lines.
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty()) << dialoghi.Messaggi().join('|').toStdString();
    const QString avviso = core::TestoAvvisi();
    EXPECT_TRUE(avviso.contains("server 06")) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains("this station")) << avviso.toStdString();
    EXPECT_EQ(TestiLog().filter("is shorter than 8 characters").size(), 2) << Log().toStdString();
    EXPECT_FALSE(Log().contains("123")) << Log().toStdString();
    EXPECT_FALSE(Log().contains("SERVER6")) << Log().toStdString();
    EXPECT_FALSE(avviso.contains("SERVER6"));
    // Long enough once the links are opened again: its part of the warning goes.
    links::Links.Monitor[2].DatiAccesso.Password = "SERVER06";
    Avvia();
    EXPECT_FALSE(core::TestoAvvisi().contains("server 06")) << core::TestoAvvisi().toStdString();
    EXPECT_TRUE(core::TestoAvvisi().contains("this station"));
}

TEST_F(RuntimeLinksTest, TcpBoardFollowsItsPanelAndItsEnableState) {
    auto& s = Scheda("TCP", 3, 12);
    s.KeySettore[0] = 7;
    Avvia();
    LinkFinto& l = Finto(s.Socket);
    EXPECT_EQ(l.Prendi().mid(1), QStringList({"Attiva 12 3", "Tipo TCP"}));
    EXPECT_TRUE(links::StatoLinks[1].Avviato);
    EXPECT_EQ(Intervallo(1), 100);

    links::SetPerifericheConnesse(1);
    links::SetConnessioneLink(1);
    EXPECT_TRUE(l.Prendi().isEmpty()); // nothing changed: nothing done

    s.CodPeriferica = 14;
    links::SetPerifericheConnesse(1);
    links::SetConnessioneLink(1);
    EXPECT_EQ(l.Prendi(), QStringList({"Attiva 14 3", "Tipo TCP"}));

    links::StatoLinks[1].Foglie[1].Abilitato = false;
    links::SetConnessioneLink(1);
    EXPECT_EQ(l.Prendi(), QStringList({"Ferma"}));
    EXPECT_FALSE(links::StatoLinks[1].Foglie[1].Avviato);
    EXPECT_EQ(Intervallo(1), 0);
    links::StatoLinks[1].Foglie[1].Abilitato = true;
    links::SetConnessioneLink(1);
    EXPECT_EQ(l.Prendi(), QStringList({"Attiva 14 3", "Tipo TCP"}));
}

TEST_F(RuntimeLinksTest, RvxLineOpensOnlyWithAnOnlineSectorAndItsTimerFollowsParameter1) {
    auto& linea = Seriale("RVX", 1, 2);
    linea.Slot[4].CodPeriferica = 30;
    linea.Slot[4].IdxPeriferica = Periferica(1, 30);
    Avvia(); // the panel has no online sector yet
    EXPECT_FALSE(links::StatoLinks[1].ConPeriferiche);
    EXPECT_FALSE(links::StatoLinks[1].Avviato);
    EXPECT_FALSE(servizi.Prendi().contains("ApriPortaSeriale 1"));
    EXPECT_EQ(Intervallo(1), 0);

    linea.Slot[4].KeySettore[2] = 9;
    links::SetPerifericheConnesse(1);
    links::SetConnessioneLink(1);
    EXPECT_EQ(servizi.Prendi(), QStringList({"ApriPortaSeriale 1"}));
    ASSERT_EQ(links::StatoLinks[1].NumPolling, 1);
    EXPECT_EQ(links::StatoLinks[1].ListaPolling[1].Settore, 2);
    EXPECT_EQ(links::StatoLinks[1].ListaPolling[1].IdScheda, 4);
    EXPECT_EQ(links::StatoLinks[1].ListaPolling[1].CodiceAccesso, "0009");
    EXPECT_EQ(links::StatoLinks[1].CodaPolling.Dimensione, 2);
    EXPECT_EQ(Intervallo(1), 40);

    core::Parametri[1] = 0;
    links::SetTimerLink(1);
    EXPECT_TRUE(links::StatoLinks[1].Avviato);
    EXPECT_EQ(Intervallo(1), 0); // parameter 1 at 0 keeps the line's timer off, port open or not

    links::StatoLinks[1].Abilitato = false;
    links::SetConnessioneLink(1);
    EXPECT_EQ(servizi.Prendi(), QStringList({"ChiudiPortaSeriale 1"}));
    EXPECT_FALSE(links::StatoLinks[1].Avviato);
}

TEST_F(RuntimeLinksTest, ZentarOutputsOfType9AreNumberedAsTheLineReadsThem) {
    DriverZntFinto driver;
    platform::drivers::ImpostaZnt(&driver);
    auto& linea = Seriale("ZNT", 1, 3);
    const int idx = Periferica(1, 17, 9);
    linea.Slot[1].CodPeriferica = 17;
    linea.Slot[1].IdxPeriferica = idx;
    auto& uscite = panels::ListaPeriferiche[idx].ListaRele;
    uscite[1].Polarita = true;
    uscite[37].Abilitato = true;
    core::Parametri[7] = 9600;
    Avvia();
    ASSERT_TRUE(driver.linea);
    EXPECT_EQ(driver.linea->Chiamate, QStringList({"Apri 3 1", "Periferica 17 17", "Avvia 9600"}));
    ASSERT_EQ(driver.linea->Polarita.size(), 68);
    for (int i = 0; i < 68; ++i) {
        const int uscita = i + 1;
        EXPECT_EQ(driver.linea->Polarita[i].first, uscita <= 36 ? uscita : uscita + 28);
    }
    EXPECT_EQ(driver.linea->Polarita[0].second, -1);
    EXPECT_EQ(driver.linea->Abilitate[36], std::make_pair(65, -1));
    EXPECT_TRUE(links::StatoLinks[1].Avviato);
    EXPECT_EQ(Intervallo(1), 100);

    links::StatoLinks[1].Abilitato = false;
    driver.linea->Chiamate.clear();
    links::SetConnessioneLink(1);
    EXPECT_EQ(driver.linea->Chiamate, QStringList({"Periferica 17 0", "Ferma"}));
}

TEST_F(RuntimeLinksTest, EveryNodeHasAnIcon) {
    for (int id = 1; id <= 10; ++id)
        Seriale("RVX", id);
    links::LoadAlberoLinks();
    links::InitStatoLinks();
    EXPECT_EQ(vista.Mostrati, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(LogContiene("have no icon"));
}

// A station with more lines than one row of icons holds: every node's icon shows its state, the
// further ones on a second row.
TEST_F(RuntimeLinksTest, TheMainWindowShowsTheIconsOfEveryNode) {
    app::frmbase finestra(false);
    constexpr int Nodi = 20;
    for (int id = 1; id <= Nodi; ++id)
        Seriale("RVX", id);
    links::LoadAlberoLinks();
    links::InitStatoLinks();
    ASSERT_EQ(links::NumNodiLinks, Nodi);
    for (int i = 1; i <= Nodi; ++i) {
        ASSERT_NE(finestra.ImgRicevitore(i), nullptr) << i;
        EXPECT_FALSE(finestra.ImgRicevitore(i)->isHidden()) << i;
        EXPECT_FALSE(finestra.LblRicevitore(i)->isHidden()) << i;
    }
    EXPECT_EQ(finestra.ImgRicevitore(Nodi + 1), nullptr);
    // Node 20's icon follows its line's state like the first's.
    links::StatoLinks[Nodi].Abilitato = false;
    for (int n = 1; n <= Nodi; ++n)
        links::UpdateImgRicevitore(n);
    EXPECT_EQ(finestra.ImgRicevitore(1)->pixmap().toImage(),
              finestra.ImgRicevitore(Nodi - 1)->pixmap().toImage());
    EXPECT_EQ(finestra.ImgRicevitore(Nodi)->pixmap().toImage(),
              app::ImmagineLink(links::IconaSpenta).toImage());
    finestra.resize(1024, 400);
    finestra.show();
    EXPECT_GT(finestra.ImgRicevitore(17)->y(), finestra.ImgRicevitore(1)->y());
    const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(cartella);
    EXPECT_TRUE(finestra.grab().save(cartella + "frmbase-twenty-line-icons.png"));
}

// Each link icon of the main window shows its link's state by its picture: a serial line that is
// open, one the operator disabled, and a Server's two Terminals of which one is connected.
TEST_F(RuntimeLinksTest, TheMainWindowsLinkIconsShowUpDownAndPartial) {
    app::frmbase finestra(false);
    for (int id : {1, 2}) { // each with a panel, so it opens
        auto& linea = Seriale("RVX", id);
        linea.Slot[1].CodPeriferica = 30 + id;
        linea.Slot[1].IdxPeriferica = Periferica(1, 30 + id);
        linea.Slot[1].KeySettore[0] = id;
    }
    Connessione(links::ConnTerminale, 1, 2);
    Connessione(links::ConnTerminale, 1, 3);
    Avvia();
    int su = 0, giu = 0, ter = 0;
    for (int n = 1; n <= links::NumNodiLinks; ++n) {
        if (links::NodiLinks[n].Tipo == links::TipoLink::RVX) (su ? giu : su) = n;
        if (links::NodiLinks[n].Tipo == links::TipoLink::TER) ter = n;
    }
    ASSERT_TRUE(su && giu && ter);
    const auto immagine = [](const QLabel* l) { return l->pixmap().toImage(); };
    const auto attesa = [](int indice) { return app::ImmagineLink(indice).toImage(); };
    EXPECT_EQ(immagine(finestra.ImgRicevitore(giu)), attesa(links::GetIconaLinkOk("RVX")));

    links::StatoLinks[giu].Abilitato = false; // the line's connection window disables it
    links::SetConnessioneLink(giu);
    // The Terminal of leaf 1 completes its handshake; the other stays away.
    links::Links.Terminali[1].Connesso = true;
    links::UpdateImgRicevitore(ter);
    finestra.ClickRicevitore(ter); // its leaves on PanelTerminali

    EXPECT_EQ(immagine(finestra.ImgRicevitore(su)), attesa(links::GetIconaLinkOk("RVX")));
    EXPECT_EQ(immagine(finestra.ImgRicevitore(giu)), attesa(links::IconaSpenta));
    EXPECT_EQ(immagine(finestra.ImgRicevitore(ter)), attesa(links::GetIconaLinkParziale("TER")));
    EXPECT_EQ(immagine(finestra.ImgTerminale(1)), attesa(links::GetIconaLinkOk("TER")));
    EXPECT_EQ(immagine(finestra.ImgTerminale(2)), attesa(links::IconaSpenta));
    // Three different pictures: up, partial and down read apart at a glance.
    EXPECT_NE(attesa(links::GetIconaLinkOk("TER")), attesa(links::GetIconaLinkParziale("TER")));
    EXPECT_NE(attesa(links::GetIconaLinkOk("RVX")), attesa(links::IconaSpenta));
    EXPECT_EQ(app::StatoDiImmagineLink(links::GetIconaLinkParziale("TER")), app::StatoImmagineLink::Parziale);

    // Both Terminals in: the node is up again.
    links::Links.Terminali[2].Connesso = true;
    links::UpdateImgRicevitore(ter);
    EXPECT_EQ(immagine(finestra.ImgRicevitore(ter)), attesa(links::GetIconaLinkOk("TER")));
    links::Links.Terminali[2].Connesso = false;
    links::UpdateImgRicevitore(ter);

    finestra.resize(1024, 360);
    finestra.show();
    const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(cartella);
    EXPECT_TRUE(finestra.grab().save(cartella + "frmbase-link-icons.png"));
}

// Each entry of the debug menu opens the diagnostic window of its component, listing its lines: the
// Zentar driver's line on a pseudo-terminal among them.
TEST_F(RuntimeLinksTest, TheDebugMenuOpensTheDiagnosticWindowOfEachComponent) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM7", pty.PathA());
    app::frmbase finestra(false);
    auto& linea = Seriale("ZNT", 1, 7);
    linea.Slot[1].CodPeriferica = 30;
    linea.Slot[1].IdxPeriferica = Periferica(1, 30);
    linea.Slot[1].KeySettore[0] = 1;
    Avvia();
    for (const char* tipo : {"TCP", "TVC", "RFT", "VDS"})
        links::AddNodoLinks(tipo);
    const struct {
        const char *voce, *titolo, *testo;
    } casi[] = {
        {"mnuDebugZentar", "Zentar", "line COM7 (node 1"},      {"mnuDebugTCPIP", "TCP/IP", ""},
        {"mnuDebugTarvesco", "Tarvesco", "driver: no lines"},   {"mnuDebugRF", "RF", "driver: no lines"},
        {"mnuDebugVendrasol", "Vendrasol", "driver: no lines"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        finestra.EseguiVoce(c.voce);
        platform::FrmDiagnostica* f = platform::FrmDiagnostica::Aperta(c.titolo);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Testo().contains(c.testo)) << f->Testo().toStdString();
        if (QString(c.titolo) == "Zentar") {
            const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
            QDir().mkpath(cartella);
            EXPECT_TRUE(f->grab().save(cartella + "FrmDiagnostica-Zentar.png"));
        }
        delete f;
    }
}

// The real port layer on a pseudo-terminal: the line's settings, and its poll timer runs.
TEST_F(RuntimeLinksTest, SerialLineOnAPseudoTerminalOpensAndPolls) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    links::ImpostaServiziLinks(nullptr); // the port is opened for real
    platform::Settings::SetValue("serial/COM7", pty.PathA());
    auto& linea = Seriale("RVX", 1, 7);
    linea.Baude = "9600";
    linea.Slot[1].CodPeriferica = 30;
    linea.Slot[1].IdxPeriferica = Periferica(1, 30);
    linea.Slot[1].KeySettore[0] = 1;
    Avvia();
    platform::SerialPort& porta = app::FrmComm::Istanza().Comunicazione(1);
    ASSERT_TRUE(porta.PortOpen()) << porta.LastErrorText().toStdString();
    EXPECT_EQ(porta.Settings().toLower(), "9600,n,8,1");
    EXPECT_TRUE(links::StatoLinks[1].Avviato);
    platform::Timer& tick = app::FrmComm::Istanza().TimerNodo(1);
    EXPECT_EQ(tick.Interval(), 40);
    EXPECT_TRUE(tick.Enabled());
    struct Giri : app::ServiziFrmComm {
        int giri = 0;
        void GestioneLineaSeriale(int nodo) override { giri += nodo; }
    } giri;
    app::ImpostaServiziFrmComm(&giri);
    app::FrmComm::Istanza().TickLinea(1);
    app::ImpostaServiziFrmComm(nullptr);
    EXPECT_EQ(giri.giri, 1);
    links::StatoLinks[1].Abilitato = false;
    links::SetConnessioneLink(1);
    EXPECT_FALSE(porta.PortOpen());
}

} // namespace
