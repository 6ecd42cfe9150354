// What the maker's panels answer on an RVX line, from the bytes to the events: the line's frame
// reader, the answer reader, the status records it puts into the line's buffer, and the status
// decoder with the bit rules of every key, on a small station. A first byte '{' sends the input
// to the line in hex-text framing, any other to the line in byte framing. Each answer is taken as
// the answer to a poll of the next panel of the line, as the line driver asks them in turn. The
// rules run twice, without and with the sector status threshold.
#include "core/BufferTesti.h"
#include "links/Links.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/LettoreFrameRvx.h"
#include "panelcomm/LineaSeriale.h"
#include "support/Fuzz.h"
#include "support/StazioneFuzz.h"

#include <cstddef>
#include <cstdint>

using namespace panelcomm;

namespace {

void Linea(const QByteArray& bytes, bool esadecimale, int soglia) {
    const fuzzsupport::NodiStazione& nodi = fuzzsupport::NuovaStazione();
    links::SogliaStatoSettore = soglia;
    const int nodo = esadecimale ? nodi.RvxHex : nodi.Rvx;
    const FramingRvx framing = FramingLinea(nodo);
    const int slot[] = {1, 2, 3, 4, 5, 9};
    LettoreFrameRvx lettore(framing);
    lettore.Aggiungi(bytes);
    QString frame;
    int scartati = 0;
    for (int i = 0; lettore.Prossimo(&frame, &scartati); ++i) {
        links::RecordStatoLink& s = links::StatoLinks[nodo];
        s.FrameCorrente = ComponiFrame({slot[i % 6], 0, 0, 0, 0, 0, 2}, framing);
        s.UltimoFrame = frame;
        s.RispostaRicevuta = -1;
        ElaboraRisposta(nodo);
        fuzzsupport::Drena(nodo);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    if (n > static_cast<std::size_t>(LettoreFrameRvx::MaxInAttesa)) return -1;
    const QByteArray bytes = fuzzsupport::Bytes(dati, n);
    const bool esadecimale = n > 0 && dati[0] == '{';
    Linea(bytes, esadecimale, 0);
    Linea(bytes, esadecimale, 2);
    return 0;
}
