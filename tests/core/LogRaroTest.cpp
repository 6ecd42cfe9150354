// The limiter of refused outside texts: once a minute per line, connection and cause, and the
// cause of a refusal without the numbers a peer chose.
#include "core/LogRaro.h"
#include "platform/Clock.h"
#include "support/ResetTotale.h"

#include <gtest/gtest.h>

namespace {

// The limiter remembers causes between calls, so a test that expects a first refusal to be logged
// must start from a reset state. The clock is set by hand and moves only through Advance.
class LogRaroTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    }
    void TearDown() override { testsupport::ResetTutto(); }
};

TEST_F(LogRaroTest, EachConnectionAndCauseCountsApartAndNumbersMakeNoOtherCause) {
    // A whole run of digits becomes one #, so 12 and 65535 shorten alike and a changing number
    // cannot pass for a new cause.
    const struct {
        const char* motivo;
        const char* causa;
    } casi[] = {
        {"the peer is not admitted", "the peer is not admitted"},
        {"12 characters, not its layout", "# characters, not its layout"},
        {"the link operator lacks the right of command 71", "the link operator lacks the right of command #"},
        {"camera type 65535 is not 1, 2 or 3", "camera type # is not #, # or #"},
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(core::CausaRifiuto(QString::fromLatin1(c.motivo)), QString::fromLatin1(c.causa))
            << c.motivo;

    EXPECT_EQ(core::DaRiportare(3, 1, u"x"), 0);
    EXPECT_EQ(core::DaRiportare(3, 1, u"x"), -1);
    EXPECT_EQ(core::DaRiportare(3, 2, u"x"), 0) << "another connection of the node";
    EXPECT_EQ(core::DaRiportare(3, u"x"), 0) << "the node's own line";
    EXPECT_EQ(core::DaRiportare(3, 1, u"y"), 0) << "another cause";
    platform::Clock::Advance(core::PeriodoScarti - 1);
    // The period runs from the last logged refusal, not from the last withheld one: this call, one
    // unit early, does not put off the next. It is also counted, which with the earlier repeat
    // makes the 2 returned below.
    EXPECT_EQ(core::DaRiportare(3, 1, u"x"), -1);
    platform::Clock::Advance(1);
    EXPECT_EQ(core::DaRiportare(3, 1, u"x"), 2) << "a minute on: logged, with the two between";
    EXPECT_EQ(core::DaRiportare(3, 1, u"x"), -1);
}

} // namespace
