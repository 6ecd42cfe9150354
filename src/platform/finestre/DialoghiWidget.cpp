#include "platform/finestre/DialoghiWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>

namespace platform {

namespace {

// A box without a title shows the program's name, as the station's boxes always have.
QString Titolo(const QString& titolo) {
    return titolo.isEmpty() ? QCoreApplication::applicationName() : titolo;
}

QMessageBox::Icon IconaBox(IconaMessaggio i) {
    switch (i) {
    case IconaMessaggio::Nessuna:
        return QMessageBox::NoIcon;
    case IconaMessaggio::Informazione:
        return QMessageBox::Information;
    case IconaMessaggio::Avviso:
        return QMessageBox::Warning;
    case IconaMessaggio::Errore:
        return QMessageBox::Critical;
    case IconaMessaggio::Domanda:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QPointer<QWidget> proprietario; // the window whose action the boxes answer, while one is named

// The window a box belongs to: the one named, else the one the operator is using, else the main
// window, so a click on the main window never buries the box behind it. A tool window (a message
// that goes by itself) is never a box's owner.
QWidget* Genitore() {
    if (proprietario && proprietario->isVisible()) return proprietario->window();
    QWidget* attiva = QApplication::activeWindow();
    if (attiva && attiva->windowType() != Qt::Tool) return attiva;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return attiva;
}

// A box of a named window stands over the middle of it, wholly on its screen.
void SopraProprietario(QWidget& box) {
    if (!proprietario || !proprietario->isVisible()) return;
    box.adjustSize();
    const QRect finestra = proprietario->window()->frameGeometry();
    QRect r(QPoint(0, 0), box.sizeHint().expandedTo(box.size()));
    r.moveCenter(finestra.center());
    if (const QScreen* s = proprietario->screen()) {
        const QRect schermo = s->availableGeometry();
        r.moveRight(qMin(r.right(), schermo.right()));
        r.moveBottom(qMin(r.bottom(), schermo.bottom()));
        r.moveLeft(qMax(r.left(), schermo.left()));
        r.moveTop(qMax(r.top(), schermo.top()));
    }
    box.move(r.topLeft());
}

} // namespace

ProprietarioDialoghi::ProprietarioDialoghi(QWidget* finestra) : prima_(proprietario) {
    proprietario = finestra;
}

ProprietarioDialoghi::~ProprietarioDialoghi() {
    proprietario = prima_;
}

void DialoghiWidget::Messaggio(const QString& testo, const QString& titolo, IconaMessaggio i) {
    QMessageBox box(IconaBox(i), Titolo(titolo), testo, QMessageBox::Ok, Genitore());
    box.setTextFormat(Qt::PlainText); // a message often names a stored or received text
    SopraProprietario(box);
    box.exec();
}

bool DialoghiWidget::Conferma(const QString& testo, const QString& titolo) {
    QMessageBox box(QMessageBox::Question, Titolo(titolo), testo, QMessageBox::Yes | QMessageBox::No,
                    Genitore());
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    SopraProprietario(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialoghiWidget::Input(const QString& prompt, const QString& titolo,
                                             const QString& predefinito) {
    bool ok = false;
    const QString testo =
        QInputDialog::getText(Genitore(), Titolo(titolo), prompt, QLineEdit::Normal, predefinito, &ok);
    if (!ok) return std::nullopt;
    return testo;
}

void DialoghiWidget::Beep() {
    QApplication::beep();
}

} // namespace platform
