#pragma once
// The offscreen screenshot every window test takes: the window as it is drawn, saved as a PNG under
// the build folder's screenshots/ (looked at by whoever changes the window).
#include <QString>

class QWidget;

namespace testsupport {

QString CartellaFoto(); // <build>/screenshots/, made when missing
// Lets pending events draw the window, then saves it as CartellaFoto() + nome; a failed save fails the test.
void Foto(QWidget* w, const QString& nome);

} // namespace testsupport
