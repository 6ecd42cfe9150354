// Link objects against each other, and against a plain TCP server playing a board, on loopback.
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/Settings.h"
#include "platform/finestre/FrmDiagnostica.h"
#include "platform/tcplink/ChiaveLink.h"
#include "platform/tcplink/FramingLink.h"
#include "platform/tcplink/GestoreLinkTcp.h"
#include "platform/tcplink/LinkTcp.h"
#include "platform/tcplink/MessaggiLink.h"
#include "support/LogErrori.h"
#include "support/PortaLibera.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace platform::tcplink;

namespace {

constexpr int kAttesa = 5000; // the longest any step may take
const QString kPassword = QStringLiteral("90902468");

using testsupport::PortaLibera;

QString Stato(int codice, int servId = 5, int termId = 3, int numero3 = 0) {
    return ComponiMessaggioStato(codice, servId, termId, 0, numero3);
}

// A link object with what its caller has read from it so far.
struct Lato {
    std::unique_ptr<LinkTcp> link = std::make_unique<LinkTcp>();
    QStringList letti;

    void Leggi() {
        while (link->DatiPresenti())
            letti << link->Leggi();
    }
    // Waits until `testo` has been read; true when it was.
    bool Attendi(const QString& testo, int ms = kAttesa) {
        return QTest::qWaitFor(
            [&] {
                Leggi();
                return letti.contains(testo);
            },
            ms);
    }
    // Texts read since the last call.
    QStringList Prendi() { return std::exchange(letti, {}); }
};

class TcpLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        // Station 15; reconnection after 50 ms doubling up to 200 ms, 2 s timeouts, keep-alive 100 ms.
        GestoreLinkTcp::Istanza().AvviaLinks(1500, 50, 200, 2000, 100, 0);
        porta_ = PortaLibera();
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // Server side of the link 05-03 (TER), listening on porta_.
    void ApriServer(Lato& s, const QString& password = kPassword) {
        ASSERT_TRUE(s.link->Apri("TER", porta_, 1600 + 5, "127.0.0.1", 2, 5, 3, 1, 0, 0, password));
    }
    // Terminal side of the same link (MON): connects to the server's port, its second port.
    void ApriTerminale(Lato& t, const QString& password = kPassword, int termId = 3) {
        ASSERT_TRUE(t.link->Apri("MON", 1600 + 5, porta_, "127.0.0.1", 1, 5, termId, 1, 0, 0, password));
    }
    // Both sides up, and their status texts read.
    void Collega(Lato& s, Lato& t) {
        ApriServer(s);
        ApriTerminale(t);
        t.link->Attiva(0, 0);
        ASSERT_TRUE(t.Attendi(Stato(CodiceLink::PeerPronto)));
        ASSERT_TRUE(s.Attendi(Stato(CodiceLink::PeerPronto)));
        EXPECT_EQ(t.Prendi(),
                  QStringList({Stato(CodiceLink::RipristinoServer), Stato(CodiceLink::PeerPronto)}));
        EXPECT_EQ(s.Prendi(),
                  QStringList({Stato(CodiceLink::RipristinoTerminale), Stato(CodiceLink::PeerPronto)}));
    }

    int porta_ = 0;
};

TEST_F(TcpLinkTest, TextsPassWholeBothWays) {
    Lato s, t;
    ApriServer(s);
    ApriTerminale(t);
    t.link->Attiva(0, 0);
    // Sent before the connection is up: held and delivered once it is.
    EXPECT_TRUE(t.link->Invia("Q050310400000"));
    ASSERT_TRUE(s.Attendi("Q050310400000"));
    EXPECT_EQ(s.Prendi(), QStringList({Stato(CodiceLink::RipristinoTerminale), Stato(CodiceLink::PeerPronto),
                                       "Q050310400000"}));
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::PeerPronto)));
    t.Prendi();

    const QStringList testi = {
        "N0501299E0210000012:00:001101",
        QString::fromUtf8("àèìòù € ß ✓"),
        "two\r\nlines\n",
        QString("nul") + QChar(0) + "inside",
        QString(QChar(254)) + "12" + QChar(255),
        "  leading and trailing  ",
        QString(200000, QLatin1Char('z')),
    };
    for (const QString& x : testi) {
        EXPECT_TRUE(s.link->Invia(x));
        EXPECT_TRUE(t.link->Invia(x + "!"));
    }
    ASSERT_TRUE(t.Attendi(testi.last()));
    ASSERT_TRUE(s.Attendi(testi.last() + "!"));
    EXPECT_EQ(t.Prendi(), testi);
    QStringList conPunto;
    for (const QString& x : testi)
        conPunto << x + "!";
    EXPECT_EQ(s.Prendi(), conPunto);
    EXPECT_FALSE(s.link->Invia(QString())); // nothing to send
}

