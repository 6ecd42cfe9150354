#pragma once
// Refusals of outside texts (junk on a line, a board or a link) logged without flooding the log:
// each line and cause writes at most one log line a PeriodoScarti, the first at once; the next
// says how many came between. A count still open when the junk stops is told by the next refusal
// of its kind, not by a timer.
#include "core/Utilita.h"

#include <QString>
#include <QStringView>

namespace core {

constexpr qint64 PeriodoScarti = 60000; // ms

// How many refusals of `causa` on line `nodo` went unlogged since its last line, when one is to
// be logged now; -1 while it stays silent (and this one is counted).
int DaRiportare(int nodo, QStringView causa);
// The same for one connection (`foglia`) of a station link node: each peer has its own counts.
int DaRiportare(int nodo, int foglia, QStringView causa);
// A refusal's reason as the cause of its count: its numbers (a panel, a length, a code the peer
// chose) go, so that a peer varying them still writes one line a minute.
QString CausaRifiuto(QStringView motivo);
// " (n more since the last line)"; empty for 0.
QString Taciuti(int n);

// Logs the line `riga()` makes, built only when it is written, with the count of the silent ones.
template <typename F> void LogRaro(int nodo, QStringView causa, F&& riga) {
    if (const int n = DaRiportare(nodo, causa); n >= 0) LogErrore(0, riga() + Taciuti(n));
}

// The same, counted per connection of a station link.
template <typename F> void LogRaro(int nodo, int foglia, QStringView causa, F&& riga) {
    if (const int n = DaRiportare(nodo, foglia, causa); n >= 0) LogErrore(0, riga() + Taciuti(n));
}

void ResetLogRari(); // tests: every count gone

} // namespace core
