#pragma once
// The column comparer of multi-column lists: text order, or numeric order for number columns.
#include <QString>

namespace core {

class CSort {
public:
    bool NumericSort = false;

    // -1, 0 or 1 as item1 sorts before, equal to or after item2. Numeric: texts that are not
    // numbers sort before every number, and among themselves as text.
    int IMSort_CompareColumns(const QString& item1, const QString& item2, int colonna = 0) const;
};

} // namespace core
