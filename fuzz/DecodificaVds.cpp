// The event texts of the Vendrasol family: the VDS driver's texts and the TVD board's, one per line: the
// driver's layout check, the record reader in both layouts, and the drain of the family's line (the text as
// the driver hands it on) and of its board node (the text tagged with its board).
#include "panelcomm/DecodificaVds.h"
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
    fuzzsupport::FamigliaConScheda(dati, n, platform::drivers::Famiglia::Vds, nodi.Vds, nodi.Tvd,
                                   [](const QString& testo, bool scheda) {
                                       EventoVds e;
                                       LeggiEventoVDS(testo, scheda, e);
                                   });
    return 0;
}
