/*
 * Connects the link code to the program's windows through one shell object, which
 * InstallaFinestreLinks sets as the view and TogliFinestreLinks withdraws. The connection windows
 * open on the node and leaf held in NodoCorrente and FogliaCorrente at the moment of the call, so
 * the choice must be made before the request. Refreshing, closing and changing text act on windows
 * that already exist and open none. The key check stands apart from the view: it passes a polled
 * key's result to the server access window.
 */
#include "app/FinestreLinksShell.h"

#include "actuators/ServiziAttuatori.h"
#include "app/Avvio.h"
#include "app/finestre/frmbase.h"
#include "commands/GlobaliComandi.h"
#include "commands/finestre/FrmComandi.h"
#include "commands/finestre/FrmEsclusione.h"
#include "commands/finestre/FrmPEsclusione.h"
#include "commands/finestre/FrmRelecomandi.h"
#include "commands/finestre/FrmTelecomandi.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/frmScheda.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/finestre/FrmConnGEN.h"
#include "links/finestre/FrmConnInCorso.h"
#include "links/finestre/FrmConnSER.h"
#include "links/finestre/FrmConnSRVTRM.h"
#include "links/finestre/FrmConnTCP.h"
#include "links/finestre/PasswordServer.h"
#include "links/finestre/WriMsgTerminali.h"
#include "links/finestre/frmMsgTerminali.h"
#include "links/finestre/frmTermEventi.h"
#include "links/finestre/frmTerminali.h"
#include "links/finestre/frmcollega.h"
#include "maps/ServiziMappe.h"
#include "operators/SessioneOperatore.h"

