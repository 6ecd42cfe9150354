#pragma once
// Station text messages (service code 131) and the server access asked of the operator at the
// terminal side: what the windows frmMsgTerminali, WriMsgTerminali and PasswordServer decide.
#include <QString>

namespace links {

// ---- received messages: CodaMsgTerminali entries "nnff" + "hh:mm" + "dd-mm-yyyy" + text ---------------

struct MessaggioStazione {
    QString Voce; // the entry as queued
    int Nodo = 0, Foglia = 0;
    QString Ora, Data, Testo;
};
// False for an entry too short for its header (the window then shows it as it is).
bool LeggiMessaggioStazione(const QString& voce, MessaggioStazione& m);
// The oldest queued message, taken off the queue; an empty Voce when none waits.
MessaggioStazione PrendiMessaggioStazione();
// Paging: the message shown goes back at the end of the queue and the next one is taken, so
// paging through them loses none.
MessaggioStazione SfogliaMessaggiStazione(const MessaggioStazione& mostrato);
int MessaggiInAttesa(); // queued, not counting the one shown
// Received messages kept waiting to be read; a message that comes when so many wait is dropped.
constexpr int MaxMessaggiInAttesa = 100;
constexpr int LunghezzaOraDataMessaggio = 15; // "hh:mm" + "dd-mm-yyyy" before a received message's text

// ---- writing a message --------------------------------------------------------------------------------

constexpr int MaxTestoMessaggio = 1000; // characters of a typed message, and of a received one
// "Q" + ServId + TermId + "131" + "00000" + "hh:mm" + "dd-mm-yyyy"; null when a number does not fit.
QString TestataMessaggioStazione(int nodo, int foglia);
// Header and text in one text of the link (its framing keeps them one message whatever is typed).
// Sent only over a connected link, which is not activated again; an empty text is not sent.
bool InviaMessaggioStazione(int nodo, int foglia, const QString& testata, const QString& testo);

// ---- server access (PasswordServer) ------------------------------------------------------------------

// The next entry of CodaRichiesteAccesso (node 3 digits + leaf 3 digits); sets PasswordServerOk.
// False, with PasswordServerOk cleared, when none waits.
bool PrendiRichiestaAccesso(int& nodo, int& foglia);
// Refused (nothing sent, nothing stored) when the code or password is empty, the code is not 4
// characters or is "0000"; on a local link also when the Server's operator database does not
// give that operator with that password (the Server's own rule, letter case aside). Accepted: the
// code and password go into the link and the Server is asked for access (146), or the connection
// starts (114).
bool VerificaAccessoServer(int nodo, int foglia, const QString& codice, const QString& password);
// The request is served (accepted) or dropped (cancelled): the link stops waiting for a password,
// the window flags are cleared. Cancelled: 113 and the link closed; a Terminal of one Server drops
// its local operator.
void ChiudiRichiestaAccesso(int nodo, int foglia, bool annullata);

} // namespace links
