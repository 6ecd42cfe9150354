#pragma once
// The two text steps of the panel settings, lists and sheets.
#include <QString>

namespace panels {

QString Testo(int n);            // the language text numbered n
QString Cifre(int n, int cifre); // n in `cifre` digits, with leading zeros

} // namespace panels
