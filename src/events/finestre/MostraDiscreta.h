#pragma once
// Shows a window that an event brings up without disturbing the operator: it is not activated
// (the focus stays where he is typing) and, since a window system closes an open menu when a new
// window appears, it waits while a menu or other pop-up is open and appears when that closes.
class QWidget;

namespace events {

void MostraDiscreta(QWidget* finestra);
// The handler of the wait: shows what waits once no pop-up is open, else looks again later.
void MostraFinestreInAttesa();

} // namespace events
