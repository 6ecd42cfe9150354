/*
 * Writes and reads the data of the three server access texts, one pair of functions for each, both
 * sides using the same length constants. Writers check the sizes before they build anything.
 * Readers hold the whole text against a layout before cutting it, and leave the output unchanged
 * when they return false. No hash is computed here: ContestoSfida only puts together the bytes to
 * be signed.
 */
#include "links/TestiAccesso.h"

#include "platform/CampiFissi.h"

#include <optional>

namespace links {

namespace {

constexpr int LunghezzaCodice = 4;
constexpr int CifreIterazioni = 8;

QString Esadecimale(const QByteArray& b) {
    return QString::fromLatin1(b.toHex());
}

// `caratteri` hexadecimal digits from `da`, already checked against the layout.
QByteArray DaEsadecimale(const QString& dati, qsizetype da, qsizetype caratteri) {
    return QByteArray::fromHex(dati.mid(da, caratteri).toLatin1());
}

// Sagoma(4, 64) gives four dots, for any character, followed by 64 H, for hexadecimal digits.
QString Sagoma(int qualsiasi, int esadecimali) {
    return QString(qualsiasi, QLatin1Char('.')) + QString(esadecimali, QLatin1Char('H'));
}

} // namespace

QString DatiRichiestaSfida(const QString& codice) {
    return codice.size() == LunghezzaCodice ? codice : QString();
}

bool LeggiRichiestaSfida(const QString& dati, QString& codice) {
    if (platform::FuoriSagoma(dati, QString(LunghezzaCodice, QLatin1Char('.'))) != 0) return false;
    codice = dati;
    return true;
}

QString DatiSfida(const SfidaAccesso& s) {
    QString t;
    if (s.Sale.size() != LunghezzaSaleSfida || s.Sfida.size() != LunghezzaSfida ||
        !platform::ScriviCampo(t, s.Iterazioni, CifreIterazioni))
        return {};
    return t + Esadecimale(s.Sale) + Esadecimale(s.Sfida);
}

bool LeggiSfida(const QString& dati, SfidaAccesso& s) {
    // 8 digits and 2 * (16 + 32) hexadecimal digits make 104 characters.
    const QString sagoma = QString(CifreIterazioni, QLatin1Char('9')) +
                           QString(2 * (LunghezzaSaleSfida + LunghezzaSfida), QLatin1Char('H'));
    if (platform::FuoriSagoma(dati, sagoma) != 0) return false;
    const std::optional<int> iterazioni = platform::LeggiCampo(dati, 0, CifreIterazioni);
    if (!iterazioni) return false;
    s.Iterazioni = *iterazioni;
    s.Sale = DaEsadecimale(dati, CifreIterazioni, 2 * LunghezzaSaleSfida);
    // The salt takes positions 8 to 39, so the challenge starts at 8 + 32 = 40 and fills the
    // remaining 64.
    s.Sfida = DaEsadecimale(dati, CifreIterazioni + 2 * LunghezzaSaleSfida, 2 * LunghezzaSfida);
    return true;
}

QString DatiRispostaSfida(const RispostaAccesso& r) {
    if (r.Codice.size() != LunghezzaCodice || r.Risposta.size() != LunghezzaRispostaSfida) return {};
    return r.Codice + Esadecimale(r.Risposta);
}

bool LeggiRispostaSfida(const QString& dati, RispostaAccesso& r) {
    if (platform::FuoriSagoma(dati, Sagoma(LunghezzaCodice, 2 * LunghezzaRispostaSfida)) != 0) return false;
    r.Codice = dati.left(LunghezzaCodice);
    r.Risposta = DaEsadecimale(dati, LunghezzaCodice, 2 * LunghezzaRispostaSfida);
    return true;
}

// Both stations must build these bytes identically or the answers differ. The challenge goes in as
// raw bytes, not as the hexadecimal digits of the text.
QByteArray ContestoSfida(const QString& codice, const QByteArray& sfida) {
    return QByteArrayLiteral("corvel server access\n") + codice.toUtf8() + '\n' + sfida;
}

} // namespace links
