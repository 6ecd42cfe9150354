/*
 * Renders lists of notes as sine tones, puts a 44-byte WAV header in front of the samples and
 * saves a fixed set of such sounds to a folder. A file that already exists is left alone, so a
 * sound replaced by hand survives later calls.
 */
#include "platform/ToniWav.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>

namespace platform {

namespace {
void Metti16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void Metti32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
} // namespace

QByteArray ToneWav(const QVector<Nota>& note, int campionamento) {
    QByteArray pcm;
    for (const Nota& n : note) {
        const int campioni = campionamento * n.Millisecondi / 1000;
        // At 22050 Hz a 250 ms note has 5512 samples and a ramp of 110; a 10 ms note has 220 and a
        // ramp of 55, so rise and fall never overlap.
        const int rampa = qMin(campioni / 4, campionamento / 200); // 5 ms, no clicks
        for (int i = 0; i < campioni; ++i) {
            double v = 0;
            if (n.Frequenza > 0) {
                // Zero at the first and last sample; qMax avoids dividing by zero in notes under
                // four samples.
                const double inviluppo =
                    qMin(1.0, qMin(double(i), double(campioni - 1 - i)) / qMax(1, rampa));
                v = 0.6 * inviluppo * std::sin(2 * M_PI * n.Frequenza * i / campionamento);
            }
            Metti16(pcm, quint16(qint16(std::lround(v * 32767))));
        }
    }
    QByteArray b("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus the samples.
    Metti32(b, quint32(36 + pcm.size()));
    b.append("WAVEfmt ");
    Metti32(b, 16);
    Metti16(b, 1); // PCM
    Metti16(b, 1); // mono
    Metti32(b, quint32(campionamento));
    Metti32(b, quint32(campionamento * 2));
    Metti16(b, 2);
    Metti16(b, 16);
    b.append("data");
    Metti32(b, quint32(pcm.size()));
    return b + pcm;
}

const QVector<SuonoPredefinito>& SuoniPredefiniti() {
    static const QVector<SuonoPredefinito> suoni{
        {"allarme.wav", "Allarme", {{880, 250}, {660, 250}, {880, 250}, {660, 250}, {0, 150}}},
        {"manomissione.wav",
         "Manomissione",
         {{1200, 120}, {0, 80}, {1200, 120}, {0, 80}, {1200, 120}, {0, 200}}},
        {"avviso.wav", "Avviso", {{523, 150}, {784, 250}}},
    };
    return suoni;
}

bool ScriviSuoniPredefiniti(const QString& cartella, QStringList* scritti) {
    if (!QDir().mkpath(cartella)) return false;
    bool ok = true;
    for (const SuonoPredefinito& s : SuoniPredefiniti()) {
        const QString percorso = QDir(cartella).filePath(QLatin1String(s.File));
        if (QFileInfo::exists(percorso)) continue;
        QSaveFile f(percorso);
        const QByteArray dati = ToneWav(s.Note);
        // QSaveFile shows the file only on commit, so a failed write leaves no partial file that
        // the next call would skip as present.
        if (f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() && f.commit()) {
            if (scritti) *scritti << percorso;
        } else {
            ok = false;
        }
    }
    return ok;
}

} // namespace platform
