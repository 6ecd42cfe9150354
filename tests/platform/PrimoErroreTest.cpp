// The first error of a routine: later ones dropped, steps that throw noted, one report only.
#include "platform/PrimoErrore.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "support/LogErrori.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each test logs to a file in its own temporary folder. `TearDown` detaches the log before `dir`
// is destroyed with the fixture.
class PrimoErroreTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ErrorLog::SetFile(dir.File("corvel.log")); }
    void TearDown() override { platform::ErrorLog::SetFile({}); }
    QList<testsupport::Segnalazione> Log() const {
        return testsupport::LeggiLogErrori(dir.File("corvel.log"));
    }
    testsupport::TempDir dir;
};

TEST_F(PrimoErroreTest, KeepsTheFirstErrorAndReportsItOnce) {
    platform::PrimoErrore e;
    e.Nota(platform::dao::DaoError{}); // no error
    EXPECT_FALSE(e);
    // With no error noted this must write nothing; the single log entry counted at the end proves
    // it.
    e.Riporta("nulla");
    int dopo = 0;
    e.Passo([] { throw std::runtime_error("guasto"); });
    // An error does not stop the routine: later steps still run, and only their errors are
    // dropped.
    e.Passo([&] { ++dopo; });
    e.Nota(platform::dao::DaoError{3021, "no current record"});
    e.Nota(7, "dopo");
    EXPECT_TRUE(e);
    EXPECT_EQ(dopo, 1);
    // The exception carries no number, so the default -1 stands for it, while its text comes from
    // `what()`.
    EXPECT_EQ(e.Numero(), -1);
    EXPECT_EQ(e.Testo(), "guasto");
    e.Riporta("routine");
    e.Riporta("routine");
    ASSERT_EQ(Log().size(), 1);
    EXPECT_EQ(Log()[0].Numero, -1);
    // `Riporta` logs the routine's name alone; "guasto" stays out of the entry.
    EXPECT_EQ(Log()[0].Testo, "routine");
}

TEST_F(PrimoErroreTest, NumberZeroCountsAndTheNotedTextFollowsTheRoutine) {
    // The constructor's argument is the number given to a step that throws, 0 here in place of -1.
    platform::PrimoErrore passi(0);
    passi.Passo([] { throw 1; }); // nothing to tell but the failure
    passi.RiportaConTesto("mnuDebug", " ");
    platform::PrimoErrore dao;
    dao.Nota(platform::dao::DaoError{3078, "no such table"});
    dao.RiportaConTesto("error LoadSensori", ": ");
    platform::PrimoErrore zero;
    zero.Nota(0, "node 3 names no serial line");
    EXPECT_TRUE(zero);
    zero.RiportaConTesto("Error SetConnessioniLinks", ": ");
    const auto log = Log();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].Numero, 0);
    // A thrown int has no text, so the separator is left out as well.
    EXPECT_EQ(log[0].Testo, "mnuDebug");
    EXPECT_EQ(log[1].Numero, 3078);
    EXPECT_EQ(log[1].Testo, "error LoadSensori: no such table");
    EXPECT_EQ(log[2].Numero, 0);
    EXPECT_EQ(log[2].Testo, "Error SetConnessioniLinks: node 3 names no serial line");
}

} // namespace
