/*
 * Turns a press on a map icon into a pop-up, another map, a camera channel, a shell command or a
 * macro. ImgSensMappaMouseDown stores the clicked item in the shared globals and lets
 * EsitoClickItem choose between the panel pop-up and ImgSensMappaClickAzione, which switches on
 * the item's kind. Windows and commands are reached through the current ServiziFinestreMappe
 * object, which can be replaced. Where a password is needed, the target is remembered before the
 * ask, and for a shell command EseguiCmdShellCliccato takes it up afterwards.
 */
#include "maps/ClickMappe.h"

#include "actuators/ServiziAttuatori.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "links/Links.h"
#include "maps/GlobaliMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/ServiziMappe.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/CentraliOnLine.h"

namespace maps {

bool MappaBmpAperta = false;
bool MappaDwgAperta = false;
int DispositivoClick = 0;
int ElementoClick = 0;

namespace {

ServiziFinestreMappe predefiniti;
ServiziFinestreMappe* correnti = &predefiniti;
int cmdShellCliccato = 0; // the shell command waiting for the password, 0 none

// Only the value -1 asks for the password. The category indexes the array directly, so it must be
// one of its positions.
bool PasswordCategoria(int categoria) {
    return operators::OperatoreCorrente.SoloConPassword[size_t(categoria)] == -1;
}

// A shell command of a map: this station's own and enabled, and the operator's level of the
// output category is 1 (level 2 names panels, which a shell command is not).
bool CmdShellPermesso(int pos) {
    const actuators::RecordCmdShell* c = actuators::CmdShell(pos);
    if (!c || c->IdWks != links::WksLocale.IdWKS || !c->Abilitato) {
        core::LogErrore(0, QStringLiteral("ImgSensMappaClickAzione : shell command %1 is not one of this "
                                          "station's enabled commands, not run")
                               .arg(pos));
        return false;
    }
    return operators::OperatoreCorrente.Livello[size_t(CategoriaUsciteMappa)] == 1;
}

void ClickUscita(int i, const RecordItemMappa& item) {
    // Set before the authorisation, so the output pop-up that the password window opens (action
    // 81) still finds the clicked item.
    DispositivoClick = i;
    // the ask names the operator of the panel's link every time (ChiediPasswordComando)
    if (!operators::AutorizzaComando(item.IdxCentraleOnLine, CategoriaUsciteMappa, AzionePopupRele)) return;
    correnti->DisabilitaMappa();
    correnti->MostraFrmClickRele();
}

void ClickTelecamera(const RecordItemMappa& item) {
    const actuators::RecordCamera* server = actuators::Camera(item.IdxCamera);
    // The right is checked with the server's stored idCamera, not its list position, and before
    // any password is asked. An item whose camera is not in the list does nothing.
    if (!server || !operators::GetPermessoVideo(server->idCamera, item.Canale, CategoriaVideoMappa)) return;
    if (PasswordCategoria(CategoriaVideoMappa)) {
        // The globals change meaning here. After a press on item 7 with camera position 2 and
        // channel 3, DispositivoClick goes from 7 to 3 and ElementoClick becomes 2.
        ElementoClick = item.IdxCamera;
        DispositivoClick = item.Canale;
        actuators::ImpostaTelecameraCliccata(item.IdxCamera, item.Canale);
        operators::ChiediPasswordComando(AzioneTelecamera, -1);
        return;
    }
    correnti->ApriTelecamera(item.IdxCamera, item.Canale);
}

void ClickCmdShell(const RecordItemMappa& item) {
    if (!CmdShellPermesso(item.IdxCmdShell)) return;
    if (PasswordCategoria(CategoriaUsciteMappa)) {
        // One position is kept, so a later ask replaces an earlier one that was not completed.
        cmdShellCliccato = item.IdxCmdShell;
        operators::ChiediPasswordComando(AzioneCmdShellMappa, -1);
        return;
    }
    correnti->EseguiCmdShell(item.IdxCmdShell);
}

} // namespace

EsitoClick EsitoClickItem(int tipo, bool destro, bool tipo12) {
    switch (tipo) {
    case 6:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
        return EsitoClick::AzioneTipo;
    // Kind 10, for example, gives the panel pop-up on the left button. On the right it gives
    // AzioneTipo, hence the command window, or Nessuno on a type-12 panel.
    default:
        if (!destro) return EsitoClick::PopupPeriferica;
        return tipo12 ? EsitoClick::Nessuno : EsitoClick::AzioneTipo;
    }
}

void ImgSensMappaMouseDown(int i, bool destro) {
    const RecordItemMappa* item = ItemMappa(IdxMappaAperta, i);
    if (!item) return;
    SelezioneCorrente.IdxCentraleSelezionata = item->IdxCentraleOnLine;
    ElementoClick = item->IdxCentraleOnLine;
    DispositivoClick = i;
    switch (EsitoClickItem(item->TipoItem, destro, events::IsKeyTipo12(item->IdxCentraleOnLine))) {
    case EsitoClick::AzioneTipo:
        ImgSensMappaClickAzione(i);
        break;
    case EsitoClick::PopupPeriferica: {
        const int key = item->IdxCentraleOnLine;
        // An item without an online panel has key -1, which must not index the list; 0 then stands
        // for no panel.
        SelezioneCorrente.IdxPerifericaSelezionata =
            panelcomm::IsKeyValida(key) ? panelcomm::ListaCentraliOnLine[key].IdxPeriferica : 0;
        correnti->DisabilitaMappa();
        correnti->MostraFrmClickperiferica();
        break;
    }
    case EsitoClick::Nessuno:
        break;
    }
}

void ImgSensMappaClickAzione(int i) {
    const RecordItemMappa* trovato = ItemMappa(IdxMappaAperta, i);
    if (!trovato) return;
    const RecordItemMappa item = *trovato; // an action may reload the maps
    // A std::exception from an action is logged here and does not travel back to the caller of the
    // click.
    try {
        switch (item.TipoItem) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 19:
            ClickUscita(i, item);
            break;
        case 7:
        case 8:
        case 9:
            // Set again because this function is public and can be called without
            // ImgSensMappaMouseDown before it.
            DispositivoClick = i;
            correnti->DisabilitaMappa();
            correnti->MostraFrmClickSensore();
            break;
        case 10:
            SelezioneCorrente.IdxCentraleSelezionata = item.IdxCentraleOnLine;
            correnti->DisabilitaMappa();
            correnti->MostraFrmComandi(item.IdxCentraleOnLine);
            break;
        case 11:
        case 13:
            // The link is a list position worked out when the maps were loaded. For kind 13 it is
            // 0 when the target map is not in the table.
            correnti->MostraMappa(item.IdxMappaLink, 0);
            break;
        case 12:
            ClickTelecamera(item);
            break;
        case 14:
            DispositivoClick = i;
            correnti->MostraFrmClickReleDulvo(item.IdxSchedaRelay, item.NumeroRelay, item.Etichetta);
            break;
        case 15:
            ClickCmdShell(item);
            break;
        case 16:
            DispositivoClick = i;
            correnti->MostraFrmClickCmdSeriale(item.IdxTape, item.ComandoTape, item.Etichetta);
            break;
        case 18:
            correnti->EseguiMacro(item.IdxMacro);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        core::LogErrore(0, QStringLiteral("ImgSensMappaClickAzione :") + QString::fromLocal8Bit(e.what()));
    }
}

void EseguiCmdShellCliccato() {
    // The position is cleared before anything runs, so a second call finds 0 and does nothing. The
    // permission is checked again because the operator, the level or the command list may have
    // changed while the password window was open.
    const int pos = cmdShellCliccato;
    cmdShellCliccato = 0;
    if (pos > 0 && CmdShellPermesso(pos)) correnti->EseguiCmdShell(pos);
}

void ServiziFinestreMappe::PushFinestraAttiva(int) {}
void ServiziFinestreMappe::RiattivaFinestraSotto(int) {}
void ServiziFinestreMappe::MinimizzaFinestre() {}
void ServiziFinestreMappe::DisabilitaMappa() {}
bool ServiziFinestreMappe::MostraFrmClickperiferica() {
    return false;
}
bool ServiziFinestreMappe::MostraFrmClickRele() {
    return false;
}
bool ServiziFinestreMappe::MostraFrmClickSensore() {
    return false;
}
bool ServiziFinestreMappe::MostraFrmComandi(int) {
    return false;
}
bool ServiziFinestreMappe::MostraMappa(int, int) {
    return false;
}
bool ServiziFinestreMappe::ApriTelecamera(int server, int canale) {
    return actuators::ApriCanaleTelecamera(server, canale, 1);
}
bool ServiziFinestreMappe::MostraFrmClickReleDulvo(int, int, const QString&) {
    return false;
}
bool ServiziFinestreMappe::MostraFrmClickCmdSeriale(int, int, const QString&) {
    return false;
}
bool ServiziFinestreMappe::EseguiCmdShell(int pos) {
    return actuators::EseguiCmdShell(pos);
}
bool ServiziFinestreMappe::EseguiMacro(int indice) {
    // With no runner the click would leave no trace, so the log says which macro was asked for.
    core::LogErrore(
        0, QStringLiteral("ImgSensMappaClickAzione : macro %1 not run, no macro runner").arg(indice));
    return false;
}

ServiziFinestreMappe& serviziFinestreMappe() {
    return *correnti;
}

void ImpostaServiziFinestreMappe(ServiziFinestreMappe* s) {
    // The bare pointer is kept, so the object must live until another one or nullptr is set here.
    correnti = s ? s : &predefiniti;
}

void ResetClickMappe() {
    MappaBmpAperta = MappaDwgAperta = false;
    DispositivoClick = ElementoClick = 0;
    cmdShellCliccato = 0;
    correnti = &predefiniti;
}

} // namespace maps
