// A long noise burst on the demo station's line or on an interface board, through the real
// station: while the noise comes the station goes on polling its panels, and an alarm raised once
// the noise has gone is stored within a few seconds. The station's stderr is a pipe nobody reads,
// as under a service manager whose reader is stuck: what the station echoes there must never hold
// its loop.
//
// CORVEL_RUMORE_BYTE, CORVEL_RUMORE_PEZZO and CORVEL_RUMORE_GREZZO (1: any byte, 0: never a
// delimiter) choose the line's noise of a run; scripts/stress-noise.sh runs this many times with several.
// A station that stops is shown with the stack of each of its threads when gdb can attach.
#include "StazioneInEsercizio.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTime>

namespace {

using testtools::EventoAllarmeZona;
using testtools::ProcessoFiglio;
using testtools::Righe;
using testtools::StazioneInEsercizio;

qint64 Ambiente(const char* nome, qint64 base) {
    bool ok = false;
    const qint64 v = qEnvironmentVariable(nome).toLongLong(&ok);
    return ok ? v : base;
}

// Where each thread of the process is, for a station that stopped answering.
std::string Pile(qint64 pid) {
    QProcess gdb;
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
    if (!gdb.waitForFinished(60000)) return "gdb did not answer";
    return (gdb.readAllStandardOutput() + gdb.readAllStandardError()).right(20000).toStdString();
}

// The longest time between two polls the simulator logged in `registro` ("HH:mm:ss.zzz rx ...
// panel N poll"), in ms.
qint64 AttesaMassimaTraInterrogazioni(const QByteArray& registro) {
    static const QRegularExpression riga(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d) .* poll"),
                                         QRegularExpression::MultilineOption);
    qint64 massima = 0, prima = -1;
    for (auto m = riga.globalMatch(QString::fromUtf8(registro)); m.hasNext();) {
        const int ms =
            QTime::fromString(m.next().captured(1), QStringLiteral("HH:mm:ss.zzz")).msecsSinceStartOfDay();
        if (prima >= 0) massima = qMax<qint64>(massima, (ms - prima + 86400000) % 86400000);
        prima = ms;
    }
    return massima;
}

class RumoreLinea : public StazioneInEsercizio {
protected:
    // SIGTERM: the station stops in order and ends with status 0 (under the sanitizers, a fault
    // met on the way out ends it with another).
    static void FermaInOrdine(ProcessoFiglio& s) {
        s.p.terminate();
        ASSERT_TRUE(s.p.waitForFinished(testtools::kAttesaMs));
        EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(s.p.exitCode(), 0) << s.p.readAllStandardError().right(4000).toStdString();
    }
    // Stops the test with the station's stacks when it no longer works.
    std::string Diagnosi(const ProcessoFiglio& s) {
        return registro.right(1500).toStdString() + "\n--- corvel.log ---\n" +
               Log().right(1500).toStdString() + "\n--- threads ---\n" + Pile(s.p.processId());
    }
};

TEST_F(RumoreLinea, AfterTenMegabytesOfNoiseOnTheLineTheStationStillPollsAndStoresAnAlarmAtOnce) {
    const qint64 quanti = Ambiente("CORVEL_RUMORE_BYTE", 10'000'000);
    const qint64 pezzo = Ambiente("CORVEL_RUMORE_PEZZO", 4096);
    const bool grezzo = Ambiente("CORVEL_RUMORE_GREZZO", 1) != 0;
    // Room for a sanitizer build, far below the minutes a stopped station shows.
    constexpr qint64 kMassimaAttesaPollMs = 5000;
    constexpr qint64 kMassimoRitardoAllarmeMs = 5000;

    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(Avvia(&s));
    const simpanel::ConfigPannello& c = pannelli.first();
    for (int area : c.Aree)
        Istruzione(QStringLiteral("arm %1 %2").arg(c.Slot).arg(area));
    ASSERT_TRUE(Attendi([&] { return Righe(eqarn, 4) >= 1; })) << Diagnosi(s);

    const qsizetype da = registro.size();
    QElapsedTimer durata;
    durata.start();
    Istruzione(QStringLiteral("garbage %1 %2%3").arg(quanti).arg(pezzo).arg(grezzo ? " raw" : ""));
    // The burst has gone once the simulator has written it: a minute is more than 10 MB takes.
    for (QDeadlineTimer fine(120000); !registro.mid(da).contains("garbage sent") && !fine.hasExpired();)
        Ascolta(200);
    ASSERT_TRUE(registro.mid(da).contains("garbage sent")) << Diagnosi(s);
    const qint64 msRumore = durata.elapsed();

    const int prima = Righe(eqarn, EventoAllarmeZona);
    QElapsedTimer ritardo;
    ritardo.start();
    Istruzione(QStringLiteral("alarm %1 3").arg(c.Slot));
    const bool memorizzato = Attendi([&] { return Righe(eqarn, EventoAllarmeZona) > prima; });
    const qint64 msAllarme = ritardo.elapsed();
    ASSERT_TRUE(memorizzato) << Diagnosi(s);
    EXPECT_LE(msAllarme, kMassimoRitardoAllarmeMs) << Diagnosi(s);
    EXPECT_LE(AttesaMassimaTraInterrogazioni(registro.mid(da)), kMassimaAttesaPollMs) << Diagnosi(s);
    EXPECT_EQ(s.p.state(), QProcess::Running);
    // Noise on a line is logged a few lines a minute, not one line a broken frame.
    EXPECT_LT(Log().count(QLatin1Char('\n')), 50) << Log().left(3000).toStdString();
    FermaInOrdine(s);
    std::printf("noise %lld bytes in pieces of %lld raw=%d: sent in %lld ms; alarm stored in %lld ms; "
                "longest poll gap %lld ms; corvel.log %lld bytes\n",
                static_cast<long long>(quanti), static_cast<long long>(pezzo), int(grezzo),
                static_cast<long long>(msRumore), static_cast<long long>(msAllarme),
                static_cast<long long>(AttesaMassimaTraInterrogazioni(registro.mid(da))),
                static_cast<long long>(Log().toUtf8().size()));
}

