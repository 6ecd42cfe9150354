#include "panelcomm/LettoreFrameRvx.h"

namespace panelcomm {

bool LettoreFrameRvx::Aggiungi(const QByteArray& bytes) {
    ingresso_.append(bytes);
    if (ingresso_.size() <= MaxInAttesa) return true;
    ingresso_.remove(0, ingresso_.size() - MaxInAttesa);
    return false;
}

void LettoreFrameRvx::Svuota() {
    ingresso_.clear();
    frame_.resize(0); // its room is kept for the next frame
    dentro_ = false;
}

bool LettoreFrameRvx::Prossimo(QString* frame, int* scartati) {
    *scartati = 0;
    const char partenza = static_cast<char>(framing_.Partenza);
    const char fine = static_cast<char>(framing_.Fine);
    const int massimo = MaxLunghezzaFrame(framing_.Esadecimale);
    qsizetype letti = 0;
    bool preso = false;
    // A span of bytes at a time: up to the next start byte outside a frame, up to the end byte
    // (or the longest frame) inside one.
    while (letti < ingresso_.size()) {
        if (!dentro_) {
            const qsizetype inizio = ingresso_.indexOf(partenza, letti);
            if (inizio < 0) {
                letti = ingresso_.size();
                break;
            }
            frame_.resize(0); // its room is kept for the next frame
            frame_.append(partenza);
            dentro_ = true;
            letti = inizio + 1;
            continue;
        }
        const qsizetype trovata = ingresso_.indexOf(fine, letti);
        const qsizetype finoA = trovata < 0 ? ingresso_.size() : trovata + 1;
        const qsizetype n = qMin(finoA - letti, qsizetype(massimo) - frame_.size());
        frame_.append(ingresso_.constData() + letti, n);
        letti += n;
        if (n > 0 && frame_.back() == fine) {
            Completo(*frame);
            preso = true;
            break;
        }
        if (frame_.size() >= massimo) {
            Risincronizza();
            ++*scartati;
        }
    }
    // All read, as a whole answer usually is: dropped at once, so what the port gave (shared by
    // Aggiungi, not copied) is not copied either.
    if (letti >= ingresso_.size())
        ingresso_.clear();
    else
        ingresso_.remove(0, letti);
    return preso;
}

// The frame goes into `frame` in place (one character per byte), in the room it already has.
void LettoreFrameRvx::Completo(QString& frame) {
    const qsizetype n = frame_.size();
    frame.resize(n);
    QChar* d = frame.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar(static_cast<ushort>(static_cast<uchar>(frame_.at(i))));
    frame_.resize(0);
    dentro_ = false;
    if (RispostaPlausibile(frame, framing_)) return;
    for (int i = 1; i < frame.size() - 1; ++i) {
        if (CodiceA(frame, i + 1) != framing_.Partenza) continue;
        QString resto = frame.mid(i);
        if (RispostaPlausibile(resto, framing_)) {
            frame = std::move(resto);
            return;
        }
    }
}

// Starts again at a later start byte of the frame, or waits for the next one.
void LettoreFrameRvx::Risincronizza() {
    const qsizetype dopo = frame_.indexOf(static_cast<char>(framing_.Partenza), 1);
    if (dopo > 0) {
        frame_.remove(0, dopo);
    } else {
        frame_.clear();
        dentro_ = false;
    }
}

} // namespace panelcomm
