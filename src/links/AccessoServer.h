#pragma once
// The station connection handshake (service codes 104..119) and the server access (141..149):
// the handlers of the terminal side (MON, SLV), of the server side (TER, TLV) and of the board
// links, the server side's check of an operator code and password, and the queue of access
// requests that makes the terminal side ask its operator for a password.
#include <QString>

namespace links {

void CDSdalTerminale(int codice, int nodo, int foglia);           // server side
void CDSdalServer(int codice, int nodo, int foglia);              // terminal side
void CDSdaSchedino(int codice, int nodo, int foglia, int numero); // board links
// `numero` is the 3-digit number of the text: on 143 the seconds a held access still waits (0: a
// wrong password), on 144 the cause (0: no such operator, CausaChiaveDaImpostare).
void GestisciAccessoServer(int codice, int nodo, int foglia, const QString& dati, int numero = 0);
// Server side. The password never travels: on 146 (the operator's code) the Server answers with
// its challenge (147: the salt and count of the operator's stored hash and 32 fresh random bytes),
// and on 148 checks the answer, HMAC-SHA256 keyed by that hash, against the challenge it gave,
// which serves one answer only. 141, the older form that carried the password, is refused (144,
// CausaAccessoInChiaro) without being read.
void RichiestaAccessoAServer(int nodo, int foglia, const QString& dati); // on 146
void RispostaAccessoAServer(int nodo, int foglia, const QString& dati);  // on 148
void AccodaRichiestaAccesso(int nodo, int foglia, bool dimentica);
// Terminal side, the operator changed: a connected link asks its Server's access again (114), and
// the Server asks for the next operator's password or, without operators, admits it at once; a
// link still connecting has its request queued for the password window.
void RinnovaAccessoServer(int nodo, int foglia);

// Refused access requests in a row on one connection before its next requests wait; the first
// wait, doubled for each further refusal, and its limit.
constexpr int TentativiAccessoPrimaDellAttesa = 3;
constexpr qint64 AttesaAccessoInizialeMs = 30000;
constexpr qint64 AttesaAccessoMassimaMs = 300000;
void AzzeraTentativiAccesso(); // every connection's count of refusals

// A server side without operators admits a peer only over a link whose key is this site's own,
// not the one every installation starts with.
bool IsChiaveLinkPropria(int nodo, int foglia);
// 144's cause when a server side without operators has the key every installation starts with:
// no operator can be given, the site's link key must be set at both stations.
constexpr int CausaChiaveDaImpostare = 1;
// 144's cause for an access request that carried the password itself (141, an older Terminal).
constexpr int CausaAccessoInChiaro = 2;
// The texts both sides log and show for the causes above.
QString TestoAccessoTrattenuto(int nodo, int foglia, int secondi);
QString TestoChiaveDaImpostare(int nodo, int foglia, bool latoServer);
QString TestoAccessoInChiaro(int nodo, int foglia, bool latoServer);

} // namespace links
