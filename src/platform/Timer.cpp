#include "platform/Timer.h"

#include "platform/ErrorLog.h"

#include <exception>

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

void Timer::SetHandler(std::function<void()> h) {
    handler_ = std::move(h);
}

void Timer::SetInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    Apply();
}

int Timer::Interval() const {
    return interval_;
}

void Timer::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Apply();
}

bool Timer::Enabled() const {
    return enabled_;
}

bool Timer::Running() const {
    return timer_.isActive();
}

void Timer::Apply() {
    if (!enabled_ || interval_ == 0) {
        timer_.stop();
        return;
    }
    timer_.start(interval_); // restarts a running timer with the new period
}

void Timer::Fire() {
    if (!handler_) return;
    // A handler runs inside Qt's event loop, where an exception would end the program.
    // A copy, so a handler that replaces the handler or deletes this timer runs to its end.
    const std::function<void()> h = handler_;
    try {
        h();
    } catch (const std::exception& e) {
        ErrorLog::Write(0, 0, 0, QStringLiteral("timer handler: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ErrorLog::Write(0, 0, 0, QStringLiteral("timer handler: unknown exception"));
    }
}

} // namespace platform
