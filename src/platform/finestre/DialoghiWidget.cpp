#include "platform/finestre/DialoghiWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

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

} // namespace

void DialoghiWidget::Messaggio(const QString& testo, const QString& titolo, IconaMessaggio i) {
    QMessageBox box(IconaBox(i), Titolo(titolo), testo, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialoghiWidget::Conferma(const QString& testo, const QString& titolo) {
    QMessageBox box(QMessageBox::Question, Titolo(titolo), testo, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialoghiWidget::Input(const QString& prompt, const QString& titolo,
                                             const QString& predefinito) {
    bool ok = false;
    const QString testo = QInputDialog::getText(QApplication::activeWindow(), Titolo(titolo), prompt,
                                                QLineEdit::Normal, predefinito, &ok);
    if (!ok) return std::nullopt;
    return testo;
}

void DialoghiWidget::Beep() {
    QApplication::beep();
}

} // namespace platform