// Seeded random bytes, any byte value, mixed into the line between the panels' answers: whatever
// of them looks like an answer of the panel just polled (a short one most easily) makes no event.
TEST_F(RumoreLinea, AHundredMegabytesOfRandomBytesAmongThePanelsAnswersMakeNoEvent) {
    const qint64 quanti = Ambiente("CORVEL_RUMORE_BYTE", 100'000'000);
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(Avvia(&s));
    // Polled and settled: every panel has answered, and what the start-up raised is stored.
    ASSERT_TRUE(Attendi([&] { return registro.count(" poll") > 20 * pannelli.size(); })) << Diagnosi(s);
    int prima = -1;
    ASSERT_TRUE(Attendi([&] {
        const int n = Righe(eqarn);
        const bool fermo = n == prima;
        prima = n;
        Ascolta(500);
        return fermo;
    }));
    const qsizetype da = registro.size();
    QElapsedTimer durata;
    durata.start();
    Istruzione(QStringLiteral("garbage %1 4096 raw").arg(quanti));
    for (QDeadlineTimer fine(90000); !registro.mid(da).contains("garbage sent") && !fine.hasExpired();)
        Ascolta(200);
    ASSERT_TRUE(registro.mid(da).contains("garbage sent")) << Diagnosi(s);
    const qint64 msRumore = durata.elapsed();
    // The answers after the noise are read as well before the count.
    const qsizetype dopo = registro.size();
    ASSERT_TRUE(Attendi([&] { return registro.mid(dopo).count(" poll") > 4 * pannelli.size(); }))
        << Diagnosi(s);
    EXPECT_EQ(Righe(eqarn), prima) << Diagnosi(s);
    EXPECT_EQ(s.p.state(), QProcess::Running);
    FermaInOrdine(s);
    std::printf("noise %lld random bytes sent in %lld ms; event rows before %d after %d\n",
                static_cast<long long>(quanti), static_cast<long long>(msRumore), prima, Righe(eqarn));
}

// The demo's last panel moved from the RVX line to an interface board at 127.0.0.1 that the test
// plays: 10 MB of noise on the board's connection, then a zone alarm text of that panel, stored
// within a few seconds.
TEST_F(RumoreLinea, AfterTenMegabytesOfNoiseOnABoardTheBoardsAlarmIsStoredAtOnce) {
    QTcpServer scheda;
    const int idScheda = 1;
    int codice = 0;
    QTcpSocket* c = nullptr;
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaConScheda(&s, scheda, idScheda, &codice, &c));
    quint32 seme = 7;
    QByteArray rumore(10'000'000, Qt::Uninitialized);
    for (char& b : rumore) {
        seme = seme * 1103515245u + 12345u;
        b = static_cast<char>(seme >> 16);
    }
    ScriviScheda(c, rumore);
    ASSERT_EQ(c->state(), QAbstractSocket::ConnectedState) << Log().right(2000).toStdString();
    ASSERT_EQ(c->bytesToWrite(), 0) << Diagnosi(s);

    const int prima = Righe(eqarn, EventoAllarmeZona);
    QElapsedTimer ritardo;
    ritardo.start();
    // board 1, area 1, event E 012 (zone alarm), zone 3, at hhmmddmmyyyy
    c->write("\r\n" + QStringLiteral("%1").arg(idScheda, 3, 10, QLatin1Char('0')).toLatin1() + "1E012003" +
             QDateTime::currentDateTime().toString(QStringLiteral("hhmmddMMyyyy")).toLatin1() + "\r\n");
    c->flush();
    const bool memorizzato = Attendi([&] {
        c->waitForReadyRead(10);
        c->readAll();
        return Righe(eqarn, EventoAllarmeZona) > prima;
    });
    const qint64 msAllarme = ritardo.elapsed();
    ASSERT_TRUE(memorizzato) << Diagnosi(s);
    EXPECT_LE(msAllarme, 5000) << Diagnosi(s);
    EXPECT_EQ(s.p.state(), QProcess::Running);
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    platform::dao::Recordset rs = db.OpenRecordset(
        QStringLiteral(
            "SELECT count(*) AS n FROM eventi WHERE TipoEvento=? AND CodPeriferica=? AND NumZona=3"),
        platform::dao::RecordsetType::Snapshot, {EventoAllarmeZona, codice});
    EXPECT_EQ(rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toInt() : -1, 1)
        << "the board's alarm";
    rs.Close();
    db.Close();
    // Junk on a board is logged a few lines a minute, not one line a junk text.
    EXPECT_LT(Log().count(QLatin1Char('\n')), 50) << Log().left(3000).toStdString();
    FermaInOrdine(s);
    std::printf("board noise 10000000 bytes: alarm stored in %lld ms; corvel.log %lld bytes\n",
                static_cast<long long>(msAllarme), static_cast<long long>(Log().toUtf8().size()));
}

} // namespace
