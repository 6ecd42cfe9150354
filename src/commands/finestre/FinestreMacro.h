#pragma once
// What the macro windows share: captions from the language texts, the language font, Esc closes.
#include "platform/LanguageTexts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace commands {

inline QString TestoMacro(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

inline void FontLinguaMacro(QWidget* w) {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    w->setFont(font);
    for (QWidget* figlio : w->findChildren<QWidget*>())
        figlio->setFont(font);
}

// Esc closes the window as its own close button does.
class EscChiudeMacro : public QObject {
public:
    explicit EscChiudeMacro(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            w_->close();
            return true;
        }
        return false;
    }

private:
    QWidget* w_;
};

} // namespace commands
