/*
 * Finds captions that do not fit their controls in a window and describes each with its
 * measurements. Column headings and tabs have checks of their own; buttons, check boxes, radio
 * buttons, group boxes and labels go through one comparison: the width of the text against the
 * room the style leaves, less what the enclosing widgets clip. All widths are pixels in the
 * control's own font, and an empty list means nothing was found cut.
 */
#include "support/TestiTagliati.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>

namespace testsupport {

namespace {

// Width of the widest line, since a caption may span several; '&' is removed because it marks a
// shortcut key and is not drawn.
int Larghezza(const QWidget* w, const QString& testo) {
    int massima = 0;
    for (const QString& riga : QString(testo).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
        massima = qMax(massima, w->fontMetrics().horizontalAdvance(riga));
    return massima;
}

// The room the control leaves its caption.
int Spazio(const QWidget* w) {
    // The style is asked for the contents rectangle, so borders and padding are already taken off.
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        int spazio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
        // The icon and a 4 px gap share the contents with the text: 80 px with a 16 px icon leave
        // 60.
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
        // A 120 px title starting at 9 in a box 100 wide has min(120, 100 - 9) = 91 px.
        return qMin(titolo.width(), g->width() - titolo.left());
    }
    return w->contentsRect().width();
}

// How much of the control's width its frames leave out of sight (a label wider than the box it sits in).
int Nascosta(const QWidget* w, const QWidget* finestra) {
    // The rectangle is moved into each parent's coordinates in turn and cut to that parent, up to
    // the window. A label 100 wide at x = 60 in a box 120 wide keeps 60 px, so 40 are hidden.
    QRect r = w->rect();
    for (const QWidget* c = w; c != finestra && c->parentWidget(); c = c->parentWidget()) {
        r.translate(c->pos());
        r &= c->parentWidget()->rect();
    }
    return w->width() - r.width();
}

QString Testo(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // Wrapped and rich text is laid out over lines of its own, so a plain line width says
        // nothing about it; the empty result makes the caller skip the label.
        const bool ricco = l->textFormat() == Qt::RichText ||
                           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        return l->wordWrap() || ricco ? QString() : l->text();
    }
    return {};
}

// The column headings of a list or table: each shown section as wide as its heading.
void Intestazioni(const QHeaderView* h, QStringList& tagliati) {
    if (!h->model() || h->orientation() != Qt::Horizontal) return;
    const int margine = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
        const QString testo = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (testo.trimmed().isEmpty()) continue;
        // The style keeps a margin on both sides of the heading.
        const int serve = Larghezza(h, testo) + 2 * margine;
        // The last section may run past the view when it stretches; what is shown is what counts.
        const int spazio = qMin(h->sectionSize(i), h->viewport()->width() - h->sectionViewportPosition(i));
        if (h->sectionViewportPosition(i) >= h->viewport()->width()) continue; // scrolled out of sight
        if (serve > spazio)
            tagliati << QStringLiteral("%1 column %2: %3 (%4 > %5 px)")
                            .arg(h->parentWidget() ? h->parentWidget()->objectName() : h->objectName())
                            .arg(i)
                            .arg(testo)
                            .arg(serve)
                            .arg(spazio);
    }
}

// The tabs of a tab bar: a tab whose caption the bar elides.
void Linguette(const QTabBar* b, QStringList& tagliati) {
    for (int i = 0; i < b->count(); ++i) {
        const QString testo = b->tabText(i);
        // Asks for 8 px beyond the text, so a tab that only just holds its caption is reported
        // too.
        if (b->isTabVisible(i) && b->tabRect(i).width() < Larghezza(b, testo) + 8)
            tagliati << QStringLiteral("%1 tab %2: %3 (%4 px)")
                            .arg(b->objectName())
                            .arg(i)
                            .arg(testo)
                            .arg(b->tabRect(i).width());
    }
}

} // namespace

QStringList TestiTagliati(const QWidget* finestra) {
    QStringList tagliati;
    // isVisibleTo() tells whether a widget would show if the window did, so the window itself need
    // not be on screen.
    for (const QHeaderView* h : finestra->findChildren<QHeaderView*>())
        if (h->isVisibleTo(finestra)) Intestazioni(h, tagliati);
    for (const QTabBar* b : finestra->findChildren<QTabBar*>())
        if (b->isVisibleTo(finestra)) Linguette(b, tagliati);
    for (const QWidget* w : finestra->findChildren<QWidget*>()) {
        // A child that is a window of its own is not laid out inside this one, so clipping it by
        // its parents would be meaningless.
        if (w->isWindow() || !w->isVisibleTo(finestra)) continue;
        if (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
            !qobject_cast<const QRadioButton*>(w) && !qobject_cast<const QGroupBox*>(w) &&
            !qobject_cast<const QLabel*>(w))
            continue;
        const QString testo = Testo(w);
        if (testo.trimmed().isEmpty()) continue;
        // May fall to zero or below for a control that is clipped away entirely; any caption with
        // width is then reported.
        const int spazio = Spazio(w) - Nascosta(w, finestra);
        if (Larghezza(w, testo) > spazio)
            tagliati << QStringLiteral("%1: %2 (%3 > %4 px)")
                            .arg(w->objectName(), testo)
                            .arg(Larghezza(w, testo))
                            .arg(spazio);
    }
    return tagliati;
}

} // namespace testsupport
