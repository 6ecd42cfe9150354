#pragma once
// The time of day of the whole program comes from here, so tests can stop and move it.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

namespace platform::Clock {

QDateTime Now();
QDateTime NowUtc(); // the same instant in UTC, without the time zone look-up of Now
QDate Today();
QTime Time();
// The time of day as its date and time, read without building a QDateTime (which looks up the
// time zone on every call): what the event path uses once per event.
void Adesso(QDate& data, QTime& ora);
void SetNow(const QDateTime& fixed); // tests: time stands still at `fixed` ...
void Advance(qint64 ms);             // ... and moves only when told (on the system clock: stops at now + ms)
void UseSystem();
bool Fixed(); // true after SetNow/Advance, until UseSystem

// Monotonic nanoseconds for the time budgets of long work; never the time of day. Tests may put
// a source of their own in its place (an empty one gives the system's monotonic clock back).
qint64 MonotonoNs();
void ImpostaMonotono(std::function<qint64()> sorgente);
// Milliseconds of a clock that never goes back nor stops at midnight (deadlines, elapsed times).
// On the system clock it is the steady clock; while the time is fixed it moves only with
// Advance, so a test that sets the date back keeps every deadline as it was.
qint64 Monotono();

} // namespace platform::Clock