namespace app {

namespace {
// One object for the whole process, made on first use. Its address also serves as identity when
// the view is withdrawn.
FinestreLinksShell& Shell() {
    static FinestreLinksShell s;
    return s;
}
} // namespace

// The result of this and the similar methods tells the caller whether a window came up: a null
// pointer from Mostra becomes false.
bool FinestreLinksShell::MostraFrmcollega() {
    return links::frmcollega::Mostra() != nullptr;
}
bool FinestreLinksShell::MostraFrmTerminali() {
    return links::frmTerminali::Mostra() != nullptr;
}
bool FinestreLinksShell::MostraFrmConnSER() {
    return links::FrmConnSER::Mostra(NodoCorrente) != nullptr;
}
bool FinestreLinksShell::MostraFrmConnTCP() {
    return links::FrmConnTCP::Mostra(NodoCorrente) != nullptr;
}
bool FinestreLinksShell::MostraFrmConnSRVTRM() {
    return links::FrmConnSRVTRM::Mostra(NodoCorrente, FogliaCorrente) != nullptr;
}
bool FinestreLinksShell::MostraFrmConnGEN() {
    return links::FrmConnGEN::Mostra(NodoCorrente) != nullptr;
}
bool FinestreLinksShell::MostraFrmMsgTerminali() {
    return links::frmMsgTerminali::Mostra() != nullptr;
}
bool FinestreLinksShell::MostraPasswordServer() {
    return links::PasswordServer::Mostra() != nullptr;
}
// False means no such window is open; it is not opened here, that is left to MostraPasswordServer.
bool FinestreLinksShell::FocusPasswordServer() {
    links::PasswordServer* p = links::PasswordServer::Aperta();
    if (!p) return false;
    p->raise();
    p->activateWindow();
    return true;
}

void FinestreLinksShell::MostraConnInCorso() {
    links::FrmConnInCorso::Mostra();
}
void FinestreLinksShell::ChiudiConnInCorso() {
    links::FrmConnInCorso::Chiudi();
}
// Text that arrives while no banner is open is dropped, not kept for the next one.
void FinestreLinksShell::TestoConnInCorso(const QString& testo) {
    if (links::FrmConnInCorso* f = links::FrmConnInCorso::Aperta()) f->SetTesto(testo);
}

// Two tests must agree: the node is the one now chosen, and the open window was made for it. With
// NodoCorrente at 3, a call for 5 returns at once, while a call for 3 reloads a window on node 3
// and leaves alone one still showing node 2.
void FinestreLinksShell::AggiornaFinestraNodo(int nodo) {
    if (nodo != NodoCorrente) return;
    if (links::FrmConnSER* f = links::FrmConnSER::Aperta(); f && f->Nodo() == nodo) {
        f->ClearGridConnessi();
        f->LoadGridConnessi();
    }
    if (links::FrmConnTCP* f = links::FrmConnTCP::Aperta(); f && f->Nodo() == nodo) {
        f->ClearGridConnessi();
        f->LoadGridConnessi();
    }
    if (links::FrmConnSRVTRM* f = links::FrmConnSRVTRM::Aperta(); f && f->Nodo() == nodo) {
        f->ClearGridConnessi();
        f->LoadGridConnessi();
    }
}

// Each window that may hold a sector key or a device index about to change goes, the command
// windows first, then the pop-ups, the map windows, the data sheet and the relay panel.
void FinestreLinksShell::ChiudiFinestreAttive() {
    if (commands::FrmRelecomandi* f = commands::FrmRelecomandi::Istanza()) f->close();
    if (commands::FrmTelecomandi* f = commands::FrmTelecomandi::Aperta()) f->close();
    if (commands::FrmEsclusione* f = commands::FrmEsclusione::Aperta()) f->close();
    if (commands::FrmPEsclusione* f = commands::FrmPEsclusione::Aperta()) f->close();
    // This window needs its open flag set as well as an instance, and it goes through its own
    // closing routine instead of close().
    if (commands::FrmComandi* f = commands::FrmComandi::Aperta(); f && commands::ComandiAperta)
        f->ChiudiComandiAttiva();
    events::ChiudiPerifericaClickAttiva();
    events::ChiudiReleClickAttiva();
    actuators::ChiudiCmdSerialeClickAttiva();
    events::ChiudiClickDestroAttiva();
    actuators::ChiudiReleClickAttiva();
    events::ChiudiSensoreClickAttiva();
    maps::ChiudiMappaAttiva();
    events::frmScheda::ChiudiSchedaAttiva();
    actuators::ChiudiPannelloRelay();
}

void FinestreLinksShell::AggiornaLedMsgTerminali() {
    if (links::frmMsgTerminali* f = links::frmMsgTerminali::Aperta()) f->AggiornaLed();
}

void InstallaFinestreLinks() {
    links::ImpostaVistaFinestreLinks(&Shell());
    // The function runs whenever the position is asked for, so it uses the panel's place on the
    // screen at that time. Without a main window, or with the panel hidden, it gives an empty
    // rectangle.
    links::FrmConnInCorso::ImpostaPosizione([]() -> QRect {
        const frmbase* b = frmbase::Istanza();
        const QWidget* p = b ? b->PannelloSeriali() : nullptr;
        if (!p || !p->isVisible()) return {};
        return QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    });
}

void TogliFinestreLinks() {
    // The view is reset only if it is still this shell, so another one installed in the meantime
    // stays in place.
    if (&links::vistaFinestreLinks() == &Shell()) links::ImpostaVistaFinestreLinks(nullptr);
    // The position function is replaced by an empty one, so nothing asks the main window for its
    // panel after this point.
    links::FrmConnInCorso::ImpostaPosizione({});
    delete links::PasswordServer::Aperta();
    delete links::WriMsgTerminali::Aperta();
    delete links::frmMsgTerminali::Aperta();
    delete links::FrmConnInCorso::Aperta();
    delete links::FrmConnSER::Aperta();
    delete links::FrmConnTCP::Aperta();
    delete links::FrmConnSRVTRM::Aperta();
    delete links::FrmConnGEN::Aperta();
    delete links::frmTermEventi::Aperta();
    delete links::frmTerminali::Aperta();
    delete links::frmcollega::Aperta();
}

// Windows that are closed are skipped, since Aperta gives null for them.
void RefreshLinguaFinestreLinks() {
    if (links::frmMsgTerminali* f = links::frmMsgTerminali::Aperta()) f->RefreshLingua();
    if (links::WriMsgTerminali* f = links::WriMsgTerminali::Aperta()) f->RefreshLingua();
    if (links::PasswordServer* f = links::PasswordServer::Aperta()) f->RefreshLingua();
}

// Does nothing unless the access window is open and PasswordServerOk is set. The node and leaf
// come from that window, not from the current choice, which may have moved on since it opened.
void CheckKeyServer(int serial) {
    links::PasswordServer* p = links::PasswordServer::Aperta();
    if (!p || !links::PasswordServerOk) return;
    const int nodo = p->Nodo(), foglia = p->Foglia();
    // The operator lookup runs only when the link is remote, because the && stops at a false left
    // side. The window is told the outcome either way, so a key that fails reaches it as false.
    p->CheckKeyEsatta(links::IsLinkRemoto(nodo, foglia) != 0 &&
                      operators::LoginChiaveServer(nodo, foglia, serial));
}

} // namespace app
