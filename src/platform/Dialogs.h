#pragma once
// The dialog layer: every message box, confirmation and prompt of logic code goes
// through dialoghi(), so logic runs in tests without a modal loop.
#include <QString>
#include <optional>

namespace platform {

enum class IconaMessaggio { Nessuna, Informazione, Avviso, Errore, Domanda };

class Dialoghi {
public:
    virtual ~Dialoghi() = default;
    virtual void Messaggio(const QString& testo, const QString& titolo = {},
                           IconaMessaggio i = IconaMessaggio::Informazione) = 0;
    virtual bool Conferma(const QString& testo, const QString& titolo = {}) = 0; // yes/no
    virtual std::optional<QString> Input(const QString& prompt, const QString& titolo = {},
                                         const QString& predefinito = {}) = 0; // nullopt: cancelled
    virtual void Beep() = 0;
};

// The current one: the installed one, else the fallback.
Dialoghi& dialoghi();
// Does not take ownership; nullptr restores the fallback.
void ImpostaDialoghi(Dialoghi* d);
// The fallback: the station installs the widget dialogs (the window library's); the test programs
// install a scripted one so that no test can ever wait on a modal window. Until one is installed,
// messages go to standard error and questions are answered no.
void ImpostaDialoghiPredefiniti(Dialoghi* d);

} // namespace platform

// The scripted dialogs for tests are part of this layer's interface.
#include "platform/DialoghiScriptati.h"
