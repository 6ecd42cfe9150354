// Event texts end to end: a Zentar line through its stand-in driver on a pseudo-terminal, and an
// interface board played by a plain TCP server on loopback, each up to the routing of the event and
// its row in the event database; and a queued command back out, sent by the command timer. The
// other serial families (TVC, VDS, RFT) and family boards (TTV, TZN, TVD) run the same way from tables.
#include "CentraliOnLineAmbiente.h"
#include "app/FrmComm.h"
#include "core/BufferTesti.h"
#include "core/LogRaro.h"
#include "events/CodeComandi.h"
#include "links/ComponentiLinea.h"
#include "links/OggettoLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/Smistamento.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/drivers/DriverFamiglie.h"
#include "support/PtyPair.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <ostream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace testcentrali {
namespace {

using namespace panelcomm;

constexpr int AttesaMs = 5000;

struct EventiInstradati : ServiziSmistamento {
    QStringList Chiamate;
    void AttivaEventoZona(const QString& ora, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("AZ %1 %2 %3 %4").arg(key).arg(codice).arg(zona).arg(ora);
    }
    void AttivaEventoPeriferica(const QString& ora, int key, int codice) override {
        Chiamate << QStringLiteral("AP %1 %2 %3").arg(key).arg(codice).arg(ora);
    }
    void RipristinaEventoZona(int key, int codice, int zona) override {
        Chiamate << QStringLiteral("RZ %1 %2 %3").arg(key).arg(codice).arg(zona);
    }
    void RipristinaEventoPeriferica(int, int) override {}
    // The row is written by the event core itself, into the fixture's eqarn.mdb.
    void AggiungiVA(const QString&) override {}
    void InviaValoreAnalogicoTerminali(int, const QString&) override {}
    QVector<RigaRicezione> RigheRicezione() override { return {}; }
    void AggiornaVisteRicarica() override {}
};

class DecodificaEndToEnd : public AmbienteCentrali {
protected:
    void SetUp() override {
        AmbienteCentrali::SetUp();
        ImpostaServiziSmistamento(&eventi);
        events::MaxTipoEvento = 125;
        auto& c = events::CodiciEvento;
        for (int k = 1; k <= 125; ++k)
            c[k].EventodiCentrale = true;
        c[5].EventodiZona = true;
        c[5].EventoinArchivio = true;
    }
    static void Stati() {
        links::StatoLinks.resize(links::NumNodiLinks + 1);
        for (int n = 1; n <= links::NumNodiLinks; ++n) {
            core::InitBufferTesti(links::StatoLinks[n].BufferLinea, 500);
            core::InitBufferTesti(links::StatoLinks[n].CodaComandi, 500);
            core::InitBufferTesti(links::StatoLinks[n].CodaComandiRitardati, 500);
            links::StatoLinks[n].Avviato = true;
        }
    }
    // Runs the node's poll tick until `fatto` holds (bounded).
    template <class F> static bool TickFinche(int nodo, F fatto) {
        const QDeadlineTimer fine(AttesaMs);
        while (!fine.hasExpired()) {
            app::FrmComm::Istanza().TickLinea(nodo);
            if (fatto()) return true;
            QTest::qWait(10);
        }
        return false;
    }
    EventiInstradati eventi;
};

TEST_F(DecodificaEndToEnd, ZentarTextOnThePseudoTerminalReachesTheEventWithItsKeyCodeAndZone) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    Pannello(45, 9, {1});
    const int znt = Linea("ZNT", 4);
    Slot(znt, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, znt, 1, links::NodiLinks[znt].Id, 45, false), 1);
    const int key = GetKeyCentrale(1, 45, 1);
    ASSERT_GT(key, 0);

    platform::Settings::SetValue("serial/COM7", pty.PathA());
    std::shared_ptr<platform::drivers::LineaZnt> linea = platform::drivers::Znt().NuovaLinea();
    linea->Apri(7, znt);
    linea->ImpostaPeriferica(17, 45);
    ASSERT_NE(linea->Avvia(0), 0) << Log().toStdString();

    const int fd = ::open(pty.PathB().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // Type-9 zone 72 of sector 1 is the program's zone 64; zone 5 names no zone and is dropped.
    const QByteArray testi = "Z045E00501005\r\nZ045E00501072\r\n";
    ASSERT_EQ(::write(fd, testi.constData(), testi.size()), testi.size());
    const bool arrivato = TickFinche(znt, [&] { return !eventi.Chiamate.isEmpty(); });
    // What the line told its panel on start-up went out on the wire.
    QByteArray uscito;
    char b[256];
    const QDeadlineTimer fine(AttesaMs);
    while (!uscito.contains("\r\n") && !fine.hasExpired()) {
        const ssize_t n = ::read(fd, b, sizeof b);
        if (n > 0)
            uscito.append(b, int(n));
        else
            QTest::qWait(10);
    }
    EXPECT_TRUE(uscito.startsWith("GP17045\r\n")) << uscito.toStdString();
    uscito.remove(0, uscito.indexOf("\r\n") + 2);

    // Command 2 of sector 1, queued for the key and sent by the command timer as the driver's text.
    events::NuovoComandoInCoda(key, 2, 0, false, QString(), 0);
    EXPECT_EQ(links::StatoLinks[znt].CodaComandi.Conta, 1);
    app::FrmComm::Istanza().TickAttivaComandi();
    EXPECT_EQ(links::StatoLinks[znt].CodaComandi.Conta, 0);
    const QDeadlineTimer fineComando(AttesaMs);
    while (!uscito.contains("\r\n") && !fineComando.hasExpired()) {
        const ssize_t n = ::read(fd, b, sizeof b);
        if (n > 0)
            uscito.append(b, int(n));
        else
            QTest::qWait(10);
    }
    ::close(fd);
    linea->Ferma();
    ASSERT_TRUE(arrivato) << Log().toStdString();
    EXPECT_EQ(eventi.Chiamate, QStringList{QStringLiteral("AZ %1 5 64 09:26:5314032026").arg(key)})
        << eventi.Chiamate.join('|').toStdString();
    EXPECT_EQ(links::StatoLinks[znt].BufferLinea.Conta, 0);
    // Only the zone the line names reaches the archive, with the panel's sector and the text's time.
    EXPECT_EQ(Righe(), (QList<Riga>{{45, 1, 1, 5, 64, 1, "09:26:53"}}));
    EXPECT_EQ(uscito, QByteArray("GC04502001\r\n"));
}

