/*
 * Routes the calls of the link code to the panel, operator, map, actuator, event and window
 * subsystems. Callers reach it through serviziLinks(), which hands out the installed object or,
 * without one, a built-in default whose members forward to the real routines. Most members pass
 * their arguments straight on; CodiceServizio and TestoLink choose the receiver from the service
 * code or from the first letter of the text. Members that call one another do so virtually, so a
 * derived object also catches the calls made from inside the default code.
 */
#include "links/ServiziLinks.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/ServiziComandi.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/ComandiTerminale.h"
#include "links/Links.h"
#include "links/RicezioneConfigurazione.h"
#include "links/RicezioneTelecamere.h"
#include "links/RisorseLinee.h"
#include "links/TipiLink.h"
#include "links/VistaFinestreLinks.h"
#include "maps/ServiziMappe.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"

namespace links {

namespace {

// Not owned: an installed object must stay alive until it is replaced or this is set back to null.
ServiziLinks* installati = nullptr;

} // namespace

// The choice is made anew at each call, so a reference kept across ImpostaServiziLinks would still
// name the previous object. The default is built at the first call and lives until the program
// ends.
ServiziLinks& serviziLinks() {
    static ServiziLinks predefiniti;
    return installati ? *installati : predefiniti;
}

void ImpostaServiziLinks(ServiziLinks* s) {
    installati = s;
}

bool ServiziLinks::ApriPortaSeriale(int nodo) {
    return panelcomm::ApriPortaSeriale(nodo);
}
void ServiziLinks::ChiudiPortaSeriale(int nodo) {
    panelcomm::ChiudiPortaSeriale(nodo);
}
QString ServiziLinks::GetCodiceAccessoCentrale(int key) {
    return QString::fromLatin1(panelcomm::GetCodiceAccessoCentrale(key));
}
int ServiziLinks::ReLoadListaCentraliOnLine() {
    return panelcomm::ReLoadListaCentraliOnLine();
}
int ServiziLinks::GetKeyQRM(int nodo, int posizione, int area) {
    return panelcomm::GetKeyQRM(nodo, posizione, area);
}
// IsKeyValida has to come before the table is indexed. For a key it refuses, nodo and connessione
// keep the values the caller gave them.
bool ServiziLinks::LinkDellaKey(int key, int& nodo, int& connessione) {
    if (!panelcomm::IsKeyValida(key)) return false;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
    nodo = c.NodoLink;
    connessione = c.SlotLink;
    return true;
}
void ServiziLinks::SmistaEvento(const QString& oraData, int key, const QString& tipo, int codice, int zona) {
    panelcomm::SmistaEvento(oraData, key, tipo, codice, zona);
}
void ServiziLinks::DecodificaEventoMonitor(int nodo, int foglia, const QStringList& record) {
    panelcomm::DecodificaLinkPerso(nodo, foglia, record);
}

// Panel, operator and camera items go to their receivers; the remote devices to the actuators.
void ServiziLinks::CodiceServizio(int codice, int nodo, int foglia, const QString& testo) {
    // The code picks the receiver but is not passed on, so the receiver has only the text to tell
    // items apart: 250 goes to AggiornaPerifericaDaLink, 503 to AggiornaTelecamereDaLink. A code
    // outside these ranges and single values, such as 400, does nothing.
    if (codice >= 200 && codice <= 299)
        AggiornaPerifericaDaLink(nodo, foglia, testo);
    else if (codice >= 300 && codice <= 399)
        operators::RiceviOperatore(nodo, foglia, testo);
    else if (codice >= 500 && codice <= 599)
        AggiornaTelecamereDaLink(nodo, foglia, testo);
    else if (codice == 601) {
        // The relay panel and pop-ups hold cards by list position, which the reload gives to others.
        ChiudiFinestreAttive();
        actuators::LoadSchedeRelayRemote(GetServIdLink(nodo, foglia), nodo, foglia);
    } else if (codice == 602) {
        // The tape pop-up holds its device by list position, which the reload gives to another.
        ChiudiFinestreAttive();
        actuators::LoadVideoTapeRemoti(GetServIdLink(nodo, foglia), nodo, foglia);
    } else if (codice == 125) {
        // The list is reloaded before the combo, so that a combo filled from it cannot show the
        // old maps.
        maps::LoadListaTotaleMappe();
        CaricaComboMappeRicezione();
    } else if (codice == 126) {
        // Same order as for the maps: first the command list, then the tree.
        actuators::LoadListaTotaleCmdShell();
        commands::CaricaAlberoAutomatico();
    } else if (codice == 127)
        commands::LoadListaTotaleMacro();
}
void ServiziLinks::InviaEventiAttiviATerminale(int nodo, int foglia) {
    events::InviaEventiAttiviATerminale(nodo, foglia);
}
void ServiziLinks::AccodaMsgTerminali(const QString& voce) {
    events::CodaMsgTerminali.Aggiungi(voce);
    events::AggiornaLedMsgTerminali();
}
// Only the first character decides, and it stays in the text that is handed on. The test is case
// sensitive; an empty text or one with another letter, "L" included, is dropped here. "U" texts
// end in the same receiver as service codes 200 to 299.
void ServiziLinks::TestoLink(int nodo, int foglia, const QString& testo) {
    // "U" configuration items go to the panel receiver; relay, tape and camera texts the reader
    // has checked go to the local actuators.
    if (testo.startsWith(QLatin1Char('U')))
        AggiornaPerifericaDaLink(nodo, foglia, testo);
    else if (testo.startsWith(QLatin1Char('X')) || testo.startsWith(QLatin1Char('K')) ||
             testo.startsWith(QLatin1Char('W')))
        actuators::TestoDispositivoLink(nodo, foglia, testo);
}
// The links:: qualifier is needed: without it the name would find this member, which takes the
// same argument, and the call would repeat itself without end.
void ServiziLinks::LeggiMessaggiTerminale(int nodo) {
    links::LeggiMessaggiTerminale(nodo);
}
void ServiziLinks::ElaboraBufferLinea(int nodo) {
    panelcomm::ElaboraBufferLinea(nodo);
}

void ServiziLinks::ApplicaAccessi() {
    operators::ApplicaAccessi();
}
void ServiziLinks::InviaOperatoreVideo() {
    operators::serviziOperatori().InviaOperatoreVideo();
}
bool ServiziLinks::OperatoriDefiniti() {
    return !operators::ListaOperatori.isEmpty();
}
bool ServiziLinks::LoadOperatoreServer(int nodo, int foglia, const QString& codice,
                                       operators::RecordOperatore& op) {
    return operators::LoadOperatoreServer(nodo, foglia, codice, op, true);
}
bool ServiziLinks::VerificaPasswordOperatore(const operators::RecordOperatore& op, const QString& password) {
    return operators::VerificaPasswordOperatore(op, password);
}
void ServiziLinks::DownLoadOperatore(int nodo, int foglia, const QString& codice) {
    operators::DownLoadOperatore(nodo, foglia, codice);
}

void ServiziLinks::MostraConnInCorso() {
    vistaFinestreLinks().MostraConnInCorso();
}
void ServiziLinks::ChiudiConnInCorso() {
    vistaFinestreLinks().ChiudiConnInCorso();
}
void ServiziLinks::TestoConnInCorso(const QString& testo) {
    vistaFinestreLinks().TestoConnInCorso(testo);
}
// CodiceServizio and TogliDispositiviRemoti call this before they change a device list, so an
// override must still close, or stand in for, the windows that hold list positions.
void ServiziLinks::ChiudiFinestreAttive() {
    vistaFinestreLinks().ChiudiFinestreAttive();
}
void ServiziLinks::CaricaComboMappeRicezione() {
    maps::serviziItemMappe().CaricaComboMappeRicezione();
}

// Qualified for the same reason as LeggiMessaggiTerminale: the free function has the name of the
// member.
void ServiziLinks::TrasmettiListaCodPeriferiche(int nodo, int foglia) {
    links::TrasmettiListaCodPeriferiche(nodo, foglia);
}
void ServiziLinks::TrasmettiListaVideoCamere(int nodo, int foglia) {
    actuators::TrasmettiListaVideoCamere(nodo, foglia);
}
void ServiziLinks::TelecameraRicevuta(const RecordCameraRicevuta& c) {
    actuators::AggiungiTelecameraRicevuta(c);
}
QStringList ServiziLinks::MessaggiRelay(int idWks) {
    return actuators::MessaggiRelay(idWks);
}

void ServiziLinks::ImpostaTelecamereDisponibili(int servId, bool disponibili) {
    actuators::ImpostaCamereDisponibili(servId, disponibili);
}

void ServiziLinks::TogliDispositiviRemoti(int servId) {
    ChiudiFinestreAttive(); // as for a reload of the remote cards
    actuators::TogliDispositiviRemoti(servId);
}

// The index i is handed on as it is and counts within the list of the given kind: REL with 3 asks
// for relay card 3, CMD with 3 for tape device 3. Other kinds give a null string.
QString ServiziLinks::GetDescrDispositivo(TipoLink tipo, int i) {
    switch (tipo) {
    case TipoLink::TLC:
        return actuators::GetDescrCamera(i);
    case TipoLink::REL:
        return actuators::GetDescrSchedaRelay(i);
    case TipoLink::CMD:
        return actuators::GetDescrVideoTape(i);
    default:
        return {};
    }
}

} // namespace links
