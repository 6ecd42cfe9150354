// The server side of a station link under a connection flood: the admission rule on its own,
// then a real Terminal getting through while hundreds of idle connections hammer the port.
// All traffic stays on loopback; the flood comes from other 127/8 addresses than the Terminal.
#include "platform/ErrorLog.h"
#include "platform/Settings.h"
#include "platform/tcplink/AmmissioneLink.h"
#include "platform/tcplink/GestoreLinkTcp.h"
#include "platform/tcplink/LinkTcp.h"
#include "platform/tcplink/MessaggiLink.h"
#include "support/LogErrori.h"
#include "support/PortaLibera.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace platform::tcplink {
void PrintTo(const AmmissioneLink::Rapporto& r, std::ostream* os) {
    *os << r.Indirizzo.toString().toStdString() << " " << r.Rifiutate << " refused " << r.Scadute << " late";
}
} // namespace platform::tcplink

using namespace platform::tcplink;

namespace {

// The Terminal's bound: 5 s, as the station promises. A sanitizer build runs several times slower and checks
// memory, not timing, so it gets three times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kEntroMs = 15000;
#else
constexpr int kEntroMs = 5000;
#endif

using Rapporto = AmmissioneLink::Rapporto;

// Distinct ids for handshakes; the rule never looks behind them.
const void* Id(int n) {
    static char ids[1000];
    return &ids[n];
}

QHostAddress Ip(const QString& a) {
    return QHostAddress(a);
}

QHostAddress Altro(int n) {
    return QHostAddress(QStringLiteral("10.0.%1.%2").arg(n / 200).arg(n % 200 + 1));
}

// A connection from `da` at `adesso`: admitted and started, or refused.
bool Entra(AmmissioneLink& a, const void* id, const QHostAddress& da, qint64 adesso, qint64 durata) {
    if (!a.Ammetti(da)) return false;
    a.Inizia(id, da, adesso, adesso + durata);
    return true;
}

TEST(AmmissioneLink, TwoPendingPerAddressAndSixteenFromAllOthers) {
    AmmissioneLink a;
    a.ImpostaPeer(Ip("192.168.1.20"));
    // One address: two places; a place freed by a done handshake is taken again.
    EXPECT_TRUE(Entra(a, Id(0), Altro(0), 0, 2000));
    EXPECT_TRUE(Entra(a, Id(1), Altro(0), 0, 2000));
    EXPECT_FALSE(Entra(a, Id(2), Altro(0), 0, 2000));
    a.Concludi(Id(1));
    EXPECT_TRUE(Entra(a, Id(3), Altro(0), 0, 2000));
    // Sixteen in all from the other addresses.
    for (int i = 1; i < 15; ++i)
        ASSERT_TRUE(Entra(a, Id(10 + i), Altro(i), 0, 2000)) << i;
    EXPECT_FALSE(Entra(a, Id(40), Altro(40), 0, 2000));
    // The configured peer has places of its own, two like every address, seen also through IPv6.
    EXPECT_TRUE(Entra(a, Id(50), Ip("192.168.1.20"), 0, 2000));
    EXPECT_TRUE(Entra(a, Id(51), Ip("::ffff:192.168.1.20"), 0, 2000));
    EXPECT_FALSE(Entra(a, Id(52), Ip("192.168.1.20"), 0, 2000));
    EXPECT_EQ(a.InAttesa(), AmmissioneLink::MaxTotale + AmmissioneLink::MaxPerIndirizzo);
    // ... and they never take the others' places.
    a.Concludi(Id(0));
    EXPECT_TRUE(Entra(a, Id(41), Altro(41), 0, 2000));
    EXPECT_FALSE(Entra(a, Id(42), Altro(42), 0, 2000));
    EXPECT_EQ(a.TotaleRifiutate(), 4);

    // A link without a peer address keeps no places: sixteen in all.
    AmmissioneLink b;
    for (int i = 0; i < AmmissioneLink::MaxTotale; ++i)
        ASSERT_TRUE(Entra(b, Id(i), Altro(i), 0, 2000));
    EXPECT_FALSE(Entra(b, Id(100), Ip("192.168.1.20"), 0, 2000));
}

TEST(AmmissioneLink, HandshakesEndAtTheirDeadlineAndFreeTheirPlace) {
    AmmissioneLink a;
    a.ImpostaPeer(Ip("127.0.0.1"));
    EXPECT_EQ(a.ProssimaScadenza(), -1);
    ASSERT_TRUE(Entra(a, Id(0), Ip("127.0.0.2"), 1000, 2000));
    ASSERT_TRUE(Entra(a, Id(1), Ip("127.0.0.2"), 1500, 2000));
    ASSERT_TRUE(Entra(a, Id(2), Ip("127.0.0.1"), 1600, 2000));
    EXPECT_EQ(a.ProssimaScadenza(), 3000);
    EXPECT_TRUE(a.Scadute(2999).isEmpty());
    EXPECT_EQ(a.Scadute(3000), QList<const void*>({Id(0)}));
    EXPECT_EQ(a.ProssimaScadenza(), 3500);
    EXPECT_TRUE(Entra(a, Id(3), Ip("127.0.0.2"), 3000, 2000));
    a.Concludi(Id(2)); // authenticated in time: not counted
    EXPECT_EQ(a.Scadute(10000), QList<const void*>({Id(1), Id(3)}));
    EXPECT_EQ(a.ProssimaScadenza(), -1);
    EXPECT_EQ(a.TotaleScadute(), 3);
    EXPECT_EQ(a.TotaleRifiutate(), 0);
    EXPECT_EQ(a.Rapporti(10000), QList<Rapporto>({{Ip("127.0.0.2"), 0, 3}})); // not the peer's

    // Closing the link forgets what is pending: nothing left to expire.
    ASSERT_TRUE(Entra(a, Id(4), Ip("127.0.0.2"), 10000, 2000));
    a.Svuota();
    EXPECT_EQ(a.InAttesa(), 0);
    EXPECT_TRUE(a.Scadute(20000).isEmpty());
}

TEST(AmmissioneLink, APendingHandshakeFromThePeersAddressYieldsToOneThatWaits) {
    constexpr qint64 precedenza = AmmissioneLink::PrecedenzaPeer;
    AmmissioneLink a;
    const QHostAddress peer = Ip("127.0.0.1");
    a.ImpostaPeer(peer);
    ASSERT_TRUE(Entra(a, Id(0), peer, 0, 10000)); // the peer's own places keep the whole timeout
    ASSERT_TRUE(Entra(a, Id(1), peer, 500, 10000));
    ASSERT_TRUE(Entra(a, Id(2), Ip("127.0.0.2"), 0, 2000));
    EXPECT_TRUE(a.Pieno(peer));
    EXPECT_EQ(a.TotaleRifiutate(), 0); // asking counts nothing
    // Nobody waits: nothing yields, the next deadline is a deadline.
    EXPECT_EQ(a.ProssimaScadenza(0), 2000);
    EXPECT_TRUE(a.CedonoIlPosto(5000, 0).isEmpty());
    // One waits: the oldest that has held its place PrecedenzaPeer yields, and only when it has.
    EXPECT_EQ(a.ProssimaScadenza(1), std::min<qint64>(precedenza, 2000));
    EXPECT_TRUE(a.CedonoIlPosto(precedenza - 1, 1).isEmpty());
    EXPECT_EQ(a.CedonoIlPosto(precedenza, 1), QList<const void*>({Id(0)}));
    EXPECT_FALSE(a.Pieno(peer));
    ASSERT_TRUE(Entra(a, Id(3), peer, precedenza, 10000));
    // Three wait: no more yield than have held their place long enough; a stranger's never does.
    EXPECT_EQ(a.CedonoIlPosto(precedenza + 500, 3), QList<const void*>({Id(1)}));
    EXPECT_EQ(a.InAttesa(), 2);
    EXPECT_EQ(a.TotaleScadute(), 2);
    EXPECT_EQ(a.Rapporti(precedenza + 500), QList<Rapporto>({{peer, 0, 2}}));
}

// The link object's pick (handshakes in which nothing came) yields at once, oldest first, counted.
TEST(AmmissioneLink, ChosenHandshakesYieldAtOnceOldestFirst) {
    AmmissioneLink a;
    const QHostAddress peer = Ip("127.0.0.1");
    a.ImpostaPeer(peer);
    ASSERT_TRUE(Entra(a, Id(0), peer, 100, 10000));
    ASSERT_TRUE(Entra(a, Id(1), peer, 0, 10000));
    EXPECT_TRUE(a.Cedono({}, 1).isEmpty());
    EXPECT_TRUE(a.Cedono({Id(7)}, 1).isEmpty()); // not pending: nothing
    EXPECT_EQ(a.Cedono({Id(0), Id(1)}, 1), QList<const void*>({Id(1)}));
    EXPECT_EQ(a.InAttesa(), 1);
    EXPECT_FALSE(a.Pieno(peer));
    EXPECT_EQ(a.Rapporti(200), QList<Rapporto>({{peer, 0, 1}}));
}

TEST(AmmissioneLink, OneLogLinePerAddressAndPeriod) {
    constexpr qint64 periodo = AmmissioneLink::PeriodoRapporto;
    AmmissioneLink a;
    const QHostAddress x = Ip("127.0.0.2"), y = Ip("127.0.0.3");
    ASSERT_TRUE(Entra(a, Id(0), x, 0, 2000));
    ASSERT_TRUE(Entra(a, Id(1), x, 0, 2000));
    EXPECT_EQ(a.ProssimoRapporto(), -1);
    // The first drops of an address are reported at once.
    EXPECT_EQ(a.Scadute(2000).size(), 2);
    EXPECT_EQ(a.Rapporti(2000), QList<Rapporto>({{x, 0, 2}}));
    EXPECT_EQ(a.ProssimoRapporto(), -1);

    // Then x floods for a whole period: nothing more from x, while y has its own first line.
    ASSERT_TRUE(Entra(a, Id(2), x, 2000, 10 * periodo));
    ASSERT_TRUE(Entra(a, Id(3), x, 2000, 10 * periodo));
    QList<Rapporto> righe;
    for (qint64 t = 2000; t < 2000 + periodo; t += 10) {
        EXPECT_FALSE(Entra(a, Id(9), x, t, 2000));
        if (t == 30000) {
            ASSERT_TRUE(Entra(a, Id(4), y, t, 0));
            EXPECT_EQ(a.Scadute(t), QList<const void*>({Id(4)}));
        }
        righe += a.Rapporti(t);
    }
    EXPECT_EQ(righe, QList<Rapporto>({{y, 0, 1}}));

    // The period over: the rest of x in one line.
    EXPECT_EQ(a.ProssimoRapporto(), 2000 + periodo);
    EXPECT_TRUE(a.Rapporti(2000 + periodo - 1).isEmpty());
    EXPECT_EQ(a.Rapporti(2000 + periodo), QList<Rapporto>({{x, int(periodo / 10), 0}}));
    EXPECT_EQ(a.ProssimoRapporto(), -1);
    EXPECT_EQ(a.TotaleRifiutate(), periodo / 10);
    EXPECT_EQ(a.TotaleScadute(), 3);

    // Quiet for a period, x starts again: reported at once again.
    EXPECT_TRUE(a.Rapporti(3 * periodo).isEmpty());
    EXPECT_FALSE(Entra(a, Id(9), x, 3 * periodo, 2000));
    EXPECT_EQ(a.Rapporti(3 * periodo), QList<Rapporto>({{x, 1, 0}}));
}

TEST(AmmissioneLink, ManyAddressesShareOneCountPastTheTable) {
    AmmissioneLink a;
    for (int i = 0; i < AmmissioneLink::MaxTotale; ++i)
        ASSERT_TRUE(Entra(a, Id(i), Altro(i), 0, 2000));
    const int n = AmmissioneLink::MaxIndirizziContati + 100;
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(Entra(a, Id(500), Altro(100 + i), 0, 2000));
    const QList<Rapporto> righe = a.Rapporti(0);
    ASSERT_EQ(righe.size(), AmmissioneLink::MaxIndirizziContati + 1);
    EXPECT_EQ(righe.last(), (Rapporto{QHostAddress(), 100, 0}));
    int somma = 0;
    for (const Rapporto& r : righe)
        somma += r.Rifiutate;
    EXPECT_EQ(somma, n);
}

// ---- on loopback ------------------------------------------------------------------------

const QString kPassword = QStringLiteral("90902468");

using testsupport::PortaLibera;

// Keeps `quante` idle connections open to a port, from the given addresses in turn, and opens a
// new one whenever one drops. It never sends a byte, and stops by itself after `maxAperture`
// connections or `durataMs`, whichever comes first.
class Inondazione {
public:
    Inondazione(QList<QHostAddress> da, int porta, int quante, int maxAperture, int durataMs)
        : da_(std::move(da)), porta_(porta), maxAperture_(maxAperture), durataMs_(durataMs) {
        tempo_.start();
        for (int i = 0; i < quante; ++i)
            Apri();
    }
    ~Inondazione() { Ferma(); }

