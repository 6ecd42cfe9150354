// The RVX line driver on a real pseudo-terminal: what goes out on the wire, how answers are
// assembled and checked, the scheduler, missing answers and the port's failures.
#include "RvxAmbiente.h"
#include "core/VistaPrincipale.h"

#include "panelcomm/ComandiRvx.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/LettoreFrameRvx.h"
#include "platform/Clock.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using namespace panelcomm;
using testrvx::B;
using testrvx::F;

class LineaSerialeTest : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
        platform::Settings::SetValue("serial/COM1", pty.PathA());
        platform::Settings::SetValue("serial/COM2", pty.PathB());
        nodo = Linea(1);
        idx = Pannello(nodo, 5, 1, {1, 2});
        key = Key(idx, 1);
        pannello.SetCommPort(2);
        ASSERT_TRUE(pannello.SetPortOpen(true)) << pannello.LastErrorText().toStdString();
        S(nodo).Abilitato = true;
    }
    void TearDown() override {
        ChiudiPortaSeriale(nodo);
        pannello.SetPortOpen(false);
        AmbienteRvx::TearDown();
    }
    void Apri() {
        Interroga(nodo);
        ASSERT_TRUE(ApriPortaSeriale(nodo)) << Log().toStdString();
    }
    // The panel side sends; returns once the station's port holds the bytes (bounded).
    void Invia(const QByteArray& bytes) {
        const int prima = app::FrmComm::Istanza().Comunicazione(nodo).InBufferCount();
        ASSERT_EQ(pannello.Output(bytes), bytes.size());
        const QDeadlineTimer fine(3000);
        while (app::FrmComm::Istanza().Comunicazione(nodo).InBufferCount() < prima + bytes.size() &&
               !fine.hasExpired())
            QThread::msleep(1);
    }
    // What the station wrote, once `n` bytes have arrived at the panel side (bounded).
    QByteArray Ricevuti(int n) {
        const QDeadlineTimer fine(3000);
        while (pannello.InBufferCount() < n && !fine.hasExpired())
            QThread::msleep(1);
        return pannello.Input();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            GestioneLineaSeriale(nodo);
    }

    testsupport::PtyPair pty;
    platform::SerialPort pannello;
    int nodo = 0, idx = 0, key = 0;
};

// A valid answer of panel `indirizzo` (slot number) with the given areas (B, C, D, value each).
QByteArray Risposta(int indirizzo, int a, const QVector<std::array<int, 4>>& aree) {
    QVector<int> b{CodificaBCD(indirizzo), a, static_cast<int>(aree.size())};
    for (const auto& x : aree)
        for (int v : x)
            b << v;
    std::vector<std::uint8_t> u(b.begin(), b.end());
    b << ByteControllo(u.data(), static_cast<int>(u.size()));
    QByteArray f(1, char(254));
    for (int v : b)
        f += char(v);
    f += char(255);
    return f;
}

TEST_F(LineaSerialeTest, PollAnswerAndStatusRecordsOnTheWire) {
    Apri();
    Tick(); // fills the poll queue, chooses panel 5 and sends it
    EXPECT_TRUE(S(nodo).FramePendente);
    const QByteArray poll = B({254, 5, 0, 1, 2, 3, 4, '?', 255});
    EXPECT_EQ(Ricevuti(9), poll);
    EXPECT_EQ(S(nodo).StatoSeriale, 2);

    archive::StampaInCorso = true; // keep the records in the buffer to look at them
    Invia(Risposta(5, 0x40, {{0x08, 0x0C, 0x00, 0x00}, {0x08, 0x00, 0x00, 0x03}}));
    Tick(); // the answer is read and its exchange closed in one tick
    EXPECT_EQ(Buffer(nodo), (QStringList{F({254, 0x05, 0x40, 1, 0x08, 0x0C, 0x00, 0x00, 255}),
                                         F({254, 0x05, 0x40, 2, 0x08, 0x00, 0x00, 0x03, 255})}));
    EXPECT_EQ(S(nodo).StatoSeriale, 1); // a held buffer asks nothing more until it is drained
    archive::StampaInCorso = false;
    Tick(); // the records left behind are drained
    EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
    EXPECT_TRUE(servizi.Di("A").contains(QStringLiteral("A %1 3 3").arg(Key(idx, 2))))
        << servizi.Chiamate.join("; ").toStdString();
    EXPECT_FALSE(Log().contains(QChar(254)));
}

