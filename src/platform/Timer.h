#pragma once
// The station's timer control, over a QTimer.
//
// Interval 0 means stopped. Setting a non-zero interval (re)starts the timer with that period
// when it is enabled, as a timer control restarts on a new Interval. SetEnabled(false) stops
// it and keeps the interval; SetEnabled(true) starts it again when the interval is not 0. A new
// Timer is enabled with interval 0, so it does not run until an interval is given.
// An exception thrown by the handler is caught and logged: it never reaches Qt's event loop.
//
// A shared timer (SetCondiviso) runs on one clock with every other shared timer of the same
// interval: the clock's one wake-up a period ticks them all, in the order they joined. Its period
// is kept; its phase is the clock's, so its first tick comes within one period of starting. Many
// lines polled at the same period then cost the process one wake-up a period, not one each. Under
// GLib's event loop the clock runs on the serial ports' watch (SerialPort::AvviaOrologio): while
// the ports rest between reads of a busy line, a tick waits for the rest's end (at most 5 ms late,
// never early) and costs no wake-up of its own.
#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;
    void SetCondiviso(bool on);
    void SetHandler(std::function<void()> h);
    void SetInterval(int ms);
    int Interval() const;
    void SetEnabled(bool on);
    bool Enabled() const;

    bool Running() const; // enabled with a non-zero interval: ticks are coming
    void Fire();          // runs the handler once as a tick does (tests call it instead of waiting)

private:
    void Apply();

    QTimer timer_;
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = true;
    bool condiviso_ = false;
    int orologio_ = 0; // interval of the shared clock it is on, 0 none
};

} // namespace platform
