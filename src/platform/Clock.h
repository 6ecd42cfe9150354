#pragma once
// The time of day of the whole program comes from here, so tests can stop and move it.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

namespace platform::Clock {

QDateTime Now();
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

} // namespace platform::Clock
