#pragma once
// Wire framing of the two kinds of link.
//
// Station links (inside TLS): every frame is
//     length  4 bytes, big-endian: the bytes that follow (type + payload), 1..MaxFrame
//     type    1 byte: 'T' one text, 'K' keep-alive, 'B' this side ends the connection in order
//     payload the text in UTF-8 ('T' only; 'K' and 'B' carry none)
// so any text, with line ends, NULs or any other character, arrives whole and unchanged.
//
// Interface boards (plain TCP): one text per line, ended by CR LF, in Latin-1. Received lines
// may end in LF alone; empty lines are skipped. A text to a board must not hold CR or LF.
#include <QByteArray>
#include <QString>

namespace platform::tcplink {

constexpr qint32 MaxFrame = 1 << 20; // longest frame body accepted
constexpr int MaxRigaScheda = 4096;  // longest board line accepted, in bytes

enum class TipoFrame : char { Testo = 'T', KeepAlive = 'K', Congedo = 'B' };

QByteArray CodificaFrame(TipoFrame tipo, const QString& testo = {});

class LettoreFrame {
public:
    enum class Esito { Nessuno, Frame, Errore };
    void Aggiungi(const QByteArray& bytes);
    // The next whole frame; Errore for a bad length or type (the stream cannot be trusted after).
    Esito Prossimo(TipoFrame* tipo, QString* testo);
    void Svuota();
    qsizetype InAttesa() const { return buffer_.size(); }

private:
    QByteArray buffer_;
};

// Null QByteArray when the text cannot go to a board (CR, LF, or a character outside Latin-1).
QByteArray CodificaRiga(const QString& testo);

class LettoreRighe {
public:
    void Aggiungi(const QByteArray& bytes);
    // The next whole line; *scartata is set when an over-long line was dropped on the way.
    bool Prossima(QString* riga, bool* scartata);
    void Svuota();

private:
    QByteArray buffer_;
    bool scartando_ = false; // inside an over-long line: skip to its end
    bool scartata_ = false;
};

} // namespace platform::tcplink
