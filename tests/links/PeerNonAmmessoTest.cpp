// A Server started as the program starts it, and a peer on loopback that holds the site's link key
// and speaks the link itself. Not admitted (it never asks to connect), its station message shows
// nothing and its flood of texts the Server refuses writes a few lines to the log, not one a text.
// Admitted, its station messages are taken up to 1000 characters and 100 waiting: 150 MB of
// messages leave the Server's memory as it was, and the oldest waiting messages are the ones kept.
#include "app/finestre/Bianco.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/CriptaTesto.h"
#include "links/Links.h"
#include "links/MessaggiStazione.h"
#include "links/TipiLink.h"
#include "platform/dao/Dao.h"
#include "platform/tcplink/LinkTcp.h"
#include "platform/tcplink/MessaggiLink.h"
#include "support/EseguiSql.h"
#include "support/PortaLibera.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"
#include "tools/ProgrammiStazione.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::dao::Database;
using platform::tcplink::LinkTcp;

constexpr int kAttesa = 15000;
constexpr int kServer = 1, kTermId = 2;
const QString kChiaveSito = "Ab12Cd34";

using testsupport::Esegui;

// Kilobytes of this process in memory.
qint64 MemoriaKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A service text of the peer, Terminal 02 of Server 01: "Q" 01 02 code 00 000 data.
QString Q(int codice, const QString& dati = {}) {
    return QStringLiteral("Q%1%2%3")
               .arg(kServer, 2, 10, QLatin1Char('0'))
               .arg(kTermId, 2, 10, QLatin1Char('0'))
               .arg(codice, 3, 10, QLatin1Char('0')) +
           QStringLiteral("00000") + dati;
}

class PeerNonAmmesso : public ::testing::Test {
protected:
    void SetUp() override {
        corvel = testtools::Programma(QString(), "corvel");
        if (corvel.isEmpty()) GTEST_SKIP() << "corvel is built with the tests";
        testsupport::ResetTutto();
        server = dir.Path() + "server/";
        ASSERT_EQ(QProcess::execute(corvel, {"--create-station", server}), 0);
        const QString links = server + "Links.mdb";
        Esegui(links, "DELETE FROM ConfigWks");
        Esegui(links, "INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (?, ?, 'prova', ?)",
               {links::Server, kServer, links::CriptaTesto(kChiaveSito)});
        // Terminal 02 on a remote link, under the site's key.
        Esegui(
            links,
            "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, A0, A1, A2, A3, Timeout, MK) "
            "VALUES (?, ?, ?, 2, 127, 0, 0, 1, 5, ?)",
            {links::ConnTerminale, kServer, kTermId, links::CriptaTesto(kChiaveSito)});
        QFile ini(server + "corvel.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QStringLiteral("\n[tcp]\nportOffset=%1\n")
                      .arg(testsupport::PortaLibera() - (1500 + kTermId))
                      .toUtf8());
        ini.close();

        core::PathBase = server;
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
        ASSERT_EQ(links::WksLocale.TipoWKS, links::Server);
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            if (links::TipoNodo(n) == links::TipoLink::TER) ter = n;
        ASSERT_GT(ter, 0);

        // The peer: the terminal side of the same link, the station's port offset applied to it too.
        ASSERT_TRUE(peer->Apri("MON", 1600 + kServer, 1500 + kTermId, "127.0.0.1", 1, kServer, kTermId, 5, 0,
                               0, kChiaveSito));
        peer->Attiva(0, 0);
        // The peer's side (re)starts its link (104); the Server starts the connection (116) and
        // waits for the peer to ask for it, which it never does here.
        ASSERT_TRUE(Attendi([&] { return Ricevuto(110); })) << Log().toStdString();
        ASSERT_TRUE(peer->Invia(Q(104)));
        ASSERT_TRUE(Attendi([&] { return Ricevuto(116); })) << Log().toStdString();
    }
    void TearDown() override {
        peer.reset();
        bianco.reset();
        testsupport::ResetTutto();
    }