// One exchange a tick: a line of 31 panels that all answer goes round in 31 ticks.
TEST_F(LineaSerialeTest, EachAnsweredExchangeTakesOneTick) {
    for (int slot = 6; slot <= 9; ++slot)
        Pannello(nodo, slot, 1, {1});
    Apri();
    QList<int> interrogati;
    for (int i = 0; i < 10; ++i) {
        Tick();
        const QByteArray f = Ricevuti(9);
        ASSERT_EQ(f.size(), 9) << i;
        const int indirizzo = CodiceA(QString::fromLatin1(f), 2);
        interrogati << indirizzo;
        Invia(Risposta(indirizzo, 0, {{0x08, 0x0C, 0x00, 0x00}}));
    }
    EXPECT_EQ(interrogati, (QList<int>{5, 6, 7, 8, 9, 5, 6, 7, 8, 9}));
    EXPECT_EQ(S(nodo).ErroriInvio, 0);
    EXPECT_FALSE(Log().contains("another panel")) << Log().toStdString();
}

// An answer is taken when its bytes arrive, not at the next tick: the event loop alone closes the
// exchange and sends the next poll, and the wait counts no tick.
TEST_F(LineaSerialeTest, AnAnswerIsTakenWhenItArrivesBetweenTicks) {
    Pannello(nodo, 6, 1, {1});
    Apri();
    Tick();
    ASSERT_EQ(Ricevuti(9).at(1), char(5));
    Invia(Risposta(5, 0, {{0x08, 0x0C, 0x00, 0x00}, {0x08, 0x00, 0x00, 0x03}}));
    QByteArray prossimo;
    const QDeadlineTimer fine(3000);
    while (prossimo.size() < 9 && !fine.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        prossimo += pannello.Input();
    }
    ASSERT_EQ(prossimo.size(), 9);
    EXPECT_EQ(prossimo.at(1), char(6));
    EXPECT_EQ(S(nodo).StatoSeriale, 2);
    EXPECT_EQ(S(nodo).TickAttesa, 0);
    EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
    EXPECT_TRUE(servizi.Di("A").contains(QStringLiteral("A %1 3 3").arg(Key(idx, 2))))
        << servizi.Chiamate.join("; ").toStdString();

    // Bytes of no whole frame leave the exchange waiting for the tick.
    Invia(Risposta(6, 0, {{0x08, 0x0C, 0x00, 0x00}}).left(4));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(S(nodo).StatoSeriale, 2);
    EXPECT_FALSE(S(nodo).RispostaRicevuta);
    EXPECT_EQ(pannello.InBufferCount(), 0);
}

