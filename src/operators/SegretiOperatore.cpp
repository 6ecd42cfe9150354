#include "operators/SegretiOperatore.h"

#include <QCryptographicHash>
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

bool UgualiTempoCostante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diverso = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diverso |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diverso == 0;
}

} // namespace

int IterazioniChiave() {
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
    const QStringList parti = hash.split(QLatin1Char('$'));
    if (parti.size() != 4 || parti[0] != Schema) return false;
    bool ok = false;
    const int iterazioni = parti[1].toInt(&ok);
    if (!ok || iterazioni < 1 || iterazioni > IterazioniMassime) return false;
    const QByteArray sale = QByteArray::fromBase64(parti[2].toLatin1());
    const QByteArray atteso = QByteArray::fromBase64(parti[3].toLatin1());
    if (sale.isEmpty() || atteso.size() != LunghezzaChiave) return false;
    return UgualiTempoCostante(Deriva(segreto, sale, iterazioni), atteso);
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
    if (serial == 0 || serial == 1) return {};
    return HashSegreto(QByteArray::number(serial), IterazioniChiave());
}

bool VerificaChiave(const QString& hash, std::int32_t serial) {
    return serial != 0 && serial != 1 && VerificaSegreto(hash, QByteArray::number(serial));
}

} // namespace operators
