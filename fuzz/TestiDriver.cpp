// The bytes a family driver's line gives, fed as the port gives them (whole, one byte at a time,
// in reads of changing size), for each of the four families: the line reader of the drivers
// with its layout check. The texts and what is dropped must not depend on how the reads cut the
// bytes, and every text handed on is a whole line in the family's layout.
#include "platform/drivers/DriverSeriali.h"
#include "support/Fuzz.h"

#include <cstddef>
#include <cstdint>

using namespace platform::drivers;

namespace {

struct Lettura {
    QStringList Testi;
    QStringList Scarti;
};

Lettura Leggi(Famiglia f, const QByteArray& bytes, int passo) {
    LettoreTestiDriver l(f);
    Lettura esito;
    unsigned stato = static_cast<unsigned>(bytes.size()) * 2654435761u;
    for (qsizetype da = 0; da < bytes.size();) {
        qsizetype quanti = passo;
        if (passo == 0) {
            stato = stato * 1103515245u + 12345u;
            quanti = 1 + (stato >> 16) % 64;
        }
        for (const QString& t : l.Aggiungi(bytes.mid(da, quanti), &esito.Scarti)) {
            FUZZ_CHECK(!t.isEmpty() && t.size() <= LettoreTestiDriver::MaxRiga);
            FUZZ_CHECK(!t.contains(QLatin1Char('\n')) && !t.endsWith(QLatin1Char('\r')));
            FUZZ_CHECK(TestoEventoValido(f, t));
            esito.Testi << t;
        }
        da += quanti;
    }
    return esito;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArray bytes = fuzzsupport::Bytes(dati, n);
    const int intero = static_cast<int>(qMax<std::size_t>(n, 1));
    for (const Famiglia f : {Famiglia::Tvc, Famiglia::Znt, Famiglia::Vds, Famiglia::Rft}) {
        const Lettura tutto = Leggi(f, bytes, intero);
        for (const int passo : {1, 0}) {
            const Lettura pezzi = Leggi(f, bytes, passo);
            FUZZ_CHECK(pezzi.Testi == tutto.Testi);
            FUZZ_CHECK(pezzi.Scarti == tutto.Scarti);
        }
    }
    return 0;
}
