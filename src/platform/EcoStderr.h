#pragma once
// The echo of the station's reports on stderr. A line goes out only when stderr takes it at once:
// a stderr nobody reads (a pipe whose reader is stuck, a full journal socket) must never hold the
// station's loop, and one whose reader has gone must not end the process. The error log file keeps
// every report; the lines stderr could not take are counted, and the next line that goes out is
// preceded by their count.
#include <QByteArray>

namespace platform::EcoStderr {

constexpr int MaxRiga = 4096; // longest line written: a pipe takes it whole once it is writable

// Writes `riga` and a line feed; false when stderr could not take it now (it is dropped).
bool Scrivi(const QByteArray& riga) noexcept;
void ImpostaDescrittore(int fd); // tests: another descriptor than stderr; -1 back to stderr

} // namespace platform::EcoStderr
