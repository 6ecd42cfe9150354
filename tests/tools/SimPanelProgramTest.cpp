// The real corvel-simpanel on pseudo-terminals: the test plays the station on the other end.
#include "support/PtyPair.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr int kAttesaMs = 5000; // bound of every wait for the other process

QByteArray B(std::initializer_list<int> v) {
    QByteArray out;
    for (int x : v)
        out.append(static_cast<char>(x));
    return out;
}

QString Programma() {
    return QStringLiteral(CORVEL_BINARY_DIR "/tools/simpanel/corvel-simpanel");
}

// Reads from `dev` until `fine` says the text so far is complete, or the time is up.
template <typename Dev, typename Fine> QByteArray LeggiFinche(Dev* dev, Fine fine) {
    QByteArray letto;
    const QDeadlineTimer scadenza(kAttesaMs);
    // The condition is tested before the first wait, on empty text too. On a timeout the partial
    // text is returned, so the caller's comparison fails and shows what did arrive.
    while (!fine(letto) && !scadenza.hasExpired()) {
        // The remaining time can drop to 0 between the loop test and this call, so the wait is
        // kept at 1 ms or more.
        dev->waitForReadyRead(static_cast<int>(std::max<qint64>(1, scadenza.remainingTime())));
        letto += dev->readAll();
    }
    return letto;
}

// An answer is complete at a final "OK" line or at a last line starting with "ERR ". The newline
// is required, so half of an error message does not end the read. Data lines before the "OK" stay
// in the text.
bool FineRisposta(const QByteArray& b) {
    return b.endsWith("OK\n") ||
           QRegularExpression(QStringLiteral("(^|\n)ERR [^\n]*\n$")).match(QString::fromUtf8(b)).hasMatch();
}

// The station's end of the line.
class Stazione {
public:
    bool Apri(const QString& path) {
        port_.setPortName(path);
        return port_.open(QIODevice::ReadWrite);
    }
    QByteArray Scambia(const QByteArray& trama, int attesi) {
        port_.write(trama);
        port_.waitForBytesWritten(kAttesaMs);
        // Reading stops at `attesi` bytes or more. Surplus bytes that arrive together are kept, so
        // an answer that is too long also fails an exact comparison.
        return LeggiFinche(&port_, [attesi](const QByteArray& b) { return b.size() >= attesi; });
    }

private:
    QSerialPort port_;
};

// Owns the simulator process, so a test that leaves early on a failed ASSERT still ends it.
class ProcessoSimulatore {
public:
    ~ProcessoSimulatore() {
        if (p_.state() != QProcess::NotRunning) {
            p_.terminate();
            // A process that ignores the polite request for the whole wait is killed. The second
            // wait lets it be gone before the QProcess is destroyed.
            if (!p_.waitForFinished(kAttesaMs)) p_.kill();
            p_.waitForFinished(kAttesaMs);
        }
    }
    bool Avvia(const QStringList& argomenti) {
        p_.start(Programma(), argomenti);
        return p_.waitForStarted(kAttesaMs);
    }
    // One instruction on stdin; its answer lines.
    QString Istruzione(const QString& riga) {
        p_.write(riga.toUtf8() + '\n');
        return QString::fromUtf8(LeggiFinche(&p_, FineRisposta)).trimmed();
    }
    QByteArray Errori(const std::function<bool(const QByteArray&)>& fine) {
        // Waiting and reading follow the current channel. It must go back to standard output
        // afterwards, or Istruzione would look for its answers on standard error.
        p_.setReadChannel(QProcess::StandardError);
        // The condition sees earlier text plus the new, so a line split over two calls is still
        // recognised.
        errori_ += LeggiFinche(&p_, [&](const QByteArray& b) { return fine(errori_ + b); });
        p_.setReadChannel(QProcess::StandardOutput);
        return errori_;
    }
    // False on a timeout, which leaves `codice` untouched, and on a crash.
    bool Finito(int* codice) {
        if (!p_.waitForFinished(kAttesaMs)) return false;
        *codice = p_.exitCode();
        return p_.exitStatus() == QProcess::NormalExit;
    }
    QProcess& Processo() { return p_; }

private:
    QProcess p_;
    QByteArray errori_;
};
} // namespace

