#pragma once
// Passwords and key serials are stored only as salted slow hashes: PBKDF2-HMAC-SHA256 with a
// random 16-byte salt per value, in the text "pbkdf2-sha256$<iterations>$<salt>$<key>" (base64).
// Nothing ever needs a stored secret back: a typed password or a read key serial is checked
// against its hash.
#include <QString>

#include <cstdint>

namespace operators {

// Iterations of new hashes: about 0.1 s for a password on the GUI thread. A key serial is looked
// up by trying every stored key hash, so its count is a tenth (a key is also a thing one holds).
// Tests lower IterazioniHash; a stored hash keeps its own count.
constexpr int IterazioniPredefinite = 50000;
extern int IterazioniHash;
int IterazioniChiave();

// Passwords compare without regard to letter case: the hash is of the trimmed, upper-case text.
QString NormalizzaPassword(const QString& password);
QString HashPassword(const QString& password); // empty password: empty text (no password)
bool VerificaPassword(const QString& hash, const QString& password);
// Key serials 0 and 1 identify no key: empty text.
QString HashChiave(std::int32_t serial);
bool VerificaChiave(const QString& hash, std::int32_t serial);

// The generic pair: a new salt each time; an empty or unreadable hash never verifies.
QString HashSegreto(const QByteArray& segreto, int iterazioni);
bool VerificaSegreto(const QString& hash, const QByteArray& segreto);

} // namespace operators
