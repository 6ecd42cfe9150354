#include "actuators/finestre/IconeAttuatori.h"

#include <QPainter>

namespace actuators {

QPixmap IconaRelay(bool acceso, int lato) {
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(acceso ? QColor(220, 30, 30) : QColor(150, 150, 150));
    g.drawEllipse(QRectF(1, 1, lato - 2, lato - 2));
    g.setBrush(acceso ? QColor(255, 170, 170) : QColor(210, 210, 210));
    g.drawEllipse(QRectF(lato * 0.25, lato * 0.2, lato * 0.3, lato * 0.3));
    return p;
}

QPixmap IconaTelecamera(bool permessa, int lato) {
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(permessa ? QColor(40, 90, 200) : QColor(150, 150, 150));
    g.drawRoundedRect(QRectF(1, lato * 0.3, lato * 0.7, lato * 0.45), 3, 3);
    g.drawPolygon(QPolygonF{QPointF(lato * 0.7, lato * 0.45), QPointF(lato - 1, lato * 0.3),
                            QPointF(lato - 1, lato * 0.75), QPointF(lato * 0.7, lato * 0.6)});
    if (!permessa) {
        g.setPen(QPen(QColor(200, 0, 0), 2));
        g.drawLine(QPointF(2, 2), QPointF(lato - 2, lato - 2));
    }
    return p;
}

QPixmap IconaSensore(int tipo, int lato) {
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(tipo == 0 ? QColor(60, 160, 60) : QColor::fromHsv((tipo * 37) % 360, 160, 220));
    g.drawRect(QRectF(2, 2, lato - 4, lato - 4));
    g.drawText(QRectF(0, 0, lato, lato), Qt::AlignCenter,
               tipo == 0 ? QStringLiteral("T") : QString::number(tipo));
    return p;
}

} // namespace actuators
