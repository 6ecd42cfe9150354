#pragma once
// What every harness shares: the start-up (a Qt application object, the error log and Qt's
// messages kept quiet, one temporary station folder for the whole run), the input as text, and
// the check that stops the run on a broken promise of a reader.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Once per run, from LLVMFuzzerInitialize. The messages of the program (the error log echoes
// every report) go nowhere unless CORVEL_FUZZ_LOG is set in the environment: a run makes
// millions of reports and libFuzzer's own output must stay readable.
void Inizializza(int* argc, char*** argv);
// The station folder of the run (PathBase), made once; ends with '/'.
QString Cartella();

QByteArray Bytes(const std::uint8_t* dati, std::size_t n);
QString TestoLatin1(const std::uint8_t* dati, std::size_t n); // one character per byte

// The input cut at every LF, one CR before it dropped, as the line readers hand texts on.
QList<QByteArray> Righe(const std::uint8_t* dati, std::size_t n);

[[noreturn]] void Fallito(const char* condizione, const char* file, int riga);

} // namespace fuzzsupport

// A crash the fuzzer reports with the input that caused it.
#define FUZZ_CHECK(c)                                                                                        \
    do {                                                                                                     \
        if (!(c)) ::fuzzsupport::Fallito(#c, __FILE__, __LINE__);                                            \
    } while (false)
