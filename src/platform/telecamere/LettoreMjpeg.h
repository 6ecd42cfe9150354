#pragma once
// The parts of an MJPEG stream (multipart/x-mixed-replace) as they come off the connection:
// "--boundary", the part's headers, an empty line, the picture up to the next boundary. Bytes go
// in as read, whole parts come out one at a time.
//
// A camera is outside input, so every step is bounded: bytes before a boundary are dropped as
// they come (only what may begin one is kept), a part's headers may not pass MaxIntestazioni bytes
// nor its picture MaxParte bytes, and a stream with no boundary in MaxParte bytes is refused. Each
// search starts where the last one ended, so reading costs what came, not what is held. A part's
// Content-Length is taken only when the boundary (or nothing yet) follows it; otherwise the part
// ends at the next boundary, so a wrong length either way costs a search, not the picture.
#include <QByteArray>
#include <QString>

namespace platform {

class LettoreMjpeg {
public:
    static constexpr int MaxParte = 8 << 20;         // bytes of one picture
    static constexpr int MaxIntestazioni = 16 << 10; // bytes of a part's headers

    enum class Esito {
        Attesa, // no whole part yet
        Parte,  // a part: its bytes, and whether its headers call it a picture
        Rifiuto // past a limit: the stream is not to be read further (the cause says why)
    };

    explicit LettoreMjpeg(const QByteArray& confine = {}); // the boundary, without its "--"
    void Aggiungi(const QByteArray& dati) { b_ += dati; }
    Esito Prossima(QByteArray& parte, bool& immagine, QString& causa);
    qsizetype InAttesa() const { return b_.size(); }

private:
    enum class Fase { Confine, Intestazioni, Corpo };
    QByteArray confine_, b_;
    Fase fase_ = Fase::Confine;
    qsizetype cercato_ = 0, scartati_ = 0, lunghezza_ = -1;
    bool immagine_ = true;
};

} // namespace platform
