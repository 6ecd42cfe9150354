#include "platform/ErrorLog.h"
#include "platform/Clock.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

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
    platform::Clock::Advance(61000);
    platform::ErrorLog::Write(1, 25, -5, "riga1\nriga2\r\tc:\\dati \u00e8");
    EXPECT_EQ(ReadAll(path),
              QByteArray("2024-03-05 07:08:09\t0\t0\t3021\terror LoadSensori\n"
                         "2024-03-05 07:09:10\t1\t25\t-5\triga1\\nriga2\\r\\tc:\\\\dati \xc3\xa8\n"));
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
    platform::ErrorLog::Write(0, 0, 4, "scritta");
    EXPECT_EQ(ReadAll(path), QByteArray("2024-03-05 07:08:09\t0\t0\t4\tscritta\n"));
}

} // namespace

TEST_F(ErrorLogTest, StartUpHandOverIsASettingNotAReport) {
    const QString path = dir_.File("corvel.log");
    platform::ErrorLog::SetFile(path);
    platform::ErrorLog::Write(-1, -1, 7, QString());
    EXPECT_EQ(platform::ErrorLog::Setting(), 7);
    EXPECT_FALSE(QFile::exists(path));
    platform::ErrorLog::Write(-1, -1, 7, "a real report with both flags set");
    EXPECT_TRUE(QFile::exists(path));
}
