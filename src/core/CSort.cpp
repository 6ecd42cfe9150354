/*
 * Compares two list cells and returns -1, 0 or 1, as case-sensitive text or, with NumericSort set,
 * by numeric value.
 */
#include "core/CSort.h"

#include <QLocale>

#include <optional>

namespace core {
namespace {

int Segno(int v) {
    return (v > 0) - (v < 0);
}

// Numbers as the lists show them: "12", "-3", "12.5" or, in the locale's form, "12,5".
std::optional<double> Numero(const QString& testo) {
    const QString t = testo.trimmed();
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    // Tried second, so "12.5" is a number under every system locale, while "12,5" relies on one
    // with a decimal comma.
    if (!ok) v = QLocale().toDouble(t, &ok);
    if (!ok) return std::nullopt;
    return v;
}

} // namespace

int CSort::IMSort_CompareColumns(const QString& item1, const QString& item2, int) const {
    if (!NumericSort) return Segno(QString::compare(item1, item2, Qt::CaseSensitive));
    const auto n1 = Numero(item1);
    const auto n2 = Numero(item2);
    if (n1 && n2) return (*n1 > *n2) - (*n1 < *n2);
    if (n1 || n2) return n1 ? 1 : -1;
    return Segno(QString::compare(item1, item2, Qt::CaseSensitive));
}

} // namespace core
