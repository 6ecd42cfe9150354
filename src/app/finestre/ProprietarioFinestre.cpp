#include "app/finestre/ProprietarioFinestre.h"

#include "app/finestre/Bianco.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace app {

ProprietarioFinestre::ProprietarioFinestre(QWidget* principale)
    : QObject(principale), principale_(principale) {
    qApp->installEventFilter(this);
}

bool ProprietarioFinestre::Candidata(const QWidget* w) const {
    if (!w || !w->isWindow() || w == principale_ || w->parentWidget() || qobject_cast<const Bianco*>(w))
        return false;
    const Qt::WindowType tipo = w->windowType();
    if (tipo != Qt::Window && tipo != Qt::Dialog) return false;
    return !(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

bool ProprietarioFinestre::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!Candidata(w) || !principale_->isVisible()) return false;
    QWidget* attiva = QApplication::activeWindow();
    QPointer<QWidget> da =
        attiva && attiva != w && attiva->isVisible() && Candidata(attiva) ? attiva : principale_;
    // Once the window is on show and has taken the input as it would alone: a window transient for
    // the active one counts as active already, so its own activateWindow() would do nothing.
    QPointer<QWidget> finestra(w);
    QTimer::singleShot(0, w, [finestra, da] {
        if (!finestra || !da || !finestra->isVisible()) return;
        QWindow* f = finestra->windowHandle();
        if (f && !f->transientParent() && da->windowHandle()) f->setTransientParent(da->windowHandle());
    });
    return false;
}

} // namespace app
