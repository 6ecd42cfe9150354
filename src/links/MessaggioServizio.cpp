/*
 * Builds the "Q" service text through the link component's status builder and takes a received one
 * apart by position; the first letter is not looked at, so a "U" text is read the same way.
 */
#include "links/MessaggioServizio.h"

#include "platform/CampiFissi.h"
#include "platform/tcplink/MessaggiLink.h"

namespace links {

// The layout is the link component's status text: one builder for both.
QString ComponiMessaggioServizio(int codice, int servId, int termId, int numero2, int numero3,
                                 const QString& dati) {
    return platform::tcplink::ComponiMessaggioStato(codice, servId, termId, numero2, numero3, dati);
}

namespace {

// `da` counts from 1 as the layout does, LeggiCampo from 0: the code at position 6 is read at
// offset 5.
int Campo(const QString& t, int da, int lunghezza) {
    return platform::LeggiCampo(t, da - 1, lunghezza).value_or(0);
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