// The other serial families: one event text of the family's layout on the pseudo-terminal ends as
// its row, and one queued command leaves as the driver's exact text.
struct CasoSeriale {
    const char* Nome;
    int TipoPannello;
    std::function<std::shared_ptr<platform::drivers::LineaFamiglia>()> Avvia; // opened and told its panel
    QByteArray Avvio;                                                         // what that wrote
    QByteArray Evento;
    int Zona;
    int Comando;
    QByteArray TestoComando;
};

void PrintTo(const CasoSeriale& c, std::ostream* os) {
    *os << c.Nome;
}

class SerialeFamiglia : public DecodificaEndToEnd, public ::testing::WithParamInterface<CasoSeriale> {};

// Reads the pseudo-terminal until a whole text ended by CR LF is there (bounded).
QByteArray LeggiRiga(int fd, QByteArray& letto) {
    char b[256];
    const QDeadlineTimer fine(AttesaMs);
    while (!letto.contains("\r\n") && !fine.hasExpired()) {
        const ssize_t n = ::read(fd, b, sizeof b);
        if (n > 0)
            letto.append(b, int(n));
        else
            QTest::qWait(10);
    }
    const int fineRiga = letto.indexOf("\r\n");
    if (fineRiga < 0) return std::exchange(letto, {});
    const QByteArray riga = letto.left(fineRiga + 2);
    letto.remove(0, fineRiga + 2);
    return riga;
}

