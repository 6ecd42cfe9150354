#pragma once
// TestoOraeData, the time and date text of queue records, station messages and panel time
// stamps: 16 characters "hh:mm:ss" + ddmmyyyy (the form this program writes), 13 characters
// "hh:mm" + ddmmyyyy, or 12 characters hhmm + ddmmyyyy; an empty text stands for "now".
#include "events/ServiziEventi.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace events {

constexpr int LunghezzaOraeData = 16;

// Never fails: a time that is not valid gives the current time; a date that is not valid gives
// the date with day and month swapped when that one is valid, else today. Unusable non-empty
// text is reported with "GetOraeData". Independent of the system's date order.
void GetOraeData(const QString& testo, QTime& ora, QDate& data);
QDateTime GetOraeData(const QString& testo);

QString TestoOraeData(const QDateTime& quando); // the 16-character form
QString TestoOraeData(const QDate& data, const QTime& ora);
QString TestoOra(const QTime& ora); // "hh:mm:ss"; empty when not valid

} // namespace events
