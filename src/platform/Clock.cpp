#include "platform/Clock.h"

#include <optional>

namespace platform::Clock {
namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Now() {
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

QDate Today() {
    return Now().date();
}

QTime Time() {
    return Now().time();
}

void SetNow(const QDateTime& fixed) {
    g_fixed = fixed;
}

void Advance(qint64 ms) {
    g_fixed = Now().addMSecs(ms);
}

void UseSystem() {
    g_fixed.reset();
}

bool Fixed() {
    return g_fixed.has_value();
}

} // namespace platform::Clock