TEST_F(LineaSerialeTest, FrameAssemblyDropsNoiseAndResynchronises) {
    Apri();
    const QByteArray frame = Risposta(5, 0, {{0x08, 0x1C, 0x00, 0x03}});
    // Noise before the start byte.
    Invia(B({0x01, 0x33, 0xFF, 0x10}) + frame);
    LeggiPortaSeriale(nodo);
    EXPECT_TRUE(S(nodo).RispostaRicevuta);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), frame);

    // Split across ticks.
    S(nodo).RispostaRicevuta = false;
    Invia(frame.left(4));
    LeggiPortaSeriale(nodo);
    EXPECT_FALSE(S(nodo).RispostaRicevuta);
    EXPECT_TRUE(LettoreLinea(nodo).DentroFrame());
    Invia(frame.mid(4));
    LeggiPortaSeriale(nodo);
    EXPECT_TRUE(S(nodo).RispostaRicevuta);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), frame);

    // A frame whose end was lost runs into the next: the later one is taken.
    Invia(frame.left(5) + frame);
    LeggiPortaSeriale(nodo);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), frame);

    // A start byte that is data of a valid frame stays data.
    const QByteArray con254 = Risposta(5, 0, {{0x08, 0xFE, 0x00, 0x03}});
    ASSERT_EQ(con254.count(char(254)), 2);
    Invia(con254);
    LeggiPortaSeriale(nodo);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), con254);

    // Two frames at once: one per tick.
    S(nodo).UltimoFrame.clear();
    const QByteArray altro = Risposta(5, 0x01, {{0x08, 0x1C, 0x00, 0x04}});
    Invia(frame + altro);
    LeggiPortaSeriale(nodo);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), frame);
    LeggiPortaSeriale(nodo);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), altro);

    // A start and no end: cut at the longest answer, then the next frame is read.
    S(nodo).RispostaRicevuta = false;
    Invia(B({254}) + QByteArray(60, char(0x11)));
    LeggiPortaSeriale(nodo);
    EXPECT_FALSE(S(nodo).RispostaRicevuta);
    EXPECT_LT(LettoreLinea(nodo).InAttesa(), MaxLunghezzaRisposta);
    EXPECT_TRUE(Log().contains("frame longer than any answer"));
    Invia(frame);
    LeggiPortaSeriale(nodo);
    EXPECT_EQ(S(nodo).UltimoFrame.toLatin1(), frame);
}

// The panel side of a pseudo-terminal held by the test itself: what it writes is at the station's
// end at once, so a flood is counted to the byte.
struct PtyDiretto {
    PtyDiretto() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            slave = QString::fromLatin1(ptsname(master));
    }
    ~PtyDiretto() {
        if (master >= 0) ::close(master);
    }
    // Writes everything; while the station's end is full its event loop runs and reads.
    void Scrivi(const QByteArray& b) {
        qsizetype fatto = 0;
        const QDeadlineTimer fine(10000);
        while (fatto < b.size() && !fine.hasExpired()) {
            const ssize_t n = ::write(master, b.constData() + fatto, size_t(b.size() - fatto));
            if (n > 0)
                fatto += n;
            else
                QCoreApplication::processEvents();
        }
    }
    QByteArray Leggi(int n) {
        QByteArray r;
        const QDeadlineTimer fine(3000);
        while (r.size() < n && !fine.hasExpired()) {
            char c[256];
            const ssize_t k = ::read(master, c, sizeof c);
            if (k > 0)
                r.append(c, k);
            else
                QThread::msleep(1);
        }
        return r;
    }
    int master = -1;
    QString slave;
};

