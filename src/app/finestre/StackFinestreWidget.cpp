// The stack's hooks for a plain widget; kept apart so the stack itself needs no widgets.
#include "app/StackFinestre.h"

#include <QWidget>

namespace app {

void RegistraFinestra(int codice, std::function<QWidget*()> finestra, int* contesto) {
    FinestraStack f;
    f.Visibile = [finestra] {
        QWidget* w = finestra ? finestra() : nullptr;
        return w && w->isVisible();
    };
    f.Abilita = [finestra] {
        if (QWidget* w = finestra ? finestra() : nullptr) w->setEnabled(true);
    };
    f.DaiFocus = [finestra] {
        QWidget* w = finestra ? finestra() : nullptr;
        if (!w || !w->isVisible() || !w->isEnabled()) return false;
        w->activateWindow();
        w->raise();
        w->setFocus(Qt::ActiveWindowFocusReason);
        return true;
    };
    RegistraFinestra(codice, std::move(f));
    if (contesto) RegistraContesto(codice, contesto);
}

} // namespace app
