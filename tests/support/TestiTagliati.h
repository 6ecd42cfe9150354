#pragma once
// What an operator cannot read whole in a window: every shown button, label, check box, radio
// button and frame title whose caption is wider than the room its control gives it.
#include <QStringList>

class QWidget;

namespace testsupport {

// "objectName: caption" of each cut caption; empty when every caption reads whole.
QStringList TestiTagliati(const QWidget* finestra);

} // namespace testsupport
