#pragma once
// Small routines every subsystem calls: the error report, the locked-record retry, date and
// time checks of the search windows, picture paths, listing titles, the panel database name.
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>

#include <QTime>

#include <optional>

namespace core {

// Hands the report to the error log writer; never throws.
void LogErrore(int flag, int codice, int numero, const QString& testo) noexcept;
inline void LogErrore(int numero, const QString& testo) noexcept {
    LogErrore(0, 0, numero, testo);
}

// A report of how things stand (what was loaded, started or stopped), not of a fault: the log
// line is the same, standard error marks it "corvel info:".
void LogInformazione(const QString& testo) noexcept;

constexpr int MaxTentativiUpdate = 20;

// Updates the record, trying again at once while it is locked (3186), up to 20 attempts.
// False when the record is left unsaved (reported with "error UpdateRecordset"); a save that
// needed two or more retries is reported with "error corretto".
// R is platform::dao::Recordset, or anything with bool Update() and LastError().Number.
template <class R> bool UpdateRecordset(R& rs) {
    for (int fallimenti = 0;;) {
        if (rs.Update()) {
            if (fallimenti >= 2) LogErrore(0, QStringLiteral("error corretto"));
            return true;
        }
        const int numero = rs.LastError().Number;
        ++fallimenti;
        if (numero != platform::dao::ErrLocked || fallimenti >= MaxTentativiUpdate) {
            LogErrore(numero, QStringLiteral("error UpdateRecordset"));
            return false;
        }
    }
}

// Date and time checks of the search windows; a failed check beeps. Dates are read in the
// order of the locale's short date format (the system's unless set), as three numbers with any
// separators or as six digits; a two-digit year means 1930..2029.
bool IsOraValida(const QString& testo);
// The time of a time text ("h:m" or up to four digits, "930" is 09:30); nullopt when it does not read.
std::optional<QTime> LeggiOra(const QString& testo);
// The date of such a text; nothing when it is not one (no beep).
std::optional<QDate> LeggiData(const QString& testo);
bool IsDataValida(const QString& testo);
bool IsPeriodoValido(const QString& dal, const QString& al);
bool IsPeriodoValidoBreve(const QString& dal, const QString& al);
// A date as these checks read it: day, month and year as numbers in the locale's order, with the
// locale's separator (a locale whose short format names the month still gets numbers).
QString TestoData(const QDate& data);
// Today in that short date format, every digit replaced by '#'.
QString GetMascheraData();

// The picture file of a stored name: "*.ico" (any case) in PathDati + "icons/", any other in
// PathDati + "map/". Only the name's last component is used ('\' counts as a separator), so the
// path never leaves those folders; empty for a name shorter than 4 characters.
QString GetPathImmagine(const QString& nome);

// On channel 3: an empty line, localised text n centred on 80 columns, an empty line.
void StampaTitolo(int n);

// PathDati + "DBQarnNN.mdb" (n outside 1..98 is 1). A missing one is copied from the template
// PathDati + "Quorbel.mdb" when that exists; no file is made otherwise.
QString GetNomeDbPeriferiche(int n);

} // namespace core
