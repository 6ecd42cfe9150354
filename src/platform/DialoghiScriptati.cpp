/*
 * Plays the user's part in dialogs: Conferma and Input take their answers from two separate queues
 * filled beforehand, and each dialog call is appended to one shared list in the order it came. A
 * question that finds its queue empty does not wait; it is noted in senzaRisposta_ and answered
 * with a refusal.
 */
#include "platform/DialoghiScriptati.h"

#include <QtGlobal>

namespace platform {

DialoghiScriptati::~DialoghiScriptati() {
    // Only the current dialogs are uninstalled, so destroying an instance that another has
    // replaced leaves the newer one in place.
    if (&dialoghi() == this) ImpostaDialoghi(nullptr);
}

void DialoghiScriptati::Messaggio(const QString& testo, const QString& titolo, IconaMessaggio i) {
    chiamate_.append({Tipo::Messaggio, testo, titolo, i, {}});
}

bool DialoghiScriptati::Conferma(const QString& testo, const QString& titolo) {
    // Recorded before the queue is looked at, so an unanswered question shows among the calls too.
    chiamate_.append({Tipo::Conferma, testo, titolo, IconaMessaggio::Domanda, {}});
    if (conferme_.empty()) {
        qWarning("DialoghiScriptati: no answer queued for the question \"%s\"", qUtf8Printable(testo));
        senzaRisposta_.append(testo);
        return false;
    }
    const bool si = conferme_.front();
    conferme_.pop_front();
    return si;
}

std::optional<QString> DialoghiScriptati::Input(const QString& prompt, const QString& titolo,
                                                const QString& predefinito) {
    chiamate_.append({Tipo::Input, prompt, titolo, IconaMessaggio::Nessuna, predefinito});
    if (input_.empty()) {
        qWarning("DialoghiScriptati: no answer queued for the prompt \"%s\"", qUtf8Printable(prompt));
        senzaRisposta_.append(prompt);
        return std::nullopt;
    }
    const RispostaInput risposta = input_.front();
    input_.pop_front();
    // A queued cancellation returns the same nullopt as a missing answer, but is not listed in
    // senzaRisposta_.
    if (risposta.annullata) return std::nullopt;
    return risposta.testo;
}

void DialoghiScriptati::Beep() {
    chiamate_.append({Tipo::Beep, {}, {}, IconaMessaggio::Nessuna, {}});
    ++beep_;
}

void DialoghiScriptati::RispondiConferma(bool si) {
    conferme_.push_back(si);
}

void DialoghiScriptati::RispondiInput(std::optional<QString> risposta) {
    // An empty text is still an accepted answer; only nullopt counts as cancelled.
    input_.push_back({!risposta.has_value(), risposta.value_or(QString())});
}

int DialoghiScriptati::RisposteRimaste() const {
    // Above zero at the end of a test, some expected question was never asked.
    return int(conferme_.size() + input_.size());
}

QList<DialoghiScriptati::Chiamata> DialoghiScriptati::Chiamate(Tipo tipo) const {
    QList<Chiamata> scelte;
    for (const Chiamata& c : chiamate_)
        if (c.tipo == tipo) scelte.append(c);
    return scelte;
}

QStringList DialoghiScriptati::Messaggi() const {
    QStringList testi;
    for (const Chiamata& c : chiamate_)
        if (c.tipo == Tipo::Messaggio) testi.append(c.testo);
    return testi;
}

void DialoghiScriptati::Svuota() {
    chiamate_.clear();
    conferme_.clear();
    input_.clear();
    senzaRisposta_.clear();
    beep_ = 0;
}

} // namespace platform