// Noise floods the line: the port keeps only the newest bytes, the drop is counted and logged once
// a minute with its count, the memory held stays bounded, and the real answer after it is taken.
TEST_F(LineaSerialeTest, NoiseFloodIsBoundedCountedAndTheAnswerAfterItIsTaken) {
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    PtyDiretto linea;
    ASSERT_FALSE(linea.slave.isEmpty());
    platform::Settings::SetValue("serial/COM1", linea.slave);
    Apri();
    platform::SerialPort& porta = app::FrmComm::Istanza().Comunicazione(nodo);
    // Noise without a start byte, so nothing in it is taken for a frame.
    QByteArray rumore(4 * 1024 * 1024, '\0');
    for (int i = 0; i < rumore.size(); ++i)
        rumore[i] = char((i * 7 + 3) % 254);
    const qsizetype limite = platform::SerialPort::MaxNonLetti;
    // No answer is awaited: the event loop reads the flood into the port, which keeps the newest.
    const auto inonda = [&] {
        for (qsizetype da = 0; da < rumore.size(); da += 64 * 1024) {
            linea.Scrivi(rumore.mid(da, 64 * 1024));
            QCoreApplication::processEvents();
            ASSERT_LE(porta.Capacita(), 2 * limite);
        }
        ASSERT_EQ(porta.InBufferCount(), limite);
    };
    inonda();
    EXPECT_EQ(porta.Input(), rumore.right(limite));
    EXPECT_EQ(porta.PrendiScartati(), rumore.size() - limite);
    EXPECT_EQ(porta.Capacita(), 0); // read out, the buffer holds no memory

    // Through the tick: what the reader cannot keep either is counted, and the line goes on polling.
    inonda();
    Tick();
    const QString riga =
        QStringLiteral("%1 bytes not read in time dropped").arg(rumore.size() - LettoreFrameRvx::MaxInAttesa);
    EXPECT_TRUE(Log().contains(riga)) << Log().toStdString();
    EXPECT_EQ(porta.Capacita(), 0);
    EXPECT_LE(LettoreLinea(nodo).InAttesa(), LettoreFrameRvx::MaxInAttesa);
    ASSERT_EQ(linea.Leggi(9).at(1), char(5));
    EXPECT_EQ(S(nodo).StatoSeriale, 2);

    // The answer after the noise is taken as it arrives.
    linea.Scrivi(Risposta(5, 0, {{0x08, 0x0C, 0x00, 0x00}, {0x08, 0x00, 0x00, 0x03}}));
    const QDeadlineTimer fine(3000);
    while (!servizi.Di("A").contains(QStringLiteral("A %1 3 3").arg(Key(idx, 2))) && !fine.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(servizi.Di("A").contains(QStringLiteral("A %1 3 3").arg(Key(idx, 2))))
        << servizi.Chiamate.join("; ").toStdString();

    // More junk within the minute writes no line; the next line after the minute has its count.
    const qsizetype righe = Log().count(QStringLiteral("LeggiPortaSeriale"));
    for (int i = 0; i < 5; ++i)
        linea.Scrivi(B({254}) + QByteArray(100, char(0x11)));
    Tick();
    EXPECT_EQ(Log().count(QStringLiteral("LeggiPortaSeriale")), righe);
    platform::Clock::Advance(PeriodoScarti);
    Tick();
    EXPECT_EQ(Log().count(QStringLiteral("LeggiPortaSeriale")), righe + 1);
    EXPECT_TRUE(Log().contains("frame longer than any answer dropped 5 times")) << Log().toStdString();
}

TEST_F(LineaSerialeTest, LateAnswerOfAnotherPanelIsNotTakenForThePolledOne) {
    Pannello(nodo, 6, 1, {1});
    Apri();
    Tick();
    EXPECT_EQ(Ricevuti(9).at(1), char(5));
    archive::StampaInCorso = true;
    Invia(Risposta(6, 0, {{0x08, 0x00, 0x00, 0x03}})); // panel 6's late answer
    Tick();
    EXPECT_EQ(S(nodo).StatoSeriale, 2);
    EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
    EXPECT_TRUE(Log().contains("answer of another panel"));

    // Bytes waiting when a frame goes out are an earlier exchange's: they are dropped.
    Invia(Risposta(5, 0, {{0x08, 0x00, 0x00, 0x04}}) + Risposta(5, 0, {{0x08, 0x00, 0x00, 0x05}}));
    Tick();
    ASSERT_EQ(Buffer(nodo).size(), 1);
    EXPECT_EQ(CodiceA(Buffer(nodo).first(), 2), 0x05);
    EXPECT_EQ(CodiceA(Buffer(nodo).first(), 8), 0x04);
    EXPECT_EQ(Ricevuti(9).at(1), char(6)); // the next poll went out in the same tick
    EXPECT_EQ(S(nodo).StatoSeriale, 2);
    EXPECT_FALSE(S(nodo).RispostaRicevuta);
    EXPECT_EQ(LettoreLinea(nodo).InAttesa(), 0);
}

TEST_F(LineaSerialeTest, SilentPanelGetsANoAnswerRecordAfterTenTicks) {
    Apri();
    archive::StampaInCorso = true;
    Tick(); // chosen and sent
    Tick(10);
    EXPECT_EQ(S(nodo).StatoSeriale, 2);
    EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
    Tick(); // the wait has run out: the no-answer record, and the next poll goes out
    EXPECT_EQ(Buffer(nodo), QStringList{F({254, 0x05, 0, 124, 0, 0, 0, 9, 255})});
    EXPECT_EQ(S(nodo).TickAttesa, 0);
    EXPECT_EQ(K(key).UltimaRisposta, QStringLiteral("xxxxx"));
    EXPECT_EQ(K(key).UltimoStato, QStringLiteral("yyyyy"));
    archive::StampaInCorso = false;
    Tick();
    EXPECT_EQ(K(key).MancateRisposte, 1);
    EXPECT_EQ(S(nodo).ErroriInvio, 1);
}

TEST_F(LineaSerialeTest, NoAnswerRecordInHexFraming) {
    Esadecimale(nodo);
    S(nodo).FrameCorrente = F({'{', 5, 0, 1, 2, 3, 4, '?', '}'});
    archive::StampaInCorso = true;
    ComponiRispostaMancataLinea(nodo, AreaRispostaMancata);
    EXPECT_EQ(Buffer(nodo), QStringList{QStringLiteral("{0500") + QChar(124) + QStringLiteral("00000009}")});
    archive::StampaInCorso = false;
    ElaboraBufferLinea(nodo);
    EXPECT_EQ(K(key).MancateRisposte, 1);
}

// Each builder writes its own framing whatever the line's; the line's routine picks by the line.
TEST_F(LineaSerialeTest, TheTwoNoAnswerBuildersAndTheLinesChoice) {
    const QString byte = F({254, 0x05, 0, 124, 0, 0, 0, 9, 255});
    const QString hex = QStringLiteral("{0500") + QChar(124) + QStringLiteral("00000009}");
    struct Caso {
        bool lineaHex;
        void (*costruttore)(int, int);
        QString atteso;
    };
    const Caso casi[] = {{false, ComponiRispostaMancata, byte},      {false, ComponiRispostaMancataHex, hex},
                         {false, ComponiRispostaMancataLinea, byte}, {true, ComponiRispostaMancataLinea, hex},
                         {true, ComponiRispostaMancataHex, hex},     {true, ComponiRispostaMancata, byte}};
    archive::StampaInCorso = true; // the records stay in the buffer to be read
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso.toStdString() + (c.lineaHex ? " on a hex line" : " on a byte line"));
        core::InitBufferTesti(S(nodo).BufferLinea, S(nodo).BufferLinea.Dimensione);
        if (c.lineaHex) Esadecimale(nodo);
        S(nodo).FrameCorrente =
            c.lineaHex ? F({'{', 5, 0, 1, 2, 3, 4, '?', '}'}) : F({254, 5, 0, 1, 2, 3, 4, 6, 255});
        c.costruttore(nodo, AreaRispostaMancata);
        EXPECT_EQ(Buffer(nodo), QStringList{c.atteso});
    }
    // Nothing without a frame on the line, nor for a node that is not a line.
    core::InitBufferTesti(S(nodo).BufferLinea, S(nodo).BufferLinea.Dimensione);
    S(nodo).FrameCorrente.clear();
    ComponiRispostaMancata(nodo, AreaRispostaMancata);
    ComponiRispostaMancataHex(nodo, AreaRispostaMancata);
    ComponiRispostaMancata(99, AreaRispostaMancata);
    ComponiRispostaMancataHex(99, AreaRispostaMancata);
    EXPECT_TRUE(Buffer(nodo).isEmpty());
    archive::StampaInCorso = false;
}

