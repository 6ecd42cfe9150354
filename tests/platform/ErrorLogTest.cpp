/*
 * Checks what the error log writes to its file, how it marks reports on stderr and when it tells
 * that the file cannot be written. The clock is fixed at 2024-03-05 07:08:09 before each test, so
 * whole files can be compared byte for byte. The log is reached through static calls and keeps its
 * file, size limit and notice between them, which is why the fixture resets everything before and
 * after. A report that fails to reach the file is not written later, but the next one tries the
 * same path again.
 */
#include "platform/ErrorLog.h"
#include "platform/Clock.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A missing file reads as empty, so tests that must tell the two apart ask QFile::exists.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::Clock::SetNow(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    }
    void TearDown() override { testsupport::ResetTutto(); }
    testsupport::TempDir dir_;
};

TEST_F(ErrorLogTest, AppendsOneEscapedLinePerReport) {
    const QString path = dir_.File("corvel.log");
    platform::ErrorLog::SetFile(path);
    platform::ErrorLog::Write(0, 0, 3021, "error LoadSensori");
    // 61000 ms are one minute and one second, which takes 07:08:09 to 07:09:10.
    platform::Clock::Advance(61000);
    // Line breaks, tabs and backslashes in the text are written as two characters, so a report
    // stays on one line and real tabs only separate fields.
    platform::ErrorLog::Write(1, 25, -5, "riga1\nriga2\r\tc:\\dati \u00e8");
    EXPECT_EQ(ReadAll(path),
              QByteArray("2024-03-05 07:08:09\t0\t0\t3021\terror LoadSensori\n"
                         "2024-03-05 07:09:10\t1\t25\t-5\triga1\\nriga2\\r\\tc:\\\\dati \xc3\xa8\n"));
}

// At its limit the log moves to corvel.log.1 and starts anew, line by line whole: the newest
// reports stay, the older file is replaced, the disk holds at most twice the limit.
TEST_F(ErrorLogTest, AFullLogMovesToTheFileBeforeAndStartsAnew) {
    const QString path = dir_.File("corvel.log");
    platform::ErrorLog::SetFile(path);
    const QByteArray riga = "2024-03-05 07:08:09\t0\t0\t0\tr1\n"; // 29 bytes a line
    ASSERT_EQ(riga.size(), 29);
    platform::ErrorLog::ImpostaLimiteFile(3 * riga.size());
    // Reports 1 to 3 fill the 87 bytes, and 4 moves them to the .1 file. Report 7 then moves 4 to
    // 6 over them, so 1 to 3 are gone.
    for (int i = 1; i <= 8; ++i)
        platform::ErrorLog::Write(0, 0, 0, QStringLiteral("r%1").arg(i));
    const auto righe = [](std::initializer_list<int> n) {
        QByteArray b;
        for (int i : n)
            b += QByteArray("2024-03-05 07:08:09\t0\t0\t0\tr") + QByteArray::number(i) + '\n';
        return b;
    };
    EXPECT_EQ(ReadAll(path + ".1"), righe({4, 5, 6}));
    EXPECT_EQ(ReadAll(path), righe({7, 8}));
    EXPECT_FALSE(QFile::exists(path + ".2"));
    // A single report larger than the limit is written whole, in a file of its own.
    platform::ErrorLog::Write(0, 0, 0, QString(200, QLatin1Char('x')));
    EXPECT_EQ(ReadAll(path + ".1"), righe({7, 8}));
    // The 26 bytes are the date, the three numbers and their tabs: a 29-byte line without its
    // two-character text and line end.
    EXPECT_EQ(ReadAll(path).size(), 26 + 200 + 1);
    platform::ErrorLog::Write(0, 0, 0, QStringLiteral("r9"));
    EXPECT_EQ(ReadAll(path), righe({9}));
}

// Global because a Qt message handler is a plain function and cannot capture a local list.
QStringList g_stderr;
void Cattura(QtMsgType, const QMessageLogContext&, const QString& m) {
    g_stderr << m;
}

