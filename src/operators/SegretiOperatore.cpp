/*
 * Derives, stores and checks the hashes of passwords and key serials, and makes the challenge
 * answers for access over a station link. HashPassword and HashChiave go through HashSegreto, and
 * the matching checks through VerificaSegreto, which derives again with the salt and count read by
 * LeggiParti. For a link, VerificatoreConSale builds the same text from a given salt, and its key
 * part then signs the challenge.
 */
#include "operators/SegretiOperatore.h"

#include "operators/ServiziOperatori.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace operators {

int IterazioniHash = IterazioniPredefinite;

namespace {

constexpr int LunghezzaSale = 16;
constexpr int LunghezzaChiave = 32;
constexpr int IterazioniMassime = 10000000; // a stored count above it is taken as damaged
const QLatin1String Schema("pbkdf2-sha256");

QByteArray Deriva(const QByteArray& segreto, const QByteArray& sale, int iterazioni) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, segreto, sale, iterazioni,
                                              LunghezzaChiave);
}

// A count a Server gives for its operator's hash is derived here on the GUI thread: above this
// (about 1 s) the Server's answer is refused, not worked for. Every stored hash is made with far less.
constexpr int IterazioniMassimeAccesso = 500000;
constexpr int LunghezzaSfida = 32;

struct PartiVerificatore {
    int Iterazioni = 0;
    QByteArray Sale, Chiave;
};

// Splits the stored text at the dollar signs, which base64 never contains, into exactly four
// parts. An empty or damaged text, a count outside 1 to IterazioniMassime, an empty salt or a key
// that is not 32 bytes gives false; p may then be partly filled.
bool LeggiParti(const QString& hash, PartiVerificatore& p) {
    const QStringList parti = hash.split(QLatin1Char('$'));
    if (parti.size() != 4 || parti[0] != Schema) return false;
    bool ok = false;
    p.Iterazioni = parti[1].toInt(&ok);
    if (!ok || p.Iterazioni < 1 || p.Iterazioni > IterazioniMassime) return false;
    p.Sale = QByteArray::fromBase64(parti[2].toLatin1());
    p.Chiave = QByteArray::fromBase64(parti[3].toLatin1());
    return !p.Sale.isEmpty() && p.Chiave.size() == LunghezzaChiave;
}

// Goes through all the bytes and gathers the differences instead of stopping at the first one, so
// the time taken does not tell how many leading bytes match.
bool UgualiTempoCostante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diverso = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diverso |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diverso == 0;
}

} // namespace

int IterazioniChiave() {
    // With IterazioniHash at 50000 this gives 5000; with 5 the division gives 0 and the result is
    // raised to 1.
    return std::max(1, (IterazioniHash > 0 ? IterazioniHash : IterazioniPredefinite) / 10);
}

QString HashSegreto(const QByteArray& segreto, int iterazioni) {
    QByteArray sale(LunghezzaSale, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sale.begin(), sale.end());
    if (iterazioni < 1) iterazioni = IterazioniPredefinite;
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Schema)
        .arg(iterazioni)
        .arg(QString::fromLatin1(sale.toBase64()),
             QString::fromLatin1(Deriva(segreto, sale, iterazioni).toBase64()));
}

bool VerificaSegreto(const QString& hash, const QByteArray& segreto) {
    PartiVerificatore p;
    return LeggiParti(hash, p) && UgualiTempoCostante(Deriva(segreto, p.Sale, p.Iterazioni), p.Chiave);
}

bool LeggiSaleVerificatore(const QString& verificatore, SaleVerificatore& sale) {
    PartiVerificatore p;
    if (!LeggiParti(verificatore, p)) return false;
    sale.Iterazioni = p.Iterazioni;
    sale.Sale = p.Sale;
    return true;
}

// The text comes out equal to the stored hash only if password, salt and count are the same, so it
// follows the format of HashSegreto exactly. The limit on the count is lower than the one in
// LeggiParti.
QString VerificatoreConSale(const QString& password, const SaleVerificatore& sale) {
    const QString p = NormalizzaPassword(password);
    if (p.isEmpty() || sale.Sale.isEmpty() || sale.Iterazioni < 1 ||
        sale.Iterazioni > IterazioniMassimeAccesso)
        return {};
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Schema)
        .arg(sale.Iterazioni)
        .arg(QString::fromLatin1(sale.Sale.toBase64()),
             QString::fromLatin1(Deriva(p.toUtf8(), sale.Sale, sale.Iterazioni).toBase64()));
}

QByteArray NuovaSfidaAccesso() {
    QByteArray sfida(LunghezzaSfida, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sfida.begin(), sfida.end());
    return sfida;
}

// The HMAC key is the derived key alone, not the whole text, so both sides get the same answer
// from the same hash and context.
QByteArray RispostaSfidaAccesso(const QString& verificatore, const QByteArray& contesto) {
    PartiVerificatore p;
    if (!LeggiParti(verificatore, p)) return {};
    return QMessageAuthenticationCode::hash(contesto, p.Chiave, QCryptographicHash::Sha256);
}

bool VerificaRispostaSfidaAccesso(const QString& verificatore, const QByteArray& contesto,
                                  const QByteArray& risposta) {
    const QByteArray attesa = RispostaSfidaAccesso(verificatore, contesto);
    // An unreadable hash gives an empty expected answer, which must be refused first: an empty
    // risposta would otherwise compare equal to it.
    return !attesa.isEmpty() && UgualiTempoCostante(attesa, risposta);
}

QString NormalizzaPassword(const QString& password) {
    return password.trimmed().toUpper();
}

QString HashPassword(const QString& password) {
    const QString p = NormalizzaPassword(password);
    return p.isEmpty() ? QString() : HashSegreto(p.toUtf8(), IterazioniHash);
}

bool VerificaPassword(const QString& hash, const QString& password) {
    const QString p = NormalizzaPassword(password);
    return !p.isEmpty() && VerificaSegreto(hash, p.toUtf8());
}

QString HashChiave(std::int32_t serial) {
    // Without this test the serials that mean no key would get a hash, and an empty reader could
    // match it.
    if (serial == 0 || serial == 1) return {};
    return HashSegreto(QByteArray::number(serial), IterazioniChiave());
}

bool VerificaChiave(const QString& hash, std::int32_t serial) {
    return serial != 0 && serial != 1 && VerificaSegreto(hash, QByteArray::number(serial));
}

} // namespace operators
