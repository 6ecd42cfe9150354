#pragma once
// Fixed-width number fields: every wire text and record of the program writes and reads its
// number fields here. A field is exactly its width of ASCII digits '0'..'9', zero-padded.
//
// Writing refuses a value that does not fit (negative, or more digits than the width), so a field
// never widens or shrinks the text around it and never carries a number other than the one given;
// the builder that asked reports the refusal and builds nothing.
// Reading takes the exact width of ASCII digits only: a field with a space, a sign or any other
// character (the Arabic-Indic digits QChar::isDigit accepts, too) is unreadable, as is a text too
// short to hold it.
#include <QString>
#include <QStringView>

#include <QStringList>

#include <optional>

namespace platform {

constexpr int MaxCifreCampo = 18; // the widest field: every value of it fits a qint64

// Appends `valore` to `dest` as exactly `cifre` digits. False, with `dest` unchanged, when the
// value is negative or needs more digits, or `cifre` is not 1..MaxCifreCampo.
[[nodiscard]] bool ScriviCampo(QString& dest, qint64 valore, int cifre);
// The field alone; nothing when the value does not fit.
std::optional<QString> TestoCampo(qint64 valore, int cifre);

// The field of `cifre` characters from index `da` (0-based, as QString::mid) of `testo`; nothing
// when the text ends before the field does or one of its characters is not an ASCII digit.
std::optional<qint64> LeggiCampo64(QStringView testo, qsizetype da, int cifre);
// The same for fields of 1..9 digits, which always fit an int.
std::optional<int> LeggiCampo(QStringView testo, qsizetype da, int cifre);

// For texts read by people only (logs, captions): zero-padded to at least `cifre` digits; a value
// that does not fit is shown whole, with its sign, never clamped or cut. Never for a wire text or
// a record.
QString CifreLeggibili(qint64 valore, int cifre);

// Layouts of whole texts, one character per position: '9' an ASCII digit, 'H' an ASCII hexadecimal
// digit, '.' any character, '*' (last only) any number of further characters, none included; any
// other character stands for itself. A reader checks a text against its layout before it reads a
// field, so noise never reads as a number.
//
// 0 when `testo` has the layout; else the 1-based position of the first character that does not
// fit it: the one past the end of a text too short, the first one too many of a text too long.
qsizetype FuoriSagoma(QStringView testo, QStringView sagoma);
// Against several layouts: 0 when one fits, else the furthest position any of them reached (where
// the text stops looking like any of them).
qsizetype FuoriSagome(QStringView testo, const QStringList& sagome);

} // namespace platform
