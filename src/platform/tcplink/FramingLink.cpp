/*
 * Turns texts into bytes for the wire and back, for station links and for boards. Both readers
 * work alike: Aggiungi appends whatever the socket gave, in pieces of any size, and the caller
 * then asks for the next item until none is left. An incomplete item stays buffered for the next
 * Aggiungi. Svuota must run between connections, or the rest of an old stream would be read as the
 * start of the new one.
 */
#include "platform/tcplink/FramingLink.h"

#include <QtEndian>

#include <utility>

namespace platform::tcplink {

QByteArray CodificaFrame(TipoFrame tipo, const QString& testo) {
    const QByteArray corpo = tipo == TipoFrame::Testo ? testo.toUtf8() : QByteArray();
    QByteArray frame(4, '\0');
    // The length includes the type byte but not itself: "AB" goes out as 0, 0, 0, 3, 'T', 'A',
    // 'B'.
    qToBigEndian<quint32>(static_cast<quint32>(corpo.size() + 1), frame.data());
    frame.append(static_cast<char>(tipo));
    frame.append(corpo);
    return frame;
}

void LettoreFrame::Aggiungi(const QByteArray& bytes) {
    buffer_.append(bytes);
}

void LettoreFrame::Svuota() {
    buffer_.clear();
}

LettoreFrame::Esito LettoreFrame::Prossimo(TipoFrame* tipo, QString* testo) {
    if (buffer_.size() < 4) return Esito::Nessuno;
    const quint32 lunghezza = qFromBigEndian<quint32>(buffer_.constData());
    // Checked before waiting for the body, so a bad length fails at once instead of buffering
    // towards it. The bytes stay, so further calls give Errore again until Svuota.
    if (lunghezza < 1 || lunghezza > static_cast<quint32>(MaxFrame)) return Esito::Errore;
    if (buffer_.size() < 4 + static_cast<qsizetype>(lunghezza)) return Esito::Nessuno;
    const char t = buffer_.at(4);
    const qsizetype corpo = lunghezza - 1;
    if (t == static_cast<char>(TipoFrame::Testo)) {
        *tipo = TipoFrame::Testo;
        *testo = QString::fromUtf8(buffer_.constData() + 5, corpo);
    } else if ((t == static_cast<char>(TipoFrame::KeepAlive) || t == static_cast<char>(TipoFrame::Congedo)) &&
               corpo == 0) {
        *tipo = static_cast<TipoFrame>(t);
        testo->clear();
    } else {
        return Esito::Errore;
    }
    buffer_.remove(0, 4 + lunghezza);
    return Esito::Frame;
}

QByteArray CodificaRiga(const QString& testo) {
    for (const QChar c : testo) {
        // Tested before toLatin1, which would silently replace characters it cannot hold. An empty
        // text passes and gives a bare CR LF.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() > 0xFF) return {};
    }
    QByteArray riga = testo.toLatin1();
    riga.append("\r\n");
    return riga;
}

void LettoreRighe::Aggiungi(const QByteArray& bytes) {
    buffer_.append(bytes);
}

void LettoreRighe::Svuota() {
    buffer_.clear();
    scartando_ = false;
}

bool LettoreRighe::Prossima(QString* riga, bool* scartata) {
    for (;;) {
        const qsizetype fine = buffer_.indexOf('\n');
        if (fine < 0) {
            if (scartando_)
                buffer_.clear();
            else if (buffer_.size() > MaxRigaScheda + 1) { // the longest line and its CR wait for the LF
                buffer_.clear();
                scartando_ = true;
                scartata_ = true;
            }
            *scartata = std::exchange(scartata_, false);
            return false;
        }
        QByteArray r = buffer_.left(fine);
        buffer_.remove(0, fine + 1);
        // What precedes this LF is only the tail of a line already reported as dropped.
        if (scartando_) {
            scartando_ = false;
            continue;
        }
        if (r.endsWith('\r')) r.chop(1);
        if (r.size() > MaxRigaScheda) {
            scartata_ = true;
            continue;
        }
        if (r.isEmpty()) continue;
        *riga = QString::fromLatin1(r);
        *scartata = std::exchange(scartata_, false);
        return true;
    }
}

} // namespace platform::tcplink