TEST_P(SerialeFamiglia, EventTextReachesItsRowAndQueuedCommandLeavesByteExact) {
    const CasoSeriale& caso = GetParam();
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    Pannello(45, caso.TipoPannello);
    const int nodo = Linea(caso.Nome, 4);
    Slot(nodo, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, nodo, 1, links::NodiLinks[nodo].Id, 45, false), 1);
    const int key = GetKeyCentrale(1, 45, 99);
    ASSERT_GT(key, 0);

    platform::Settings::SetValue("serial/COM7", pty.PathA());
    const std::shared_ptr<platform::drivers::LineaFamiglia> linea = caso.Avvia();
    linea->Apri(7, nodo);
    ASSERT_NE(linea->Avvia(0), 0) << Log().toStdString();
    const int fd = ::open(pty.PathB().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    const QByteArray testo = caso.Evento + "\r\n";
    ASSERT_EQ(::write(fd, testo.constData(), testo.size()), testo.size());
    const bool arrivato = TickFinche(nodo, [&] { return !eventi.Chiamate.isEmpty(); });
    QByteArray letto;
    const QByteArray avvio = LeggiRiga(fd, letto);

    events::NuovoComandoInCoda(key, caso.Comando, 0, false, QString(), 0);
    app::FrmComm::Istanza().TickAttivaComandi();
    EXPECT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, 0);
    const QByteArray comando = LeggiRiga(fd, letto);
    ::close(fd);
    linea->Ferma();
    ASSERT_TRUE(arrivato) << Log().toStdString();
    EXPECT_EQ(eventi.Chiamate,
              QStringList{QStringLiteral("AZ %1 5 %2 09:26:5314032026").arg(key).arg(caso.Zona)})
        << eventi.Chiamate.join('|').toStdString();
    EXPECT_EQ(Righe(), (QList<Riga>{{45, 1, 0, 5, caso.Zona, 1, "09:26:53"}}));
    EXPECT_EQ(avvio, caso.Avvio + "\r\n");
    EXPECT_EQ(comando, caso.TestoComando + "\r\n") << Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Famiglie, SerialeFamiglia,
    ::testing::Values(
        // Zone digits 5-6 "00" and 11-13 "012": zone 12; command 12 is the driver's own text.
        CasoSeriale{"TVC", 3,
                    [] {
                        auto l = platform::drivers::Tvc().NuovaLinea();
                        l->ImpostaPeriferica(QStringLiteral("ABC"), 45);
                        return std::shared_ptr<platform::drivers::LineaFamiglia>(l);
                    },
                    "HPABC045", "T04500E005012", 12, 12, "H12045"},
        // Number 0000 and sub-number 012: element 12 as the zone's index, sub-number 0; command
        // 54 is driver code 82 with both values zero.
        CasoSeriale{"VDS", 11,
                    [] {
                        auto l = platform::drivers::Vds().NuovaLinea();
                        l->ImpostaPeriferica(45);
                        return std::shared_ptr<platform::drivers::LineaFamiglia>(l);
                    },
                    "AP045", "V045E0050000012", 1200, 54, "AC0450820000000"},
        // Zone 012 of device 0A1B2C3D; the radio command goes through the line's own driver.
        CasoSeriale{"RFT", 12,
                    [] {
                        auto l = platform::drivers::Rft().NuovaLinea();
                        l->ImpostaPeriferica(45, 7);
                        links::Links.Seriali[links::Links.NumSeriali].DriverRFT = l;
                        return std::shared_ptr<platform::drivers::LineaFamiglia>(l);
                    },
                    "FP0450007", "R045000E0050120A1B2C3D", 12, 1, "FC045"}),
    [](const ::testing::TestParamInfo<CasoSeriale>& i) { return std::string(i.param.Nome); });

// A plain TCP server playing an interface board.
struct SchedaFinta {
    QTcpServer server;
    QPointer<QTcpSocket> socket;
    bool Attendi() {
        return QTest::qWaitFor(
            [&] {
                if (!socket && server.hasPendingConnections()) socket = server.nextPendingConnection();
                return socket != nullptr;
            },
            AttesaMs);
    }
};

