/*
 * Shows windows without activating them and parks them in one shared list while a pop-up is open.
 * The first window parked starts a single-shot timer, which rearms itself until no pop-up is left.
 */
#include "events/finestre/MostraDiscreta.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace events {

namespace {
constexpr int AttesaMenu = 200; // ms between looks at the open pop-up

// QPointer turns null if a window is destroyed while it waits.
QList<QPointer<QWidget>>& InAttesa() {
    static QList<QPointer<QWidget>> finestre;
    return finestre;
}

} // namespace

void MostraFinestreInAttesa() {
    if (QApplication::activePopupWidget()) {
        QTimer::singleShot(AttesaMenu, qApp, MostraFinestreInAttesa);
        return;
    }
    const QList<QPointer<QWidget>> finestre = InAttesa();
    // Emptied before showing, so a window parked meanwhile starts its own timer.
    InAttesa().clear();
    for (const QPointer<QWidget>& w : finestre)
        if (w) w->show();
}

void MostraDiscreta(QWidget* finestra) {
    finestra->setAttribute(Qt::WA_ShowWithoutActivating);
    if (!QApplication::activePopupWidget()) {
        finestra->show();
        return;
    }
    const bool primo = InAttesa().isEmpty();
    if (!InAttesa().contains(finestra)) InAttesa().append(finestra);
    if (primo) QTimer::singleShot(AttesaMenu, qApp, MostraFinestreInAttesa);
}

} // namespace events