TEST_F(TcpLinkTest, TerminalSideSurvivesAServerRestart) {
    Lato s, t;
    Collega(s, t);

    s.link.reset(); // the Server goes away
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::ErroreServer)));
    EXPECT_EQ(t.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato), Stato(CodiceLink::ErroreServer)}));
    t.link->Chiudi();                    // as the terminal side's handler of 107 does
    EXPECT_FALSE(t.link->Invia("lost")); // down: not held

    // While the Server is away the attempts fail quietly; it comes back on the same port.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->TentativiFalliti() >= 3; }, kAttesa));
    t.Leggi();
    EXPECT_TRUE(t.Prendi().isEmpty());
    s.link = std::make_unique<LinkTcp>();
    ApriServer(s);
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::PeerPronto)));
    EXPECT_EQ(t.Prendi(), QStringList({Stato(CodiceLink::RipristinoServer), Stato(CodiceLink::PeerPronto)}));
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::PeerPronto)));
    s.Prendi();
    t.link->Invia("again");
    s.link->Invia("welcome back");
    EXPECT_TRUE(s.Attendi("again"));
    EXPECT_TRUE(t.Attendi("welcome back"));
}

TEST_F(TcpLinkTest, ServerSideSeesTheTerminalGoAndComeBack) {
    Lato s, t;
    Collega(s, t);

    t.link.reset();
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::ErroreTerminale)));
    EXPECT_EQ(s.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato), Stato(CodiceLink::ErroreTerminale)}));
    s.link->Chiudi();
    EXPECT_FALSE(s.link->Invia("116 to nobody"));

    t.link = std::make_unique<LinkTcp>();
    ApriTerminale(t);
    t.link->Attiva(0, 0);
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::PeerPronto)));
    EXPECT_EQ(s.Prendi(),
              QStringList({Stato(CodiceLink::RipristinoTerminale), Stato(CodiceLink::PeerPronto)}));
    s.link->Invia("hello");
    EXPECT_TRUE(t.Attendi("hello"));
}

TEST_F(TcpLinkTest, CloseDropsTheConnectionAndTheTerminalSideReconnects) {
    Lato s, t;
    Collega(s, t);

    t.link->Chiudi();
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::PeerPronto)));
    EXPECT_EQ(t.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato), Stato(CodiceLink::RipristinoServer),
                                       Stato(CodiceLink::PeerPronto)}));
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::PeerPronto)));
    EXPECT_EQ(s.Prendi(),
              QStringList({Stato(CodiceLink::PeerOccupato), Stato(CodiceLink::ErroreTerminale),
                           Stato(CodiceLink::RipristinoTerminale), Stato(CodiceLink::PeerPronto)}));
}