    void Ferma() {
        fermo_ = true;
        radice_.reset();
    }
    bool Attiva() const { return !fermo_ && aperte_ < maxAperture_ && tempo_.elapsed() < durataMs_; }
    int Aperte() const { return aperte_; }
    int Chiuse() const { return chiuse_; } // dropped by the server after connecting

private:
    void Apri() {
        if (!Attiva()) return;
        auto* s = new QTcpSocket(radice_.get());
        const QHostAddress da = da_[aperte_ % da_.size()];
        ++aperte_;
        // Local ports below the system's ephemeral range, which the other tests pick their
        // listening ports from; from a random place in it, since the ports an earlier run closed
        // stay taken for a minute.
        bool legato = false;
        for (int i = 0; i < 100 && !legato; ++i) {
            portaLocale_ = portaLocale_ >= 31999 ? 20000 : portaLocale_ + 1;
            legato = s->bind(da, static_cast<quint16>(portaLocale_));
        }
        if (!legato) {
            ADD_FAILURE() << "cannot bind to " << da.toString().toStdString();
            fermo_ = true;
            return;
        }
        auto connessa = std::make_shared<bool>(false);
        QObject::connect(s, &QTcpSocket::connected, s, [connessa] { *connessa = true; });
        auto caduta = [this, s, connessa] {
            s->disconnect();
            s->deleteLater();
            if (*connessa) ++chiuse_;
            Apri();
        };
        QObject::connect(s, &QTcpSocket::disconnected, s, caduta);
        QObject::connect(s, &QTcpSocket::errorOccurred, s, caduta);
        s->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta_));
    }

    QList<QHostAddress> da_;
    int porta_, maxAperture_, durataMs_;
    std::unique_ptr<QObject> radice_ = std::make_unique<QObject>();
    QElapsedTimer tempo_;
    int aperte_ = 0, chiuse_ = 0;
    int portaLocale_ = 20000 + int(QRandomGenerator::global()->bounded(12000));
    bool fermo_ = false;
};

