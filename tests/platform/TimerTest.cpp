#include "platform/Timer.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "support/TempDir.h"

#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

TEST(Timer, IntervalAndEnabledRules) {
    platform::Timer t;
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.Interval(), 0);
    EXPECT_FALSE(t.Running()); // enabled, but interval 0

    t.SetInterval(500);
    EXPECT_TRUE(t.Running());
    t.SetEnabled(false);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(t.Interval(), 500);
    t.SetInterval(700); // a new interval while disabled does not start it
    EXPECT_FALSE(t.Running());
    t.SetEnabled(true);
    EXPECT_TRUE(t.Running());
    EXPECT_EQ(t.Interval(), 700);

    t.SetInterval(0);
    EXPECT_FALSE(t.Running());
    EXPECT_TRUE(t.Enabled());
    t.SetEnabled(false);
    t.SetEnabled(true);
    EXPECT_FALSE(t.Running());
}

TEST(Timer, ANewIntervalRestartsAndAThrowingHandlerDoesNotStopTicks) {
    testsupport::TempDir dir;
    platform::ErrorLog::SetFile(dir.File("corvel.log"));
    int calls = 0;
    platform::Timer t;
    t.SetHandler([&] {
        ++calls;
        throw std::runtime_error("guasto");
    });
    t.SetInterval(60 * 60 * 1000);
    t.SetInterval(10); // restarts with the short period: no waiting an hour
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 2; }, 5000));
    t.SetInterval(0);

    EXPECT_NO_THROW(t.Fire());
    QFile log(dir.File("corvel.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\t0\t0\t0\ttimer handler: guasto\n"));
    platform::ErrorLog::SetFile({});
}

// Shared timers of one period tick in the same wake-up, one after the other; a timer that stops or
// takes another period leaves the clock, and one deleted is never called.
TEST(Timer, SharedTimersOfOnePeriodTickTogether) {
    QVector<int> ordine;
    auto a = std::make_unique<platform::Timer>();
    platform::Timer b, c;
    for (auto [t, n] : {std::pair{a.get(), 1}, {&b, 2}, {&c, 3}}) {
        t->SetCondiviso(true);
        t->SetHandler([&ordine, n = n] { ordine << n; });
    }
    a->SetInterval(10);
    b.SetInterval(10);
    c.SetInterval(10);
    EXPECT_TRUE(a->Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ordine.size() >= 3; }, 5000));
    EXPECT_EQ(ordine.mid(0, 3), (QVector<int>{1, 2, 3}));

    c.SetEnabled(false);
    EXPECT_FALSE(c.Running());
    a.reset();
    ordine.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ordine.size() >= 2; }, 5000));
    EXPECT_FALSE(ordine.contains(1));
    EXPECT_FALSE(ordine.contains(3));

    b.SetInterval(0);
    EXPECT_FALSE(b.Running());
    ordine.clear();
    QTest::qWait(50);
    EXPECT_TRUE(ordine.isEmpty());
}

// A shared timer whose handler runs an event loop of its own (a modal window) is not called again
// from it, while the other timers of its clock go on ticking there; afterwards it ticks again.
TEST(Timer, ASharedTimerInAnEventLoopOfItsOwnLeavesTheOthersTicking) {
    platform::Timer lungo, altro;
    int chiamateLungo = 0, rientri = 0, altroDentro = 0;
    bool dentro = false;
    for (platform::Timer* t : {&lungo, &altro})
        t->SetCondiviso(true);
    lungo.SetHandler([&] {
        ++chiamateLungo;
        if (dentro) ++rientri;
        if (chiamateLungo > 1) return;
        dentro = true;
        QEventLoop propria;
        const int prima = altroDentro;
        QTimer::singleShot(5000, &propria, &QEventLoop::quit);
        altro.SetHandler([&] {
            if (++altroDentro >= prima + 3) propria.quit();
        });
        propria.exec();
        altro.SetHandler([&] { ++altroDentro; });
        dentro = false;
    });
    altro.SetHandler([&] { ++altroDentro; });
    lungo.SetInterval(5);
    altro.SetInterval(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chiamateLungo >= 2; }, 10000));
    EXPECT_EQ(rientri, 0);
    EXPECT_GE(altroDentro, 3);
    lungo.SetInterval(0);
    altro.SetInterval(0);
}
