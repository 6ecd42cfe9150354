#pragma once
// The time and date columns of every printed line, in the formats the print layout selects.
#include <QDate>
#include <QString>
#include <QTime>

namespace core {

// OpzioneStampa1: 0 "hh:mm:ss", 1 "hh:mm", 2 "hh:mm AM/PM", 3 the system's time format; other: no time.
QString TestoOraStampa(const QTime& ora);
// OpzioneStampa2: 0 "dd/mm/yy", 1 "dd/mm/yyyy", 2 "mm/dd/yy", 3 "mm/dd/yyyy", 4 the system's short
// date format; other: no date.
QString TestoDataStampa(const QDate& data);

} // namespace core