TEST_F(DecodificaEndToEnd, BoardTextOnLoopbackSpeaksOnlyForItsOwnBoard) {
    SchedaFinta finta;
    ASSERT_TRUE(finta.server.listen(QHostAddress::LocalHost, 0));
    const int porta = finta.server.serverPort();
    const int p45 = Pannello(45, 4);
    panels::ListaPeriferiche[p45].Settori[0].CodiceUso = QStringLiteral("1234");
    Pannello(46, 4);
    const int tcp = Nodo("TCP");
    const int propria = Scheda(12, 45);
    Scheda(13, 46); // another board of the node, not connected here
    LoadListaCentraliOnLine();
    Stati();
    const int k45 = GetKeyQRM(tcp, 12, 99);
    const int k46 = GetKeyQRM(tcp, 13, 99);
    ASSERT_GT(k45, 0);
    ASSERT_GT(k46, 0);

    std::shared_ptr<links::OggettoLink> link = links::NuovoOggettoLink();
    ASSERT_TRUE(link->Apri("TCP", porta, porta, "127.0.0.1", tcp, 0, 0, 1, 0, 0, QString()));
    link->Attiva(45, 12);
    link->ImpostaTipo("TCP");
    links::Links.SchedeTCP[propria].Socket = link;
    ASSERT_TRUE(finta.Attendi());

    // Its own panel, then a text that names the other board's panel: refused for this leaf.
    finta.socket->write("0129E005012092614032026\r\n"
                        "0139E005013092614032026\r\n"
                        "0129R005012092714032026\r\n");
    finta.socket->flush();
    ASSERT_TRUE(TickFinche(tcp, [&] { return eventi.Chiamate.size() >= 2; })) << Log().toStdString();
    QTest::qWait(50);
    app::FrmComm::Istanza().TickLinea(tcp);
    EXPECT_EQ(eventi.Chiamate, (QStringList{QStringLiteral("AZ %1 5 12 092614032026").arg(k45),
                                            QStringLiteral("RZ %1 5 12").arg(k45)}))
        << eventi.Chiamate.join('|').toStdString();
    EXPECT_TRUE(Log().contains(
        QStringLiteral("DecodificaEventoSchedaTCP: a record of node %1 leaf 1 names Pannello 46").arg(tcp)))
        << Log().toStdString();
    EXPECT_EQ(links::StatoLinks[tcp].BufferLinea.Conta, 0);
    // The raise is a row of the board's panel; the restore and the refused text write none.
    EXPECT_EQ(Righe(), (QList<Riga>{{45, 1, 0, 5, 12, 1, "09:26:00"}}));

    // Command 2, queued for the board's key and sent by the command timer as the board's text:
    // area, access code and command, each byte as a digit.
    finta.socket->readAll();
    events::NuovoComandoInCoda(k45, 2, 0, false, QString(), 0);
    EXPECT_EQ(links::StatoLinks[tcp].CodaComandi.Conta, 1);
    app::FrmComm::Istanza().TickAttivaComandi();
    EXPECT_EQ(links::StatoLinks[tcp].CodaComandi.Conta, 0);
    QByteArray ricevuto;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            ricevuto += finta.socket->readAll();
            return ricevuto.endsWith("\r\n");
        },
        AttesaMs));
    EXPECT_EQ(ricevuto, QByteArray("012342\r\n")) << Log().toStdString();
    link->Ferma();
    links::Links.SchedeTCP[propria].Socket.reset();
}

// The family boards: a server playing the board, one event text of the family's board layout ends
// as its row with the text's time, and one queued command leaves as the board's exact text.
struct CasoScheda {
    const char* Nome;
    int TipoPannello;
    int Settore; // the sector the panel enables, 0 for panels without sectors
    int Area;    // as the key is asked for
    QByteArray Evento;
    int Zona;
    const char* Ora;
    int Comando;
    QByteArray TestoComando;
};

void PrintTo(const CasoScheda& c, std::ostream* os) {
    *os << c.Nome;
}

class SchedaFamiglia : public DecodificaEndToEnd, public ::testing::WithParamInterface<CasoScheda> {};

