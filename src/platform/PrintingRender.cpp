/*
 * Lays a job's lines down a paged device from top to bottom. Each line is split at its form feeds,
 * and a feed only sets a flag; the page is turned when the next text is about to be drawn, so no
 * page is begun without a line to put on it.
 */
#include "platform/PrintingRender.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace platform {

namespace {

QFont FontStampa() {
    QFont f("Monospace");
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(10);
    return f;
}

} // namespace

bool DisegnaRighe(QPagedPaintDevice& dispositivo, const QStringList& righe, QString& errore) {
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&dispositivo)) {
        errore = "the output cannot be opened";
        return false;
    }
    const QFont font = FontStampa();
    p.setFont(font);
    // Measured for this device, so that line step and page height are in the same units.
    const QFontMetricsF fm(font, &dispositivo);
    const qreal passo = fm.lineSpacing();
    const qreal altezza = dispositivo.height();
    qreal y = 0;
    bool paginaVuota = true;
    bool saltoPagina = false;
    bool ok = true;

    auto scrivi = [&](const QString& testo) {
        // With a step of 200 on a height of 1000, the fifth line ends exactly at 1000 and stays;
        // the sixth turns the page.
        if (saltoPagina || (y + passo > altezza && !paginaVuota)) {
            if (!dispositivo.newPage()) ok = false;
            y = 0;
            saltoPagina = false;
        }
        if (!testo.isEmpty()) p.drawText(QPointF(0, y + fm.ascent()), testo);
        y += passo;
        paginaVuota = false;
    };

    for (const QString& riga : righe) {
        const QStringList parti = riga.split(QChar(12));
        for (int i = 0; i < parti.size(); ++i) {
            // Two feeds in a row, as in "a\f\fb", set the same flag twice and give one break.
            if (i > 0 && !paginaVuota) saltoPagina = true;
            // "abc\f" prints abc then breaks; a bare "\f" only breaks.
            if (!parti[i].isEmpty() || parti.size() == 1) scrivi(parti[i]);
        }
    }
    if (!p.end()) ok = false;
    if (!ok) errore = "the output could not be completed";
    return ok;
}

} // namespace platform
