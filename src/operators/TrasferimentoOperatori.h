#pragma once
// The operator of an admitted access request carried to the requesting station as configuration
// items (links/DatoDownLoad.h, codes 302..325), the same operator logged in at the Slave Servers,
// and the texts that tell the camera viewer components the current operator's video rights.
//
// Station-link items, header "Q" + link ServId + TermId + code + "00000", in this order:
//   302 start | 304 NomeCompleto | per category 00..13: 305 cc + level (1 digit), 306 cc + flag
//   | 307 NumAlcune (3 digits) | per entry eee: 308 CodPeriferica (3), 309 ServId (2),
//   325 Settore (2), 310..323 flag code - 309 | per right 00..27: 324 rr + flag | 303 end
// A flag is -1 or 0 written with two digits ("-01", "00"). Neither the code nor the password
// travels: the receiving station sent them with its request.
#include "operators/GlobaliOperatori.h"

#include <QString>
#include <QStringList>

namespace operators {

// The items of `operatore` with the key's header (13 characters with code "000"); empty when the
// key is not 13 characters.
QStringList TestiOperatoreLink(const QString& chiave, const RecordOperatore& operatore);
// Server side: sends the operator of `codice` from this station's operator.mdb on the link. An
// operator without a row is not sent (logged).
void DownLoadOperatore(int nodo, int foglia, const QString& codice);

// Terminal side, codes 300..399: taken only from a remote Server link (MON). Each link builds its
// own record, starting at 302 from no rights at all with the link's code and password; 303 puts it
// into the link's operator record at once (on a Terminal of one Server it becomes the current
// operator). Items without a 302 of the same link, and indexes or values out of range, are refused
// and logged; a transfer cut short leaves the link's previous operator in force.
void RiceviOperatore(int nodo, int foglia, const QString& testo);

// Logs OperatoreCorrente in at every connected Slave Server whose link is monitored (code 141 over
// the authenticated link), and copies it into every Slave link's operator record.
void InviaLoginSlave();

// The texts for the camera viewer components: "302", "301" + the password's stored hash (never the
// password), for the video categories 6..8 "305" c level and "306" c flag, "307" NumAlcune, per
// entry "309" eee channel, "308" eee server and "316".."318" eee flag where set, "303".
QStringList TestiOperatoreVideo(const RecordOperatore& operatore);
// Those texts of OperatoreCorrente to the first, second and third camera viewer component; a failed
// call is skipped and the first error reported once ("errore DownLoadOperatore").
void DownLoadOperatoreKVR();
void DownLoadOperatoreNewKVR();
void DownLoadOperatorePLUX();
void InviaOperatoreVideo(); // all three

void ResetTrasferimentoOperatori(); // tests: no operator being received on any link

} // namespace operators
