#pragma once
// Commands for the maker's panels: the serial frames queued on an RVX line's CodaFrame, the
// digit texts sent to the maker's interface modules and to a Server, and the answer check that
// sends a command again while its expected event has not arrived.
//
// A frame or text carries the sector's access code: none is ever logged. A command whose values
// do not fit (a zone too large for its digits, a byte above 255 or equal to a frame delimiter)
// is refused as a whole and logged, before anything is queued. Every builder answers what
// became of its command (EsitoInvio), so the routing can tell the operator.
#include "panelcomm/ServiziLineeCentrali.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace panelcomm {

// Appends the frames to the node's CodaFrame, all or none: refused (logged) when the node is not
// an RVX line (SenzaLinea) or the queue has no room for all of them (CodaPiena). A queued frame is
// never overwritten.
EsitoInvio AccodaFrame(int nodo, const QString& frame);
EsitoInvio AccodaFrames(int nodo, const QStringList& frames);

// The serial frames of a command for `key`; commands 6 and 35 go to their own builders. The
// line's answer check is cancelled (ContaControllo 0). `registra`: the command carries the record
// flag, so command 6 writes its row with the operator and origin.
EsitoInvio ComponiComandoSeriale(int key, int comando, int zona, bool registra, const QString& operatore,
                                 int origine);
EsitoInvio ComponiComando6Seriale(int key, int zona, bool registra, const QString& operatore, int origine);
// Digit frames of a zone (none for zone 0): hundreds, tens and units on a type-2 panel, tens and
// units otherwise; one frame per digit while Parametri(3) is 0, else one frame for all.
EsitoInvio ComponiCifreZona(int key, int zona, bool registra, const QString& operatore, int origine);
EsitoInvio ComponiComando35Seriale(int key);
EsitoInvio ComponiComando64Seriale(int key);
// Output command: area byte 0, U, V and W as a digit character.
EsitoInvio ComponiUscitaSeriale(int key, int u, int v, int w);

// The same commands as texts of digit characters (byte b as the character b + 48) for a panel
// behind an interface module or a Server.
EsitoInvio ComponiComandoSchedaTCP(int key, int comando, int zona, bool registra, const QString& operatore,
                                   int origine);
EsitoInvio ComponiComando6TCP(int key, int zona, bool registra, const QString& operatore, int origine);
EsitoInvio ComponiCifreZonaTCP(int key, int zona, bool registra, const QString& operatore, int origine);
EsitoInvio ComponiComando35TCP(int key);
EsitoInvio ComponiComando64TCP(int key);
// Sends the bytes as a module text over the key's link item: on a MON node led by `numero` in
// three digits; on board and TER nodes as they are; on any other kind nothing (SenzaLinea).
EsitoInvio InviaComandoSchedaTCP(int key, int nodo, const QVector<int>& bytes, int numero);
// The module text of the bytes ("2" + code digits + "p" ...); empty when a byte does not fit.
QString CifreInTesto(const QVector<int>& bytes);

// Run 249 ticks after the last command of a burst: for each key of the node, commands 1, 2, 4, 3
// and 7 go again while their expected event (none, 4, 6, 5, 7) has not arrived, until their
// count runs out; the last one leaves a log line naming the sector.
void ControllaRisposteComandi(int nodo);

// ---- routers of commands 35 and 64 ----------------------------------------------------------
// A key reached through a Server gets the "C" text to that Server, an interface-module key the
// module text, an RVX key the serial frames; any other line is refused and logged.
EsitoInvio InviaComando35(int key);
EsitoInvio InviaComando64(int key);

} // namespace panelcomm
