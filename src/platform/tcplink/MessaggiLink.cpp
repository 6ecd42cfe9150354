#include "platform/tcplink/MessaggiLink.h"

namespace platform::tcplink {

QString Cifre(int value, int width) {
    qint64 max = 1;
    for (int i = 0; i < width; ++i)
        max *= 10;
    const qint64 v = qBound(qint64(0), qint64(value), max - 1);
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

QString ComponiMessaggioStato(int codice, int servId, int termId, int numero2, int numero3,
                              const QString& dati) {
    return QLatin1Char('Q') + Cifre(servId, 2) + Cifre(termId, 2) + Cifre(codice, 3) + Cifre(numero2, 2) +
           Cifre(numero3, 3) + dati;
}

QString ComponiListaCentrali(int codice, int servId, int codPeriferica, const QString& modifica) {
    return QLatin1Char('L') + Cifre(codice, 3) + Cifre(servId, 2) + Cifre(codPeriferica, 3) + modifica;
}

} // namespace platform::tcplink
