#pragma once
// Rights and command authorisation: the menus from the access rights, the checks the command
// windows make before they act, and the logic of the command password window FPassword.
//
// A panel reached through a station link on its terminal side (MON, SLV) is commanded under the
// rights of the operator logged on that link; every other panel under OperatoreCorrente. One
// resolver (OperatoreDelLink) gives that operator to every check, so the level, the password flag,
// the selected entries and the expected password always come from the same record.
#include "operators/GlobaliOperatori.h"

#include <QString>

namespace operators {

// The operator of link (nodo, foglia): the connection's operator on MON and SLV links, else
// OperatoreCorrente. Node 0 or less: OperatoreCorrente.
const RecordOperatore& OperatoreDelLink(int nodo, int foglia);
// The link of an online key; false when the key is not valid or has no link node.
bool LinkDellaKey(int key, int& nodo, int& foglia);

// Right 0 (operator administration) is everybody's while no listed operator holds it.
void ApplicaRegolaDiritto0(RecordOperatore& operatore);

// The menu entries (and tool bar buttons, "Toolbar1:n") with the right each needs.
struct VoceAccesso {
    const char* Voce;
    int Diritto;
};
extern const VoceAccesso VociAccessi[];
extern const int NumVociAccessi;
// The entries disabled on a Terminal while nobody is connected under the current operator.
extern const char* const VociTerminaleSenzaOperatore[];
extern const int NumVociTerminaleSenzaOperatore;

// -- FPassword
constexpr int CodiceFinestraPassword = 17;
bool IsAzioneMultipla(int azione); // 10..13 and 16: the multiple-command window's run
// The caption text of the outer frame for a pending action: panel commands (1000 and up) by
// their command less 1000, the other windows' actions by their code; 311 when none is listed.
int TestoCornicePassword(int azione);
// The frame caption: the action's text, or the description of the link whose operator's password
// is expected.
QString CaptionPassword();
const RecordOperatore& OperatorePasswordAtteso();
void CaricaFPassword(); // the window's load
// Enter in the password box: true when the password matched; the pending action has then run
// and the window closes unless the multiple-command run goes on in it (`resta`).
bool ConfermaFPassword(const QString& digitata, bool& resta);
void AnnullaFPassword(); // CmdAnnulla
void ScaricaFPassword(); // the window's unload
void EseguiAzioneComando(int azione);

} // namespace operators