// The flood in a thread of its own, as another program on the Terminal's machine runs it: it
// re-opens a dropped connection at once, at the pace the system allows, not at the station's.
class InondazioneEsterna {
public:
    InondazioneEsterna(QList<QHostAddress> da, int porta, int quante, int durataMs) {
        thread_.reset(QThread::create([this, da, porta, quante, durataMs] {
            Inondazione flood(da, porta, quante, 100000000, durataMs);
            QEventLoop loop;
            QTimer conta;
            const auto leggi = [&] {
                aperte_ = flood.Aperte();
                chiuse_ = flood.Chiuse();
                attiva_ = flood.Attiva();
            };
            QObject::connect(&conta, &QTimer::timeout, &loop, [&] {
                leggi();
                if (fermo_ || !attiva_) loop.quit();
            });
            conta.start(10);
            leggi();
            iniziata_.release();
            loop.exec();
            leggi();
            attiva_ = false;
        }));
        thread_->start();
        iniziata_.acquire(); // its connections are on their way
    }
    ~InondazioneEsterna() { Ferma(); }
    // Returns once the thread closed what it held.
    void Ferma() {
        fermo_ = true;
        thread_->wait();
    }
    bool Attiva() const { return attiva_; }
    int Aperte() const { return aperte_; }
    int Chiuse() const { return chiuse_; }

private:
    std::unique_ptr<QThread> thread_;
    QSemaphore iniziata_;
    std::atomic<bool> fermo_ = false, attiva_ = true;
    std::atomic<int> aperte_ = 0, chiuse_ = 0;
};

