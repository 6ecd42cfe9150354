// The frame reader of an RVX line fed as a port gives its bytes: whole, one byte at a time and in
// reads of changing size. A first byte '{' reads the input in hex-text framing, any other in byte
// framing. The frames must not depend on how the port cut the bytes, and each one is a frame of
// the line's framing no longer than its longest answer.
#include "panelcomm/LettoreFrameRvx.h"
#include "support/Fuzz.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace panelcomm;

namespace {

struct Lettura {
    QStringList Frames;
    int Scartati = 0;
};

// Reads of 1..16 bytes, in an order the input's length picks.
Lettura Leggi(const FramingRvx& framing, const QByteArray& bytes, int passo) {
    LettoreFrameRvx l(framing);
    Lettura esito;
    const int massimo = MaxLunghezzaFrame(framing.Esadecimale);
    unsigned stato = static_cast<unsigned>(bytes.size()) * 2654435761u;
    for (qsizetype da = 0; da < bytes.size();) {
        qsizetype quanti = passo;
        if (passo == 0) {
            stato = stato * 1103515245u + 12345u;
            quanti = 1 + (stato >> 16) % 16;
        }
        FUZZ_CHECK(l.Aggiungi(bytes.mid(da, quanti)));
        da += quanti;
        QString frame;
        int scartati = 0;
        for (;;) {
            const bool preso = l.Prossimo(&frame, &scartati);
            FUZZ_CHECK(scartati >= 0);
            esito.Scartati += scartati;
            if (!preso) break;
            FUZZ_CHECK(frame.size() >= 2 && frame.size() <= massimo);
            FUZZ_CHECK(CodiceA(frame, 1) == framing.Partenza);
            FUZZ_CHECK(CodiceA(frame, frame.size()) == framing.Fine);
            esito.Frames << frame;
        }
        FUZZ_CHECK(l.InAttesa() < massimo);
    }
    return esito;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    if (n > static_cast<std::size_t>(LettoreFrameRvx::MaxInAttesa)) return -1;
    const QByteArray bytes = fuzzsupport::Bytes(dati, n);
    const FramingRvx framing = n > 0 && dati[0] == '{' ? FramingHex : FramingByte;
    const Lettura intera = Leggi(framing, bytes, static_cast<int>(qMax<std::size_t>(n, 1)));
    for (const int passo : {1, 0}) {
        const Lettura pezzi = Leggi(framing, bytes, passo);
        FUZZ_CHECK(pezzi.Frames == intera.Frames);
        FUZZ_CHECK(pezzi.Scartati == intera.Scartati);
    }
    return 0;
}
