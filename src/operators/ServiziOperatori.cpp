#include "operators/ServiziOperatori.h"

#include "commands/EsecutoriComandi.h"
#include "core/VistaPrincipale.h"
#include "links/AccessiLink.h"
#include "links/AccessoServer.h"
#include "links/Links.h"
#include "operators/AmministrazioneOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/TrasferimentoOperatori.h"
#include "operators/VistaOperatori.h"

namespace operators {

namespace {
ServiziOperatori* installati = nullptr;
VistaOperatori* vista = nullptr;
} // namespace

ServiziOperatori& serviziOperatori() {
    static ServiziOperatori predefiniti;
    return installati ? *installati : predefiniti;
}

void ImpostaServiziOperatori(ServiziOperatori* s) {
    installati = s;
}

VistaOperatori* vistaOperatori() {
    return vista;
}

void ImpostaVistaOperatori(VistaOperatori* v) {
    vista = v;
}

bool VerificaPasswordOperatore(const RecordOperatore& operatore, const QString& password) {
    if (!operatore.HashPassword.isEmpty()) return VerificaPassword(operatore.HashPassword, password);
    // An operator a Server sent carries its password as typed there, never a stored one.
    return !operatore.Password.trimmed().isEmpty() && !password.trimmed().isEmpty() &&
           NormalizzaPassword(operatore.Password) == NormalizzaPassword(password);
}

void RefreshLinguaListaOperatori() {
    if (vista) vista->RefreshLinguaLOperatori();
}
bool MostraFrmLOperatori() {
    return PuoAmministrareOperatori() && vista && vista->MostraLOperatori();
}
bool MostraFrmElOperatori(bool alfabetico) {
    return PuoElencareOperatori() && vista && vista->MostraElOperatori(alfabetico);
}

bool MostraFrmpassw() {
    if (LoginAperta) return true;
    if (!vista || !vista->MostraLogin()) return false;
    // The main window takes no input while the login window is open.
    LoginAperta = true;
    serviziOperatori().ImpostaFinestraPrincipaleAttiva(false);
    if (core::VistaPrincipale* v = core::vistaPrincipale()) v->AbilitaFinestra(false);
    return true;
}

bool MostraFPassword() {
    return vista && vista->MostraPassword();
}

// Without the shell nothing is stacked and no main window flag is kept.
void ServiziOperatori::ImpostaFinestraPrincipaleAttiva(bool) {}
void ServiziOperatori::PushFinestraAttiva(int, int) {}
void ServiziOperatori::RiattivaFinestraSotto(int) {}
int ServiziOperatori::GetElementoFinestra() {
    return -1;
}
// The command windows come with the command subsystem.
void ServiziOperatori::ChiudiFinestreComando() {}
// Without the shell there is nobody to ask: nothing runs.
void ServiziOperatori::ChiediConferma(int, const QString&, const QString&, QWidget*) {}
void ServiziOperatori::InviaLoginSlave() {
    operators::InviaLoginSlave();
}
void ServiziOperatori::InviaOperatoreVideo() {
    if (links::LinkTlcPresente) operators::InviaOperatoreVideo();
}
namespace {
// A change of operator: nothing of the one logged on the link (rights, code, password) is kept,
// so the Server admits the link again only for the next operator.
void DimenticaOperatoreLink(int nodo, int foglia) {
    RecordOperatore nessuno;
    nessuno.CodOperatore = QStringLiteral("0000");
    links::SetAccessoConsentitoLink(nodo, foglia, 0);
    links::CopiaOperatoreLink(nodo, foglia, nessuno);
    links::SetCodOperatoreLink(nodo, foglia, nessuno.CodOperatore);
    links::SetPasswordLink(nodo, foglia, QString());
}
} // namespace

// A monitored Server's link that is down: it starts again from the link sequence, and its Server
// then asks for the next operator's access.
void ServiziOperatori::RiavviaLinkMonitor(int nodo, int foglia) {
    DimenticaOperatoreLink(nodo, foglia);
    if (links::GetAbilitatoLink(nodo, foglia) != 0) links::IniziaCollegamentoTerminale(nodo, foglia);
}
// A connected one: its access is asked again, for the next operator.
void ServiziOperatori::AccodaRichiestaAccesso(int nodo, int foglia) {
    DimenticaOperatoreLink(nodo, foglia);
    links::RinnovaAccessoServer(nodo, foglia);
}
void ServiziOperatori::CheckKeyServer(std::int32_t) {}
// The command windows and pop-ups that remember these targets come with their subsystems.
void ServiziOperatori::EseguiComandoPeriferica(int codice, int key) {
    commands::EseguiComandoPeriferica(codice, key);
}
void ServiziOperatori::ApriFormComando(int, const QString&) {}
void ServiziOperatori::AttivaComandiMultipli() {}
void ServiziOperatori::TerminaMultipli() {}
void ServiziOperatori::MostraFrmTelecomandi() {}
void ServiziOperatori::ComandoZonaCliccata(int) {}
void ServiziOperatori::AccodaComandoBottone9(int) {}
void ServiziOperatori::MostraTelecameraCliccata() {}
void ServiziOperatori::MostraFrmClickRele() {}
void ServiziOperatori::EseguiCmdShellCliccato() {}

} // namespace operators
