/*
 * Lays its items out in rows, wrapping them when the width is too small for one. Qt asks
 * heightForWidth for the height and later has setGeometry place the items; both take the row
 * length from PerRiga, so the height asked for matches the rows placed. Items that report
 * themselves empty, such as hidden buttons, are left out by Visibili before anything is measured.
 */
#include "core/finestre/RigaPulsanti.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace core {

RigaPulsanti::RigaPulsanti(QWidget* genitore) : QLayout(genitore) {}

RigaPulsanti::~RigaPulsanti() {
    // Deletes the layout items only; the buttons themselves belong to their parent widget.
    while (QLayoutItem* e = takeAt(0))
        delete e;
}

void RigaPulsanti::addItem(QLayoutItem* elemento) {
    elementi_.append(elemento);
    invalidate();
}

QLayoutItem* RigaPulsanti::takeAt(int i) {
    if (i < 0 || i >= elementi_.size()) return nullptr;
    QLayoutItem* e = elementi_.takeAt(i);
    invalidate();
    return e;
}

QList<QLayoutItem*> RigaPulsanti::Visibili() const {
    QList<QLayoutItem*> v;
    for (QLayoutItem* e : elementi_)
        if (!e->isEmpty()) v << e;
    return v;
}

int RigaPulsanti::Spazio(bool verticale) const {
    // A spacing of 0 or more serves both directions. A negative one falls back to the style's
    // metric for the direction, itself raised to 0 if negative.
    if (spacing() >= 0) return spacing();
    const QWidget* w = parentWidget();
    const QStyle::PixelMetric metrica =
        verticale ? QStyle::PM_LayoutVerticalSpacing : QStyle::PM_LayoutHorizontalSpacing;
    return w ? qMax(0, w->style()->pixelMetric(metrica, nullptr, w)) : 6;
}

int RigaPulsanti::Altezza() const {
    int h = 0;
    for (const QLayoutItem* e : Visibili())
        h = qMax(h, e->sizeHint().height());
    return h;
}

namespace {

// The width the buttons from..from+n take side by side at their captions' widths.
int LarghezzaRiga(const QList<QLayoutItem*>& v, int da, int n, int spazio) {
    int l = spazio * (n - 1);
    for (int i = da; i < da + n && i < v.size(); ++i)
        l += v[i]->sizeHint().width();
    return l;
}

// The widths of one row's buttons in `utile` pixels: each its caption's width at least, the rest
// given to the narrowest first so they come as even as they can.
QList<int> Larghezze(const QList<QLayoutItem*>& riga, int utile, int spazio) {
    QList<int> l;
    for (const QLayoutItem* e : riga)
        l << e->sizeHint().width();
    // Widths 50, 80 and 100 in 300 pixels with gaps of 10 leave 50: the first pass makes 80, 80,
    // 100 with 20 left, the second 90, 90, 100. With nothing left over, the captions' widths
    // stand.
    int resto = utile - LarghezzaRiga(riga, 0, int(riga.size()), spazio);
    while (resto > 0) {
        // The row must not be empty here; setGeometry passes at least one button.
        const int minima = *std::min_element(l.begin(), l.end());
        int quanti = 0, prossima = INT_MAX;
        for (int x : l) {
            if (x == minima)
                ++quanti;
            else
                prossima = qMin(prossima, x);
        }
        // Raise the narrowest to the next width, or share what is left among them.
        const int passo = prossima == INT_MAX ? resto / quanti : qMin(prossima - minima, resto / quanti);
        // Fewer pixels than narrowest buttons: the first ones get one each, so 2 pixels among 3
        // buttons widen the first two.
        if (passo == 0) {
            for (int& x : l)
                if (x == minima && resto > 0) ++x, --resto;
            break;
        }
        for (int& x : l)
            if (x == minima) x += passo;
        resto -= passo * quanti;
    }
    return l;
}

} // namespace

int RigaPulsanti::PerRiga(int larghezza) const {
    const QList<QLayoutItem*> v = Visibili();
    const int n = int(v.size());
    // Never 0, since heightForWidth divides by the result and setGeometry steps by it.
    if (n == 0) return 1;
    const QMargins m = contentsMargins();
    const int utile = larghezza - m.left() - m.right();
    // The fewest rows whose every row fits; the buttons split evenly among them (8 on 2 rows: 4 and 4).
    for (int righe = 1; righe < n; ++righe) {
        // Rounded up, so the last row may be shorter: 8 buttons on 3 rows go 3, 3 and 2.
        const int perRiga = (n + righe - 1) / righe;
        bool entra = true;
        for (int da = 0; da < n && entra; da += perRiga)
            entra = LarghezzaRiga(v, da, qMin(perRiga, n - da), Spazio(false)) <= utile;
        if (entra) return perRiga;
    }
    return 1;
}

int RigaPulsanti::heightForWidth(int larghezza) const {
    const QMargins m = contentsMargins();
    const int n = int(Visibili().size());
    const int perRiga = PerRiga(larghezza);
    // Rounded up as well; with no visible button it gives 0 rows and only the margins count.
    const int righe = (n + perRiga - 1) / perRiga;
    return m.top() + m.bottom() + righe * Altezza() + qMax(0, righe - 1) * Spazio(true);
}

QSize RigaPulsanti::sizeHint() const {
    const QList<QLayoutItem*> v = Visibili();
    const QMargins m = contentsMargins();
    return {m.left() + m.right() + LarghezzaRiga(v, 0, int(v.size()), Spazio(false)),
            m.top() + m.bottom() + Altezza()};
}

QSize RigaPulsanti::minimumSize() const {
    const QMargins m = contentsMargins();
    int l = 0;
    for (const QLayoutItem* e : Visibili())
        l = qMax(l, e->sizeHint().width());
    // The height is one row's; heightForWidth gives the taller one a narrow width needs.
    return {m.left() + m.right() + l, m.top() + m.bottom() + Altezza()};
}

void RigaPulsanti::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    const QRect area = r.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> v = Visibili();
    // PerRiga takes the margins off itself, so it gets the full width, not the area's.
    const int perRiga = PerRiga(r.width()), altezza = Altezza();
    const int sp = Spazio(false), passo = altezza + Spazio(true);
    for (int da = 0, riga = 0; da < v.size(); da += perRiga, ++riga) {
        const QList<QLayoutItem*> questa = v.mid(da, perRiga);
        const QList<int> larghezze = Larghezze(questa, area.width(), sp);
        int x = area.left();
        for (int i = 0; i < questa.size(); ++i) {
            questa[i]->setGeometry(QRect(x, area.top() + riga * passo, larghezze[i], altezza));
            x += larghezze[i] + sp;
        }
    }
}

} // namespace core
