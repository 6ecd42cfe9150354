/*
 * Prepares a main window around one bare widget that the window owns; since closing deletes the
 * window, it must be allocated with new.
 */
#include "core/finestre/SuperficieCentrale.h"

#include <QMainWindow>

namespace core {

QWidget* CreaSuperficieCentrale(QMainWindow* finestra, const char* nome) {
    finestra->setObjectName(QString::fromLatin1(nome));
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    auto* centrale = new QWidget(finestra);
    centrale->setObjectName(QStringLiteral("Centrale"));
    finestra->setCentralWidget(centrale);
    centrale->installEventFilter(finestra);
    return centrale;
}

} // namespace core
