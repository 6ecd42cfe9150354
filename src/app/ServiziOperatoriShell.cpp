#include "app/ServiziOperatoriShell.h"

#include "actuators/ServiziAttuatori.h"
#include "app/Avvio.h"
#include "app/FinestreLinksShell.h"
#include "app/StackFinestre.h"
#include "app/finestre/FrmConferma.h"
#include "commands/Multipli.h"
#include "events/PopupPeriferica.h"
#include "events/finestre/FinestrePopup.h"
#include "maps/ClickMappe.h"
#include "operators/finestre/FinestreOperatori.h"

namespace app {

void ServiziOperatoriShell::ImpostaFinestraPrincipaleAttiva(bool attiva) {
    FinestraPrincipaleAttiva = attiva;
}
void ServiziOperatoriShell::PushFinestraAttiva(int codice, int contesto) {
    app::PushFinestraAttiva(codice, contesto);
}
void ServiziOperatoriShell::RiattivaFinestraSotto(int codice) {
    app::RiattivaFinestraSotto(codice);
}
int ServiziOperatoriShell::GetElementoFinestra() {
    return app::GetElementoFinestra();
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
    static ServiziOperatoriShell s;
    return s;
}
} // namespace

void InstallaOperatoriShell() {
    operators::ImpostaServiziOperatori(&Shell());
    operators::InstallaFinestreOperatori();
    RegistraAzioneConferma(11, [] { actuators::ConfermaCancellazioneCmdShell(); });
}

void TogliOperatoriShell() {
    operators::TogliFinestreOperatori();
    if (&operators::serviziOperatori() == &Shell()) operators::ImpostaServiziOperatori(nullptr);
}

} // namespace app