QString Stato(int codice) {
    return ComponiMessaggioStato(codice, 5, 3, 0, 0);
}

bool Attendi(LinkTcp& l, QStringList& letti, const QString& testo, int ms) {
    return QTest::qWaitFor(
        [&] {
            while (l.DatiPresenti())
                letti << l.Leggi();
            return letti.contains(testo);
        },
        ms);
}

class TcpLinkFloodTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::Reset();
        // The station's own timings: first retry after 1 s, 10 s connection and handshake timeout.
        GestoreLinkTcp::Istanza().AvviaLinks(1500, 0, 0, 0, 0, 0);
        platform::ErrorLog::SetFile(dir_.File("corvel.log"));
    }
    void TearDown() override {
        platform::ErrorLog::SetFile({});
        platform::Settings::Reset();
    }

    testsupport::TempDir dir_;
};

TEST_F(TcpLinkFloodTest, TheTerminalConnectsWithinFiveSecondsDuringAFlood) {
    struct Caso {
        const char* nome;
        int indirizzi; // the flood's addresses: 127.0.1.1 and on
    } casi[] = {{"from one address", 1}, {"from fifty addresses", 50}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int porta = PortaLibera();
        LinkTcp server;
        // The Terminal of this link is configured at 127.0.0.1.
        ASSERT_TRUE(server.Apri("TER", porta, 1605, "127.0.0.1", 2, 5, 3, 30, 0, 0, kPassword));
        QList<QHostAddress> da;
        for (int i = 1; i <= c.indirizzi; ++i)
            da << QHostAddress(QStringLiteral("127.0.1.%1").arg(i));
        InondazioneEsterna flood(da, porta, 500, kEntroMs + 20000);
        // Every place the flood can take is taken before the Terminal comes.
        // Every place the flood can take is taken before the Terminal comes. Its connections send
        // nothing, so the system hands them over only after a wait of its own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.ConnessioniRifiutate() >= 100; }, 10000));

        LinkTcp terminale;
        ASSERT_TRUE(terminale.Apri("MON", 1605, porta, "127.0.0.1", 1, 5, 3, 30, 0, 0, kPassword));
        QElapsedTimer tempo;
        tempo.start();
        const int aperte = flood.Aperte();
        terminale.Attiva(0, 0);
        QStringList letti, lettiServer;
        ASSERT_TRUE(Attendi(terminale, letti, Stato(CodiceLink::PeerPronto), kEntroMs));
        EXPECT_LT(tempo.elapsed(), kEntroMs);
        EXPECT_TRUE(flood.Attiva());
        EXPECT_GT(flood.Aperte(), aperte) << "the flood went on meanwhile";

        // The flood's idle connections are dropped at the short deadline, not after 10 s; the
        // link stays up through it and texts pass both ways.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.StretteScadute() > 0; }, 4000));
        EXPECT_TRUE(flood.Attiva());
        EXPECT_TRUE(terminale.Invia("N0501299E0210000012:00:001101"));
        EXPECT_TRUE(server.Invia("L09105000"));
        EXPECT_TRUE(Attendi(server, lettiServer, "N0501299E0210000012:00:001101", 5000));
        EXPECT_TRUE(Attendi(terminale, letti, "L09105000", 5000));
        EXPECT_EQ(lettiServer.count(Stato(CodiceLink::RipristinoTerminale)), 1);
        EXPECT_FALSE(letti.contains(Stato(CodiceLink::ErroreServer)));
        EXPECT_TRUE(server.Connesso());

        // Each drop the flood saw was counted ...
        flood.Ferma();
        const int chiuse = flood.Chiuse();

        EXPECT_GE(server.ConnessioniRifiutate() + server.StretteScadute(), chiuse);
        EXPECT_GE(chiuse, 100);

        // ... and logged in one line per flooding address, the run being shorter than a period.
        const QString prefisso = QStringLiteral("TCP/IP link of node 2 (TER 05-03) port %1: ").arg(porta);
        const QStringList righe = testsupport::TestiLogErrori(dir_.File("corvel.log")).filter(prefisso);
        QStringList indirizzi;
        for (const QString& r : righe) {
            EXPECT_TRUE(r.startsWith(prefisso + "from 127.0.1.")) << r.toStdString();
            EXPECT_TRUE(r.endsWith("not authenticated in time")) << r.toStdString();
            indirizzi << r.section("from ", 1).section(',', 0, 0);
        }
        indirizzi.removeDuplicates();
        EXPECT_EQ(indirizzi.size(), righe.size()) << righe.join('\n').toStdString();
        EXPECT_EQ(righe.size(), c.indirizzi);
    }

    const QStringList log = testsupport::TestiLogErrori(dir_.File("corvel.log"));
    for (const QString& r : log)
        EXPECT_FALSE(r.contains(kPassword)) << r.toStdString();
}

