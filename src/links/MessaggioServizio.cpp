#include "links/MessaggioServizio.h"

#include "platform/tcplink/MessaggiLink.h"

namespace links {

QString Cifre(int valore, int larghezza) {
    return platform::tcplink::Cifre(valore, larghezza);
}

QString ComponiMessaggioServizio(int codice, int servId, int termId, int numero2, int numero3,
                                 const QString& dati) {
    return QLatin1Char('Q') + Cifre(servId, 2) + Cifre(termId, 2) + Cifre(codice, 3) + Cifre(numero2, 2) +
           Cifre(numero3, 3) + dati;
}

namespace {

int Campo(const QString& t, int da, int lunghezza) {
    if (t.size() < da - 1 + lunghezza) return 0;
    int v = 0;
    for (QChar c : t.mid(da - 1, lunghezza)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

} // namespace

CampiMessaggioServizio LeggiMessaggioServizio(const QString& testo) {
    CampiMessaggioServizio c;
    c.ServId = Campo(testo, 2, 2);
    c.TermId = Campo(testo, 4, 2);
    c.Codice = Campo(testo, 6, 3);
    c.Numero2 = Campo(testo, 9, 2);
    c.Numero3 = Campo(testo, 11, 3);
    if (testo.size() > LunghezzaTestataServizio) c.Dati = testo.mid(LunghezzaTestataServizio);
    return c;
}

} // namespace links
