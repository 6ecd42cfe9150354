#pragma once
// The windows an event brings up keep to their column at the bottom right of the screen, stacked
// without overlapping; the windows the operator types in (login, password) stay out of it.
#include <QVector>

#include <functional>

class QWidget;

namespace core {

// Makes `w` an event window at place `posto` of the stack (0 the lowest): it is given the event
// windows' width and is put in its place each time it shows, hides or changes size.
void FinestraEvento(QWidget* w, int posto);
// The event windows on show in their places.
void SistemaFinestreEvento();
// The event windows on show, then the other windows that stay on top (login, password), above
// every other window of the station. It runs by itself after any other window of the station is
// shown, raised or activated, so that an alarm or the login is never left under a window, also
// where no window manager keeps them on top.
void PortaDavantiFinestreEvento();
// Called at each of those rounds, before the event windows come forward, with the windows whose
// showing, raising or activation started it: the shell brings forward there the windows that must
// stay above those (the windows holding the main window's input). Installing it starts the rounds.
void ImpostaDopoGiroFinestre(std::function<void(const QVector<QWidget*>& mosse)> dopo);
// Centres a window the operator types in, left of the event windows' column.
void PiazzaFuoriDaiEventi(QWidget* w);

} // namespace core