TEST_F(TcpLinkTest, WrongPasswordIsRefusedBeforeAnyText) {
    struct Caso {
        const char* nome;
        QString password;
        int termId;
    } casi[] = {{"password", "12345678", 3}, {"identity", kPassword, 4}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Lato s, t;
        ApriServer(s);
        ApriTerminale(t, c.password, c.termId);
        t.link->Attiva(0, 0);
        EXPECT_TRUE(t.link->Invia("Q050310400000"));
        const QString errore = Stato(CodiceLink::ErroreServer, 5, c.termId);
        ASSERT_TRUE(t.Attendi(errore));
        ASSERT_TRUE(s.Attendi(Stato(CodiceLink::LogAutenticazione)));
        // Let it retry a few times: each side reports once, and no text ever arrives. The server
        // side refuses each handshake before the terminal side sees it fail, so three failed
        // attempts there mean three refusals done here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->TentativiFalliti() >= 3; }, kAttesa));
        s.Leggi();
        t.Leggi();
        EXPECT_EQ(s.Prendi(), QStringList({Stato(CodiceLink::LogAutenticazione)}));
        const QStringList lt = t.Prendi();
        EXPECT_EQ(lt.count(errore), 1);
        EXPECT_FALSE(lt.contains(Stato(CodiceLink::RipristinoServer, 5, c.termId)));
        EXPECT_FALSE(s.link->Connesso());
    }
}

// A Terminal that had been linked, whose Server comes back with another link key: a refused key
// is no lost link, so it is said (once, then once a minute while it lasts), not kept quiet.
TEST_F(TcpLinkTest, ALinkedTerminalWhoseKeyIsRefusedSaysSoOnceThenOnceAMinute) {
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    Lato t;
    {
        Lato s;
        Collega(s, t);
    } // the Server goes
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::ErroreServer)));
    Lato s2;
    ApriServer(s2, QStringLiteral("12345678"));
    const QString rifiutata = Stato(CodiceLink::LogApertura, 5, 3, MotivoApertura::ChiaveRifiutata);
    ASSERT_TRUE(t.Attendi(rifiutata));
    const int fatti = t.link->TentativiFalliti();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->TentativiFalliti() >= fatti + 3; }, kAttesa));
    t.Leggi();
    EXPECT_EQ(t.Prendi().count(rifiutata), 1);
    platform::Clock::Advance(60000);
    const int dopo = t.link->TentativiFalliti();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->TentativiFalliti() >= dopo + 3; }, kAttesa));
    t.Leggi();
    EXPECT_EQ(t.Prendi().count(rifiutata), 1);
    EXPECT_FALSE(t.link->Connesso());
    platform::Clock::UseSystem();
}

// A Terminal whose first attempt fails says what it met. The key is named only where the Server's
// handshake refused it; a port relay whose Server is stopped takes the connection and closes it,
// which is a closed connection, not a refused key.
TEST_F(TcpLinkTest, ALinkNotOpenedSaysWhatItsAttemptMet) {
    enum class Di { AltraChiave, AltraIdentita, ChiudeSubito, NessunoAscolta };
    const struct {
        const char* nome;
        Di di;
        int motivo;
    } casi[] = {
        {"a Server with another key", Di::AltraChiave, MotivoApertura::ChiaveRifiutata},
        {"a Server that does not know this Terminal's identity", Di::AltraIdentita,
         MotivoApertura::ChiaveRifiutata},
        {"a relay whose Server is stopped", Di::ChiudeSubito, MotivoApertura::ConnessioneChiusa},
        {"nothing at the port", Di::NessunoAscolta, MotivoApertura::NessunoInAscolto},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        porta_ = PortaLibera();
        Lato s, t;
        QTcpServer relay;
        if (c.di == Di::AltraChiave || c.di == Di::AltraIdentita)
            ApriServer(s, c.di == Di::AltraChiave ? QStringLiteral("12345678") : kPassword);
        if (c.di == Di::ChiudeSubito) {
            ASSERT_TRUE(relay.listen(QHostAddress::Any, static_cast<quint16>(porta_)));
            QObject::connect(&relay, &QTcpServer::newConnection, [&relay] {
                while (QTcpSocket* a = relay.nextPendingConnection()) {
                    a->close();
                    a->deleteLater();
                }
            });
        }
        const int termId = c.di == Di::AltraIdentita ? 4 : 3;
        ApriTerminale(t, kPassword, termId);
        t.link->Attiva(0, 0);
        const QString atteso = Stato(CodiceLink::LogApertura, 5, termId, c.motivo);
        ASSERT_TRUE(t.Attendi(atteso)) << t.letti.join(' ').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->TentativiFalliti() >= 3; }, kAttesa));
        t.Leggi();
        // Said once: the same cause at every further attempt is not said again.
        EXPECT_EQ(t.letti.filter(atteso.left(8)).join(' ').toStdString(), atteso.toStdString());
    }
}

