// The event texts of the Tarvesco family: the TVC driver's texts and the TTV board's, one per line: the
// driver's layout check, the record reader in both layouts, and the drain of the family's line (the text as
// the driver hands it on) and of its board node (the text tagged with its board).
#include "panelcomm/DecodificaTvc.h"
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
    fuzzsupport::FamigliaConScheda(dati, n, platform::drivers::Famiglia::Tvc, nodi.Tvc, nodi.Ttv,
                                   [](const QString& testo, bool scheda) {
                                       EventoTvc e;
                                       LeggiEventoTVC(testo, scheda, e);
                                   });
    return 0;
}
