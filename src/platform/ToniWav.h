#pragma once
// Wave files of our own making: the station's default alarm sounds are tones generated here
// (16-bit mono PCM), so nothing is downloaded or copied from elsewhere.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace platform {

struct Nota {
    double Frequenza = 0; // Hz; 0 is a pause
    int Millisecondi = 0;
};

QByteArray ToneWav(const QVector<Nota>& note, int campionamento = 22050);

struct SuonoPredefinito {
    const char* File; // name in the sounds folder
    const char* Descrizione;
    QVector<Nota> Note;
};
// The station's default sounds: alarm, tamper, notice.
const QVector<SuonoPredefinito>& SuoniPredefiniti();
// Writes each default sound into `cartella` when it is missing; false when one cannot be written.
bool ScriviSuoniPredefiniti(const QString& cartella, QStringList* scritti = nullptr);

} // namespace platform
