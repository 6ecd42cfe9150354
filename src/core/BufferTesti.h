#pragma once
// A fixed-size circular buffer of texts: the receive buffer, frame queue and command
// queues of every line. A full buffer overwrites its oldest text, and says so in the log.
#include <QString>
#include <QVector>

namespace core {

struct BufferTesti {
    QVector<QString> Testi; // slots 1..Dimensione, stored at 0..Dimensione-1
    int Conta = 0;          // texts held
    int Dimensione = 0;     // slots; 0 or less: no slots
    int Testa = 1;          // 1-based slot of the oldest text
    // The texts carry secrets (frames hold the panels' access codes): an overwrite is
    // reported with the length of the lost text, never its content.
    bool Riservato = false;
};

// n above 0: n empty slots; otherwise the buffer has no slots and ignores writes.
void InitBufferTesti(BufferTesti& buffer, int n);
// Appends; on a full buffer the oldest text is overwritten and the loss is reported.
void ScriviBufferTesti(BufferTesti& buffer, const QString& testo);
// Takes the oldest text off; an empty text when there is none.
QString LeggiBufferTesti(BufferTesti& buffer);

// The same for a line's own records, which come and go at every exchange: the text is written
// into the room its slot kept from the text before, and read where it stands, so a buffer that
// has held a text of that length takes the next with no allocation.
// Appends the `n` characters at `c` as ScriviBufferTesti appends a text.
void ScriviBufferTesti(BufferTesti& buffer, const QChar* c, qsizetype n);
// The oldest text, where it stands; nullptr when there is none.
const QString* PrimoBufferTesti(const BufferTesti& buffer);
// Takes the oldest text off; its slot keeps its room (a reserved buffer's text is freed).
void ScartaBufferTesti(BufferTesti& buffer);

} // namespace core
