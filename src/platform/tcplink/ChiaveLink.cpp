/*
 * Derives a link's identity and pre-shared key and builds the TLS settings that use them. The
 * identity from IdentitaLink goes into ChiaveLink, so both ends must form it byte for byte alike;
 * the same holds for the salt and the iteration count.
 */
#include "platform/tcplink/ChiaveLink.h"

#include "platform/CampiFissi.h"

#include <QHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QSslCipher>
#include <QSslSocket>

namespace platform::tcplink {
namespace {
constexpr int kIterazioni = 100000;
const char* const kSale = "corvel station link";
const char* const kCifrario = "PSK-AES256-GCM-SHA384";

QByteArray Base(const QString& password) {
    static QHash<QString, QByteArray> cache;
    auto it = cache.constFind(password);
    // The derivation is slow by design, so only the first link with a password pays for it.
    if (it != cache.constEnd()) return *it;
    const QByteArray base = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                               QByteArray(kSale), kIterazioni, 32);
    cache.insert(password, base);
    return base;
}
} // namespace

QByteArray IdentitaLink(int servId, int termId) {
    QString t = QStringLiteral("corvel ");
    if (!ScriviCampo(t, servId, 2)) return {};
    t += QLatin1Char('-');
    if (!ScriviCampo(t, termId, 2)) return {};
    return t.toLatin1();
}

QByteArray ChiaveLink(const QString& password, const QByteArray& identita) {
    // The identity is the message and the base the HMAC key; links sharing a password still get
    // different keys.
    return QMessageAuthenticationCode::hash(identita, Base(password), QCryptographicHash::Sha256);
}

QSslConfiguration ConfigurazioneTlsLink() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setProtocol(QSsl::TlsV1_2);
    c.setCiphers({QSslCipher(QString::fromLatin1(kCifrario))});
    // No certificates: the pre-shared key authenticates both ends.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

bool TlsPskDisponibile() {
    if (!QSslSocket::supportsSsl()) return false;
    // A cipher name the TLS library does not support gives a null QSslCipher.
    return !QSslCipher(QString::fromLatin1(kCifrario)).isNull();
}

} // namespace platform::tcplink
