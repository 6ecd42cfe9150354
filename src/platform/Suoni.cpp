#include "platform/Suoni.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace platform {

namespace {

// QSoundEffect plays a wave file from memory, which suits short alarm sounds. Its end is the
// playing flag going down; an error status is an unsuccessful end.
class LettoreMultimedia : public LettoreSuoni {
public:
    // Owned by the application object, so it goes before the audio back end does. The effect
    // stops itself in its destructor, which tells a playing sound's end: a siren that repeats
    // would start again in an effect being freed, its audio thread reading freed memory. So the
    // sound stops when the event loop ends, and no end is told once the application goes down.
    LettoreMultimedia() : effetto_(new QSoundEffect(QCoreApplication::instance())) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, effetto_,
                         [this] { Ferma(); });
        QObject::connect(effetto_, &QSoundEffect::playingChanged, effetto_, [this] {
            if (QCoreApplication::closingDown()) return;
            if (!effetto_->isPlaying() && attesa_) {
                attesa_ = false;
                Finito(effetto_->status() != QSoundEffect::Error);
            }
        });
        QObject::connect(effetto_, &QSoundEffect::statusChanged, effetto_, [this] {
            if (QCoreApplication::closingDown()) return;
            if (effetto_->status() == QSoundEffect::Error && attesa_) {
                attesa_ = false;
                Finito(false);
            }
        });
    }
    bool Apri(const QString& file) override {
        attesa_ = false;
        if (!effetto_) return false;
        effetto_->stop();
        effetto_->setSource(QUrl::fromLocalFile(file));
        effetto_->setLoopCount(1);
        return effetto_->status() != QSoundEffect::Error;
    }
    void Suona() override {
        if (!effetto_ || QCoreApplication::closingDown()) return;
        attesa_ = true;
        effetto_->play();
    }
    void Ferma() override {
        attesa_ = false;
        if (!effetto_) return;
        effetto_->stop();
    }
    bool InRiproduzione() const override { return effetto_ && effetto_->isPlaying(); }

private:
    QPointer<QSoundEffect> effetto_;
    bool attesa_ = false;
};

LettoreSuoni* installato = nullptr;

} // namespace

LettoreSuoni& lettoreSuoni() {
    if (installato) return *installato;
    static std::unique_ptr<LettoreMultimedia> predefinito;
    if (!predefinito) predefinito = std::make_unique<LettoreMultimedia>();
    return *predefinito;
}

void ImpostaLettoreSuoni(LettoreSuoni* l) {
    installato = l;
}

} // namespace platform
