#pragma once
// Services of the operators that the start-up, the main Tick, the menus, the link runtime and the
// command windows call; and ServiziOperatori, the calls the operators make in the shell and in the
// subsystems whose windows are not here.
#include "operators/GlobaliOperatori.h"
#include "operators/TrasferimentoOperatori.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

namespace operators {

// -- records and storage
void InitOperatoreCorrente(); // current and previous operator: "0000" (nobody)
void InitOperatore(RecordOperatore& operatore);
void CopiaOperatore(const RecordOperatore& sorgente, RecordOperatore& destinazione);
void LoadListaOperatori(); // table "operatori" of "operator.mdb" into ListaOperatori
void RefreshLinguaListaOperatori();
void StampaOperatore(); // data sheet of the operator chosen in the listing
// The typed password against the operator's stored hash (letter case aside); an operator with no
// password never matches.
bool VerificaPasswordOperatore(const RecordOperatore& operatore, const QString& password);
// Server access over a station link, the password never sent: the Server gives the salt and
// count of the operator's stored hash with a fresh random challenge; the answer is
// HMAC-SHA256(key of that hash, context + challenge), which only the hash or the password can make.
// The terminal side keeps the hash it made from the typed password, never the password.
struct SaleVerificatore {
    int Iterazioni = 0;
    QByteArray Sale;
};
// The salt and count of a stored hash; false when the hash is empty or unreadable.
bool LeggiSaleVerificatore(const QString& verificatore, SaleVerificatore& sale);
// The hash of `password` (letter case aside) under that salt and count: the Server's stored one
// when the password is right. Empty for an empty password or an unusable salt or count.
QString VerificatoreConSale(const QString& password, const SaleVerificatore& sale);
QByteArray NuovaSfidaAccesso(); // 32 random bytes
// Empty when the hash is unreadable.
QByteArray RispostaSfidaAccesso(const QString& verificatore, const QByteArray& contesto);
bool VerificaRispostaSfidaAccesso(const QString& verificatore, const QByteArray& contesto,
                                  const QByteArray& risposta);
// The operator of `codice` from operator.mdb of a server link's folder (SessioneOperatore.h).
bool LoadOperatoreServer(int nodo, int foglia, const QString& codice, RecordOperatore& operatore,
                         bool conDiritti);

// -- session
bool LoginPassword(const QString& codice, const QString& password);
bool LoginChiave(std::int32_t serial);
void ChiudiSessioneOperatore(); // logout of the current operator (event row, printed line)
void LogoutOperatore();         // login window, then ChiudiSessioneOperatore
void AggiornaBarraStato();      // operator, date and time in the main window's top panel
void ControllaChiave();         // polls the personal key reader
std::int32_t LeggiChiave();     // serial of the key in the reader, 0 when none

// -- rights and command authorisation
void ApplicaAccessi(); // menus and tool bar of the main window from the rights
// The current operator holds access right `diritto` (0..27), as the menus it guards follow it:
// nobody logged in at a station that asks for a login holds none.
bool HaDirittoAccesso(int diritto);
constexpr int DirittoImpostaPeriferiche = 1; // the panel settings, and the shell commands
int GetLivelloComando(int key, int categoria);
bool VerificaPermessoPeriferica(int key, int categoria); // the category asks for the password
bool VerificaPermessoSettore(int key, int categoria);    // the operator may command the panel
bool VerificaPermessoCorrente(int categoria);
void GetSelezioneOperatoreLink(int key, std::array<bool, NumCategorie>& selezione);
void GetPermessiPeriferica(int key, std::array<bool, NumCategorie>& selezione, const RecordOperatore& op);
int GetLivelloCategoria(int categoria);
bool GetPermessoVideo(int server, int canale, int categoria);
// Sets AzioneComando and the operator whose password is expected (the operator of the link of
// `key`, or OperatoreCorrente for key -1) and shows the command password window.
bool ChiediPasswordComando(int azione, int key);
// What a command window does before command `azione` of `categoria` on the panel of `key`: true
// when it may run it now; false when the operator of the panel's link may not command it, or when
// the password window was opened instead (it runs the command after the right password).
bool AutorizzaComando(int key, int categoria, int azione);

// -- windows
bool MostraFrmpassw();  // login
bool MostraFPassword(); // command password
// The operator list (right 0) and listing (right 15): false, and nothing shown, without the right.
bool MostraFrmLOperatori();
bool MostraFrmElOperatori(bool alfabetico);

// What the operators call in the shell and in windows of other subsystems. Each member stands for
// the routine it is named after; the default does what the station does without it. The shell
// installs its own at start-up; tests install one that records the calls.
class ServiziOperatori {
public:
    virtual ~ServiziOperatori() = default;
    // -- the shell
    virtual void ImpostaFinestraPrincipaleAttiva(bool attiva);
    virtual void PushFinestraAttiva(int codice, int contesto);
    virtual void RiattivaFinestraSotto(int codice);
    virtual int GetElementoFinestra();    // the key of the topmost window that has one; -1: none
    virtual void ChiudiFinestreComando(); // command windows close when their operator logs out
    // The shared confirmation window with its pending action; `chiamante` waits disabled.
    virtual void ChiediConferma(int azione, const QString& messaggio, const QString& cosa,
                                QWidget* chiamante);
    // -- station links
    virtual void InviaLoginSlave();
    virtual void InviaOperatoreVideo();                    // the camera components learn the operator
    virtual void RiavviaLinkMonitor(int nodo, int foglia); // a MON link neither connected nor connecting
    virtual void AccodaRichiestaAccesso(int nodo, int foglia);
    virtual void CheckKeyServer(std::int32_t serial); // the server-access window's key check
    // -- the commands the password window runs (the asking window remembered their target)
    virtual void EseguiComandoPeriferica(int codice, int key);
    virtual void ApriFormComando(int codice, const QString& operatore);
    virtual void AttivaComandiMultipli();
    virtual void TerminaMultipli();
    virtual void MostraFrmTelecomandi();
    virtual void ComandoZonaCliccata(int azione); // 151 exclusion, 152 timed exclusion, 153 inclusion
    virtual void AccodaComandoBottone9(int key);  // 9: panel command 10 of the command window
    virtual void MostraTelecameraCliccata();      // 71
    virtual void MostraFrmClickRele();            // 81
    virtual void EseguiCmdShellCliccato();        // 82: the shell command clicked on a map
};

ServiziOperatori& serviziOperatori();
void ImpostaServiziOperatori(ServiziOperatori* s); // does not take ownership; nullptr restores the default

} // namespace operators