TEST(SimPanelProgram, AnswersOnADeviceAndTakesInstructionsOnStdin) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    ASSERT_TRUE(QFileInfo::exists(Programma())) << Programma().toStdString();
    ProcessoSimulatore sim;
    ASSERT_TRUE(sim.Avvia({QStringLiteral("--device"), pty.PathA(), QStringLiteral("--settings"),
                           QStringLiteral("9600,n,8,1"), QStringLiteral("--panel"),
                           QStringLiteral("slot=3 areas=1-2 zones=16 code=1234 area2=9-16"),
                           QStringLiteral("--panel"), QStringLiteral("slot=7 code=42")}));
    // The first answer on stdin comes after the device is open.
    ASSERT_TRUE(sim.Istruzione(QStringLiteral("status")).endsWith(QStringLiteral("OK")));
    Stazione st;
    ASSERT_TRUE(st.Apri(pty.PathB()));

    // Start byte, slot 3, area index 0 (area 1), the code one digit per byte, '?' for a poll, end
    // byte.
    const QByteArray poll3 = B({254, 3, 0, 1, 2, 3, 4, '?', 255});
    // 14 bytes: start, slot, status byte A, number of areas, four bytes for each of 2 areas, check
    // byte, end.
    EXPECT_EQ(st.Scambia(poll3, 14),
              B({254, 0x03, 0x00, 0x02, 0x08, 0x1C, 0x00, 0x00, 0x08, 0x1C, 0x00, 0x00, 0x00, 255}));

    // Zone 10 of the disarmed area 2 in alarm: reported as open (C3, C4, C5 clear, D 0).
    EXPECT_EQ(sim.Istruzione(QStringLiteral("alarm 3 10")), QStringLiteral("OK"));
    // The zone number is BCD, so zone 10 goes out as 0x10 and not 0x0A.
    EXPECT_EQ(st.Scambia(poll3, 14),
              B({254, 0x03, 0x00, 0x02, 0x08, 0x1C, 0x00, 0x00, 0x08, 0x00, 0x00, 0x10, 0xF3, 255}));
    // Arming area 1 by command 2: the answer to the command shows it.
    EXPECT_EQ(st.Scambia(B({254, 3, 0, 1, 2, 3, 4, 2, 255}), 14),
              B({254, 0x03, 0x00, 0x02, 0x0C, 0x0C, 0x00, 0x00, 0x08, 0x00, 0x00, 0x10, 0xE7, 255}));
    EXPECT_EQ(sim.Istruzione(QStringLiteral("alarm 3 99")), QStringLiteral("ERR zone 99 outside 1..16"));

    // Garbage comes first, then the answer.
    EXPECT_EQ(sim.Istruzione(QStringLiteral("garbage 20")), QStringLiteral("OK"));
    // 34 is the 20 noise bytes plus the 14 of the answer.
    const QByteArray conDisturbo = st.Scambia(poll3, 34);
    ASSERT_EQ(conDisturbo.size(), 34);
    // Without delimiters in the noise, the first 254 on the line is the start of the real answer.
    EXPECT_FALSE(conDisturbo.left(20).contains(static_cast<char>(254)));
    EXPECT_FALSE(conDisturbo.left(20).contains(static_cast<char>(255)));
    EXPECT_EQ(conDisturbo.mid(20, 1), B({254}));

    // A muted panel answers nothing: the answer of panel 7, polled after it, is all that comes.
    EXPECT_EQ(sim.Istruzione(QStringLiteral("mute 3")), QStringLiteral("OK"));
    // Both polls go in one write. If panel 3 answered, its bytes would come first and the
    // comparison would fail, so its silence is shown without waiting for a timeout.
    EXPECT_EQ(st.Scambia(poll3 + B({254, 7, 0, 0, 0, 4, 2, '?', 255}), 10),
              B({254, 0x07, 0x00, 0x01, 0x08, 0x1C, 0x00, 0x00, 0xEC, 255}));
    EXPECT_EQ(sim.Istruzione(QStringLiteral("unmute 3")), QStringLiteral("OK"));
    EXPECT_EQ(st.Scambia(poll3, 14).size(), 14);

    EXPECT_EQ(sim.Istruzione(QStringLiteral("quit")), QStringLiteral("OK"));
    int codice = -1;
    ASSERT_TRUE(sim.Finito(&codice));
    EXPECT_EQ(codice, 0);
}

