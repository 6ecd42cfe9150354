#pragma once
// Dialogs for tests: answers are queued beforehand, every call is recorded.
// A question with no queued answer is recorded in SenzaRisposta() and gets the
// safe default (Conferma: false = "no", Input: nullopt = cancelled); a test
// fixture should check SenzaRisposta() is empty.
#include "platform/Dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace platform {

class DialoghiScriptati : public Dialoghi {
public:
    enum class Tipo { Messaggio, Conferma, Input, Beep };
    ~DialoghiScriptati() override; // uninstalls itself when it is the current one
    struct Chiamata {
        Tipo tipo = Tipo::Messaggio;
        QString testo; // message text or prompt
        QString titolo;
        IconaMessaggio icona = IconaMessaggio::Nessuna; // Messaggio only
        QString predefinito;                            // Input only
    };

    void Messaggio(const QString& testo, const QString& titolo = {},
                   IconaMessaggio i = IconaMessaggio::Informazione) override;
    bool Conferma(const QString& testo, const QString& titolo = {}) override;
    std::optional<QString> Input(const QString& prompt, const QString& titolo = {},
                                 const QString& predefinito = {}) override;
    void Beep() override;

    // Queued answers, consumed in order, one queue per kind of question.
    void RispondiConferma(bool si);
    void RispondiInput(std::optional<QString> risposta);
    int RisposteRimaste() const;

    const QList<Chiamata>& Chiamate() const { return chiamate_; }
    QList<Chiamata> Chiamate(Tipo tipo) const;
    QStringList Messaggi() const; // texts of the Messaggio calls, in order
    int NumeroBeep() const { return beep_; }
    // Texts of the questions asked with no answer queued.
    const QStringList& SenzaRisposta() const { return senzaRisposta_; }
    void Svuota(); // forgets calls, answers and beeps

private:
    QList<Chiamata> chiamate_;
    std::deque<bool> conferme_;
    struct RispostaInput {
        bool annullata = false;
        QString testo;
    };
    std::deque<RispostaInput> input_;
    QStringList senzaRisposta_;
    int beep_ = 0;
};

} // namespace platform
