/*
 * Notes the monotonic clock's reading at construction and compares the nanoseconds elapsed since
 * with the budget (20 ms is 20,000,000 ns).
 */
#include "platform/LimiteTempo.h"

#include "platform/Clock.h"

namespace platform {

LimiteTempo::LimiteTempo(int ms) : inizio_(Clock::MonotonoNs()), durata_(qint64(ms) * 1000000) {}

bool LimiteTempo::Esaurito() const {
    return TrascorsiNs() >= durata_;
}

qint64 LimiteTempo::TrascorsiNs() const {
    return Clock::MonotonoNs() - inizio_;
}

} // namespace platform
