/*
 * Builds each link text by appending fixed-width numbers to a one-letter prefix; the && chain
 * stops at the first number that does not fit, and the half-built text is then dropped for a null
 * one.
 */
#include "platform/tcplink/MessaggiLink.h"

#include "platform/CampiFissi.h"

namespace platform::tcplink {

QString ComponiMessaggioStato(int codice, int servId, int termId, int numero2, int numero3,
                              const QString& dati) {
    QString t(QLatin1Char('Q'));
    // The numbers and the prefix take 1+2+2+3+2+3 = 13 characters, so dati starts at index 13.
    const bool ok = ScriviCampo(t, servId, 2) && ScriviCampo(t, termId, 2) && ScriviCampo(t, codice, 3) &&
                    ScriviCampo(t, numero2, 2) && ScriviCampo(t, numero3, 3);
    return ok ? t + dati : QString();
}

QString ComponiListaCentrali(int codice, int servId, int codPeriferica, const QString& modifica) {
    QString t(QLatin1Char('L'));
    const bool ok =
        ScriviCampo(t, codice, 3) && ScriviCampo(t, servId, 2) && ScriviCampo(t, codPeriferica, 3);
    return ok ? t + modifica : QString();
}

} // namespace platform::tcplink
