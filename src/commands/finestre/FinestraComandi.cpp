/*
 * Forwards captions, fonts and Esc handling to shared helpers; windows set up with the default
 * `daEliminare` must live on the heap, and pointers to them dangle after closing.
 */
#include "commands/finestre/FinestraComandi.h"

#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace commands {

QString TestoCom(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

void FontLinguaCom(QWidget* w) {
    core::FontLinguaFinestra(w);
}

void NuovaFinestraCom(QWidget* w, const char* nome, bool daEliminare) {
    w->setObjectName(QString::fromLatin1(nome));
    if (daEliminare) w->setAttribute(Qt::WA_DeleteOnClose);
    core::EscChiudeFinestra(w);
}

} // namespace commands
