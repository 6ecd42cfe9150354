// The two framings of the TCP/IP links, fed as a socket gives its bytes (whole, one byte at a
// time, in reads of changing size): the station-link frame reader (length, type, UTF-8 text) up
// to its first refusal, and the board line reader. What either hands on must not depend on how
// the bytes were cut.
#include "platform/tcplink/FramingLink.h"
#include "support/Fuzz.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace platform::tcplink;

namespace {

std::vector<qsizetype> Pezzi(qsizetype n, int passo) {
    std::vector<qsizetype> pezzi;
    unsigned stato = static_cast<unsigned>(n) * 2654435761u;
    for (qsizetype da = 0; da < n;) {
        qsizetype quanti = passo;
        if (passo == 0) {
            stato = stato * 1103515245u + 12345u;
            quanti = 1 + (stato >> 16) % 64;
        }
        pezzi.push_back(qMin(quanti, n - da));
        da += quanti;
    }
    return pezzi;
}

struct Frames {
    QStringList Testi; // the type letter, then the text
    bool Errore = false;
};

Frames LeggiFrames(const QByteArray& bytes, int passo) {
    LettoreFrame l;
    Frames esito;
    qsizetype da = 0;
    for (const qsizetype quanti : Pezzi(bytes.size(), passo)) {
        l.Aggiungi(bytes.mid(da, quanti));
        da += quanti;
        for (;;) {
            TipoFrame tipo = TipoFrame::KeepAlive;
            QString testo;
            const LettoreFrame::Esito e = l.Prossimo(&tipo, &testo);
            if (e == LettoreFrame::Esito::Nessuno) break;
            if (e == LettoreFrame::Esito::Errore) {
                esito.Errore = true;
                return esito;
            }
            FUZZ_CHECK(tipo == TipoFrame::Testo || testo.isEmpty());
            esito.Testi << QChar(static_cast<char>(tipo)) + testo;
        }
        FUZZ_CHECK(l.InAttesa() <= 4 + MaxFrame);
    }
    return esito;
}

QStringList LeggiRighe(const QByteArray& bytes, int passo) {
    LettoreRighe l;
    QStringList righe;
    qsizetype da = 0;
    for (const qsizetype quanti : Pezzi(bytes.size(), passo)) {
        l.Aggiungi(bytes.mid(da, quanti));
        da += quanti;
        QString riga;
        bool scartata = false;
        while (l.Prossima(&riga, &scartata)) {
            FUZZ_CHECK(!riga.isEmpty() && riga.size() <= MaxRigaScheda);
            FUZZ_CHECK(!riga.contains(QLatin1Char('\n')));
            righe << riga;
        }
    }
    return righe;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArray bytes = fuzzsupport::Bytes(dati, n);
    const int intero = static_cast<int>(qMax<std::size_t>(n, 1));
    const Frames frames = LeggiFrames(bytes, intero);
    const QStringList righe = LeggiRighe(bytes, intero);
    for (const int passo : {1, 0}) {
        const Frames f = LeggiFrames(bytes, passo);
        FUZZ_CHECK(f.Testi == frames.Testi && f.Errore == frames.Errore);
        FUZZ_CHECK(LeggiRighe(bytes, passo) == righe);
    }
    // A text frame as written is read back whole.
    if (!frames.Testi.isEmpty() && frames.Testi.first().startsWith(QLatin1Char('T'))) {
        const QString testo = frames.Testi.first().mid(1);
        LettoreFrame l;
        l.Aggiungi(CodificaFrame(TipoFrame::Testo, testo));
        TipoFrame tipo = TipoFrame::KeepAlive;
        QString letto;
        FUZZ_CHECK(l.Prossimo(&tipo, &letto) == LettoreFrame::Esito::Frame);
        FUZZ_CHECK(tipo == TipoFrame::Testo && letto == testo);
    }
    return 0;
}