TEST(SimPanelProgram, MakesItsOwnPtyAndTakesInstructionsOnTcp) {
    testsupport::TempDir dir;
    const QString link = dir.File(QStringLiteral("linea"));
    ProcessoSimulatore sim;
    // Control port 0 lets the system pick a free port; the real number is read from the
    // announcement on standard error.
    ASSERT_TRUE(sim.Avvia({QStringLiteral("--pty-link"), link, QStringLiteral("--hex"),
                           QStringLiteral("--verbose"), QStringLiteral("--control-port"), QStringLiteral("0"),
                           QStringLiteral("--panel"), QStringLiteral("slot=3 areas=1-2 code=1234")}));
    // The closing newline keeps a port number that has only partly arrived from matching. Being
    // static, the expression can be used in the lambda below without a capture.
    static const QRegularExpression annuncio(QStringLiteral("control on 127\\.0\\.0\\.1:(\\d+)\n"));
    const QString errori = QString::fromUtf8(
        sim.Errori([](const QByteArray& b) { return annuncio.match(QString::fromUtf8(b)).hasMatch(); }));
    const QRegularExpressionMatch m = annuncio.match(errori);
    ASSERT_TRUE(m.hasMatch()) << errori.toStdString();

    QTcpSocket controllo;
    controllo.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(m.captured(1).toInt()));
    ASSERT_TRUE(controllo.waitForConnected(kAttesaMs));
    const auto istruzione = [&controllo](const char* riga) {
        controllo.write(QByteArray(riga) + '\n');
        return QString::fromUtf8(LeggiFinche(&controllo, FineRisposta)).trimmed();
    };
    // No zones= is given for this panel, and the accepted range is then 1..8.
    EXPECT_EQ(istruzione("tamper 3 9 on"), QStringLiteral("ERR zone 9 outside 1..8"));

    Stazione st;
    ASSERT_TRUE(st.Apri(link));
    const QByteArray poll3 = B({'{', 3, 0, 1, 2, 3, 4, '?', '}'});
    // Two braces plus two hex digits for each of 12 bytes make 26 characters. The poll itself
    // still carries raw byte values between its braces.
    EXPECT_EQ(st.Scambia(poll3, 26), QByteArray("{030002081C0000081C000000}"));
    EXPECT_EQ(istruzione("badcheck 3"), QStringLiteral("OK"));
    // Only the check byte differs, 01 in place of 00.
    EXPECT_EQ(st.Scambia(poll3, 26), QByteArray("{030002081C0000081C000001}"));

    EXPECT_EQ(istruzione("quit"), QStringLiteral("OK"));
    int codice = -1;
    ASSERT_TRUE(sim.Finito(&codice));
    EXPECT_EQ(codice, 0);
    // Holds what Errori has not already taken from standard error; the exchanges above came after
    // that call.
    const QString log = QString::fromUtf8(sim.Processo().readAllStandardError());
    // The four code digits are masked, while the delimiters 7B and 7D and the '?' (3F) stay
    // readable.
    EXPECT_TRUE(log.contains(QStringLiteral("rx 7B 03 00 ** ** ** ** 3F 7D: panel 3 poll")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("tx {030002081C0000081C000001}"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("01 02 03 04")));
    EXPECT_FALSE(QFileInfo(link).isSymLink()); // socat ended with the simulator and took its link away
}
