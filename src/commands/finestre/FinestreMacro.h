#pragma once
// What the macro windows share: captions from the language texts and the language font.
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QWidget>

namespace commands {

inline QString TestoMacro(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

inline void FontLinguaMacro(QWidget* w) {
    core::FontLinguaFinestra(w);
}

} // namespace commands
