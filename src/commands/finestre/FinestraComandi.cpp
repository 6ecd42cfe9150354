#include "commands/finestre/FinestraComandi.h"

#include "platform/LanguageTexts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace commands {

namespace {
// Esc closes the window as its own close button does.
class EscChiude : public QObject {
public:
    explicit EscChiude(QWidget* w) : QObject(w), w_(w) {}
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
} // namespace

QString TestoCom(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

void FontLinguaCom(QWidget* w) {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    w->setFont(font);
    for (QWidget* figlio : w->findChildren<QWidget*>())
        figlio->setFont(font);
}

void NuovaFinestraCom(QWidget* w, const char* nome, bool daEliminare) {
    w->setObjectName(QString::fromLatin1(nome));
    if (daEliminare) w->setAttribute(Qt::WA_DeleteOnClose);
    w->installEventFilter(new EscChiude(w));
}

} // namespace commands
