/*
 * Carries out the operators' requests by forwarding them to the window stack and to the command,
 * actuator, event and map modules. InstallaOperatoriShell installs one shared object as the
 * service, sets up the operator and command windows, and registers four command windows with the
 * stack, each with a getter and the address of its key. TogliOperatoriShell takes the windows down
 * before the service.
 */
#include "app/ServiziOperatoriShell.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/Telecamere.h"
#include "app/Avvio.h"
#include "app/FinestreLinksShell.h"
#include "app/StackFinestre.h"
#include "app/finestre/FrmConferma.h"
#include "commands/ComandiManuali.h"
#include "commands/Multipli.h"
#include "commands/finestre/FinestreComandi.h"
#include "commands/finestre/FrmComandi.h"
#include "commands/finestre/FrmEsclusione.h"
#include "commands/finestre/FrmLMacro.h"
#include "commands/finestre/FrmPEsclusione.h"
#include "commands/finestre/FrmTelecomandi.h"
#include "events/PopupPeriferica.h"
#include "events/finestre/FinestrePopup.h"
#include "maps/ClickMappe.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/FinestreOperatori.h"

namespace app {

void ServiziOperatoriShell::ImpostaFinestraPrincipaleAttiva(bool attiva) {
    FinestraPrincipaleAttiva = attiva;
}
void ServiziOperatoriShell::PushFinestraAttiva(int codice, int contesto) {
    // The app:: prefix selects the shell's function. Without it this method would call itself
    // endlessly; the same holds for the other forwards to a function of the same name.
    app::PushFinestraAttiva(codice, contesto);
}
void ServiziOperatoriShell::RiattivaFinestraSotto(int codice) {
    app::RiattivaFinestraSotto(codice);
}
int ServiziOperatoriShell::GetElementoFinestra() {
    return app::GetElementoFinestra();
}

// The text parameter is left unnamed because the code alone decides which window opens.
void ServiziOperatoriShell::ApriFormComando(int codice, const QString&) {
    commands::ApriFormComando(codice);
}

void ServiziOperatoriShell::MostraFrmTelecomandi() {
    // The key is the one stored with the password request, read at the moment of the call, so it
    // must still be set when this runs.
    commands::MostraFrmTelecomandi(operators::KeyPassword);
}

void ServiziOperatoriShell::AccodaComandoBottone9(int key) {
    commands::AccodaComandoBottone9(key);
}

void ServiziOperatoriShell::ChiudiFinestreComando() {
    commands::ChiudiFinestreComandi();
}

void ServiziOperatoriShell::ChiediConferma(int azione, const QString& messaggio, const QString& cosa,
                                           QWidget* chiamante) {
    FrmConferma::Mostra(azione, messaggio, cosa, chiamante);
}

void ServiziOperatoriShell::CheckKeyServer(std::int32_t serial) {
    app::CheckKeyServer(serial);
}

void ServiziOperatoriShell::MostraTelecameraCliccata() {
    actuators::ApriTelecameraCliccata();
}

void ServiziOperatoriShell::AttivaComandiMultipli() {
    commands::AttivaComandiMultipli();
}

void ServiziOperatoriShell::TerminaMultipli() {
    commands::TerminaMultipli();
}

void ServiziOperatoriShell::ComandoZonaCliccata(int azione) {
    events::EseguiAzionePopupInAttesa(azione);
}

void ServiziOperatoriShell::MostraFrmClickRele() {
    events::MostraFrmClickRele();
}

void ServiziOperatoriShell::EseguiCmdShellCliccato() {
    maps::EseguiCmdShellCliccato();
}

namespace {
ServiziOperatoriShell& Shell() {
    // A single instance, made on first use; its address is what the operators hold and what the
    // removal compares.
    static ServiziOperatoriShell s;
    return s;
}
} // namespace

void InstallaOperatoriShell() {
    // The service goes in before the windows are set up, so that they find it already in place.
    operators::ImpostaServiziOperatori(&Shell());
    operators::InstallaFinestreOperatori();
    commands::InstallaFinestreComandi();
    // The getter is asked each time, so it gives null while the window is closed. The key goes by
    // address, letting the stack see which station the window shows now. The cast gives the lambda
    // the base pointer type the registry works with.
    RegistraFinestra(
        FinComandi, [] { return static_cast<QWidget*>(commands::FrmComandi::Aperta()); },
        &commands::KeyComandi);
    RegistraFinestra(
        FinTelecomandi, [] { return static_cast<QWidget*>(commands::FrmTelecomandi::Aperta()); },
        &commands::KeyTelecomandi);
    RegistraFinestra(
        FinEsclusione, [] { return static_cast<QWidget*>(commands::FrmEsclusione::Aperta()); },
        &commands::KeyEsclusione);
    RegistraFinestra(
        FinPEsclusione, [] { return static_cast<QWidget*>(commands::FrmPEsclusione::Aperta()); },
        &commands::KeyPEsclusione);
    // Confirmed actions share one set of numbers: 1 and 9 belong to the panel windows and 10 to
    // map deletion, so a new action needs a number not in use.
    RegistraAzioneConferma(11, [] { actuators::ConfermaCancellazioneCmdShell(); });
    RegistraAzioneConferma(12, [] { commands::ConfermaCancellazioneMacro(); });
}

void TogliOperatoriShell() {
    operators::TogliFinestreOperatori();
    commands::TogliFinestreComandi();
    // The codes must match those registered at installation; a window added there has to be added
    // to this list too.
    for (int codice : {FinComandi, FinTelecomandi, FinEsclusione, FinPEsclusione})
        TogliFinestra(codice);
    // Resets the service only if it is still this object, leaving alone one that was installed
    // afterwards.
    if (&operators::serviziOperatori() == &Shell()) operators::ImpostaServiziOperatori(nullptr);
}

} // namespace app
