/*
 * Grabs a widget and saves the picture in a screenshots folder under the build tree, making that
 * folder on demand before each save.
 */
#include "support/Foto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

QString CartellaFoto() {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

void Foto(QWidget* w, const QString& nome) {
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(CartellaFoto() + nome)) << nome.toStdString();
}

} // namespace testsupport
