/*
 * Sets a QLabel to plain text when its Polish event passes through one application-wide filter,
 * which lets the event go on.
 */
#include "core/finestre/TestiSemplici.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace core {

namespace {

class FiltroTestiSemplici : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Polish)
            if (auto* etichetta = qobject_cast<QLabel*>(oggetto)) etichetta->setTextFormat(Qt::PlainText);
        return false;
    }
};

// Turns null when qApp deletes the filter, so it can be installed again.
QPointer<FiltroTestiSemplici> filtro;

} // namespace

void InstallaTestiSemplici() {
    if (filtro || !qApp) return;
    filtro = new FiltroTestiSemplici(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace core
