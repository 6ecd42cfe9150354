// The event texts of the radio receivers' driver, one per line: the driver's layout check, the
// record reader, and the drain of an RFT line.
#include "panelcomm/DecodificaRadio.h"
#include "platform/drivers/TestiDriver.h"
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
    for (const QByteArray& riga : fuzzsupport::Righe(dati, n)) {
        const QString testo = QString::fromLatin1(riga);
        platform::drivers::TestoEventoValido(platform::drivers::Famiglia::Rft, testo);
        EventoRadio e;
        if (LeggiEventoRadio(testo, e)) FUZZ_CHECK(e.Dispositivo.size() <= 8);
        fuzzsupport::Ricevi(nodi.Rft, testo);
    }
    fuzzsupport::Drena(nodi.Rft);
    return 0;
}
