#pragma once
// A time budget for long work on the GUI thread (a burst of events, a queue to empty): the work
// stops when the budget is spent and carries on at the next tick, so no timer handler holds the
// main loop for long. It runs on platform::Clock::MonotonoNs, which tests may drive.
#include <QtGlobal>

namespace platform {

// The budget of one drain: well inside the 50 ms a screen may be held, leaving room for the
// work that ends a drain (the commit of its event rows).
constexpr int BudgetLavoroMs = 20;

class LimiteTempo {
public:
    explicit LimiteTempo(int ms = BudgetLavoroMs);
    bool Esaurito() const; // true once the budget is spent
    qint64 TrascorsiNs() const;

private:
    qint64 inizio_;
    qint64 durata_;
};

} // namespace platform
