// Junk on an interface board, through the real station: 100,000 lines that are no text of the
// board's, then 20 zone alarms of its panel. Each alarm is stored within a second of being sent,
// in the order sent, and the junk writes a few log lines, not one a line.
#include "StazioneInEsercizio.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using testtools::EventoAllarmeZona;
using testtools::ProcessoFiglio;
using testtools::StazioneInEsercizio;

class SchedaSporca : public StazioneInEsercizio {};

// The station stores each alarm within a second of its sending. A sanitizer build runs several
// times slower and checks memory, not timing, so it gets five times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kRitardoMassimoMs = 5000;
#else
constexpr qint64 kRitardoMassimoMs = 1000;
#endif

// The board's zone alarms of panel `codice`, their zones in the order they were stored; empty
// while the table cannot be read.
QList<int> ZoneAllarmi(const QString& eqarn, int codice) {
    QList<int> zone;
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return zone;
    platform::dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT NumZona FROM eventi WHERE TipoEvento=? AND CodPeriferica=? ORDER BY rowid"),
        platform::dao::RecordsetType::Snapshot, {EventoAllarmeZona, codice});
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        zone << rs.Field(QStringLiteral("NumZona")).toInt();
    rs.Close();
    db.Close();
    return zone;
}

// Line `i` of the junk: texts of the board's layout with letters in their numbers, of no layout's
// length, starting as a station link's or a service text, and bytes of no text at all.
QByteArray Sporco(int i, const QByteArray& ora) {
    switch (i % 5) {
    case 0:
        return "0011E0x2003" + ora; // a letter where the code's digits stand
    case 1:
        return "0011E01200003" + ora; // 25 characters: no layout's length
    case 2:
        return "XU" + QByteArray::number(i); // only station links send these
    case 3:
        return "Q" + QByteArray::number(i) + "zz"; // a service text outside its layout
    default:
        return QByteArray("\x01\x7f\xfe junk ") + QByteArray::number(i);
    }
}

TEST_F(SchedaSporca, AfterAHundredThousandJunkLinesEachAlarmIsStoredWithinASecondInOrderAndTheLogStaysShort) {
    constexpr int kSporche = 100'000;
    constexpr int kAllarmi = 20;
    constexpr qint64 kTraAllarmiMs = 50;
    QTcpServer scheda;
    const int idScheda = 1;
    int codice = 0;
    QTcpSocket* c = nullptr;
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaConScheda(&s, scheda, idScheda, &codice, &c));
    const auto invia = [&](const QByteArray& b) { ScriviScheda(c, b); };
    // The log once the board is connected and the station has settled.
    Ascolta(500);
    const qsizetype righeLogPrima = Log().count(QLatin1Char('\n'));
    ASSERT_TRUE(ZoneAllarmi(eqarn, codice).isEmpty());

    const QByteArray ora = QDateTime::currentDateTime().toString(QStringLiteral("hhmmddMMyyyy")).toLatin1();
    QByteArray sporco;
    for (int i = 0; i < kSporche; ++i)
        sporco += Sporco(i, ora) + "\r\n";
    invia(sporco);
    ASSERT_EQ(c->state(), QAbstractSocket::ConnectedState) << Log().right(2000).toStdString();
    ASSERT_EQ(c->bytesToWrite(), 0) << "the station stopped reading its board";

    // Alarm k (zone k) is sent kTraAllarmiMs after alarm k-1, the first right behind the junk; the
    // table is read between sends, and the time each row is first seen is kept.
    QElapsedTimer orologio;
    orologio.start();
    QList<qint64> inviato, memorizzato;
    QList<int> zone;
    const auto guarda = [&] {
        c->waitForReadyRead(5);
        c->readAll();
        zone = ZoneAllarmi(eqarn, codice);
        while (memorizzato.size() < zone.size())
            memorizzato << orologio.elapsed();
    };
    for (int k = 1; k <= kAllarmi; ++k) {
        while (orologio.elapsed() < (k - 1) * kTraAllarmiMs)
            guarda();
        inviato << orologio.elapsed();
        // board 1, area 1, event E 012 (zone alarm), zone k, at hhmmddmmyyyy
        invia(QStringLiteral("%1").arg(idScheda, 3, 10, QLatin1Char('0')).toLatin1() + "1E012" +
              QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')).toLatin1() + ora + "\r\n");
    }
    for (const QDeadlineTimer fine(testtools::kAttesaMs); zone.size() < kAllarmi && !fine.hasExpired();)
        guarda();

    QList<int> attese;
    for (int k = 1; k <= kAllarmi; ++k)
        attese << k;
    ASSERT_EQ(zone, attese) << Log().right(2000).toStdString();
    qint64 peggiore = 0;
    for (int k = 0; k < kAllarmi; ++k) {
        const qint64 ritardo = memorizzato[k] - inviato[k];
        peggiore = qMax(peggiore, ritardo);
        EXPECT_LE(ritardo, kRitardoMassimoMs) << "alarm " << k + 1;
    }
    const qsizetype righeLog = Log().count(QLatin1Char('\n')) - righeLogPrima;
    EXPECT_LT(righeLog, 100) << Log().right(3000).toStdString();
    EXPECT_EQ(s.p.state(), QProcess::Running);
    std::printf("board junk %d lines (%lld bytes), then %d alarms: slowest stored %lld ms after it was sent; "
                "corvel.log grew %lld lines\n",
                kSporche, static_cast<long long>(sporco.size()), kAllarmi, static_cast<long long>(peggiore),
                static_cast<long long>(righeLog));
}

} // namespace