    bool Attendi(const std::function<bool()>& fatto, int ms = kAttesa) {
        return QTest::qWaitFor(
            [&] {
                while (peer->DatiPresenti() > 0)
                    letti << peer->Leggi();
                return fatto();
            },
            ms);
    }
    bool Ricevuto(int codice) const {
        for (const QString& t : letti)
            if (t.startsWith(QLatin1Char('Q')) && t.mid(5, 3).toInt() == codice) return true;
        return false;
    }
    QString Log() const {
        QFile f(server + "dati/corvel.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int RigheLog() const { return static_cast<int>(Log().count(QLatin1Char('\n'))); }
    // Everything the peer sent has been read and handled: nothing waits in the link nor in the line.
    bool Letto() const {
        const links::RecordConnessione& c = links::Links.Terminali[1];
        return c.Socket && c.Socket->DatiPresenti() == 0 && links::StatoLinks[ter].BufferLinea.Conta == 0;
    }

    testsupport::TempDir dir;
    QString corvel, server;
    std::unique_ptr<app::Bianco> bianco;
    int ter = 0;
    std::unique_ptr<LinkTcp> peer = std::make_unique<LinkTcp>();
    QStringList letti;
};

TEST_F(PeerNonAmmesso, ItsMessageShowsNothingAndItsFloodOfRefusedTextsWritesAFewLogLines) {
    ASSERT_EQ(links::GetAccessoConsentitoLink(ter, 1), 0);
    ASSERT_TRUE(peer->Invia(Q(131, "10:1502-03-2026Aprite la porta sul retro")));
    ASSERT_TRUE(Attendi([&] {
        return Log().contains("code 131 of 01-02 on node " + QString::number(ter) +
                              " (TER) leaf 1 refused: the peer is not admitted");
    })) << Log().toStdString();
    QTest::qWait(1500); // main ticks, which open the message window for a waiting message
    EXPECT_EQ(events::CodaMsgTerminali.Conta(), 0);
    EXPECT_FALSE(links::MsgTerminaliAperta);

    // 25,000 texts the Server refuses from a peer it has not admitted: commands for its panels,
    // configuration items ("U" and "Q"), operator and camera items, panel lists, devices, messages,
    // a panel number and a length that change with every text.
    const int prima = RigheLog();
    for (int i = 0; i < 25000; ++i) {
        const QString n = QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
        switch (i % 10) {
        case 0:
            peer->Invia("C01" + n + "302007" + "0");
            break;
        case 1:
            peer->Invia("U0102201" + QStringLiteral("01") + n + "0000000000000");
            break;
        case 2:
            peer->Invia("U0102204" + QStringLiteral("01") + n + "Magazzino");
            break;
        case 3:
            peer->Invia(Q(205, "x" + n));
            break;
        case 4:
            peer->Invia(Q(304, "Rossi"));
            break;
        case 5:
            peer->Invia(Q(504, "Ingresso"));
            break;
        case 6:
            peer->Invia("L09201" + n + "20260314");
            break;
        case 7:
            peer->Invia("XA01001" + n);
            break;
        case 8:
            peer->Invia(Q(131, "10:1502-03-2026" + QString(i % 50, QLatin1Char('m'))));
            break;
        default:
            peer->Invia("H01" + n + QString(i % 7, QLatin1Char('9')));
            break;
        }
    }
    ASSERT_TRUE(peer->Invia(Q(998))); // last: a code nobody sends
    ASSERT_TRUE(Attendi([&] { return Log().contains("code 998 of 01-02") && Letto(); }, 60000))
        << Log().right(3000).toStdString();
    QTest::qWait(300);
    const QStringList aggiunte = Log().split('\n', Qt::SkipEmptyParts).mid(prima);
    EXPECT_LE(aggiunte.size(), 20) << aggiunte.join('\n').toStdString();
    EXPECT_TRUE(
        Log().contains(QStringLiteral("LeggiMessaggiTerminale: a \"C\" command for panel 01000 of TER 01-02 "
                                      "refused: the peer is not admitted")))
        << aggiunte.join('\n').toStdString();
    EXPECT_EQ(events::CodaMsgTerminali.Conta(), 0);
    EXPECT_FALSE(links::MsgTerminaliAperta);
    EXPECT_EQ(links::GetAccessoConsentitoLink(ter, 1), 0);
}

TEST_F(PeerNonAmmesso, AdmittedItsMessagesAreBoundedInLengthAndInNumberAndTheOldestWaitingAreKept) {
    // The Server has no operators: asked to connect, it admits the peer on the site's key.
    ASSERT_TRUE(peer->Invia(Q(114)));
    ASSERT_TRUE(Attendi([&] { return Ricevuto(142); })) << Log().toStdString();
    ASSERT_NE(links::GetAccessoConsentitoLink(ter, 1), 0);

    // 150 messages of 1 MB, each refused as it is read, the link keeping few of them at a time;
    // after each five a short one, which waits, so that the peer sends no faster than they are read.
    const auto mostrati = [] { return links::MessaggiInAttesa() + (links::MsgTerminaliAperta ? 1 : 0); };
    const qint64 primaKb = MemoriaKb();
    qint64 massimaKb = primaKb;
    const QString mega = QString(1000000, QLatin1Char('z')); // a frame holds 1 MiB
    for (int i = 1; i <= 150; ++i) {
        ASSERT_TRUE(peer->Invia(Q(131, "10:1502-03-2026" + mega)));
        if (i % 5 != 0) continue;
        ASSERT_TRUE(peer->Invia(Q(131, QStringLiteral("10:1502-03-2026passo %1").arg(i / 5))));
        ASSERT_TRUE(Attendi([&] {
            massimaKb = qMax(massimaKb, MemoriaKb());
            return mostrati() == i / 5;
        })) << Log().right(2000).toStdString();
    }
    // AddressSanitizer holds freed blocks back (256 MB by default) before it reuses them, so there the
    // process grows by what it read, whatever it keeps: the bound is checked by the plain build.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(massimaKb - primaKb, 50 * 1024) << "from " << primaKb << " kB to " << massimaKb << " kB";
#else
    (void)massimaKb;
#endif
    EXPECT_EQ(Log().count("dropped: 1000000 characters, at most 1000 are taken"), 1) << Log().toStdString();

    // The main tick has opened the message window on the oldest; 29 wait. Of 150 more messages of
    // 1000 characters the first 71 join them, the rest are dropped and logged once.
    ASSERT_TRUE(Attendi([&] { return links::MsgTerminaliAperta; }));
    ASSERT_EQ(links::MessaggiInAttesa(), 29);
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(
            peer->Invia(Q(131, "10:1502-03-2026" + QStringLiteral("%1").arg(i, 1000, 10, QLatin1Char('-')))));
    ASSERT_TRUE(peer->Invia(Q(998)));
    ASSERT_TRUE(Attendi([&] { return Log().contains("code 998 of 01-02") && Letto(); }));
    ASSERT_EQ(links::MessaggiInAttesa(), links::MaxMessaggiInAttesa);
    EXPECT_EQ(Log().count("dropped: 100 messages wait to be read already"), 1) << Log().toStdString();
    links::MessaggioStazione m;
    for (int i = 0; i < 29; ++i)
        m = links::PrendiMessaggioStazione();
    EXPECT_EQ(m.Testo, "passo 30");
    m = links::PrendiMessaggioStazione();
    EXPECT_EQ(m.Testo, QString(999, '-') + "1");
    while (links::MessaggiInAttesa() > 0)
        m = links::PrendiMessaggioStazione();
    EXPECT_EQ(m.Testo, QString(998, '-') + "71");
}

} // namespace
