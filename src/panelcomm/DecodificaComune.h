#pragma once
// What every event text decoder shares: fixed-position fields, the time texts, and the texts of
// a node's receive buffer with the leaf (connection or board) they came from.
//
// A text put into BufferLinea by a station link or board reader may lead with a leaf tag: the
// character TagFoglia and the leaf index in two digits. Decoders of those kinds accept records
// only for keys of that leaf; a text without the tag (family drivers, the line's own records)
// names no leaf and is checked against the node only.
#include "core/LogRaro.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include <QString>

namespace panelcomm {

// The time texts of the layouts (platform::FuoriSagoma): "hhmmddmmyyyy" (boards), "hh:mmddmmyyyy"
// and "hh:mm:ssddmmyyyy".
inline const QString SagomaOra12 = QStringLiteral("999999999999");
inline const QString SagomaOra13 = QStringLiteral("99:9999999999");
inline const QString SagomaOra16 = QStringLiteral("99:99:9999999999");

// The field read by value (platform/CampiFissi): a field that is not all ASCII digits, or that
// the text ends inside, reads as 0.
int NumeroCampo(const QString& t, int da, int a);
// Two hexadecimal digits; anything else reads as 0.
int EsaCampo(const QString& t, int da);

// True when the 16 characters from position `da` have the form "hh:mm:ss" + date.
bool IsOra16(const QString& t, int da);
// "hhmmddmmyyyy" -> "hh:mmddmmyyyy" (13); "hh:mm" + ":00" + "ddmmyyyy" (16) when `sedici`.
QString OraDaScheda(const QString& dodici, bool sedici);

constexpr QChar TagFoglia = QChar(0x1F);

// Logs a text that does not fit its decoder's layout; the decoder drops it and raises nothing.
// The log names the decoder, the node and its kind, the leaf, the length and the first position
// that does not fit, never the text: a board's or a station's text may carry an access code.
// Junk on a line must not flood the log nor slow its drain: logged by core::LogRaro, the cause
// being the decoder.
void ScartaTesto(const char* decoder, int nodo, const TestoRicevuto& in, qsizetype posizione);
using core::PeriodoScarti;

// The key is one of the node (and, when a leaf is named, of that leaf): what a peer or board
// sends may only speak for its own panels. Logs a refusal, as ScartaTesto does.
bool KeyDellaFoglia(int key, int nodo, int foglia, const char* decoder);

// This station's number, the ServId of every family text.
int ServIdLocale();

} // namespace panelcomm
