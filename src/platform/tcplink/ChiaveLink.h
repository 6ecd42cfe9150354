#pragma once
// The keys of station links. Both ends of a link know its two station numbers and the link
// password, so TLS runs with a pre-shared key (TLS 1.2, PSK-AES256-GCM-SHA384) and each end
// proves it knows the password before any text passes:
//     identity  "corvel SS-TT" (server and terminal number of the link, sent in clear)
//     base      PBKDF2-HMAC-SHA256(password as UTF-8, salt "corvel station link", 100000, 32 bytes)
//     key       HMAC-SHA256(base, identity)
// The base is worked out once per password and kept in memory, so opening many links with the
// same password costs one derivation.
#include <QByteArray>
#include <QSslConfiguration>
#include <QString>

namespace platform::tcplink {

QByteArray IdentitaLink(int servId, int termId); // empty when a number does not fit two digits
QByteArray ChiaveLink(const QString& password, const QByteArray& identita);

// The TLS settings of both ends; IsNull() of its only cipher tells that TLS PSK is missing.
QSslConfiguration ConfigurazioneTlsLink();
bool TlsPskDisponibile();

} // namespace platform::tcplink