TEST_F(TcpLinkTest, PanelListAndPanelChangeArriveByteExact) {
    Lato s, t;
    Collega(s, t);
    s.link->IniziaLista();
    s.link->AggiungiPeriferica(5, 12, "12:34:5601022024");
    s.link->AggiungiPeriferica(5, 7, "11:11:1100000000");
    s.link->FineLista();
    GestoreLinkTcp::Istanza().PerifericaModificata(5, 12, "08:00:0002022024");
    ASSERT_TRUE(t.Attendi("L0940501208:00:0002022024"));
    EXPECT_EQ(t.Prendi(), QStringList({"L09105000", "L0920501212:34:5601022024", "L0920500711:11:1100000000",
                                       "L09305000", "L0940501208:00:0002022024"}));
    // Panel changes go to server sides only.
    s.Leggi();
    EXPECT_TRUE(s.Prendi().isEmpty());
}

TEST_F(TcpLinkTest, StopOnTheServerSideIsReportedAs115NotAsAnError) {
    Lato s, t;
    Collega(s, t);
    s.link->Ferma();
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::PeerOccupato)));
    EXPECT_EQ(t.Prendi(), QStringList({Stato(CodiceLink::ServerTermina), Stato(CodiceLink::PeerOccupato)}));
    s.Leggi();
    EXPECT_EQ(s.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato)}));
    // Stopped: no longer listening, so the terminal side's attempts fail (quietly, after 115).
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->TentativiFalliti() >= 3; }, kAttesa));
    t.Leggi();
    EXPECT_TRUE(t.Prendi().isEmpty());
    EXPECT_TRUE(s.link->Chiuso());
    // Activated again, it takes the terminal side back.
    s.link->Attiva(0, 0);
    EXPECT_TRUE(t.Attendi(Stato(CodiceLink::RipristinoServer)));
}

// The terminal side that shuts down says goodbye: its Server hears the Terminal leave (113), not
// a lost link, and takes it back when it comes again.
TEST_F(TcpLinkTest, ShutdownOnTheTerminalSideIsReportedAs113NotAsAnError) {
    Lato s, t;
    Collega(s, t);
    t.link->Termina();
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::PeerOccupato)));
    EXPECT_EQ(s.Prendi(),
              QStringList({Stato(CodiceLink::TerminaleTermina), Stato(CodiceLink::PeerOccupato)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.link->Chiuso(); }, kAttesa));
    s.Leggi();
    EXPECT_TRUE(s.Prendi().isEmpty());
    Lato t2;
    ApriTerminale(t2);
    t2.link->Attiva(0, 0);
    EXPECT_TRUE(s.Attendi(Stato(CodiceLink::RipristinoTerminale)));
}

TEST_F(TcpLinkTest, ShutdownWaitsForTheTerminalToConfirm) {
    Lato s, t;
    Collega(s, t);
    s.link->Termina();
    EXPECT_FALSE(s.link->Chiuso());
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::ServerTermina)));
    t.link->Invia("Q050311800000"); // the terminal side confirms
    ASSERT_TRUE(s.Attendi("Q050311800000"));
    s.link->Chiudi(); // the server side's handler of 118
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.link->Chiuso(); }, kAttesa));
    t.Leggi();
    EXPECT_FALSE(t.letti.contains(Stato(CodiceLink::ErroreServer)));
    s.Leggi();
    EXPECT_FALSE(s.letti.contains(Stato(CodiceLink::ErroreTerminale)));

    GestoreLinkTcp::Istanza().Termina();
    EXPECT_TRUE(QTest::qWaitFor([] { return GestoreLinkTcp::Istanza().TuttiChiusi(); }, kAttesa));
}

TEST_F(TcpLinkTest, ShutdownWithoutConfirmationEndsAfterTheTimeout) {
    GestoreLinkTcp::Istanza().AvviaLinks(1500, 50, 200, 300, 100, 0);
    Lato s, t;
    Collega(s, t);
    s.link->Termina();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.link->Chiuso(); }, kAttesa));
}

