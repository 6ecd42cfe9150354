// The "Q" service messages between stations, as a station-link text (UTF-8): the message reader.
// A message whose header is all digits is the one its fields build again.
#include "links/MessaggioServizio.h"
#include "support/Fuzz.h"

#include <cstddef>
#include <cstdint>

using namespace links;

namespace {

bool TestataDiCifre(const QString& t) {
    if (t.size() < LunghezzaTestataServizio || t.at(0) != QLatin1Char('Q')) return false;
    for (int i = 1; i < LunghezzaTestataServizio; ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QString testo = QString::fromUtf8(fuzzsupport::Bytes(dati, n));
    const CampiMessaggioServizio c = LeggiMessaggioServizio(testo);
    FUZZ_CHECK(c.ServId >= 0 && c.ServId <= 99 && c.TermId >= 0 && c.TermId <= 99);
    FUZZ_CHECK(c.Codice >= 0 && c.Codice <= 999 && c.Numero2 >= 0 && c.Numero2 <= 99);
    FUZZ_CHECK(c.Numero3 >= 0 && c.Numero3 <= 999);
    FUZZ_CHECK(c.Dati.size() <= testo.size());
    if (TestataDiCifre(testo))
        FUZZ_CHECK(ComponiMessaggioServizio(c.Codice, c.ServId, c.TermId, c.Numero2, c.Numero3, c.Dati) ==
                   testo);
    return 0;
}
