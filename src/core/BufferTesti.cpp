#include "core/BufferTesti.h"

#include "core/Utilita.h"

#include <algorithm>

namespace core {
namespace {

// Slots to use: a buffer never initialised, or one whose fields were set by hand out of range,
// holds nothing.
bool HaSlot(const BufferTesti& b) {
    return b.Dimensione > 0 && b.Testi.size() == b.Dimensione && b.Testa >= 1 && b.Testa <= b.Dimensione &&
           b.Conta >= 0 && b.Conta <= b.Dimensione;
}

// The slot after `testa` (1-based), round the buffer: every text of every line passes here twice.
int Seguente(const BufferTesti& b, int testa) {
    return testa == b.Dimensione ? 1 : testa + 1;
}

// The slot the next text goes to (0-based). On a full buffer it is the oldest one: nobody read
// it, and whatever it carried (an alarm, a command) is lost, which the log says.
int SlotNuovo(BufferTesti& buffer) {
    int slot = buffer.Testa - 1 + buffer.Conta; // 0-based; below 2 x Dimensione
    if (slot >= buffer.Dimensione) slot -= buffer.Dimensione;
    if (buffer.Conta < buffer.Dimensione) {
        ++buffer.Conta;
        return slot;
    }
    const QString& vecchio = std::as_const(buffer.Testi)[slot];
    const QString perso = buffer.Riservato ? QStringLiteral("%1 characters").arg(vecchio.size()) : vecchio;
    LogErrore(0, QStringLiteral("error ScriviBufferTesti: buffer full, text lost: ") + perso);
    buffer.Testa = Seguente(buffer, buffer.Testa);
    return slot;
}

} // namespace

void InitBufferTesti(BufferTesti& buffer, int n) {
    buffer.Testi.clear();
    if (n > 0) buffer.Testi.resize(n);
    buffer.Conta = 0;
    buffer.Dimensione = n;
    buffer.Testa = 1;
}

void ScriviBufferTesti(BufferTesti& buffer, const QString& testo) {
    if (!HaSlot(buffer)) return;
    buffer.Testi[SlotNuovo(buffer)] = testo;
}

void ScriviBufferTesti(BufferTesti& buffer, const QChar* c, qsizetype n) {
    if (!HaSlot(buffer)) return;
    QString& t = buffer.Testi[SlotNuovo(buffer)];
    // A text shared with a reader (or none yet) is left to it: the slot takes a new one.
    if (!t.isDetached()) {
        t = QString(c, n);
        return;
    }
    t.resize(n);
    std::copy(c, c + n, t.data());
}

const QString* PrimoBufferTesti(const BufferTesti& buffer) {
    if (!HaSlot(buffer) || buffer.Conta == 0) return nullptr;
    return &buffer.Testi[buffer.Testa - 1];
}

void ScartaBufferTesti(BufferTesti& buffer) {
    if (!HaSlot(buffer) || buffer.Conta == 0) return;
    QString& t = buffer.Testi[buffer.Testa - 1];
    if (buffer.Riservato || !t.isDetached())
        t.clear();
    else
        t.resize(0);
    buffer.Testa = Seguente(buffer, buffer.Testa);
    --buffer.Conta;
}

QString LeggiBufferTesti(BufferTesti& buffer) {
    if (!HaSlot(buffer) || buffer.Conta == 0) return QString();
    QString testo = std::move(buffer.Testi[buffer.Testa - 1]);
    buffer.Testi[buffer.Testa - 1].clear();
    buffer.Testa = Seguente(buffer, buffer.Testa);
    --buffer.Conta;
    return testo;
}

} // namespace core
