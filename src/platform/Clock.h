#pragma once
// The time of day of the whole program comes from here, so tests can stop and move it.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform::Clock {

QDateTime Now();
QDateTime NowUtc(); // the same instant in UTC, without the time zone look-up of Now
QDate Today();
QTime Time();
void SetNow(const QDateTime& fixed); // tests: time stands still at `fixed` ...
void Advance(qint64 ms);             // ... and moves only when told (on the system clock: stops at now + ms)
void UseSystem();
bool Fixed(); // true after SetNow/Advance, until UseSystem

// Milliseconds of a clock that never goes back nor stops at midnight (deadlines, elapsed times).
// On the system clock it is the steady clock; while the time is fixed it moves only with
// Advance, so a test that sets the date back keeps every deadline as it was.
qint64 Monotono();

} // namespace platform::Clock
