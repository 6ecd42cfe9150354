#include "events/finestre/IconeStato.h"

#include "maps/ServiziMappe.h"

#include <QPainter>

namespace events {

QPixmap PixmapIconaStato(int indice, int lato) {
    if (indice >= 0 && indice <= maps::MaxIdIcone(maps::TipoIconeStato)) {
        const QPixmap dalloStore = maps::IconaSlot(maps::TipoIconeStato, indice);
        if (!dalloStore.isNull())
            return dalloStore.scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    static const QColor colori[] = {
        QColor(220, 30, 30),   QColor(230, 200, 40),  QColor(240, 140, 20), QColor(120, 120, 120),
        QColor(70, 110, 220),  QColor(40, 160, 60),   QColor(90, 90, 90),   QColor(150, 80, 190),
        QColor(200, 100, 100), QColor(240, 110, 180), QColor(40, 170, 190), QColor(160, 130, 80),
        QColor(100, 100, 160), QColor(60, 60, 60),
    };
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (indice == 17) {
        g.setBrush(QColor(50, 50, 50));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(2, lato * 0.3, lato * 0.62, lato * 0.45), 3, 3);
        g.drawPolygon(QPolygonF({QPointF(lato * 0.64, lato * 0.52), QPointF(lato - 2.0, lato * 0.3),
                                 QPointF(lato - 2.0, lato * 0.75)}));
        return p;
    }
    const QColor c = indice >= 0 && indice < int(std::size(colori)) ? colori[indice] : QColor(Qt::gray);
    g.setBrush(c);
    g.setPen(QPen(c.darker(150), 1.5));
    g.drawEllipse(QRectF(1.5, 1.5, lato - 3.0, lato - 3.0));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(lato / 2);
    g.setFont(f);
    g.drawText(QRect(0, 0, lato, lato), Qt::AlignCenter,
               indice == 13 ? QStringLiteral("*") : QString::number(indice));
    return p;
}

} // namespace events
