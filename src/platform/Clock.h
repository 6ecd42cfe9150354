#pragma once
// The time of day of the whole program comes from here, so tests can stop and move it.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform::Clock {

QDateTime Now();
QDate Today();
QTime Time();
void SetNow(const QDateTime& fixed); // tests: time stands still at `fixed` ...
void Advance(qint64 ms);             // ... and moves only when told (on the system clock: stops at now + ms)
void UseSystem();
bool Fixed(); // true after SetNow/Advance, until UseSystem

} // namespace platform::Clock
