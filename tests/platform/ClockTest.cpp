/*
 * Drives one static clock from a pinned time through an advance and back to system time, so the
 * steps depend on their order.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, StandsStillMovesWhenToldAndReturnsToTheSystem) {
    const QDateTime fixed(QDate(2023, 12, 31), QTime(23, 59, 30));
    platform::Clock::SetNow(fixed);
    EXPECT_EQ(platform::Clock::Now(), fixed);
    EXPECT_EQ(platform::Clock::Now(), fixed);
    platform::Clock::Advance(45000); // over midnight and the year
    EXPECT_EQ(platform::Clock::Today(), QDate(2024, 1, 1));
    EXPECT_EQ(platform::Clock::Time(), QTime(0, 0, 15));

    platform::Clock::UseSystem();
    EXPECT_FALSE(platform::Clock::Fixed());
    // One second of slack covers the gap between the two readings.
    EXPECT_LE(qAbs(platform::Clock::Now().secsTo(QDateTime::currentDateTime())), 1);
}
