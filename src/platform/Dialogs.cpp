#include "platform/Dialogs.h"

#include "platform/DialoghiWidget.h"

namespace platform {

namespace {
Dialoghi* installati = nullptr;
Dialoghi* predefiniti = nullptr;
}

Dialoghi& dialoghi() {
    static DialoghiWidget widget;
    if (installati)
        return *installati;
    return predefiniti ? *predefiniti : widget;
}

void ImpostaDialoghi(Dialoghi* d) {
    installati = d;
}

void ImpostaDialoghiPredefiniti(Dialoghi* d) {
    predefiniti = d;
}

} // namespace platform
