#pragma once
// The frame reader of one RVX line: the bytes read from the line's port go in, whole answer
// frames come out, one at a time. It owns the line's framing (start byte, end byte, hex text or
// raw bytes) and the bytes not yet read, so lines of one station never share assembly state.
//
// Bytes outside a frame are noise and dropped. A frame is bounded by the longest answer of its
// framing: one that grows past it is dropped and the reading starts again at a later start byte
// inside it, or at the next one. When a complete frame does not read as an answer but a start
// byte inside it begins one that does, a frame whose end was lost ran into the next one, and the
// later one is taken.
//
// Frames carry the sectors' access codes: nothing here writes to the log; the line driver logs
// what the reader reports without the bytes.
#include "panelcomm/FrameRvx.h"

#include <QByteArray>
#include <QString>

namespace panelcomm {

class LettoreFrameRvx {
public:
    static constexpr int MaxInAttesa = 4096; // bytes read and not yet looked at

    explicit LettoreFrameRvx(const FramingRvx& framing = FramingByte) : framing_(framing) {}

    // Appends what the port gave; false when the oldest unread bytes were dropped to keep at
    // most MaxInAttesa of them.
    bool Aggiungi(const QByteArray& bytes);
    // The next whole frame, delimiters included, one character per byte, written over `*frame`
    // in the room it has (untouched when there is none); the bytes after it wait for the next
    // call. `*scartati` counts the over-long frames dropped on the way.
    bool Prossimo(QString* frame, int* scartati);
    void Svuota();
    // How the frame Prossimo gave last reads as an answer (LeggiRispostaFrame, which the reader
    // asks to find the frame); nullptr after Svuota or before any frame.
    const RispostaRvx* Lettura(EsitoRisposta* esito) const {
        *esito = esito_;
        return letto_ ? &lettura_ : nullptr;
    }

    qsizetype InAttesa() const { return ingresso_.size() + lunghezza_; }
    bool DentroFrame() const { return dentro_; }
    const FramingRvx& Framing() const { return framing_; }

private:
    void Completo(QString& frame);
    void Risincronizza();

    FramingRvx framing_;
    QByteArray ingresso_; // read, not yet looked at
    // The frame being assembled, from its start byte; never longer than the longest answer.
    char frame_[MaxLunghezzaRispostaHex] = {};
    int lunghezza_ = 0;
    bool dentro_ = false;
    bool letto_ = false; // lettura_ and esito_ are the reading of the last frame given
    EsitoRisposta esito_ = EsitoRisposta::NonValida;
    RispostaRvx lettura_;
};

} // namespace panelcomm
