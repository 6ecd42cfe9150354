// The records a Server sends to its Terminals and Slave Servers (N, P, D, S, Z, V ...), one per
// text: the record reader, and the drain of a node of two monitored Servers and of a Slave
// Server's node, each text tagged in turn with the connection it came from.
#include "panelcomm/DecodificaMonitor.h"
#include "panelcomm/DecodificaComune.h"
#include "support/Fuzz.h"
#include "support/StazioneFuzz.h"

#include <cstddef>
#include <cstdint>

using namespace panelcomm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const fuzzsupport::NodiStazione& nodi = fuzzsupport::NuovaStazione();
    int foglia = 0;
    for (const QByteArray& riga : fuzzsupport::Righe(dati, n)) {
        // Station texts travel in UTF-8.
        const QString testo = QString::fromUtf8(riga);
        RecordMonitor r;
        if (LeggiMessaggioMonitor(testo, r)) FUZZ_CHECK(r.Area >= 0 && (r.Area <= 32 || r.Area == 99));
        fuzzsupport::Ricevi(nodi.Mon, EtichettaFoglia(foglia % 2 + 1, testo));
        fuzzsupport::Ricevi(nodi.Slv, EtichettaFoglia(1, testo));
        ++foglia;
    }
    fuzzsupport::Drena(nodi.Mon);
    fuzzsupport::Drena(nodi.Slv);
    return 0;
}
