// The event texts of the Zentar family: the ZNT driver's texts and the TZN board's, one per line: the
// driver's layout check, the record reader in both layouts, and the drain of the family's line (the text as
// the driver hands it on) and of its board node (the text tagged with its board).
#include "panelcomm/DecodificaZnt.h"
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
    fuzzsupport::FamigliaConScheda(dati, n, platform::drivers::Famiglia::Znt, nodi.Znt, nodi.Tzn,
                                   [](const QString& testo, bool scheda) {
                                       EventoZnt e;
                                       LeggiEventoZNT(testo, scheda, e);
                                   });
    return 0;
}