// Forwards connections to `destinazione`; Congela makes the connections it has silent, as a
// pulled cable does, while new connections still pass.
struct Proxy {
    QTcpServer server;
    int destinazione = 0;
    struct Coppia {
        QPointer<QTcpSocket> a, b;
        bool congelata = false;
    };
    std::vector<std::unique_ptr<Coppia>> coppie;

    explicit Proxy(int dest) : destinazione(dest) {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (server.hasPendingConnections()) {
                auto c = std::make_unique<Coppia>();
                c->a = server.nextPendingConnection();
                c->b = new QTcpSocket(&server);
                c->b->connectToHost(QHostAddress::LocalHost, destinazione);
                Coppia* p = c.get();
                auto inoltra = [p](QTcpSocket* da, QTcpSocket* a) {
                    if (!p->congelata && a && a->state() == QAbstractSocket::ConnectedState)
                        a->write(da->readAll());
                };
                QObject::connect(p->a, &QTcpSocket::readyRead, [p, inoltra] { inoltra(p->a, p->b); });
                QObject::connect(p->b, &QTcpSocket::readyRead, [p, inoltra] { inoltra(p->b, p->a); });
                QObject::connect(p->b, &QTcpSocket::connected, [p, inoltra] { inoltra(p->a, p->b); });
                coppie.push_back(std::move(c));
            }
        });
    }
    int Porta() const { return server.serverPort(); }
    void Congela() {
        for (auto& c : coppie)
            c->congelata = true;
    }
};

TEST_F(TcpLinkTest, SilentPeerIsLostAndANewConnectionReplacesTheOld) {
    Lato s, t;
    // The server side tolerates 30 s of silence, the terminal side 1 s.
    ASSERT_TRUE(s.link->Apri("TER", porta_, 1605, "127.0.0.1", 2, 5, 3, 30, 0, 0, kPassword));
    Proxy proxy(porta_);
    ASSERT_TRUE(t.link->Apri("MON", 1605, proxy.Porta(), "127.0.0.1", 1, 5, 3, 1, 0, 0, kPassword));
    t.link->Attiva(0, 0);
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::PeerPronto)));
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::PeerPronto)));
    t.Prendi();
    s.Prendi();

    proxy.Congela();
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::ErroreServer), 4000));
    EXPECT_EQ(t.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato), Stato(CodiceLink::ErroreServer)}));
    t.link->Chiudi();
    // The terminal side comes back through the proxy; the server side still holds the silent
    // connection and lets the new one replace it.
    ASSERT_TRUE(t.Attendi(Stato(CodiceLink::RipristinoServer)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.link->DatiPresenti() >= 4; }, kAttesa));
    EXPECT_EQ(s.link->Leggi(), Stato(CodiceLink::PeerOccupato));
    EXPECT_EQ(s.link->Leggi(), Stato(CodiceLink::ErroreTerminale));
    // The handler of 108 closes: that ends the connection it knows of, not the new one.
    s.link->Chiudi();
    EXPECT_EQ(s.link->Leggi(), Stato(CodiceLink::RipristinoTerminale));
    EXPECT_EQ(s.link->Leggi(), Stato(CodiceLink::PeerPronto));
    EXPECT_TRUE(s.link->Connesso());
    EXPECT_TRUE(s.link->Invia("still here"));
    EXPECT_TRUE(t.Attendi("still here"));
}

TEST_F(TcpLinkTest, PeersThatDoNotSpeakTheLinkGetNowhere) {
    GestoreLinkTcp::Istanza().AvviaLinks(1500, 50, 200, 300, 100, 0); // 300 ms handshakes
    Lato s;
    ApriServer(s);
    // A plain TCP client that never starts TLS is dropped when its handshake time is over.
    QTcpSocket muto;
    muto.connectToHost(QHostAddress::LocalHost, porta_);
    ASSERT_TRUE(muto.waitForConnected(kAttesa));
    EXPECT_TRUE(QTest::qWaitFor([&] { return muto.state() == QAbstractSocket::UnconnectedState; }, kAttesa));
    s.Leggi();
    EXPECT_TRUE(s.Prendi().isEmpty());

    // A terminal side facing a plain TCP server gives up on the handshake in time.
    QTcpServer finto;
    ASSERT_TRUE(finto.listen(QHostAddress::LocalHost, 0));
    Lato t;
    ASSERT_TRUE(t.link->Apri("MON", 1605, finto.serverPort(), "127.0.0.1", 1, 5, 3, 1, 0, 0, kPassword));
    t.link->Attiva(0, 0);
    EXPECT_TRUE(t.Attendi(Stato(CodiceLink::ErroreServer)));
}

