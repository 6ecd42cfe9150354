#pragma once
// The data of the server access texts, built and read here only (after the 13-character "Q"
// header of MessaggioServizio.h; numbers through platform/CampiFissi, binary values as lower-case
// hexadecimal digits):
//   146 T to S  access request          operator code (4 characters)
//   147 S to T  challenge               count (8 digits) | salt (32 hex) | challenge (64 hex)
//   148 T to S  answer                  operator code (4 characters) | answer (64 hex)
// The answer is HMAC-SHA256 keyed by the operator's salted hash over ContestoSfida; the password
// itself is never in a text.
#include <QByteArray>
#include <QString>

namespace links {

constexpr int CodiceRichiestaSfida = 146, CodiceSfida = 147, CodiceRispostaSfida = 148;
constexpr int LunghezzaSaleSfida = 16, LunghezzaSfida = 32, LunghezzaRispostaSfida = 32; // bytes

struct SfidaAccesso {
    int Iterazioni = 0;
    QByteArray Sale;  // LunghezzaSaleSfida bytes
    QByteArray Sfida; // LunghezzaSfida bytes
};
struct RispostaAccesso {
    QString Codice;
    QByteArray Risposta; // LunghezzaRispostaSfida bytes
};

// Null when a value does not fit its field (a code of another length, a count of more than 8
// digits, a salt, challenge or answer of another size); reading is false for a text off its layout.
QString DatiRichiestaSfida(const QString& codice);
bool LeggiRichiestaSfida(const QString& dati, QString& codice);
QString DatiSfida(const SfidaAccesso& s);
bool LeggiSfida(const QString& dati, SfidaAccesso& s);
QString DatiRispostaSfida(const RispostaAccesso& r);
bool LeggiRispostaSfida(const QString& dati, RispostaAccesso& r);

// What the answer signs: a fixed label, the operator code and the challenge, so an answer holds
// for that operator and that challenge only.
QByteArray ContestoSfida(const QString& codice, const QByteArray& sfida);

} // namespace links
