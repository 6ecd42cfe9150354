#pragma once
// The run-time state of a link, reached by node index and leaf index: the accessor picks the
// record by the node's kind (MON Monitor, SLV Slave, TER Terminali: the leaf is the index in the
// list; TLV: Master, whatever the leaf; TCP .. TRF: the board of the list of that kind). Kinds
// without such a record read 0 or an empty text, and their setters change nothing. A node or leaf
// out of range is treated as such a kind. Also here: the senders of texts and service codes, the
// origin codes, and the fixed sequences that open, admit, refuse and close a station connection.
#include "links/ModelloLinks.h"
#include "links/ServiziLinks.h"

#include <QList>
#include <QString>

#include <array>

namespace links {

// The record of the link, or nullptr.
RecordConnessione* ConnessioneLink(int nodo, int foglia); // MON, SLV, TER, TLV
RecordSchedaETH* SchedaLink(int nodo, int foglia);        // the five board kinds
TipoLink TipoNodo(int nodo);                              // the node's kind; Sconosciuto out of range

// ---- one field each (flags -1 / 0) ----------------------------------------------------------------

int GetConnessoLink(int nodo, int foglia);
void SetConnessoLink(int nodo, int foglia, int v);
int GetStatoLink(int nodo, int foglia);
void SetStatoLink(int nodo, int foglia, int v);
int GetCollegamentoInCorso(int nodo, int foglia);
// Also drives the connecting banner and the node's poll timer (10 ms while connecting).
void SetCollegamentoInCorso(int nodo, int foglia, int v);
int GetSconnessoLink(int nodo, int foglia);
void SetSconnessoLink(int nodo, int foglia, int v);
int GetAccessoConsentitoLink(int nodo, int foglia);
void SetAccessoConsentitoLink(int nodo, int foglia, int v);
int GetAttesaPasswordLink(int nodo, int foglia);
void SetAttesaPasswordLink(int nodo, int foglia, int v);
int GetPerifericaInTrasferimento(int nodo, int foglia);
void SetPerifericaInTrasferimento(int nodo, int foglia, int v);
int GetMappeLocaliLink(int nodo, int foglia);
int GetTermIdLink(int nodo, int foglia);
int GetServIdLink(int nodo, int foglia); // MON: the Server's number; every other kind: own IdWKS
// The stations this one monitors: the Server number of each monitor connection, each once, in the
// order of the link tree, without this station's own.
QList<int> StazioniMonitorate();
// The first monitor node's connection to station idWks: its node and leaf; false when there is none.
bool LinkStazione(int idWks, int& nodo, int& foglia);
QString GetCodOperatoreLink(int nodo, int foglia);
void SetCodOperatoreLink(int nodo, int foglia, const QString& codice);
// The terminal side holds a typed password only until the Server's challenge comes (147): then it
// keeps the salted hash made from it (the verifier), which also answers the next accesses.
QString GetPasswordLink(int nodo, int foglia); // boards and other kinds: the local operator's
void SetPasswordLink(int nodo, int foglia, const QString& password);
QString GetVerificatoreLink(int nodo, int foglia); // the link operator's HashPassword
void SetVerificatoreLink(int nodo, int foglia, const QString& verificatore);
// Something to answer the Server's challenge with: an operator code and a typed password or a verifier.
bool HaCredenzialiLink(int nodo, int foglia);
int GetFlagMonitorLink(int nodo, int foglia); // MON only
void SetFlagMonitorLink(int nodo, int foglia, int v);
int GetLivelloOperatoreLink(int nodo, int foglia);
void SetLivelloOperatoreLink(int nodo, int foglia, int v);
int GetAbilitatoLink(int nodo, int foglia);
QString GetFiltroEventiLink(int nodo, int foglia); // the connection's (the master's for TLV); "" others

// ---- the operator and the panel list of a link ------------------------------------------------------

void CopiaOperatoreLink(int nodo, int foglia, const operators::RecordOperatore& op);
// The 14 category flags the link's operator (the connection's for MON, SLV and TER, the master's for
// TLV, the logged-in operator's for other kinds) has for the panel sector of online key `key`; it
// stores nothing.
void SetOperatoreLink(int nodo, int foglia, int key, std::array<bool, 14>& permessi);
void AzzeraListaPerifericheLink(int nodo, int foglia);
void AggiungiPerifericaLink(int nodo, int foglia, int codPeriferica, const QString& modifica);
void SetDescrizionePerifericaLink(int nodo, int foglia, int codPeriferica, const QString& modifica);

// ---- the link object ----------------------------------------------------------------------------

bool InviaMessaggioLink(int nodo, int foglia, const QString& testo);
void IniziaListaPerifericheLink(int nodo, int foglia);
void FineListaPerifericheLink(int nodo, int foglia);
// The panels assigned to a TER connection or to the Master (TLV) that are online, over its link;
// while the connection is being made every entry is marked not aligned.
void TrasmettiListaCodPeriferiche(int nodo, int foglia);
void ChiudiSocketLink(int nodo, int foglia);
void AttivaSocketLink(int nodo, int foglia);

// ---- service codes ---------------------------------------------------------------------------------

QString GetMessaggioServizio(int codice, int nodo, int foglia); // the bare 13-character message; null: no fit
bool InviaCodiceServizio(int codice, int nodo, int foglia);
// With a 3-digit number: 143 with the seconds a held access still waits, 144 with a cause of
// AccessoServer.h.
bool InviaCodiceServizio(int codice, int nodo, int foglia, int numero3);
// Code `codice` to every connected and admitted Terminal (the TER leaves and the TLV link): the
// notice that this station changed what they show.
void InviaCodiceServizioTerminali(int codice);
// Header and data (the access texts of TestiAccesso.h), on a station link only; false when not sent.
bool InviaCodiceServizioDati(int codice, int nodo, int foglia, const QString& dati);
// The access request: code 146 with the link operator's code, the password never; the Server
// answers with its challenge (147). Only on a station link; on any other kind nothing is sent.
void RichiediAccessoServer(int nodo, int foglia);
void RiprendiInvioLink(int nodo, int foglia); // 701: ready again; a remote Terminal's queue goes out
// Sends the texts waiting in the connection's CodaInvio in order, up to the first one its link does
// not take (a link that is down): that one and those behind it keep waiting. Returns how many went.
int SvuotaCodaInoltro(int nodo, int foglia);
void SospendiInvioLink(int nodo, int foglia); // 702

// ---- origin codes and lookups ----------------------------------------------------------------------

int GetOrigineComando(int key);  // ServId x 100 + TermId of the key's link
int GetIndiceServer(int servId); // -1: this station; else connected flag of the last match, 0 none
int IsLinkRemoto(int nodo, int connessione); // -1: the connection's Connessione is not 1
// MON with a local connection: its DBPath; otherwise PathDati.
QString GetDBPathLink(int nodo, int foglia);
// The panel database "DBQarnNN.mdb" of the link's server in GetDBPathLink, made from the
// template when missing. Server 0, or 99 and up, has none: empty, and the refusal is logged.
QString GetDBPerifericheLink(int nodo, int foglia);

// ---- cameras of a peer ------------------------------------------------------------------------------

void SetTelecamereNonDisponibili(int nodo, int foglia);

// ---- connection sequences ---------------------------------------------------------------------------

void IniziaConnessioneTerminale(int nodo, int foglia);    // terminal side: 114
void IniziaCollegamentoTerminale(int nodo, int foglia);   // terminal side: activate, 104
void TerminaConnessioneTerminale(int nodo, int foglia);   // terminal side: 113, ChiudiLink
void IniziaConnessioneServer(int nodo, int foglia);       // server side: activate, 116
void RiabilitaTerminale(int nodo, int foglia);            // server side: activate, 106
void DisabilitaTerminale(int nodo, int foglia);           // server side: empty lists, 105
void ConfermaSconnessioneTerminale(int nodo, int foglia); // server side: empty lists, 117, reset
void ConcediAccesso(int nodo, int foglia);                // server side: lists on first admission, 142
void ResetConnessioneLink(int nodo, int foglia);
void ChiudiLink(int nodo, int foglia);  // terminal side: everything received from the server dropped
void ServerPerso(int nodo, int foglia); // terminal side: the server is gone, its panels stay

extern bool ConnInCorsoAperta;    // set while the connecting banner FrmConnInCorso is shown
extern int MarcaMultipliCorrente; // the local operator's mark, for the kinds that read it
// The step of a connection sequence on the banner (code 0: "collegamento in corso ...").
void MostraStatoCollegamento(int codice, int nodo, int foglia);
QString TestoStatoCollegamento(int codice); // the banner's fixed text; empty for other codes

} // namespace links