TEST_F(LineaSerialeTest, CommandsThatGetNoAnswerEndTheExchangeAtOnce) {
    Apri();
    for (int c : {int('A'), int('B'), int('D'), int('C'), 6}) {
        const QString comando = F({254, 5, 0, 1, 2, 3, 4, c, 255});
        S(nodo).FrameCorrente = comando;
        S(nodo).StatoSeriale = 2;
        S(nodo).FramePendente = true;
        S(nodo).TickAttesa = 0;
        Tick();
        // An exchange that ended is closed in the same tick (and the next frame, if any, sent).
        const bool finito = c == 'A' || c == 'B' || c == 'D';
        EXPECT_EQ(S(nodo).StatoSeriale == 2 && S(nodo).FrameCorrente == comando, !finito) << c;
        EXPECT_EQ(S(nodo).TickAttesa, finito ? 0 : 1) << c;
    }
    // A digit frame has no command byte: it waits for its answer.
    const QString cifre = F({254, 5, 0, 'A', 255});
    S(nodo).FrameCorrente = cifre;
    S(nodo).TickAttesa = 0;
    Tick();
    EXPECT_EQ(S(nodo).FrameCorrente, cifre);
    EXPECT_EQ(S(nodo).StatoSeriale, 2);
}

TEST_F(LineaSerialeTest, PortThatCannotOpenRaisesTheLineFaultAndIsTriedAgain) {
    S(nodo).ConPeriferiche = true;
    platform::Settings::SetValue("serial/COM1", dir.File("nessuna"));
    EXPECT_FALSE(ApriPortaSeriale(nodo));
    EXPECT_FALSE(S(nodo).AttivitaLinea);
    EXPECT_TRUE(PortaInRiprova(nodo));
    EXPECT_EQ(servizi.Di("A"), (QStringList{QStringLiteral("A %1 21 0").arg(key),
                                            QStringLiteral("A %1 21 0").arg(Key(idx, 2))}));
    EXPECT_EQ(Log().count(" COM1"), 1);
    // the log and the main window's warnings name the device and why it did not open
    const QString motivo = QStringLiteral("COM1 (%1): ").arg(dir.File("nessuna"));
    EXPECT_TRUE(Log().contains(motivo)) << Log().toStdString();
    EXPECT_TRUE(core::TestoAvvisi().startsWith(QStringLiteral("Line not open: ") + motivo))
        << core::TestoAvvisi().toStdString();
    RiprovaPorteSeriali(); // still missing: not logged again, no second event
    EXPECT_EQ(Log().count(" COM1"), 1);
    EXPECT_EQ(servizi.Di("A").size(), 2);

    S(nodo).Avviato = false;
    platform::Settings::SetValue("serial/COM1", pty.PathA());
    RiprovaPorteSeriali();
    EXPECT_FALSE(PortaInRiprova(nodo));
    EXPECT_TRUE(core::TestoAvvisi().isEmpty()) << "the warning goes when the line opens";
    EXPECT_TRUE(S(nodo).Avviato);
    EXPECT_TRUE(S(nodo).AttivitaLinea);
    EXPECT_TRUE(servizi.Di("I").contains(QStringLiteral("I %1").arg(nodo)));
    EXPECT_TRUE(servizi.Di("L").contains(QStringLiteral("L %1").arg(nodo)));

    // The first real answer restores the fault.
    Interroga(nodo);
    Tick(2);
    Invia(Risposta(5, 0, {{0x08, 0x0C, 0x00, 0x00}}));
    Tick(2);
    EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 21 0").arg(key)))
        << servizi.Chiamate.join("; ").toStdString();

    // A line switched off is not tried again.
    ChiudiPortaSeriale(nodo);
    platform::Settings::SetValue("serial/COM1", dir.File("nessuna"));
    S(nodo).Abilitato = false;
    EXPECT_FALSE(ApriPortaSeriale(nodo));
    EXPECT_FALSE(PortaInRiprova(nodo));
}

TEST_F(LineaSerialeTest, SilentPanelsAndASilentLineReopenThePort) {
    Apri();
    S(nodo).ErroriInvio = 3;
    S(nodo).StatoSeriale = 1;
    servizi.Chiamate.clear();
    Tick();
    EXPECT_EQ(S(nodo).ErroriInvio, 0);
    EXPECT_EQ(servizi.Di("I"), QStringList{QStringLiteral("I %1").arg(nodo)});
    EXPECT_TRUE(S(nodo).Avviato);

    S(nodo).StatoSeriale = 2;
    S(nodo).FramePendente = false;
    S(nodo).ContaTick = 720;
    platform::Settings::SetValue("serial/COM1", dir.File("nessuna"));
    S(nodo).ConPeriferiche = true;
    Tick();
    EXPECT_FALSE(S(nodo).Avviato);
    EXPECT_TRUE(PortaInRiprova(nodo)); // not dead for ever
}

} // namespace
