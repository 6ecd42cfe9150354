#include "core/BufferTesti.h"

#include "core/Utilita.h"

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
    int slot = buffer.Testa - 1 + buffer.Conta; // 0-based; below 2 x Dimensione
    if (slot >= buffer.Dimensione) slot -= buffer.Dimensione;
    if (buffer.Conta < buffer.Dimensione) {
        buffer.Testi[slot] = testo;
        ++buffer.Conta;
        return;
    }
    // Nobody read the oldest text: whatever it carried (an alarm, a command) is lost.
    const QString perso = buffer.Riservato ? QStringLiteral("%1 characters").arg(buffer.Testi[slot].size())
                                           : buffer.Testi[slot];
    LogErrore(0, QStringLiteral("error ScriviBufferTesti: buffer full, text lost: ") + perso);
    buffer.Testi[slot] = testo;
    buffer.Testa = Seguente(buffer, buffer.Testa);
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
