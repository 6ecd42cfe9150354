#include "platform/Dialogs.h"

#include <QtGlobal>

namespace platform {

namespace {

// Until a program installs the widget dialogs (the station does at start-up), a message goes to
// standard error and every question gets the safe answer: no, cancelled.
class DialoghiSenzaFinestre : public Dialoghi {
public:
    void Messaggio(const QString& testo, const QString& titolo, IconaMessaggio) override {
        qWarning("%s: %s", qUtf8Printable(titolo), qUtf8Printable(testo));
    }
    bool Conferma(const QString&, const QString&) override { return false; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void Beep() override {}
};

Dialoghi* installati = nullptr;
Dialoghi* predefiniti = nullptr;

} // namespace

Dialoghi& dialoghi() {
    static DialoghiSenzaFinestre senzaFinestre;
    if (installati) return *installati;
    return predefiniti ? *predefiniti : senzaFinestre;
}

void ImpostaDialoghi(Dialoghi* d) {
    installati = d;
}

void ImpostaDialoghiPredefiniti(Dialoghi* d) {
    predefiniti = d;
}

} // namespace platform