TEST_F(ErrorLogTest, StandardErrorMarksEachReportByWhatItIs) {
    const QString path = dir_.File("corvel.log");
    platform::ErrorLog::SetFile(path);
    g_stderr.clear();
    const QtMessageHandler prima = qInstallMessageHandler(Cattura);
    using platform::ErrorLog::Gravita;
    platform::ErrorLog::Write(0, 0, 3021, "error LoadSensori");
    platform::ErrorLog::Write(Gravita::Informazione, 0, 0, 0, "LoadListaTotalePeriferiche: 3 panels");
    platform::ErrorLog::Write(Gravita::Avviso, 0, 0, 0, "held rows");
    // The former handler is put back before the first ASSERT, which could otherwise leave the test
    // with Cattura still installed.
    qInstallMessageHandler(prima);
    ASSERT_EQ(g_stderr.size(), 3);
    EXPECT_TRUE(g_stderr[0].startsWith("corvel error: ")) << g_stderr[0].toStdString();
    EXPECT_TRUE(g_stderr[1].startsWith("corvel info: ")) << g_stderr[1].toStdString();
    EXPECT_TRUE(g_stderr[2].startsWith("corvel warning: ")) << g_stderr[2].toStdString();
    // The file's lines keep one form whatever the report is.
    EXPECT_EQ(ReadAll(path), QByteArray("2024-03-05 07:08:09\t0\t0\t3021\terror LoadSensori\n"
                                        "2024-03-05 07:08:09\t0\t0\t0\tLoadListaTotalePeriferiche: 3 panels\n"
                                        "2024-03-05 07:08:09\t0\t0\t0\theld rows\n"));
}

TEST_F(ErrorLogTest, FailedWritesAreQuietAndTheNextWriteTriesAgain) {
    // Before SetFile nothing is written anywhere but stderr.
    platform::ErrorLog::Write(0, 0, 1, "solo stderr");
    EXPECT_TRUE(QDir(dir_.Path()).isEmpty());

    platform::ErrorLog::SetFile("/dev/full"); // a full disk
    platform::ErrorLog::Write(0, 0, 2, "persa");

    const QString path = dir_.File("dati/corvel.log"); // folder missing for now
    platform::ErrorLog::SetFile(path);
    platform::ErrorLog::Write(0, 0, 3, "persa");
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(QDir(dir_.Path()).mkdir("dati"));
    // SetFile is not called again: the log opens its path anew once the folder is there. Report 3
    // stays lost.
    platform::ErrorLog::Write(0, 0, 4, "scritta");
    EXPECT_EQ(ReadAll(path), QByteArray("2024-03-05 07:08:09\t0\t0\t4\tscritta\n"));
}

// The operator hears once that the log is unavailable, and once that it works again.
TEST_F(ErrorLogTest, AnUnwritableLogIsToldOnceUntilAReportReachesItAgain) {
    QList<bool> avvisi;
    // The notice refers to a local list, so it must be removed before the test returns.
    platform::ErrorLog::ImpostaAvvisoDisponibilita([&avvisi](bool d) { avvisi << d; });
    const QString path = dir_.File("dati/corvel.log"); // folder missing for now
    platform::ErrorLog::SetFile(path);
    platform::ErrorLog::Write(0, 0, 1, "persa");
    platform::ErrorLog::Write(0, 0, 2, "persa anche questa");
    EXPECT_FALSE(platform::ErrorLog::Disponibile());
    EXPECT_EQ(avvisi, QList<bool>{false});
    ASSERT_TRUE(QDir(dir_.Path()).mkdir("dati"));
    platform::ErrorLog::Write(0, 0, 3, "scritta");
    platform::ErrorLog::Write(0, 0, 4, "scritta");
    EXPECT_TRUE(platform::ErrorLog::Disponibile());
    // Two failed reports gave one false and two written ones gave one true: only a change is told.
    EXPECT_EQ(avvisi, (QList<bool>{false, true}));

    platform::ErrorLog::SetFile("/dev/full"); // a full disk: the open works, the write does not
    platform::ErrorLog::Write(0, 0, 5, "persa");
    EXPECT_EQ(avvisi, (QList<bool>{false, true, false}));
    platform::ErrorLog::ImpostaAvvisoDisponibilita(nullptr);
}

} // namespace

TEST_F(ErrorLogTest, StartUpHandOverIsASettingNotAReport) {
    const QString path = dir_.File("corvel.log");
    platform::ErrorLog::SetFile(path);
    // Both flags at -1 with an empty text store the third number as the setting and write no line;
    // with a text, the same flags make an ordinary report.
    platform::ErrorLog::Write(-1, -1, 7, QString());
    EXPECT_EQ(platform::ErrorLog::Setting(), 7);
    EXPECT_FALSE(QFile::exists(path));
    platform::ErrorLog::Write(-1, -1, 7, "a real report with both flags set");
    EXPECT_TRUE(QFile::exists(path));
}
