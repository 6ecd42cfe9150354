#include "platform/SerialPort.h"
#include "platform/Settings.h"
#include "platform/Timer.h"
#include "support/PtyPair.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QFile>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

using platform::SerialPort;

namespace {

// Waits for bytes the way a poll tick sees them: by asking the port, without the event loop.
bool WaitForBytes(SerialPort& port, int count, int ms = 3000) {
    const QDeadlineTimer deadline(ms);
    while (port.InBufferCount() < count) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(2);
    }
    return true;
}

qint64 CpuDelFiloNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Two pseudo-terminal pairs as COM1-COM2 and COM3-COM4, and the four ports opened on them in order.
::testing::AssertionResult ApriDueCoppie(const testsupport::PtyPair& uno, const testsupport::PtyPair& due,
                                         std::initializer_list<SerialPort*> porte) {
    for (const testsupport::PtyPair* pty : {&uno, &due})
        if (!pty->Ok()) return ::testing::AssertionFailure() << pty->Error().toStdString();
    platform::Settings::SetValue("serial/COM1", uno.PathA());
    platform::Settings::SetValue("serial/COM2", uno.PathB());
    platform::Settings::SetValue("serial/COM3", due.PathA());
    platform::Settings::SetValue("serial/COM4", due.PathB());
    int numero = 0;
    for (SerialPort* p : porte) {
        p->SetCommPort(++numero);
        if (!p->SetPortOpen(true)) return ::testing::AssertionFailure() << p->LastErrorText().toStdString();
    }
    return ::testing::AssertionSuccess();
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetTutto(); }
    void TearDown() override { testsupport::ResetTutto(); }
};

struct SettingsCase {
    const char* text;
    bool ok;
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits data;
    QSerialPort::StopBits stop;
};

