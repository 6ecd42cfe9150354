#include "platform/Timer.h"

#include "platform/SerialPort.h"

#include "platform/ErrorLog.h"

#include <QHash>
#include <QPointer>
#include <QVector>

#include <exception>
#include <memory>
#include <utility>

namespace platform {
namespace {

// One clock per interval, ticking the shared timers on it: on the serial ports' watch under GLib's
// loop (no wake-up of its own while the lines are busy), else a Qt timer.
struct Orologio {
    QTimer Timer;
    quint64 SuSorveglianza = 0; // the watch's clock, 0 none
    QVector<QPointer<platform::Timer>> Membri;

    QVector<platform::Timer*> InCorso; // their handler runs (an event loop of its own ticks the others)

    void Tick() {
        // A tick may stop, move or delete timers of this clock: each is looked at when its turn comes.
        const QVector<QPointer<platform::Timer>> membri = Membri;
        // The lines' ticks ask their ports for bytes one after the other: one look at the set.
        const platform::SerialPort::UnoSguardo sguardo;
        for (const QPointer<platform::Timer>& t : membri) {
            if (!t || !Membri.contains(t) || InCorso.contains(t.data())) continue;
            platform::Timer* timer = t.data();
            InCorso.append(timer);
            timer->Fire();
            InCorso.removeOne(timer);
        }
    }
    bool Attivo() const { return SuSorveglianza != 0 || Timer.isActive(); }
    void Avvia(int ms) {
        SuSorveglianza = platform::SerialPort::AvviaOrologio(ms, [this] { Tick(); });
        if (SuSorveglianza == 0) Timer.start(ms);
    }
    void Ferma() {
        platform::SerialPort::FermaOrologio(std::exchange(SuSorveglianza, 0));
        Timer.stop();
    }
};

QHash<int, std::shared_ptr<Orologio>>& Orologi() {
    static auto* orologi =
        new QHash<int, std::shared_ptr<Orologio>>; // kept to the end, as the lines' timers are
    return *orologi;
}

void Togli(platform::Timer* t, int intervallo) {
    const auto it = Orologi().find(intervallo);
    if (it == Orologi().end()) return;
    Orologio& o = **it;
    o.Membri.removeAll(QPointer<platform::Timer>(t));
    if (o.Membri.isEmpty()) o.Ferma();
}

} // namespace

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

Timer::~Timer() {
    if (orologio_ != 0) Togli(this, orologio_);
}

void Timer::SetCondiviso(bool on) {
    if (condiviso_ == on) return;
    condiviso_ = on;
    Apply();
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
    return timer_.isActive() || orologio_ != 0;
}

void Timer::Apply() {
    const bool attivo = enabled_ && interval_ != 0;
    if (orologio_ != 0 && (!attivo || !condiviso_ || orologio_ != interval_)) {
        Togli(this, orologio_);
        orologio_ = 0;
    }
    if (!attivo) {
        timer_.stop();
        return;
    }
    if (!condiviso_) {
        timer_.start(interval_); // restarts a running timer with the new period
        return;
    }
    timer_.stop();
    if (orologio_ == interval_) return;
    std::shared_ptr<Orologio>& o = Orologi()[interval_];
    if (!o) {
        o = std::make_shared<Orologio>();
        o->Timer.setTimerType(Qt::PreciseTimer);
        Orologio* clock = o.get();
        QObject::connect(&o->Timer, &QTimer::timeout, [clock] { clock->Tick(); });
    }
    o->Membri.append(QPointer<Timer>(this));
    orologio_ = interval_;
    if (!o->Attivo()) o->Avvia(interval_);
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
