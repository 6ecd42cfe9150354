#pragma once
// The dialogs the operator sees: message boxes, yes/no questions, text prompts.
#include "platform/Dialogs.h"

namespace platform {

class DialoghiWidget : public Dialoghi {
public:
    void Messaggio(const QString& testo, const QString& titolo = {},
                   IconaMessaggio i = IconaMessaggio::Informazione) override;
    bool Conferma(const QString& testo, const QString& titolo = {}) override;
    std::optional<QString> Input(const QString& prompt, const QString& titolo = {},
                                 const QString& predefinito = {}) override;
    void Beep() override;
};

} // namespace platform