TEST_F(TcpLinkTest, BadFrameFromAnAuthenticatedPeerDropsIt) {
    Lato s;
    ApriServer(s);
    QSslSocket peer;
    peer.setSslConfiguration(ConfigurazioneTlsLink());
    QObject::connect(&peer, &QSslSocket::preSharedKeyAuthenticationRequired,
                     [](QSslPreSharedKeyAuthenticator* a) {
                         a->setIdentity(IdentitaLink(5, 3));
                         a->setPreSharedKey(ChiaveLink(kPassword, IdentitaLink(5, 3)));
                     });
    peer.connectToHostEncrypted("127.0.0.1", porta_);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peer.isEncrypted(); }, kAttesa)); // the server needs the event loop
    peer.write(CodificaFrame(TipoFrame::Testo, "good"));
    peer.write(QByteArray("\0\0\0\x02Xy", 6));
    ASSERT_TRUE(s.Attendi(Stato(CodiceLink::ErroreTerminale)));
    EXPECT_EQ(s.Prendi(), QStringList({Stato(CodiceLink::RipristinoTerminale), Stato(CodiceLink::PeerPronto),
                                       "good", Stato(CodiceLink::LogFrame), Stato(CodiceLink::PeerOccupato),
                                       Stato(CodiceLink::ErroreTerminale)}));
    EXPECT_FALSE(s.link->Connesso());
}

// A plain TCP server playing an interface board.
struct Scheda {
    QTcpServer server;
    QPointer<QTcpSocket> socket;
    QByteArray ricevuto;

    bool Attendi() {
        return QTest::qWaitFor(
            [&] {
                if (!socket && server.hasPendingConnections()) {
                    socket = server.nextPendingConnection();
                    QObject::connect(socket, &QTcpSocket::readyRead,
                                     [this] { ricevuto += socket->readAll(); });
                }
                return socket != nullptr;
            },
            kAttesa);
    }
};