// Another program on the Terminal's own machine keeps idle connections open to the Server's port,
// opening a new one at once whenever one is dropped, 2, 4 or 500 of them. A Terminal that comes at
// any moment of it gets in at its first attempt, within 5 s: ten Terminals one after the other, each
// at another moment of the flood, as a station that comes and goes meets it.
TEST_F(TcpLinkFloodTest, IdleConnectionsFromTheTerminalsOwnAddressDoNotKeepItOut) {
    constexpr int terminali = 10;
    for (const int quante : {2, 4, 500}) {
        SCOPED_TRACE(quante);
        const int porta = PortaLibera();
        LinkTcp server;
        ASSERT_TRUE(server.Apri("TER", porta, 1605, "127.0.0.1", 2, 5, 3, 30, 0, 0, kPassword));
        InondazioneEsterna inattive({QHostAddress(QStringLiteral("127.0.0.1"))}, porta, quante, 60000);
        QStringList lettiServer;
        for (int i = 0; i < terminali; ++i) {
            SCOPED_TRACE(i);
            QTest::qWait(400); // the next moment of the flood
            LinkTcp terminale;
            ASSERT_TRUE(terminale.Apri("MON", 1605, porta, "127.0.0.1", 1, 5, 3, 30, 0, 0, kPassword));
            QElapsedTimer tempo;
            tempo.start();
            terminale.Attiva(0, 0);
            QStringList letti;
            ASSERT_TRUE(Attendi(terminale, letti, Stato(CodiceLink::PeerPronto), kEntroMs));
            EXPECT_LT(tempo.elapsed(), kEntroMs);
            // Not dropped on the way: a dropped attempt waits its retry, and the next one longer.
            EXPECT_EQ(
                letti.join(' ').toStdString(),
                (Stato(CodiceLink::RipristinoServer) + ' ' + Stato(CodiceLink::PeerPronto)).toStdString());
            EXPECT_TRUE(inattive.Attiva());
            const QString testo = QStringLiteral("N0501299E02100000%1:00:001101").arg(10 + i);
            EXPECT_TRUE(terminale.Invia(testo));
            EXPECT_TRUE(Attendi(server, lettiServer, testo, 5000));
            EXPECT_TRUE(server.Connesso());
        }
        inattive.Ferma();
    }
}

} // namespace
