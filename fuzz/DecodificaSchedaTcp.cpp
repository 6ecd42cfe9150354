// The event texts of the maker's interface boards, one per line as the board reader hands them
// on: the record reader, and the drain of a TCP board node of two boards, each text tagged in
// turn with the board it came from.
#include "panelcomm/DecodificaSchedaTcp.h"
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
        const QString testo = QString::fromLatin1(riga);
        EventoSchedaTcp e;
        if (LeggiEventoSchedaTCP(testo, e)) {
            FUZZ_CHECK(e.OraData.isEmpty() || e.OraData.size() == 12 || e.OraData.size() == 13 ||
                       e.OraData.size() == 16);
        }
        fuzzsupport::Ricevi(nodi.Tcp, EtichettaFoglia(foglia % 2 + 1, testo));
        ++foglia;
    }
    fuzzsupport::Drena(nodi.Tcp);
    return 0;
}
