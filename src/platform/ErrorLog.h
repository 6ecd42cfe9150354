#pragma once
// The error log writer: one instance for the whole program, fed by core::LogErrore.
//
// File format (UTF-8 text, one line per report, appended, fields separated by one TAB):
//   yyyy-MM-dd hh:mm:ss<TAB>flag<TAB>code<TAB>number<TAB>text<LF>
// The timestamp comes from platform::Clock; flag, code and number are decimal integers.
// Inside the text a backslash is written "\\", a line feed "\n", a carriage return "\r" and a
// TAB "\t", so a report always stays on one line with five fields.
//
// The file is opened, appended, flushed and closed on every report, so a crash loses nothing
// already written. A report that would take the file past LimiteFile bytes first moves it to the
// same name with ".1" appended (replacing the one there) and starts the file anew: the log keeps
// the newest reports, at most twice the limit on the disk. Every report is also echoed to stderr (qWarning),
// marked by what it is: "corvel error:", "corvel warning:" or "corvel info:". Before SetFile reports go to
// stderr and are kept (the first 1,000): SetFile writes them to the file first. A report that cannot be
// written to the file (full disk, read-only file or folder, missing folder) is on stderr alone: the writer
// then says once on stderr that the file is unavailable, tells the hook set with ImpostaAvvisoDisponibilita,
// and the next report tries the file again; the hook hears again when a report reaches it.
#include <QDateTime>
#include <QString>

#include <functional>

namespace platform::ErrorLog {

int Setting();        // the value of the start-up hand-over (Write with both flags -1, empty text)
void Init(int value); // the start-up passes 100; kept for the call order
void SetFile(const QString& path); // PathDati + "corvel.log"
QString File();
constexpr qint64 LimiteFilePredefinito = 8 * 1024 * 1024;
void ImpostaLimiteFile(qint64 byte); // tests; 0 or less: the default
void Reset();                        // tests: no file, the Init value and the start-up hand-over back to 0
void Write(int flag, int code, int number, const QString& text) noexcept; // one line, appended; never throws

// What a report is; the file's line is the same for each, stderr marks it.
enum class Gravita { Errore, Avviso, Informazione };
void Write(Gravita gravita, int flag, int code, int number, const QString& text) noexcept;
const char* Etichetta(Gravita gravita); // "corvel error:" ...

// False while the last report could not be written to the file.
bool Disponibile();
// Called with false when a report cannot be written to the file after one could (or at the first
// failure), with true when one is written again; nullptr: nobody.
void ImpostaAvvisoDisponibilita(std::function<void(bool disponibile)> avviso);

// The line Write appends for a report at `when` (without the final line feed).
QString FormatLine(const QDateTime& when, int flag, int code, int number, const QString& text);

} // namespace platform::ErrorLog
