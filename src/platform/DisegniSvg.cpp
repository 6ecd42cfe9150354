#include "platform/DisegniSvg.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace platform {

QString RisorsaDisegno(const QString& nome) {
    return QStringLiteral(":/icone/") + nome;
}

namespace {

QPixmap Disegna(const QString& nome, int lato) {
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

} // namespace

QPixmap PixmapDisegno(const QString& nome, int lato) {
    // The drawings never change while the program runs, and every event's message window asks
    // for its state icons: a drawing is read and drawn once per size, then kept in Qt's pixmap
    // cache.
    const QString chiave = QStringLiteral("corvel-disegno:%1:%2").arg(nome).arg(lato);
    QPixmap p;
    if (QPixmapCache::find(chiave, &p)) return p;
    p = Disegna(nome, lato);
    if (!p.isNull()) QPixmapCache::insert(chiave, p);
    return p;
}

} // namespace platform
