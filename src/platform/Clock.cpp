#include "platform/Clock.h"

#include <QElapsedTimer>

#include <optional>

namespace platform::Clock {
namespace {
std::optional<QDateTime> g_fixed;
qint64 g_monoFisso = 0; // the fixed clock's monotonic milliseconds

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

void SetNow(const QDateTime& fixed) {
    if (!g_fixed) g_monoFisso = Steady().elapsed();
    g_fixed = fixed;
}

void Advance(qint64 ms) {
    if (!g_fixed) g_monoFisso = Steady().elapsed();
    g_fixed = Now().addMSecs(ms);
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

} // namespace platform::Clock