TEST_F(TcpLinkTest, BoardLinkSpeaksLinesToAPlainServer) {
    platform::Settings::SetValue("tcp/portOffset", 7);
    Scheda scheda;
    ASSERT_TRUE(scheda.server.listen(QHostAddress::LocalHost, porta_));
    Lato b;
    ASSERT_TRUE(b.link->Apri("TTV", porta_ - 7, porta_ - 7, "127.0.0.1", 4, 0, 0, 1, 0, 0, kPassword));
    EXPECT_EQ(b.link->PortaRemota(), porta_);
    b.link->Attiva(12, 7);
    b.link->ImpostaTipo("TTV");
    for (int s = 1; s <= 7; ++s)
        b.link->CodiceSlot(s, QStringLiteral("ia%1").arg(QChar('a' + s - 1)));
    EXPECT_EQ(b.link->CodiceSlotScheda(2), "iab");
    EXPECT_TRUE(b.link->Invia("HT012")); // held until connected
    ASSERT_TRUE(scheda.Attendi());
    // Board status texts carry this station (15), no terminal, and the board number (7).
    ASSERT_TRUE(b.Attendi(Stato(CodiceLink::PeerPronto, 15, 0, 7)));
    EXPECT_EQ(b.Prendi(), QStringList({Stato(CodiceLink::SchedaConnessa, 15, 0, 7),
                                       Stato(CodiceLink::PeerPronto, 15, 0, 7)}));
    EXPECT_EQ(ComponiMessaggioStato(CodiceLink::SchedaConnessa, 15, 0, 0, 7), "Q150011200007");

    ASSERT_TRUE(QTest::qWaitFor([&] { return scheda.ricevuto == "HT012\r\n"; }, kAttesa));
    EXPECT_TRUE(b.link->Invia("9;"));
    EXPECT_FALSE(b.link->Invia("bad\r\ntext"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheda.ricevuto == "HT012\r\n9;\r\n"; }, kAttesa));

    // Lines in pieces, LF alone, an empty line, a Latin-1 character, an over-long line.
    scheda.socket->write("T0120112E010345");
    scheda.socket->flush();
    QTest::qWait(50); // nothing tells a piece was read: time for it to be read alone (or it comes whole)

    scheda.socket->write("120001022024Porta ingresso\r\n\r\nT0120000R010001120001022024\xe8\n");
    scheda.socket->write(QByteArray(5000, 'x') + "\r\nlast\r\n");
    ASSERT_TRUE(b.Attendi("last"));
    EXPECT_EQ(b.Prendi(), QStringList({Stato(CodiceLink::LogScartoScheda, 15, 0, 7),
                                       "T0120112E010345120001022024Porta ingresso",
                                       QString::fromUtf8("T0120000R010001120001022024\xc3\xa8"),
                                       Stato(CodiceLink::LogScartoScheda, 15, 0, 7), "last"}));

    // The board drops the connection, then takes the next one.
    scheda.socket->abort();
    ASSERT_TRUE(b.Attendi(Stato(CodiceLink::ErroreScheda, 15, 0, 7)));
    EXPECT_EQ(b.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato, 15, 0, 7),
                                       Stato(CodiceLink::ErroreScheda, 15, 0, 7)}));
    b.link->Chiudi(); // as the board handler of 109 does
    scheda.socket = nullptr;
    scheda.ricevuto.clear();
    ASSERT_TRUE(scheda.Attendi());
    EXPECT_TRUE(b.Attendi(Stato(CodiceLink::SchedaConnessa, 15, 0, 7)));
}