TEST_P(SchedaFamiglia, EventTextReachesItsRowAndQueuedCommandLeavesByteExact) {
    const CasoScheda& caso = GetParam();
    SchedaFinta finta;
    ASSERT_TRUE(finta.server.listen(QHostAddress::LocalHost, 0));
    const int porta = finta.server.serverPort();
    if (caso.Settore > 0)
        Pannello(45, caso.TipoPannello, {caso.Settore});
    else
        Pannello(45, caso.TipoPannello);
    const int nodo = Nodo(caso.Nome);
    links::RecordSchedaETH s;
    links::InitSchedaETH(s);
    s.Tipo = QString::fromLatin1(caso.Nome);
    s.IdScheda = 12;
    s.CodPeriferica = 45;
    auto& l = links::Links;
    const QString tipo = s.Tipo;
    QVector<links::RecordSchedaETH>* lista = tipo == "TTV"   ? &l.SchedeTTV
                                             : tipo == "TZN" ? &l.SchedeTZN
                                             : tipo == "TVD" ? &l.SchedeTVD
                                                             : &l.SchedeTRF;
    int* numero = tipo == "TTV"   ? &l.NumSchedeTTV
                  : tipo == "TZN" ? &l.NumSchedeTZN
                  : tipo == "TVD" ? &l.NumSchedeTVD
                                  : &l.NumSchedeTRF;
    const int propria = links::AggiungiVoce(*lista, *numero, s);
    LoadListaCentraliOnLine();
    Stati();
    const int key = GetKeyQRM(nodo, 12, caso.Area);
    ASSERT_GT(key, 0);

    std::shared_ptr<links::OggettoLink> link = links::NuovoOggettoLink();
    ASSERT_TRUE(link->Apri(caso.Nome, porta, porta, "127.0.0.1", nodo, 0, 0, 1, 0, 0, QString()));
    link->Attiva(45, 12);
    link->ImpostaTipo(caso.Nome);
    (*lista)[propria].Socket = link;
    ASSERT_TRUE(finta.Attendi());

    finta.socket->write(caso.Evento + "\r\n");
    finta.socket->flush();
    const bool arrivato = TickFinche(nodo, [&] { return !eventi.Chiamate.isEmpty(); });

    events::NuovoComandoInCoda(key, caso.Comando, 0, false, QString(), 0);
    app::FrmComm::Istanza().TickAttivaComandi();
    EXPECT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, 0);
    QByteArray ricevuto;
    const bool inviato = QTest::qWaitFor(
        [&] {
            ricevuto += finta.socket->readAll();
            return ricevuto.endsWith("\r\n");
        },
        AttesaMs);
    link->Ferma();
    (*lista)[propria].Socket.reset();
    ASSERT_TRUE(arrivato) << Log().toStdString();
    ASSERT_EQ(eventi.Chiamate.size(), 1) << eventi.Chiamate.join('|').toStdString();
    EXPECT_TRUE(eventi.Chiamate[0].startsWith(QStringLiteral("AZ %1 5 %2 ").arg(key).arg(caso.Zona)))
        << eventi.Chiamate.join('|').toStdString();
    EXPECT_EQ(Righe(), (QList<Riga>{{45, 1, caso.Settore, 5, caso.Zona, 1, caso.Ora}}));
    EXPECT_TRUE(inviato);
    EXPECT_EQ(ricevuto, caso.TestoComando + "\r\n") << Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Famiglie, SchedaFamiglia,
    ::testing::Values(
        // Board 12, area 01, zone 12; command 2 of sector 1 carries the sector as its value.
        CasoScheda{"TZN", 10, 1, 1, "Z012E00501012092614032026", 12, "09:26:00", 2, "G02001"},
        // Sub-number 012 alone: element 12, zone 1200; command 54 is driver code 82, both values zero.
        CasoScheda{"TVD", 11, 0, 99, "V012E0050000012092614032026", 1200, "09:26:00", 54, "A0820000000"},
        // Zone digits "00" and "012": zone 12; command 12 is the board's "HT" with the panel.
        CasoScheda{"TTV", 3, 0, 99, "T01200E005012092614032026", 12, "09:26:00", 12, "HT045"}),
    [](const ::testing::TestParamInfo<CasoScheda>& i) { return std::string(i.param.Nome); });

} // namespace
} // namespace testcentrali

