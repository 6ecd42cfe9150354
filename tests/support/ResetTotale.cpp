#include "support/ResetTotale.h"

#include "actuators/GlobaliAttuatori.h"
#include "app/Avvio.h"
#include "app/CicloPrincipale.h"
#include "app/FrmComm.h"
#include "app/StackFinestre.h"
#include "app/finestre/LinguaFinestre.h"
#include "app/finestre/frmFiles.h"
#include "app/finestre/frmMsg.h"
#include "archive/GlobaliArchivio.h"
#include "commands/GlobaliComandi.h"
#include "commands/Multipli.h"
#include "commands/Relecomandi.h"
#include "core/GlobaliCore.h"
#include "core/Lingua.h"
#include "core/VistaMessaggio.h"
#include "core/VistaPrincipale.h"
#include "events/CodeComandi.h"
#include "events/DbEventi.h"
#include "events/DescrizioniElementi.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/PopupPeriferica.h"
#include "events/RigheEventi.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/OggettoLink.h"
#include "links/RicezioneConfigurazione.h"
#include "links/RicezioneTelecamere.h"
#include "links/ServiziLinks.h"
#include "links/VistaNodi.h"
#include "maps/ClickMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaTabelle.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Simulazione.h"
#include "panelcomm/Smistamento.h"
#include "panelcomm/StatoCentrale.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/SchedePeriferiche.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/LettoreChiave.h"
#include "platform/Printing.h"
#include "platform/Settings.h"
#include "platform/Suoni.h"
#include "platform/dao/DatabaseStazione.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/tcplink/GestoreLinkTcp.h"

namespace testsupport {

// The order matters where one state leans on another:
//  1. an open batch of event rows rolls back its transaction on the event database, so it
//     goes before the database is closed (ResetGlobaliAvvio closes it too, through ResetDbEventi);
//  2. the settings and the station folders are forgotten before the link records are made
//     again: a fresh connection record takes its password from the settings and its database
//     folder from PathBase;
//  3. the error log, the dialogs and the clock go last, so whatever a reset above reports
//     still goes where the test that is ending looks for it.
void ResetTutto() {
    // 1. databases
    events::ResetRigheEventi();
    panelcomm::ResetSimulazione(); // closes the replay database, default services
    platform::dao::AzzeraDatabaseNonAperti();
    app::ResetGlobaliAvvio(); // shutdown timer stopped, event database closed
    events::ResetDbEventi();

    // line timers and ports, the shell
    app::FrmComm::Istanza().Reset(); // RisorseLinee too
    app::ImpostaServiziFrmComm(nullptr);
    app::ImpostaServiziAvvio(nullptr);
    app::ResetCicloPrincipale();
    app::ImpostaServiziCiclo(nullptr);
    app::ResetStackFinestre();
    app::ResetLinguaFinestre();
    app::ResetGlobaliFiles();
    app::ResetChiamantiFiles();
    events::ResetCodeComandi();
    events::ImpostaInviiComandi(nullptr);

    // panel lines
    panelcomm::ResetLineaSeriale();
    panelcomm::ResetBufferLinea();
    panelcomm::ResetStatoCentrale();
    panelcomm::ResetCentraliOnLine();
    panelcomm::ResetTabelleDecodifica();
    panelcomm::ImpostaServiziCentrali(nullptr);
    panelcomm::ImpostaServiziRvx(nullptr);
    panelcomm::ImpostaServiziSmistamento(nullptr);

    // 2. settings and folders, then the links
    platform::Settings::Reset();
    core::ResetPercorsiStazione();
    links::ResetLinks(); // the link model too
    links::ResetRicezioneConfigurazione();
    links::ResetRicezioneTelecamere();
    links::ImpostaServiziComponentiLinea(nullptr);
    links::ImpostaServiziLinks(nullptr);
    links::ImpostaVistaNodi(nullptr);
    links::ImpostaServiziOggettoLink(nullptr);
    platform::tcplink::GestoreLinkTcp::Istanza().Reset();

    // the other subsystems
    panels::ResetGlobaliPeriferiche();
    events::ResetGlobaliEventi(); // reception lists and active elements too
    platform::ImpostaLettoreSuoni(nullptr);
    events::ImpostaServiziPescaEvento(nullptr);
    events::ImpostaServiziDescrizioni(nullptr);
    operators::ResetGlobaliOperatori(); // its services and window view too
    maps::ResetGlobaliMappe();
    maps::ResetIconeMappe();
    maps::ResetOpzioniMappe();
    maps::ResetEtichette();
    maps::ImpostaServiziSceltaIcone(nullptr);
    maps::ResetClickMappe();
    archive::ResetGlobaliArchivio();
    actuators::ResetGlobaliAttuatori();
    commands::ResetGlobaliComandi();
    commands::ResetRelecomandi();
    commands::ResetMultipli();
    events::ResetPopupPeriferica();
    core::ResetGlobaliCore();
    core::ResetLingua();
    core::ImpostaVistaRicezione(nullptr);
    core::ImpostaServiziLingua(nullptr);
    core::ImpostaVistaPrincipale(nullptr);
    core::ImpostaVistaMessaggio(nullptr);

    // platform
    platform::Stampa::Istanza().Reset();
    platform::TestiLingua::Istanza().Reset();
    platform::drivers::ImpostaTvc(nullptr);
    platform::drivers::ImpostaZnt(nullptr);
    platform::drivers::ImpostaVds(nullptr);
    platform::drivers::ImpostaRft(nullptr);
    platform::ImpostaLettoreChiave(nullptr);

    // 3.
    platform::ImpostaDialoghi(nullptr); // the test program's fallback answers again
    platform::Clock::UseSystem();
    // The time budgets stand still: a loaded test machine does not cut a drain short; the tests
    // of the budgets drive this clock themselves.
    platform::Clock::ImpostaMonotono([] { return qint64(0); });
    platform::ErrorLog::Reset();
}

} // namespace testsupport
