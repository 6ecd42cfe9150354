// The language files lingua<N>.txt: the reader of their content, with the program's table size
// and without a limit. Every text it keeps has a number the table allows.
#include "platform/LanguageTexts.h"
#include "support/Fuzz.h"

#include <cstddef>
#include <cstdint>

using platform::TestiLingua;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArray bytes = fuzzsupport::Bytes(dati, n);
    for (const int quanti : {800, 0}) {
        TestiLingua::Lingua lingua;
        TestiLingua::LeggiContenuto(QStringLiteral("lingua1.txt"), bytes, quanti, lingua);
        for (auto i = lingua.Testi.cbegin(); i != lingua.Testi.cend(); ++i) {
            FUZZ_CHECK(i.key() >= 1 && (quanti <= 0 || i.key() <= quanti));
            FUZZ_CHECK(!i.value().contains(QLatin1Char('\n')) || bytes.contains("\\n"));
        }
    }
    return 0;
}
