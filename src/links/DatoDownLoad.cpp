/*
 * Builds, formats and parses the text items exchanged over a station link. A key is composed once
 * with a zero item code, may gain index digits at its end, and is then passed with a formatted
 * value to DownLoadDato, which fills in the code and sends. The readers turn received values back
 * into numbers, giving nothing when a value is out of range or, for singles, malformed. No state
 * is kept between calls.
 */
#include "links/DatoDownLoad.h"

#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/MessaggioServizio.h"
#include "platform/CampiFissi.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace links {

QString ChiaveDownLoad(int servIdLink, int termIdLink, int numero2, int numero3) {
    return ComponiMessaggioServizio(0, servIdLink, termIdLink, numero2, numero3, {});
}

QString ChiaveDownLoadLink(int nodo, int foglia, int numero2, int numero3) {
    return ChiaveDownLoad(GetServIdLink(nodo, foglia), GetTermIdLink(nodo, foglia), numero2, numero3);
}

QString FormatoIntero(int valore, int cifre) {
    // Widened first because negating the lowest int would overflow in 32 bits.
    const qint64 v = valore;
    const QString cifreV = QString::number(v < 0 ? -v : v).rightJustified(cifre, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + cifreV : cifreV;
}

QString FormatoSingolo(float valore) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valore);
    return r.ec == std::errc() ? QString::fromLatin1(buffer, r.ptr - buffer) : QStringLiteral("0");
}

QString IndiceDownLoad(int valore, int cifre) {
    return platform::TestoCampo(valore, cifre).value_or(QString());
}

std::optional<int> LeggiIntero(QStringView valore) {
    qsizetype i = 0;
    bool negativo = false;
    if (i < valore.size() && (valore[i] == QLatin1Char('-') || valore[i] == QLatin1Char('+')))
        negativo = valore[i++] == QLatin1Char('-');
    qint64 n = 0;
    for (; i < valore.size() && valore[i] >= QLatin1Char('0') && valore[i] <= QLatin1Char('9'); ++i) {
        n = n * 10 + (valore[i].unicode() - '0');
        // Stopping here keeps n from overflowing on long digit runs. 32768 itself must pass, since
        // "-32768" is valid; the range check below then refuses "+32768".
        if (n > 32768) return std::nullopt;
    }
    if (negativo) n = -n;
    if (n > std::numeric_limits<qint16>::max() || n < std::numeric_limits<qint16>::min()) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<float> LeggiSingolo(QStringView valore) {
    QByteArray testo = valore.toLatin1().trimmed();
    testo.replace(',', '.');
    // std::from_chars does not accept a leading plus sign.
    if (testo.startsWith('+')) testo.remove(0, 1);
    float f = 0;
    const auto r = std::from_chars(testo.constData(), testo.constData() + testo.size(), f);
    // The whole text must be consumed: "12.5x" stops at the x and is refused, unlike in
    // LeggiIntero, which ignores what follows the digits.
    if (testo.isEmpty() || r.ec != std::errc() || r.ptr != testo.constData() + testo.size() ||
        !std::isfinite(f))
        return std::nullopt;
    return f;
}

bool DownLoadDato(int nodo, int foglia, int codice, const QString& chiave, const QString& valore) {
    const std::optional<QString> c = platform::TestoCampo(codice, 3);
    // The size test also catches the null key of a number that did not fit.
    if (!c || chiave.size() < LunghezzaTestataServizio) {
        core::LogErrore(0, QStringLiteral("errore DownLoadDato: item %1 has no key, not sent").arg(codice));
        return false;
    }
    QString testo = chiave;
    // Index 5 is position 6 of the header; three characters replace three, so later fields stay in
    // place.
    testo.replace(5, 3, *c);
    testo += valore;
    // A link that does not take it is reported once by the sender, for all its items.
    return InviaMessaggioLink(nodo, foglia, testo);
}

} // namespace links
