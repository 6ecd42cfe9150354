/*
 * Answers what time it is, either from the system or from an instant held in g_fixed. While
 * g_fixed has a value, the wall clock functions and Monotono read the held state; without one they
 * ask the system. MonotonoNs stands apart: it ignores g_fixed and follows only the source set
 * through ImpostaMonotono.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <chrono>

#include <optional>

#include <ctime>

namespace platform::Clock {
namespace {
std::optional<QDateTime> g_fixed;
std::function<qint64()> g_monotono;
qint64 g_monoFisso = 0; // the fixed clock's monotonic milliseconds

// The timer starts at the first call, so its milliseconds count from first use, not from boot.
QElapsedTimer& Steady() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
} // namespace

QDateTime Now() {
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

QDateTime NowUtc() {
    return g_fixed ? g_fixed->toUTC() : QDateTime::currentDateTimeUtc();
}

QDate Today() {
    return Now().date();
}

QTime Time() {
    return Now().time();
}

void Adesso(QDate& data, QTime& ora) {
    if (g_fixed) {
        data = g_fixed->date();
        ora = g_fixed->time();
        return;
    }
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The local date and time of the last second asked for: a burst asks many times a second.
    static time_t secondo = -1;
    static QDate dataSecondo;
    static int h = 0, m = 0, sec = 0;
    if (ts.tv_sec != secondo) {
        std::tm tm{};
        // localtime_r reads the zone the process last loaded; it does not stat the zone file each call.
        if (!::localtime_r(&ts.tv_sec, &tm)) {
            secondo = -1;
            const QDateTime adesso = QDateTime::currentDateTime();
            data = adesso.date();
            ora = adesso.time();
            return;
        }
        secondo = ts.tv_sec;
        dataSecondo = QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        // A leap second can give tm_sec 60, which QTime would reject as invalid, so it is held at
        // 59.
        h = tm.tm_hour, m = tm.tm_min, sec = qMin(tm.tm_sec, 59);
    }
    data = dataSecondo;
    ora = QTime(h, m, sec, int(ts.tv_nsec / 1000000));
}

void SetNow(const QDateTime& fixed) {
    // Taken only on the change from system to fixed time: Monotono goes on from its last reading,
    // and a second SetNow leaves it alone.
    if (!g_fixed) g_monoFisso = Steady().elapsed();
    g_fixed = fixed;
}

void Advance(qint64 ms) {
    if (!g_fixed) g_monoFisso = Steady().elapsed();
    g_fixed = Now().addMSecs(ms);
    // A negative step moves the date back but not the monotonic count: Advance(-5000) leaves
    // Monotono as it was.
    if (ms > 0) g_monoFisso += ms;
}

void UseSystem() {
    g_fixed.reset();
}

qint64 Monotono() {
    return g_fixed ? g_monoFisso : Steady().elapsed();
}

bool Fixed() {
    return g_fixed.has_value();
}

qint64 MonotonoNs() {
    if (g_monotono) return g_monotono();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ImpostaMonotono(std::function<qint64()> sorgente) {
    g_monotono = std::move(sorgente);
}

} // namespace platform::Clock
