#pragma once
// The station's wave player: one sound at a time, played once; the end is told to whoever
// listens (the siren repeats from there). The default plays through QtMultimedia; a station
// without audio and the tests install their own.
#include <QString>

#include <functional>

namespace platform {

class LettoreSuoni {
public:
    virtual ~LettoreSuoni() = default;
    // Prepares `file` (a wave file) for playing; false when it cannot be read.
    virtual bool Apri(const QString& file) = 0;
    virtual void Suona() = 0; // from the start, once
    virtual void Ferma() = 0; // no end is told for a stopped sound
    virtual bool InRiproduzione() const = 0;
    // Told once at the end of every sound played: true when it played to its end.
    void ImpostaFine(std::function<void(bool riuscito)> fine) { fine_ = std::move(fine); }

protected:
    void Finito(bool riuscito) {
        if (fine_) fine_(riuscito);
    }

private:
    std::function<void(bool)> fine_;
};

// The one in use: made on first use (QtMultimedia) unless one was installed.
LettoreSuoni& lettoreSuoni();
void ImpostaLettoreSuoni(LettoreSuoni* l); // does not take ownership; nullptr restores the default

} // namespace platform
