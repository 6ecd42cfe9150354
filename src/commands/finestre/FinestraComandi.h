#pragma once
// What the command windows share: captions from the language texts in the language font, one
// top-level window per class that Esc closes.
#include <QString>

class QWidget;

namespace commands {

QString TestoCom(int numero);
void FontLinguaCom(QWidget* w); // the window and every child in the language font
// Names the window; Esc closes it; closing deletes it unless `daEliminare` is false.
void NuovaFinestraCom(QWidget* w, const char* nome, bool daEliminare = true);

} // namespace commands
