#pragma once
// The windows the operator opens from the menus, and the windows those open, belong to the main
// window: each is shown transient for the window it was opened from (the active settings window,
// else the main window), so a click on the main window never buries it behind. Where each window
// goes on the screen is still its own rule. Event windows (on top of everything by themselves), the
// backdrop, menus and tooltips are left as they are, and so is any window while the main window is
// not on show.
#include <QObject>

class QWidget;

namespace app {

class ProprietarioFinestre : public QObject {
public:
    explicit ProprietarioFinestre(QWidget* principale); // installed on the application, owned by it
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Candidata(const QWidget* w) const; // a plain window or dialog of the station's
    QWidget* principale_;
};

} // namespace app
