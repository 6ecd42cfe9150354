/*
 * Draws the panel pictures in code at the size asked, on a transparent ground, so no image files
 * are needed for the relay and the barred camera is derived from the plain one.
 */
#include "actuators/finestre/IconeAttuatori.h"

#include "maps/IconeMappe.h"

#include <QPainter>

namespace actuators {

QPixmap IconaRelay(bool acceso, int lato) {
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(acceso ? QColor(220, 30, 30) : QColor(150, 150, 150));
    // One pixel is left free on each side so the outline is not cut off: at 32 the circle spans 1
    // to 31.
    g.drawEllipse(QRectF(1, 1, lato - 2, lato - 2));
    g.setBrush(acceso ? QColor(255, 170, 170) : QColor(210, 210, 210));
    g.drawEllipse(QRectF(lato * 0.25, lato * 0.2, lato * 0.3, lato * 0.3));
    return p;
}

QPixmap IconaTelecamera(bool permessa, int lato) {
    QPixmap p = maps::DisegnoTelecamera(lato);
    if (permessa || p.isNull()) return p;
    QPixmap spenta(p.size());
    spenta.fill(Qt::transparent);
    QPainter g(&spenta);
    g.setRenderHint(QPainter::Antialiasing);
    g.setOpacity(0.45);
    g.drawPixmap(0, 0, p);
    g.setOpacity(1);
    // The bar grows with the icon but never gets thinner than 2: 32 gives about 2.7, 16 gives 2.
    g.setPen(QPen(QColor(200, 0, 0), qMax(2.0, lato / 12.0), Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(2, 2), QPointF(lato - 2, lato - 2));
    return spenta;
}

} // namespace actuators
