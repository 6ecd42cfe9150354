#pragma once
// The column most windows are laid out in: what they show, one under the other (a frame, a
// message row), then their buttons side by side in a row at the foot.
#include <initializer_list>

class QVBoxLayout;
class QWidget;

namespace core {

// The column of `finestra`: the widgets `sopra` in order, then the row of `pulsanti`.
QVBoxLayout* ColonnaPulsanti(QWidget* finestra, std::initializer_list<QWidget*> sopra,
                             std::initializer_list<QWidget*> pulsanti);

} // namespace core
