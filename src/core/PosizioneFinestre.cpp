/*
 * Computes window positions from rectangles alone, without touching a window. ColonnaEventi
 * reserves the right-hand column, PilaFinestreEvento stacks frames there, and
 * PosizioneFuoriColonna uses the column's left edge to place other windows. QRect's right() and
 * bottom() are the last pixel inside, hence the + 1.
 */
#include "core/PosizioneFinestre.h"

#include <algorithm>

namespace core {

QRect ColonnaEventi(const QRect& area, int larghezza) {
    const int w = std::min(area.width(), larghezza + 2 * MargineEventi);
    return QRect(area.right() + 1 - w, area.top(), w, area.height());
}

QVector<QPoint> PilaFinestreEvento(const QRect& area, const QVector<QSize>& cornici) {
    QVector<QPoint> posti;
    int fondo = area.bottom() + 1 - MargineEventi; // the bottom edge of the next window
    for (const QSize& c : cornici) {
        const int x = std::max(area.left(), area.right() + 1 - MargineEventi - c.width());
        // On a 1080 pixel high area, frames 200 high get y 872 and then 664. Once one is held at
        // the top, the following ones land there too.
        const int y = std::max(area.top(), fondo - c.height());
        posti.append(QPoint(x, y));
        fondo = y - MargineEventi;
    }
    return posti;
}

QPoint PosizioneFuoriColonna(const QRect& area, const QRect& colonna, const QSize& cornice) {
    const int y = area.top() + std::max(0, (area.height() - cornice.height()) / 2);
    const int libera = colonna.left() - area.left(); // the width left of the column
    if (cornice.width() <= libera) return QPoint(area.left() + (libera - cornice.width()) / 2, y);
    if (cornice.width() <= area.width()) return QPoint(area.left(), y);
    return QPoint(area.left() + (area.width() - cornice.width()) / 2, y);
}

} // namespace core
