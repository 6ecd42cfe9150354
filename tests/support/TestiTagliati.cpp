#include "support/TestiTagliati.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

namespace testsupport {

namespace {

int Larghezza(const QWidget* w, const QString& testo) {
    int massima = 0;
    for (const QString& riga : QString(testo).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
        massima = qMax(massima, w->fontMetrics().horizontalAdvance(riga));
    return massima;
}

// The room the control leaves its caption.
int Spazio(const QWidget* w) {
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        int spazio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
        if (!b->icon().isNull()) spazio -= b->iconSize().width() + 4;
        return spazio;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(w);
        o.text = static_cast<const QAbstractButton*>(w)->text();
        const auto elemento =
            qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        return w->style()->subElementRect(elemento, &o, w).width();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
        // The title takes the frame's width, less the frame's rounding on each side.
        const QRect titolo = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        return qMin(titolo.width(), g->width() - titolo.left());
    }
    return w->contentsRect().width();
}

QString Testo(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        const bool ricco = l->textFormat() == Qt::RichText ||
                           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        return l->wordWrap() || ricco ? QString() : l->text();
    }
    return {};
}

} // namespace

QStringList TestiTagliati(const QWidget* finestra) {
    QStringList tagliati;
    for (const QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(finestra)) continue;
        if (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
            !qobject_cast<const QRadioButton*>(w) && !qobject_cast<const QGroupBox*>(w) &&
            !qobject_cast<const QLabel*>(w))
            continue;
        const QString testo = Testo(w);
        if (testo.trimmed().isEmpty()) continue;
        if (Larghezza(w, testo) > Spazio(w))
            tagliati << QStringLiteral("%1: %2 (%3 > %4 px)")
                            .arg(w->objectName(), testo)
                            .arg(Larghezza(w, testo))
                            .arg(Spazio(w));
    }
    return tagliati;
}

} // namespace testsupport