TEST(SerialSettings, TextTable) {
    const SettingsCase cases[] = {
        {"9600,n,8,1", true, 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"1200,E,7,2", true, 1200, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {"19200, o ,5, 1.5", true, 19200, QSerialPort::OddParity, QSerialPort::Data5,
         QSerialPort::OneAndHalfStop},
        {"4800,m,6,1", true, 4800, QSerialPort::MarkParity, QSerialPort::Data6, QSerialPort::OneStop},
        {"115200,s,8,1", true, 115200, QSerialPort::SpaceParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"", false, 0, {}, {}, {}},
        {"9600,n,8", false, 0, {}, {}, {}},
        {"9600,n,8,1,0", false, 0, {}, {}, {}},
        {"abc,n,8,1", false, 0, {}, {}, {}},
        {"0,n,8,1", false, 0, {}, {}, {}},
        {"-9600,n,8,1", false, 0, {}, {}, {}},
        {"9600,x,8,1", false, 0, {}, {}, {}},
        {"9600,no,8,1", false, 0, {}, {}, {}},
        {"9600,n,9,1", false, 0, {}, {}, {}},
        {"9600,n,4,1", false, 0, {}, {}, {}},
        {"9600,n,8,3", false, 0, {}, {}, {}},
        {"9600,n,8,1,5", false, 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SerialPort::LineSettings ls;
        ASSERT_EQ(SerialPort::ParseSettings(c.text, &ls), c.ok);
        if (c.ok) {
            EXPECT_EQ(ls.Baud, c.baud);
            EXPECT_EQ(ls.Parity, c.parity);
            EXPECT_EQ(ls.DataBits, c.data);
            EXPECT_EQ(ls.StopBits, c.stop);
        }
    }

    SerialPort port; // a refused text leaves the last good one
    EXPECT_TRUE(port.SetSettings("2400,e,7,1"));
    EXPECT_FALSE(port.SetSettings("2400,e,7"));
    EXPECT_EQ(port.LastErrorNumber(), SerialPort::ErrInvalidSettings);
    EXPECT_TRUE(port.LastErrorText().contains("2400,e,7"));
    EXPECT_EQ(port.Settings(), "2400,e,7,1");
}

TEST_F(SerialPortTest, DevicePathComesFromTheSettings) {
    EXPECT_EQ(platform::SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(platform::SerialDevicePath(4), "/dev/ttyS3");
    EXPECT_EQ(platform::SerialDevicePath(0), QString());
    platform::Settings::SetValue("serial/COM4", "/dev/ttyUSB0");
    EXPECT_EQ(platform::SerialDevicePath(4), "/dev/ttyUSB0");
}

TEST_F(SerialPortTest, OpenFailsOnAMissingDevice) {
    testsupport::TempDir dir;
    platform::Settings::SetValue("serial/COM7", dir.File("nessuna"));
    SerialPort port;
    port.SetCommPort(7);
    EXPECT_FALSE(port.SetPortOpen(true));
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.LastErrorNumber(), SerialPort::ErrInvalidPort);
    EXPECT_TRUE(port.LastErrorText().contains("COM7")) << port.LastErrorText().toStdString();
    EXPECT_TRUE(port.LastErrorText().contains(dir.File("nessuna")));

    EXPECT_EQ(port.Output("x"), -1);
    EXPECT_EQ(port.LastErrorNumber(), SerialPort::ErrPortNotOpen);
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_TRUE(port.Input().isEmpty());

    port.SetCommPort(0);
    EXPECT_FALSE(port.SetPortOpen(true));
    EXPECT_EQ(port.LastErrorNumber(), SerialPort::ErrInvalidPort);
}

TEST_F(SerialPortTest, RoundTripThroughAPtyPair) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM1", pty.PathA());
    platform::Settings::SetValue("serial/COM2", pty.PathB());

    SerialPort a, b;
    a.SetCommPort(1);
    b.SetCommPort(2);
    // A pty takes parity and 7 bits without complaint, as the line settings of a station give them.
    ASSERT_TRUE(a.SetSettings("9600,e,7,1"));
    ASSERT_TRUE(b.SetSettings("9600,e,7,1"));
    ASSERT_TRUE(a.SetPortOpen(true)) << a.LastErrorText().toStdString();
    ASSERT_TRUE(b.SetPortOpen(true)) << b.LastErrorText().toStdString();
    SerialPort again; // the same device twice: busy
    again.SetCommPort(1);
    EXPECT_FALSE(again.SetPortOpen(true));
    EXPECT_EQ(again.LastErrorNumber(), SerialPort::ErrPortInUse) << again.LastErrorText().toStdString();
    a.SetCommPort(3); // not while open
    EXPECT_EQ(a.LastErrorNumber(), SerialPort::ErrPortIsOpen);
    EXPECT_EQ(a.CommPort(), 1);
    EXPECT_TRUE(a.SetSettings("19200,o,8,2")) << a.LastErrorText().toStdString(); // applied while open
    a.SetDTREnable(false); // a pty has no modem lines: no harm done
    EXPECT_FALSE(a.DTREnable());
    EXPECT_EQ(a.LastErrorNumber(), 0);

    // Every byte value passes unchanged: no CR/LF translation, no XON/XOFF, no signal characters.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    EXPECT_EQ(a.Output(all), 256);
    ASSERT_TRUE(WaitForBytes(b, 256));
    EXPECT_EQ(b.InBufferCount(), 256);
    EXPECT_EQ(b.Input(), all);
    EXPECT_EQ(b.InBufferCount(), 0);

    // The other way, read one character at a time; what is not read stays waiting.
    EXPECT_EQ(b.Output("\x02"
                       "A12\x03"),
              5);
    ASSERT_TRUE(WaitForBytes(a, 5));
    EXPECT_EQ(a.Input(1), "\x02");
    EXPECT_EQ(a.InBufferCount(), 4);
    QByteArray rest;
    for (int i = 0; i < 4; ++i)
        rest += a.Input(1);
    EXPECT_EQ(rest, "A12\x03");
    EXPECT_TRUE(a.Input(1).isEmpty());

    // Bytes written just before a close still reach the other end.
    EXPECT_EQ(b.Output("ultimo"), 6);
    EXPECT_TRUE(b.SetPortOpen(false));
    EXPECT_FALSE(b.PortOpen());
    ASSERT_TRUE(WaitForBytes(a, 6));
    EXPECT_EQ(a.Input(), "ultimo");

    // Reopened, the same port works again.
    ASSERT_TRUE(b.SetPortOpen(true)) << b.LastErrorText().toStdString();
    EXPECT_EQ(a.Output("ancora"), 6);
    ASSERT_TRUE(WaitForBytes(b, 6));
    EXPECT_EQ(b.Input(0), "ancora");
}

// Bytes that arrive are read and told by the event loop alone, without anyone asking the port.
TEST_F(SerialPortTest, ArrivingBytesAreToldFromTheEventLoop) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM1", pty.PathA());
    platform::Settings::SetValue("serial/COM2", pty.PathB());
    SerialPort a, b, c;
    a.SetCommPort(1);
    b.SetCommPort(2);
    ASSERT_TRUE(a.SetPortOpen(true)) << a.LastErrorText().toStdString();
    ASSERT_TRUE(b.SetPortOpen(true)) << b.LastErrorText().toStdString();
    int avvisi = 0;
    QByteArray letti;
    b.ImpostaAvviso([&] {
        ++avvisi;
        letti += b.Input();
    });
    ASSERT_EQ(a.Output("uno"), 3);
    const QDeadlineTimer fine(3000);
    while (letti.size() < 3 && !fine.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(letti, "uno");
    EXPECT_GE(avvisi, 1);
    // A port closed and opened again is watched again; a closed one is told nothing.
    ASSERT_TRUE(b.SetPortOpen(false));
    ASSERT_TRUE(b.SetPortOpen(true));
    ASSERT_EQ(a.Output("due"), 3);
    const QDeadlineTimer fine2(3000);
    while (letti.size() < 6 && !fine2.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(letti, "unodue");
}

// A listener may delete its own port from its call (a line closed on a fault): the wake-up goes on
// to the other ports with bytes, which are told as ever.
TEST_F(SerialPortTest, AListenerThatDeletesItsPortLeavesTheOthersTold) {
    testsupport::PtyPair uno, due;
    SerialPort a, c, d;
    auto b = std::make_unique<SerialPort>();
    ASSERT_TRUE(ApriDueCoppie(uno, due, {&a, b.get(), &c, &d}));
    int avvisiB = 0;
    QByteArray lettiD;
    b->ImpostaAvviso([&] {
        ++avvisiB;
        b.reset(); // the listener's own function goes with it
    });
    d.ImpostaAvviso([&] { lettiD += d.Input(); });
    ASSERT_EQ(a.Output("uno"), 3);
    ASSERT_EQ(c.Output("due"), 3);
    const QDeadlineTimer fine(3000);
    while ((b || lettiD.size() < 3) && !fine.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(b);
    EXPECT_EQ(avvisiB, 1);
    EXPECT_EQ(lettiD, "due");
}

// A listener that runs an event loop of its own (a modal window) is not called again from it while
// its line and another keep sending, and that loop does not spin on the ports' bytes; once it
// returns, what both lines sent meanwhile is told.
TEST_F(SerialPortTest, AListenerInAnEventLoopOfItsOwnIsNotCalledAgainAndTheLoopDoesNotSpin) {
    testsupport::PtyPair uno, due;
    SerialPort a, b, c, d;
    ASSERT_TRUE(ApriDueCoppie(uno, due, {&a, &b, &c, &d}));
    QByteArray lettiB, lettiD;
    int chiamate = 0, rientri = 0;
    qint64 cpuNs = -1, muroNs = 0; // the thread's CPU and the wall time of the loop of its own
    bool dentro = false;
    b.ImpostaAvviso([&] {
        ++chiamate;
        if (dentro) ++rientri;
        lettiB += b.Input();
        if (cpuNs >= 0) return; // the loop of its own runs once
        dentro = true;
        ASSERT_EQ(a.Output("due"), 3);
        ASSERT_EQ(c.Output("tre"), 3);
        QEventLoop propria;
        QTimer::singleShot(300, &propria, &QEventLoop::quit);
        QElapsedTimer muro;
        muro.start();
        const qint64 cpu = CpuDelFiloNs();
        propria.exec();
        cpuNs = CpuDelFiloNs() - cpu;
        muroNs = muro.nsecsElapsed();
        dentro = false;
    });
    d.ImpostaAvviso([&] { lettiD += d.Input(); });
    ASSERT_EQ(a.Output("uno"), 3);
    const QDeadlineTimer fine(5000);
    while ((lettiB != "unodue" || lettiD != "tre") && !fine.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(lettiB, "unodue");
    EXPECT_EQ(lettiD, "tre");
    EXPECT_EQ(rientri, 0);
    EXPECT_GE(chiamate, 2);
    // A loop that spun on the ready ports would take the thread's whole time.
    EXPECT_LT(cpuNs, muroNs / 2) << cpuNs << " ns of CPU in " << muroNs << " ns";
}

// While the ports rest between two reads of a busy line, a clock due meanwhile waits for the rest's
// end and ticks in the wake-up that reads the line again, after that read: the busy station's clock
// costs no wake-up of its own. (The scenario starts again when the test itself was too slow to start
// the clock well inside the rest.)
TEST_F(SerialPortTest, AClockDueWhileThePortsRestTicksInTheWakeUpOfTheirNextRead) {
    if (!QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
        GTEST_SKIP() << "under another event loop the clock is a Qt timer, with wake-ups of its own";
    testsupport::PtyPair uno, due;
    SerialPort a, b, c, d;
    ASSERT_TRUE(ApriDueCoppie(uno, due, {&a, &b, &c, &d}));
    int giro = 0; // the event loop's wake-ups
    QObject contesto;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &contesto,
                     [&] { ++giro; });
    QVector<int> giriLettura;
    QElapsedTimer dallaLettura;
    b.ImpostaAvviso([&] {
        b.Input();
        giriLettura << giro;
        dallaLettura.start();
    });
    auto attendi = [](const std::function<bool()>& fatto) {
        const QDeadlineTimer fine(5000);
        while (!fatto() && !fine.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return fatto();
    };
    bool provato = false;
    for (int prova = 0; prova < 20 && !provato; ++prova) {
        QTest::qWait(20); // the ports wait for a first byte again
        giriLettura.clear();
        ASSERT_EQ(a.Output("x"), 1);
        ASSERT_TRUE(attendi([&] { return giriLettura.size() == 1; }));
        ASSERT_EQ(a.Output("y"), 1); // waits in the device for the rest's end
        platform::Timer t;
        t.SetCondiviso(true);
        int giroTick = -1;
        qsizetype lettureAlTick = -1;
        t.SetHandler([&] {
            if (giroTick >= 0) return;
            giroTick = giro;
            lettureAlTick = giriLettura.size();
        });
        t.SetInterval(1);
        if (dallaLettura.nsecsElapsed() > 3000000) continue; // the rest was nearly over
        ASSERT_TRUE(attendi([&] { return giroTick >= 0; }));
        provato = true;
        EXPECT_EQ(lettureAlTick, 2) << "the clock ticked before the read that ended the rest";
        ASSERT_EQ(giriLettura.size(), 2);
        EXPECT_EQ(giroTick, giriLettura[1]) << "the clock woke the loop on its own";
    }
    EXPECT_TRUE(provato);
}

// An answer read whole leaves its room to the next answer once its reader has let it go (the line
// allocates nothing an answer), and what a reader keeps stays as it was when more bytes come.
TEST_F(SerialPortTest, AnAnswerReadWholeLeavesItsRoomToTheNextAndWhatIsKeptStaysAsItWas) {
    testsupport::PtyPair uno, due;
    SerialPort a, b, c, d;
    ASSERT_TRUE(ApriDueCoppie(uno, due, {&a, &b, &c, &d}));
    const char* stanza = nullptr;
    std::vector<QByteArray> tappi;
    for (const QByteArray& risposta : {QByteArray("prima"), QByteArray("seconda"), QByteArray("terza")}) {
        ASSERT_EQ(a.Output(risposta), risposta.size());
        ASSERT_TRUE(WaitForBytes(b, int(risposta.size())));
        {
            const QByteArray in = b.Input();
            EXPECT_EQ(in, risposta);
            if (stanza) {
                EXPECT_EQ(in.constData(), stanza) << "a new buffer for " << risposta.constData();
            }
            stanza = in.constData();
        }
        // A line's clearing read before its next frame finds nothing and keeps the room. Blocks of
        // every small size are then held, so room let go here could not come back from the allocator.
        EXPECT_TRUE(b.Input().isEmpty());
        for (int n = 1; n <= 4200; n += 8)
            tappi.emplace_back(n, 'x');
    }
    ASSERT_EQ(a.Output("tenuta"), 6);
    ASSERT_TRUE(WaitForBytes(b, 6));
    const QByteArray tenuta = b.Input();
    for (const QByteArray& dopo : {QByteArray("dopo"), QByteArray("ancora dopo")}) {
        ASSERT_EQ(a.Output(dopo), dopo.size());
        ASSERT_TRUE(WaitForBytes(b, int(dopo.size())));
        EXPECT_EQ(b.Input(), dopo);
    }
    EXPECT_EQ(tenuta, "tenuta");
}

// Bytes waiting in a device (its input queue, asked through a descriptor of the test's own).
int InCoda(const QString& dispositivo) {
    const int fd = ::open(QFile::encodeName(dispositivo).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    int n = -1;
    if (fd >= 0) {
        if (::ioctl(fd, FIONREAD, &n) != 0) n = -1;
        ::close(fd);
    }
    return n;
}

// A tick of the lines' clock asks every port for its bytes through one look at the watch set: a
// port the look found empty gives nothing even when bytes reach it meanwhile, a port the look found
// ready gives its bytes, and once the look is over every read sees the device again.
TEST_F(SerialPortTest, WithinOneLookAPortGivesWhatTheLookSawAndAfterItEverything) {
    testsupport::PtyPair uno, due;
    SerialPort a, b, c, d;
    ASSERT_TRUE(ApriDueCoppie(uno, due, {&a, &b, &c, &d}));
    auto arrivati = [](const QString& dispositivo, int n) {
        const QDeadlineTimer fine(3000);
        while (InCoda(dispositivo) < n && !fine.hasExpired())
            QThread::msleep(1);
        return InCoda(dispositivo) >= n;
    };
    ASSERT_EQ(a.Output("uno"), 3);
    ASSERT_TRUE(arrivati(uno.PathB(), 3));
    {
        const SerialPort::UnoSguardo sguardo;
        EXPECT_EQ(d.InBufferCount(), 0); // the look: b ready, d empty
        ASSERT_EQ(c.Output("due"), 3);
        ASSERT_TRUE(arrivati(due.PathB(), 3));
        EXPECT_EQ(d.InBufferCount(), 0);
        EXPECT_EQ(b.Input(), "uno");
        ASSERT_EQ(a.Output("sei"), 3); // b was read empty within the look: not read again in it
        ASSERT_TRUE(arrivati(uno.PathB(), 3));
        EXPECT_EQ(b.Input(), "");
    }
    EXPECT_EQ(b.Input(), "sei");
    EXPECT_EQ(d.Input(), "due");
    {
        const SerialPort::UnoSguardo sguardo; // a new look sees what came since
        ASSERT_EQ(a.Output("tre"), 3);
        ASSERT_TRUE(arrivati(uno.PathB(), 3));
        const SerialPort::UnoSguardo dentro; // one inside another is the same look
        EXPECT_EQ(b.Input(), "tre");
    }
}

// A line that sends more than the port keeps between two reads: the newest bytes stay, the
// oldest are counted as dropped, and the memory held is bounded and given back once read.
TEST_F(SerialPortTest, UnreadBytesAreBoundedToTheNewest) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM1", pty.PathA());
    platform::Settings::SetValue("serial/COM2", pty.PathB());
    SerialPort a, b;
    a.SetCommPort(1);
    b.SetCommPort(2);
    ASSERT_TRUE(a.SetPortOpen(true)) << a.LastErrorText().toStdString();
    ASSERT_TRUE(b.SetPortOpen(true)) << b.LastErrorText().toStdString();
    QByteArray tutto;
    for (int i = 0; i < 40; ++i) {
        QByteArray pezzo(1000, char('A' + i % 26));
        pezzo.append(QByteArray::number(i));
        tutto += pezzo;
        ASSERT_EQ(a.Output(pezzo), pezzo.size());
        b.InBufferCount(); // a poll between writes, as ticks do, but nothing is read out
        EXPECT_LE(b.Capacita(), 2 * SerialPort::MaxNonLetti);
    }
    // The pair's relay hands the bytes on in its own time: wait until all of them are accounted for.
    qint64 scartati = 0;
    const QDeadlineTimer fine(3000);
    while (b.InBufferCount() + (scartati += b.PrendiScartati()) < tutto.size() && !fine.hasExpired())
        QThread::msleep(2);
    EXPECT_EQ(b.InBufferCount(), SerialPort::MaxNonLetti);
    EXPECT_EQ(scartati, tutto.size() - SerialPort::MaxNonLetti);
    EXPECT_EQ(b.PrendiScartati(), 0);
    EXPECT_EQ(b.Input(10), tutto.mid(tutto.size() - SerialPort::MaxNonLetti, 10));
    EXPECT_EQ(b.Input(), tutto.right(SerialPort::MaxNonLetti - 10));
    EXPECT_EQ(b.Capacita(), 0);
}

} // namespace
