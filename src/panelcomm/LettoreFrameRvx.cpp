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
    frame_.clear();
    dentro_ = false;
}

bool LettoreFrameRvx::Prossimo(QString* frame, int* scartati) {
    *scartati = 0;
    const char partenza = static_cast<char>(framing_.Partenza);
    const char fine = static_cast<char>(framing_.Fine);
    const int massimo = MaxLunghezzaFrame(framing_.Esadecimale);
    qsizetype letti = 0;
    bool preso = false;
    while (letti < ingresso_.size()) {
        const char c = ingresso_.at(letti++);
        if (!dentro_) {
            if (c == partenza) {
                frame_ = QByteArray(1, c);
                dentro_ = true;
            }
            continue;
        }
        frame_.append(c);
        if (c == fine) {
            *frame = Completo();
            preso = true;
            break;
        }
        if (frame_.size() >= massimo) {
            Risincronizza();
            ++*scartati;
        }
    }
    ingresso_.remove(0, letti);
    return preso;
}

QString LettoreFrameRvx::Completo() {
    QString frame = QString::fromLatin1(frame_);
    frame_.clear();
    dentro_ = false;
    if (RispostaPlausibile(frame, framing_)) return frame;
    for (int i = 1; i < frame.size() - 1; ++i) {
        if (CodiceA(frame, i + 1) != framing_.Partenza) continue;
        QString resto = frame.mid(i);
        if (RispostaPlausibile(resto, framing_)) return resto;
    }
    return frame;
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
