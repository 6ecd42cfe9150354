// The MJPEG stream reader of the camera viewer fed as a connection gives its bytes, in reads of
// changing size: no part is larger than a picture may be, the reader never holds more than that
// limit and one read, and a refusal is final.
#include "platform/telecamere/LettoreMjpeg.h"
#include "support/Fuzz.h"

#include <cstddef>
#include <cstdint>

using platform::LettoreMjpeg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    LettoreMjpeg l(data[0] % 2 ? QByteArray("cornice") : QByteArray());
    unsigned stato = data[0] * 2654435761u;
    for (qsizetype da = 0; da < bytes.size();) {
        stato = stato * 1103515245u + 12345u;
        const qsizetype quanti = 1 + (stato >> 16) % 64;
        l.Aggiungi(bytes.mid(da, quanti));
        da += quanti;
        for (;;) {
            QByteArray parte;
            bool immagine = false;
            QString causa;
            const LettoreMjpeg::Esito e = l.Prossima(parte, immagine, causa);
            if (e == LettoreMjpeg::Esito::Rifiuto) {
                FUZZ_CHECK(!causa.isEmpty());
                return 0;
            }
            if (e == LettoreMjpeg::Esito::Attesa) break;
            FUZZ_CHECK(parte.size() <= LettoreMjpeg::MaxParte);
        }
        FUZZ_CHECK(l.InAttesa() <= LettoreMjpeg::MaxParte + LettoreMjpeg::MaxIntestazioni + quanti);
    }
    return 0;
}
