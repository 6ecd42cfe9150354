// Element codes as they come with a Server's "Z" record or at the head of an analog reading:
// the code reader, the address decoder and the analog reading's reader. A code that is read is
// the one its kind and number build again, the decoder refuses exactly what the reader refuses,
// and a reading long enough to hold its time is the one its fields build again.
#include "panelcomm/Indirizzi.h"
#include "panelcomm/ValoriAnalogici.h"
#include "support/Fuzz.h"

#include <cstddef>
#include <cstdint>

using namespace panelcomm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QString testo = QString::fromUtf8(fuzzsupport::Bytes(dati, n));
    int tipo = -1, numero = -1;
    const bool letto = LeggiCodiceElemento(testo, tipo, numero);
    if (letto) {
        FUZZ_CHECK(tipo >= 0 && tipo <= 99 && numero >= 0 && numero <= MaxNumeroElemento);
        FUZZ_CHECK(CodiceElemento(tipo, numero) == testo.left(LunghezzaCodiceElemento));
    } else {
        FUZZ_CHECK(tipo == 0 && numero == 0);
    }
    IndirizzoElemento a;
    FUZZ_CHECK(DecodificaIndirizzoElemento(testo, a) == letto);
    if (letto && tipo != 0) {
        FUZZ_CHECK(a.Tipo == tipo && a.Numero == numero);
        FUZZ_CHECK(a.Codice == testo.left(LunghezzaCodiceElemento));
    } else {
        FUZZ_CHECK(a.Tipo == -1);
    }
    RecordValoreAnalogico v;
    if (LeggiValoreAnalogico(testo, v)) {
        FUZZ_CHECK(v.CodiceElemento == testo.left(LunghezzaCodiceElemento));
        if (testo.size() >= InizioValoreAnalogico - 1) FUZZ_CHECK(TestoValoreAnalogico(v) == testo);
    } else {
        FUZZ_CHECK(testo.size() < LunghezzaCodiceElemento);
    }
    return 0;
}
