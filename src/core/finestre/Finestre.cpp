#include "core/finestre/Finestre.h"

#include "core/GlobaliCore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace core {
namespace {

// The hourglass while a window moves; the previous pointer comes back at the end of the scope.
class Clessidra {
public:
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};

} // namespace

void CentraForm(QWidget* form) {
    if (!form) return;
    QScreen* schermo = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    Clessidra clessidra;
    const QRect area = schermo->geometry();
    const QSize dimensione = form->frameGeometry().size();
    form->move(area.x() + area.width() / 2 - dimensione.width() / 2,
               area.y() + area.height() / 2 - dimensione.height() / 2);
}

void SalvaGeometriaPrincipale(QWidget* principale) {
    if (!principale) return;
    GeometriaPrincipale.Height = static_cast<float>(principale->height());
    GeometriaPrincipale.Width = static_cast<float>(principale->width());
    GeometriaPrincipale.Left = static_cast<float>(principale->x());
    GeometriaPrincipale.Top = static_cast<float>(principale->y());
}

void AdattaFormPrincipale(QWidget* form) {
    if (!form) return;
    const int left = qRound(GeometriaPrincipale.Left);
    const int top = qRound(GeometriaPrincipale.Top);
    if (form->x() == left && form->y() == top) return;
    Clessidra clessidra;
    form->setWindowState(Qt::WindowNoState);
    form->resize(qRound(GeometriaPrincipale.Width), qRound(GeometriaPrincipale.Height));
    form->move(left, top);
}

} // namespace core