namespace testcentrali {
namespace {

// A radio receiver board that sends more texts than the line buffer holds: every text is read off
// the link and dropped, logged once a minute with the count of the others; none is left to block
// the reading of the link.
TEST_F(DecodificaEndToEnd, ARadioReceiverBoardIsReadPastTheSizeOfItsBuffer) {
    SchedaFinta finta;
    ASSERT_TRUE(finta.server.listen(QHostAddress::LocalHost, 0));
    const int porta = finta.server.serverPort();
    Pannello(45, 12);
    const int nodo = Nodo("TRF");
    links::RecordSchedaETH s;
    links::InitSchedaETH(s);
    s.Tipo = QStringLiteral("TRF");
    s.IdScheda = 12;
    s.CodPeriferica = 45;
    const int propria = links::AggiungiVoce(links::Links.SchedeTRF, links::Links.NumSchedeTRF, s);
    LoadListaCentraliOnLine();
    Stati();
    std::shared_ptr<links::OggettoLink> link = links::NuovoOggettoLink();
    ASSERT_TRUE(link->Apri("TRF", porta, porta, "127.0.0.1", nodo, 0, 0, 1, 0, 0, QString()));
    link->Attiva(45, 12);
    link->ImpostaTipo("TRF");
    links::Links.SchedeTRF[propria].Socket = link;
    ASSERT_TRUE(finta.Attendi());

    constexpr int Testi = 700; // more than the 500 the buffer holds
    QByteArray tutti;
    for (int i = 0; i < Testi; ++i)
        tutti += QByteArray("0129E005012092614032026\r\n");
    // A service text outside its layout, read (and logged) once every text before it has been read.
    tutti += "Qzz\r\n";
    finta.socket->write(tutti);
    finta.socket->flush();
    EXPECT_TRUE(TickFinche(nodo, [&] {
        return Log().contains("does not fit its layout") && links::StatoLinks[nodo].BufferLinea.Conta == 0;
    })) << Log().toStdString();
    EXPECT_EQ(Log().count("raise no event here"), 1) << Log().toStdString();
    // A minute on, the next one's line counts every text between.
    platform::Clock::Advance(core::PeriodoScarti);
    finta.socket->write("0129E005012092614032026\r\n");
    finta.socket->flush();
    EXPECT_TRUE(TickFinche(nodo, [&] { return Log().count("raise no event here") >= 2; }));
    EXPECT_TRUE(Log().contains(QStringLiteral("dropped (%1 more since the last line)").arg(Testi - 1)))
        << Log().toStdString();
    EXPECT_EQ(links::StatoLinks[nodo].BufferLinea.Conta, 0);
    EXPECT_TRUE(eventi.Chiamate.isEmpty());
    link->Ferma();
    links::Links.SchedeTRF[propria].Socket.reset();
}

// A Vendrasol zone whose number, 100 x index + sub-number, passes 32767 is dropped and logged;
// the next text is routed.
TEST_F(DecodificaEndToEnd, AVendrasolZoneAbove32767IsRefused) {
    Pannello(45, 11);
    const int nodo = Linea("VDS", 4);
    Slot(nodo, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, nodo, 1, links::NodiLinks[nodo].Id, 45, false), 1);
    const int key = GetKeyCentrale(1, 45, 99);
    ASSERT_GT(key, 0);
    core::ScriviBufferTesti(links::StatoLinks[nodo].BufferLinea, QStringLiteral("V045E0050400000"));
    core::ScriviBufferTesti(links::StatoLinks[nodo].BufferLinea, QStringLiteral("V045E0050327000"));
    ElaboraBufferLinea(nodo);
    EXPECT_EQ(eventi.Chiamate, QStringList{QStringLiteral("AZ %1 5 32700 09:26:5314032026").arg(key)})
        << eventi.Chiamate.join('|').toStdString();
    EXPECT_TRUE(Log().contains("zone 40000 of event 5 is out of range")) << Log().toStdString();
}

} // namespace
} // namespace testcentrali
