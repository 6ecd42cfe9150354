#pragma once
// The configuration items a station link carries (panels 201..278, operators 302..325, cameras
// 500..531): one "Q" service text each, whose 13-character header is the item's key
//   1 "Q" | 2-3 station of the link | 4-5 Terminal of the link | 6-8 item code |
//   9-10 server (or station) number | 11-13 panel (or camera) number | 14.. index digits, value
// The value has no length and no terminator: it runs to the end of the text. Numbers are written
// and read here, whatever the station's regional settings, so stations of one site always agree.
#include <QString>
#include <QStringView>

#include <optional>

namespace links {

// The key with code "000": null when a number does not fit its field.
QString ChiaveDownLoad(int servIdLink, int termIdLink, int numero2, int numero3);
// The key of a link: its station and Terminal numbers as GetServIdLink and GetTermIdLink give them.
QString ChiaveDownLoadLink(int nodo, int foglia, int numero2, int numero3);

// An integer as the item rows give it: `cifre` 1..5 zero-fills to that many digits, a minus sign
// before a negative value's digits (a set flag -1 is "-01" for 2); `cifre` 0 is the plain form.
// A value wider than its digits is written whole.
QString FormatoIntero(int valore, int cifre);
// A map position: the shortest text that reads back as the same single, always with ".".
QString FormatoSingolo(float valore);
// Index digits of a key: exactly `cifre` digits; null when the value does not fit.
QString IndiceDownLoad(int valore, int cifre);

// The leading decimal number of a value (an optional sign, then digits; an empty or non-numeric
// text is 0). Nothing when it lies beyond the 16-bit range of the record fields.
std::optional<int> LeggiIntero(QStringView valore);
// A map position written by FormatoSingolo (a "," is read as the decimal separator too); nothing
// for an empty, unreadable or non-finite text.
std::optional<float> LeggiSingolo(QStringView valore);

// Writes the code into positions 6..8 of the key (which may carry index digits behind position
// 13), appends the value and sends the text on that node and leaf. False when the code does not
// fit (logged) or the link does not take the text (the sender counts those and reports them once).
bool DownLoadDato(int nodo, int foglia, int codice, const QString& chiave, const QString& valore);

} // namespace links