TEST_F(TcpLinkTest, BoardThatIsNotThereIsReportedOnce) {
    Lato b;
    ASSERT_TRUE(b.link->Apri("TZN", porta_, porta_, "127.0.0.1", 4, 0, 0, 1, 0, 0, kPassword));
    b.link->Attiva(3, 9);
    EXPECT_TRUE(b.link->Invia("G01000")); // held, then dropped with the failed attempt
    ASSERT_TRUE(b.Attendi(Stato(CodiceLink::ErroreScheda, 15, 0, 9)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.link->TentativiFalliti() >= 3; }, kAttesa));
    b.Leggi();
    EXPECT_EQ(b.Prendi(), QStringList({Stato(CodiceLink::ErroreScheda, 15, 0, 9)}));
    EXPECT_FALSE(b.link->Invia("G01000"));
    // The board appears: connected, and nothing stale is sent to it.
    Scheda scheda;
    ASSERT_TRUE(scheda.server.listen(QHostAddress::LocalHost, porta_));
    ASSERT_TRUE(scheda.Attendi());
    ASSERT_TRUE(b.Attendi(Stato(CodiceLink::SchedaConnessa, 15, 0, 9)));
    // Anything stale would be on the connection before a text sent now.
    EXPECT_TRUE(b.link->Invia("G02000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheda.ricevuto.contains("G02000"); }, kAttesa));
    EXPECT_EQ(scheda.ricevuto, "G02000\r\n");
}

TEST_F(TcpLinkTest, BusyPeerGives702Then701) {
    GestoreLinkTcp::Istanza().AvviaLinks(1500, 50, 200, 2000, 100, 1); // busy above 1 KiB unsent
    Scheda scheda;
    ASSERT_TRUE(scheda.server.listen(QHostAddress::LocalHost, porta_));
    Lato b;
    ASSERT_TRUE(b.link->Apri("TVD", porta_, porta_, "127.0.0.1", 4, 0, 0, 1, 0, 0, kPassword));
    b.link->Attiva(3, 2);
    ASSERT_TRUE(scheda.Attendi());
    ASSERT_TRUE(b.Attendi(Stato(CodiceLink::PeerPronto, 15, 0, 2)));
    b.Prendi();
    EXPECT_TRUE(b.link->Invia(QString(8000, QLatin1Char('a'))));
    ASSERT_TRUE(b.Attendi(Stato(CodiceLink::PeerPronto, 15, 0, 2)));
    EXPECT_EQ(b.Prendi(), QStringList({Stato(CodiceLink::PeerOccupato, 15, 0, 2),
                                       Stato(CodiceLink::PeerPronto, 15, 0, 2)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheda.ricevuto.size() == 8002; }, kAttesa));
}

TEST_F(TcpLinkTest, OpenRefusesUnknownKindsAndBadPorts) {
    LinkTcp l;
    EXPECT_FALSE(l.Apri("RVX", 1000, 1000, "127.0.0.1", 1, 0, 0, 1, 0, 0, kPassword));
    EXPECT_FALSE(l.Apri("TER", 70000, 1600, "127.0.0.1", 1, 1, 1, 1, 0, 0, kPassword));
    EXPECT_FALSE(l.Invia("x"));
    EXPECT_TRUE(l.Chiuso());
}

TEST_F(TcpLinkTest, NumbersThatDoNotFitAreLoggedAndNothingWrongGoesOut) {
    testsupport::TempDir dir;
    platform::ErrorLog::SetFile(dir.File("corvel.log"));
    // A station link whose numbers do not fit two digits is not opened.
    LinkTcp l;
    EXPECT_FALSE(l.Apri("TER", porta_, 1600, "127.0.0.1", 2, 100, 3, 1, 0, 0, kPassword));

    // Panel list texts: the one that does not fit is left out, the others go.
    Lato s, t;
    Collega(s, t);
    s.link->AggiungiPeriferica(5, 1000, "12:34:5601022024");
    GestoreLinkTcp::Istanza().PerifericaModificata(5, 1000, "08:00:0002022024");
    s.link->AggiungiPeriferica(5, 12, "12:34:5601022024");
    ASSERT_TRUE(t.Attendi("L0920501212:34:5601022024"));
    EXPECT_EQ(t.Prendi(), QStringList({"L0920501212:34:5601022024"}));

    // A board numbered past three digits: its statuses are logged, never read as another board's.
    Scheda scheda;
    ASSERT_TRUE(scheda.server.listen(QHostAddress::LocalHost, 0));
    Lato b;
    ASSERT_TRUE(b.link->Apri("TZN", scheda.server.serverPort(), 0, "127.0.0.1", 4, 0, 0, 1, 0, 0, kPassword));
    b.link->Attiva(3, 1000);
    ASSERT_TRUE(scheda.Attendi());
    scheda.socket->write("G012E0010100001\r\n");
    ASSERT_TRUE(b.Attendi("G012E0010100001"));
    EXPECT_EQ(b.Prendi(), QStringList({"G012E0010100001"}));

    const QStringList log = testsupport::TestiLogErrori(dir.File("corvel.log"));
    platform::ErrorLog::SetFile({});
    EXPECT_EQ(log.filter("station numbers do not fit two digits").size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("panel list text 92 for station 5 panel 1000 does not fit").size(), 1);
    EXPECT_EQ(log.filter("change of station 5 panel 1000 does not fit").size(), 1);
    EXPECT_EQ(log.filter("status 112 of station 15-0 board 1000 does not fit").size(), 1);
    EXPECT_EQ(log.filter("status 701 of station 15-0 board 1000 does not fit").size(), 1);
}

TEST_F(TcpLinkTest, DiagnosticsWindowListsTheLinks) {
    Lato s;
    ApriServer(s);
    GestoreLinkTcp::Istanza().MostraDiagnostica();
    platform::FrmDiagnostica* f = platform::FrmDiagnostica::Aperta("TCP/IP");
    ASSERT_NE(f, nullptr);
    const QString testo = f->Testo();
    EXPECT_TRUE(testo.contains(QStringLiteral("node 2 TER server side 05-03 port %1: listening").arg(porta_)))
        << testo.toStdString();
    f->close();
}

} // namespace
