#include "panelcomm/LettoreFrameRvx.h"

#include <algorithm>
#include <cstring>

namespace panelcomm {

bool LettoreFrameRvx::Aggiungi(const QByteArray& bytes) {
    ingresso_.append(bytes);
    if (ingresso_.size() <= MaxInAttesa) return true;
    ingresso_.remove(0, ingresso_.size() - MaxInAttesa);
    return false;
}

void LettoreFrameRvx::Svuota() {
    ingresso_.clear();
    lunghezza_ = 0;
    dentro_ = false;
    letto_ = false;
}

bool LettoreFrameRvx::Prossimo(QString* frame, int* scartati) {
    *scartati = 0;
    const char partenza = static_cast<char>(framing_.Partenza);
    const char fine = static_cast<char>(framing_.Fine);
    const int massimo = MaxLunghezzaFrame(framing_.Esadecimale);
    const char* in = ingresso_.constData();
    const qsizetype presenti = ingresso_.size();
    qsizetype letti = 0;
    bool preso = false;
    // A span of bytes at a time: up to the next start byte outside a frame, up to the end byte
    // (or the longest frame) inside one.
    while (letti < presenti) {
        if (!dentro_) {
            const void* inizio = std::memchr(in + letti, partenza, size_t(presenti - letti));
            if (!inizio) {
                letti = presenti;
                break;
            }
            frame_[0] = partenza;
            lunghezza_ = 1;
            dentro_ = true;
            letti = static_cast<const char*>(inizio) - in + 1;
            continue;
        }
        const void* trovata = std::memchr(in + letti, fine, size_t(presenti - letti));
        const qsizetype finoA = trovata ? static_cast<const char*>(trovata) - in + 1 : presenti;
        const qsizetype n = qMin(finoA - letti, qsizetype(massimo - lunghezza_));
        std::memcpy(frame_ + lunghezza_, in + letti, size_t(n));
        lunghezza_ += int(n);
        letti += n;
        if (n > 0 && frame_[lunghezza_ - 1] == fine) {
            Completo(*frame);
            preso = true;
            break;
        }
        if (lunghezza_ >= massimo) {
            Risincronizza();
            ++*scartati;
        }
    }
    // All read, as a whole answer usually is: dropped at once, so what the port gave (shared by
    // Aggiungi, not copied) is not copied either.
    if (letti >= presenti)
        ingresso_.clear();
    else
        ingresso_.remove(0, letti);
    return preso;
}

// The frame goes into `frame` in place (one character per byte), in the room it already has;
// the same frame as the one it holds (the only panel of a line, at rest) is not written again.
void LettoreFrameRvx::Completo(QString& frame) {
    const int n = lunghezza_;
    lunghezza_ = 0;
    dentro_ = false;
    const QChar* v = frame.constData();
    const bool uguale = frame.size() == n && std::equal(frame_, frame_ + n, v, [](char b, QChar c) {
                            return c.unicode() == static_cast<uchar>(b);
                        });
    if (!uguale) {
        frame.resize(n);
        QChar* d = frame.data();
        for (int i = 0; i < n; ++i)
            d[i] = QChar(static_cast<ushort>(static_cast<uchar>(frame_[i])));
    }
    letto_ = true;
    esito_ = LeggiRispostaFrame(frame, framing_, lettura_);
    if (EsitoPlausibile(esito_)) return;
    for (int i = 1; i < frame.size() - 1; ++i) {
        if (CodiceA(frame, i + 1) != framing_.Partenza) continue;
        QString resto = frame.mid(i);
        RispostaRvx r;
        const EsitoRisposta e = LeggiRispostaFrame(resto, framing_, r);
        if (EsitoPlausibile(e)) {
            frame = std::move(resto);
            esito_ = e;
            lettura_ = r;
            return;
        }
    }
}

// Starts again at a later start byte of the frame, or waits for the next one.
void LettoreFrameRvx::Risincronizza() {
    const char* dopo = lunghezza_ > 1
                           ? static_cast<const char*>(std::memchr(
                                 frame_ + 1, static_cast<char>(framing_.Partenza), size_t(lunghezza_ - 1)))
                           : nullptr;
    if (dopo) {
        const int via = int(dopo - frame_);
        std::memmove(frame_, dopo, size_t(lunghezza_ - via));
        lunghezza_ -= via;
    } else {
        lunghezza_ = 0;
        dentro_ = false;
    }
}

} // namespace panelcomm
