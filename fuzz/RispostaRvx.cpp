// The maker's answers and status records as they come off an RVX line, in both framings: the
// answer reader, the plausibility of its reading, and the status record reader.
#include "panelcomm/FrameRvx.h"
#include "support/Fuzz.h"

#include <cstddef>
#include <cstdint>

using namespace panelcomm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QString testo = fuzzsupport::TestoLatin1(dati, n);
    for (const FramingRvx& framing : {FramingByte, FramingHex}) {
        RispostaRvx r;
        const EsitoRisposta esito = LeggiRispostaFrame(testo, framing, r);
        const bool plausibile = EsitoPlausibile(esito);
        FUZZ_CHECK(r.Aree >= 0);
        if (esito == EsitoRisposta::Valida || esito == EsitoRisposta::ControlloErrato)
            FUZZ_CHECK(r.Aree >= 1 && r.Aree <= MaxAreeRisposta);
        FUZZ_CHECK(testo.size() <= MaxLunghezzaFrame(framing.Esadecimale) || !plausibile);

        RecordStato s;
        if (LeggiRecordStato(testo, framing, s)) {
            // A record read back as it was built: the reader takes nothing the builder would not write.
            FUZZ_CHECK(ComponiRecordStato(s, framing).compare(testo, Qt::CaseInsensitive) == 0);
        }
    }
    return 0;
}
