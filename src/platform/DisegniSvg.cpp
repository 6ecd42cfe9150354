#include "platform/DisegniSvg.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

QString RisorsaDisegno(const QString& nome) {
    return QStringLiteral(":/icone/") + nome;
}

QPixmap PixmapDisegno(const QString& nome, int lato) {
    const QString risorsa = RisorsaDisegno(nome);
    if (lato <= 0 || !QFile::exists(risorsa)) return QPixmap();
    QSvgRenderer disegno(risorsa);
    if (!disegno.isValid()) return QPixmap();
    QImage img(lato, lato, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    disegno.render(&g, QRectF(0, 0, lato, lato));
    g.end();
    return QPixmap::fromImage(img);
}

} // namespace platform
