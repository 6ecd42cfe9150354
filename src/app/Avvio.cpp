/*
 * Starts the station, runs its confirmed actions and stops it. CaricaFrmbase loads everything in a
 * fixed order, then TimerStart, once, opens the login or the main window and starts the timers.
 * Work goes through the replaceable ServiziAvvio object, and steps run under PrimoErrore, so one
 * failure does not stop those after it. ConfermaUscita either ends the run at once or sets
 * ChiusuraInCorso and lets PassoChiusura wait for the lines; both end in TerminaProgramma, whose
 * ProgrammaTerminato flag keeps later stop requests from acting.
 */
#include "app/Avvio.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "app/CicloPrincipale.h"
#include "app/ControlloScritture.h"
#include "app/FrmComm.h"
#include "app/StackFinestre.h"
#include "archive/ArchivioAutomatico.h"
#include "archive/GlobaliArchivio.h"
#include "archive/ServiziArchivio.h"
#include "commands/ServiziComandi.h"
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "core/Lingua.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "events/ServiziEventi.h"
#include "events/Sirena.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "maps/DatabaseMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/ServiziMappe.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/LineaSeriale.h"
#include "panels/DatabasePeriferiche.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/LettoreChiave.h"
#include "platform/PrimoErrore.h"
#include "platform/Timer.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/finestre/FrmDiagnostica.h"
#include "platform/tcplink/GestoreLinkTcp.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <exception>
#include <map>

namespace app {

using namespace core;

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

// Code of the question now being asked; EseguiAzioneConferma hands it to AzioneConfermata, so it
// has to be set before the answer arrives.
int AzioneConferma = 0;
bool ChiusuraInCorso = false;
bool FinestraPrincipaleAttiva = false;
bool MappeAbilitate = false;
bool ElencoAlfabetico = false;
int NodoCorrente = 0;
int FogliaCorrente = 0;
bool RicezioneVisibile = false;
// Closing ticks since ConfermaUscita; PassoChiusura compares it with LimiteTickChiusura.
int ContatoreChiusura = 0;
bool ProgrammaTerminato = false;
int CodiceTerminazione = 0;

namespace {

constexpr int TestoChiusura = 469;

// Not owned. While it is null, servizi() falls back to its built-in object.
ServiziAvvio* serviziInstallati = nullptr;
// Actions for the confirmation codes whose work belongs to other windows, filled by
// RegistraAzioneConferma.
std::map<int, AzioneFinestra> azioniRegistrate;
QPointer<platform::Timer> timerChiusura; // owned by the application, so it goes with it

// Does nothing while there is no main window, so the loading steps can also run without one.
void Voce(const QString& nome, bool visibile) {
    if (core::VistaPrincipale* vista = core::vistaPrincipale()) vista->ImpostaVoceVisibile(nome, visibile);
}

// Ends the run: nothing more is started, then the event loop is left.
void TerminaProgramma(int codice) {
    // Set before FineProgramma, so that whatever still runs during the closing sees the run as
    // ended: PassoChiusura and both signal handlers return at once.
    ProgrammaTerminato = true;
    CodiceTerminazione = codice;
    servizi().FineProgramma(codice);
}

} // namespace

// Puts the run's state back to its starting values. The closing timer is stopped but kept for the
// next use, and an installed services object stays installed.
void ResetGlobaliAvvio() {
    if (timerChiusura) timerChiusura->SetInterval(0);
    events::ResetDbEventi();
    ResetControlloScritture();
    AzioneConferma = 0;
    ChiusuraInCorso = false;
    FinestraPrincipaleAttiva = false;
    MappeAbilitate = false;
    ElencoAlfabetico = false;
    NodoCorrente = 0;
    FogliaCorrente = 0;
    RicezioneVisibile = false;
    ContatoreChiusura = 0;
    ProgrammaTerminato = false;
    CodiceTerminazione = 0;
    azioniRegistrate.clear();
}

// ---- roles and the rights of the main window's entries ------------------------------------

RegoleRuolo RegoleDelRuolo(int tipoWks) {
    RegoleRuolo r;
    // The types from SlaveServer to Terminal, both included, do not open the event database;
    // ApriArchivioEventi returns early for them.
    r.ApreDbEventi = tipoWks < links::SlaveServer || tipoWks > links::Terminal;
    r.CaricaArchiviazione = tipoWks != links::Terminal;
    r.NascondeMenu = tipoWks == links::Terminal;
    r.LoginAllAvvio = tipoWks != links::Terminal;
    return r;
}

const QStringList& VociNascosteTerminale() {
    // Built on the first call and returned by reference. The names with a colon are toolbar
    // buttons, the others menu entries and separators; all go through Voce alike.
    static const QStringList voci = {
        "MnuCollegamenti", "mnuTerminali",       "mnuImpostaPeriferiche",
        "Mappamnu",        "mnuMappe",           "mnuImpostaOperatori",
        "MnuIcone",        "mnuArchAuto",        "separatore2",
        "separatore3",     "mnuElencoOperatori", "mnuElencoPeriferiche",
        "Toolbar1:1",      "Toolbar1:2",         "Toolbar1:3",
        "Toolbar1:4",
    };
    return voci;
}

// ---- the main window and the services ---------------------------------------------------------

ServiziAvvio& servizi() {
    // The default object is created on first use and lives as long as the program, so the
    // reference returned stays valid. Functions here fetch it once and keep it, so a replacement
    // takes effect at their next call.
    static ServiziAvvio predefiniti;
    return serviziInstallati ? *serviziInstallati : predefiniti;
}
void ImpostaServiziAvvio(ServiziAvvio* s) {
    // Takes no ownership: the object must outlive its use here, and passing null brings the
    // default back.
    serviziInstallati = s;
}

void ServiziAvvio::PushFinestraAttiva(int codice, int contesto) {
    // The app:: prefix is needed: without it the name would find this very method and call itself
    // without end.
    app::PushFinestraAttiva(codice, contesto);
}
void ServiziAvvio::SetSeparatori() {
    core::SetSeparatori();
}
void ServiziAvvio::InitCodaGiroMappe() {
    maps::InitCodaGiroMappe();
}
void ServiziAvvio::InitFiltraEvento() {
    events::InitFiltraEvento();
}
void ServiziAvvio::InitCodaRichiesteAccesso() {
    links::InitCodaRichiesteAccesso();
}
void ServiziAvvio::InitLinks() {
    links::InitLinks();
}
void ServiziAvvio::ImpostaLivelloLog(int livello) {
    platform::ErrorLog::Write(-1, -1, livello, QString());
}
void ServiziAvvio::ControllaScritture() {
    app::ControllaScritture();
}
void ServiziAvvio::InitArchiviazione() {
    archive::InitArchiviazione();
}
void ServiziAvvio::LoadCodEventi() {
    events::LoadCodEventi();
}
void ServiziAvvio::TacitaAllarme() {
    events::TacitaAllarme();
}
void ServiziAvvio::LoadSuoni() {
    core::LoadSuoni();
}
void ServiziAvvio::LoadFiltri() {
    core::LoadFiltri(FiltriEventi);
}
void ServiziAvvio::LoadLayoutStampa() {
    core::LoadLayoutStampa();
}
void ServiziAvvio::LoadCfgDimIcone() {
    maps::LoadCfgDimIcone();
}
void ServiziAvvio::CreaSlotIcone() {
    maps::CreaSlotIcone();
}
void ServiziAvvio::LoadIcone() {
    maps::LoadIcone();
}
void ServiziAvvio::ImpostaIconeRicezione() {
    maps::ImpostaIconeRicezione();
}
void ServiziAvvio::LoadListaOperatori() {
    // Comes before the operators are loaded, and CaricaFrmbase calls this after InitLinks.
    platform::InstallaLettoreConfigurato(); // the key reader of corvel.ini, read by now
    operators::LoadListaOperatori();
}
void ServiziAvvio::InitOperatoreCorrente() {
    operators::InitOperatoreCorrente();
}
void ServiziAvvio::ApplicaAccessi() {
    operators::ApplicaAccessi();
}
void ServiziAvvio::LoadListaTotalePeriferiche() {
    panels::LoadListaTotalePeriferiche();
}
void ServiziAvvio::AvvioTelecamere() {
    actuators::AvvioTelecamere();
}
void ServiziAvvio::AvvioVideoTape() {
    actuators::AvvioVideoTape();
}
void ServiziAvvio::AvvioSchedeRelay() {
    actuators::AvvioSchedeRelay();
}
void ServiziAvvio::LoadListaTotaleCmdShell() {
    actuators::LoadListaTotaleCmdShell();
}
void ServiziAvvio::LoadComandi() {
    commands::LoadComandi();
}
void ServiziAvvio::LoadListaTotaleMacro() {
    commands::LoadListaTotaleMacro();
}
void ServiziAvvio::CaricaNomiTipiItem() {
    maps::CaricaNomiTipiItem();
}
void ServiziAvvio::LoadListaTotaleMappe() {
    maps::LoadListaTotaleMappe();
}
void ServiziAvvio::LoadListaCentraliOnLine() {
    panelcomm::LoadListaCentraliOnLine();
}
void ServiziAvvio::CaricaAlberoAutomatico() {
    commands::CaricaAlberoAutomatico();
}
void ServiziAvvio::SetIndiciPerifericheTerminali() {
    links::SetIndiciPerifericheTerminali();
}
void ServiziAvvio::InitRicezione() {
    events::InitRicezione();
}
void ServiziAvvio::SetConnessioniLinks() {
    links::SetConnessioniLinks();
}
QString ServiziAvvio::GetDescrWks() {
    return links::GetDescrWks();
}
void ServiziAvvio::ScalaFinestre() {
    core::ScalaFinestre();
}
void ServiziAvvio::ImpostaIntervalloAttivaComandi(int ms) {
    FrmComm::Istanza().AttivaComandi().SetInterval(ms);
}
void ServiziAvvio::ImpostaIntervalloTick(int ms) {
    if (core::VistaPrincipale* vista = core::vistaPrincipale()) vista->ImpostaIntervalloTick(ms);
}
int ServiziAvvio::NumeroOperatori() {
    return static_cast<int>(operators::ListaOperatori.size());
}
void ServiziAvvio::MostraLogin() {
    operators::ApplicaAccessi(); // nobody is logged in yet: the menus a right guards stay off
    operators::MostraFrmpassw();
}
void ServiziAvvio::ControllaChiave() {
    operators::ControllaChiave();
}
void ServiziAvvio::MostraDebug(const QString& voce) {
    using namespace platform::drivers;
    // Takes a plain function pointer, which the captureless lambdas below convert to. The window
    // gets a callback instead of a finished text, so the driver is asked for its diagnostics
    // whenever the callback runs.
    const auto driver = [](const QString& titolo, DriverFamiglia& (*famiglia)()) {
        platform::FrmDiagnostica::Mostra(titolo, [famiglia] { return famiglia().TestoDiagnostica(); });
    };
    // The names are the ones TipiVoceDebug knows; an unknown one matches no branch and nothing
    // opens.
    if (voce == QLatin1String("mnuDebugTCPIP"))
        platform::tcplink::GestoreLinkTcp::Istanza().MostraDiagnostica();
    else if (voce == QLatin1String("mnuDebugZentar"))
        driver(QStringLiteral("Zentar"), []() -> DriverFamiglia& { return Znt(); });
    else if (voce == QLatin1String("mnuDebugTarvesco"))
        driver(QStringLiteral("Tarvesco"), []() -> DriverFamiglia& { return Tvc(); });
    else if (voce == QLatin1String("mnuDebugRF"))
        driver(QStringLiteral("RF"), []() -> DriverFamiglia& { return Rft(); });
    else if (voce == QLatin1String("mnuDebugVendrasol"))
        driver(QStringLiteral("Vendrasol"), []() -> DriverFamiglia& { return Vds(); });
    else if (voce == QLatin1String("mnuDebugKVR"))
        actuators::MostraDebugVisore(1);
    else if (voce == QLatin1String("mnuDebugNewKVR"))
        actuators::MostraDebugVisore(2);
    else if (voce == QLatin1String("mnuDebugPLUX"))
        actuators::MostraDebugVisore(3);
}
void ServiziAvvio::ChiudiSessioneOperatore() {
    operators::ChiudiSessioneOperatore();
}
void ServiziAvvio::ChiudiLinkTCP() {
    links::serviziComponentiLinea().ChiudiTuttiLink();
}
void ServiziAvvio::ChiudiTelecamere() {
    actuators::ChiudiVisoriTelecamere();
}
bool ServiziAvvio::LineeInattive() {
    // Qualified for the same reason as PushFinestraAttiva: the bare name would be this method.
    return app::LineeInattive();
}
void ServiziAvvio::AvviaTimerChiusura(int ms) {
    // Made on first use with the application as parent. The QPointer turns null if the application
    // deletes it, so a later call makes a new one instead of using a dead pointer.
    if (!timerChiusura) {
        timerChiusura = new platform::Timer(QCoreApplication::instance());
        timerChiusura->SetHandler([] { PassoChiusura(); });
    }
    timerChiusura->SetInterval(ms);
}
void ServiziAvvio::FineProgramma(int codice) {
    // Nothing may tick on while the loop winds down.
    AvviaTimerChiusura(0);
    // An interval of 0 stops a timer. Both are silenced before anything is closed, so no tick
    // works on a database or line that is already gone.
    ImpostaIntervalloTick(0);
    // The transfer's slice in flight on the storage writer ends first; the job stops there.
    archive::FermaLavoroArchivio();
    // The siren ends with the station: a sound that repeats must not start again on its own end.
    TacitaAllarme();
    events::ChiudiRigheEventi(); // held rows: a last try, the rest counted as lost
    // Has to follow ChiudiRigheEventi, whose last attempt to write the held rows needs the
    // database open.
    events::ChiudiDbEventi();
    // The panels' lines are let go now, not whenever the process is torn down.
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo)
        if (links::NodiLinks[nodo].Tipo == links::TipoLink::RVX) panelcomm::ChiudiPortaSeriale(nodo);
    // Queued, so it also ends a start-up that runs before the event loop has started.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [codice] { QCoreApplication::exit(codice); }, Qt::QueuedConnection);
}

// ---- start-up ----------------------------------------------------------------------------------

void CaricaFrmbase() {
    // The order matters: the flags come first, InitLinks precedes the uses of the station's role
    // and parameters, operators and devices precede what refers to them, and the links are
    // connected near the end, when their events find the lists loaded.
    ServiziAvvio& s = servizi();
    // Each step goes on after the failure of another; the first is reported at the end.
    PrimoErrore errori(0);
    FrmComm::Istanza(); // the line and command timers call it from now on

    // 1. the flags of the run, before anything else
    errori.Passo([] {
        // Clears what a previous run in the same process may have left set, so no archive job,
        // transfer or map tour seems to be under way.
        maps::GiroMappeAttivo = false;
        archive::ControlloArchiviazione = false;
        archive::ArchiviazioneInCorso = false;
        archive::TrasferimentoInCorso = false;
        archive::StampaInCorso = false;
        links::PrimoAvvioLinks = false;
        maps::FlagEditItemDwg = false;
        links::SogliaStatoSettore = 0;
        ChiusuraInCorso = false;
        ProgrammaTerminato = false;
        MappeAbilitate = true;
        Voce(QStringLiteral("mnuMappe"), true);
        Voce(QStringLiteral("Mappamnu"), false);
    });
    // 2..4
    errori.Passo([&] { s.PushFinestraAttiva(FinPrincipale, -1); });
    errori.Passo([&] { s.SetSeparatori(); });
    errori.Passo([&] { s.InitCodaGiroMappe(); });
    errori.Passo([&] { s.InitFiltraEvento(); });
    errori.Passo([&] { s.InitCodaRichiesteAccesso(); });
    // 5. folders, role, language, log, printing, parameters
    errori.Passo([&] { s.InitLinks(); });
    errori.Passo([] { core::ApplicaLocaleLingua(); }); // dates in the language just read
    // 6.
    errori.Passo([&] { s.ImpostaLivelloLog(Parametri[19]); });
    // Before anything is stored: what cannot be written loses rows and reports unless it is said.
    errori.Passo([&] { s.ControllaScritture(); });
    // Read only now because InitLinks sets the station's type; asked earlier, the rules would be
    // those of whatever type was there before.
    const RegoleRuolo ruolo = RegoleDelRuolo(links::WksLocale.TipoWKS);
    // 7.
    if (ruolo.CaricaArchiviazione) errori.Passo([&] { s.InitArchiviazione(); });
    // 8.
    errori.Passo([&] { s.LoadCodEventi(); });
    // Outside the steps, so it is set even when loading the event codes fails.
    events::MaxTipoEvento = NumTipiEvento;
    errori.Passo([&] { s.TacitaAllarme(); });
    // 9.
    errori.Passo([&] { s.LoadSuoni(); });
    // 10. Without them the rows are held until they can be written.
    errori.Passo([] { ApriArchivioEventi(); });
    // The opening step can end the run. The rest is then skipped, no list is loaded and no link
    // connected, but the first error so far is still reported.
    if (ProgrammaTerminato) {
        errori.RiportaConTesto(QStringLiteral("frmbase:Load"), QStringLiteral(" "));
        return;
    }
    // 11.
    errori.Passo([&] { s.LoadFiltri(); });
    errori.Passo([&] { s.LoadLayoutStampa(); });
    // 12.
    errori.Passo([&] { s.LoadCfgDimIcone(); });
    errori.Passo([&] { s.CreaSlotIcone(); });
    errori.Passo([&] { s.LoadIcone(); });
    errori.Passo([&] { s.ImpostaIconeRicezione(); });
    // 13.
    errori.Passo([&] { s.LoadListaOperatori(); });
    errori.Passo([&] { s.InitOperatoreCorrente(); });
    // 14.
    if (ruolo.NascondeMenu) {
        // Must come after the flags step, which shows mnuMappe; that entry is among those hidden
        // here.
        errori.Passo([] {
            for (const QString& voce : VociNascosteTerminale())
                Voce(voce, false);
        });
        errori.Passo([&] { s.ApplicaAccessi(); });
    }
    // 15.
    errori.Passo([&] { s.LoadListaTotalePeriferiche(); });
    // 16.
    if (links::LinkTlcPresente) errori.Passo([&] { s.AvvioTelecamere(); });
    errori.Passo([&] { s.AvvioVideoTape(); });
    errori.Passo([&] { s.AvvioSchedeRelay(); });
    if (links::ComandiShellAttivati) errori.Passo([&] { s.LoadListaTotaleCmdShell(); });
    // The command catalogue and the macros, which name the devices loaded above.
    errori.Passo([] { Voce(QStringLiteral("MacroMnu"), true); });
    errori.Passo([&] { s.LoadComandi(); });
    errori.Passo([&] { s.LoadListaTotaleMacro(); });
    // 17.
    errori.Passo([&] { s.CaricaNomiTipiItem(); });
    errori.Passo([&] { s.LoadListaTotaleMappe(); });
    // 18..20
    errori.Passo([&] { s.LoadListaCentraliOnLine(); });
    errori.Passo([&] { s.CaricaAlberoAutomatico(); });
    errori.Passo([&] { s.SetIndiciPerifericheTerminali(); });
    errori.Passo([&] { s.InitRicezione(); });
    // 21. every link object, every poll timer; the panels' first events meet a login window that
    // is about to open, so they neither beep nor show messages until the main Tick runs.
    errori.Passo([&] { core::AttesaLogin = s.NumeroOperatori() >= 1 && ruolo.LoginAllAvvio; });
    // Comes after AttesaLogin is set, because connecting is what lets the panels' events in.
    errori.Passo([&] { s.SetConnessioniLinks(); });
    // 22.
    errori.Passo([&] {
        // Text 86 and the station's description, joined by a dash; without a main window the step
        // does nothing.
        if (core::VistaPrincipale* vista = core::vistaPrincipale())
            vista->ImpostaTitolo(platform::TestiLingua::Istanza().Testo(86) + QStringLiteral(" - ") +
                                 s.GetDescrWks());
    });
    errori.RiportaConTesto(QStringLiteral("frmbase:Load"), QStringLiteral(" "));
}

void TimerStart(platform::Timer& start) {
    // Works once: the first tick sets its own interval to 0, and a further call that finds 0
    // returns. Stopping it before the work also keeps it from firing again while a window opened
    // below is on screen.
    if (start.Interval() == 0) return;
    start.SetInterval(0);
    ServiziAvvio& s = servizi();
    PrimoErrore errori(0);
    errori.Passo([&] {
        if (core::VistaPrincipale* vista = core::vistaPrincipale()) vista->SalvaGeometria();
    });
    errori.Passo([&] { s.ScalaFinestre(); });
    errori.Passo([&] {
        // Parameter 5 in milliseconds: 500 stays 500, while 0 or a negative value becomes 1100.
        int ms = Parametri[5];
        if (ms <= 0) ms = 1100; // no command timer would mean no command is ever sent
        s.ImpostaIntervalloAttivaComandi(ms);
    });
    errori.Passo([&] {
        // The same test that set AttesaLogin in CaricaFrmbase, and the two must agree: with a wait
        // set and no login opened, the held events would not be shown in time. With no operators
        // there is nobody to log in, so the main window becomes active directly.
        if (s.NumeroOperatori() >= 1 && RegoleDelRuolo(links::WksLocale.TipoWKS).LoginAllAvvio) {
            s.MostraLogin();
            s.ControllaChiave();
        } else {
            if (core::VistaPrincipale* vista = core::vistaPrincipale()) vista->DaiFuoco();
            FinestraPrincipaleAttiva = true;
            // What the lines raised before this start showed nothing yet: no login will show it.
            events::MostraEventiTrattenuti();
        }
    });
    // Started after the login or main window is up. A parameter 8 of 0 leaves the main Tick
    // stopped, which is why closing has a timer of its own.
    errori.Passo([&] { s.ImpostaIntervalloTick(Parametri[8]); });
    errori.RiportaConTesto(QStringLiteral("frmbase:start"), QStringLiteral(" "));
}

// ---- event database --------------------------------------------------------------------------

void ApriArchivioEventi() {
    // For roles that do not open the database this is a normal return, with no error logged and no
    // rows put on hold.
    if (!RegoleDelRuolo(links::WksLocale.TipoWKS).ApreDbEventi) return;
    const DaoError e = events::ApriDbEventi();
    if (!e) return;
    // A station that stopped here would lose every alarm until somebody came: it monitors, holds
    // the rows and says so until the database opens.
    LogErrore(e.Number, events::MessaggioErroreDbEventi(e) +
                            QStringLiteral("\nThe station monitors on: event rows are held in memory and "
                                           "written once it opens; every drain of the lines tries again."));
    events::AttendiDbEventi(e);
}

namespace {
// True only when the count was really read and is 0. If the query does not open or gives no row
// the answer is false, so CancellaArchivioEventi goes on rather than taking the table for empty.
bool TabellaEventiVuota() {
    Recordset n = events::DbEventi.Db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM eventi"),
                                                    RecordsetType::Snapshot);
    const bool vuota = n.IsOpen() && !n.Eof() && n.Field(QStringLiteral("n")).toInt() == 0;
    n.Close();
    return vuota;
}
} // namespace

// Runs as a chain: wait for pending rows, close the database, copy it, delete, open it again. With
// the database closed or the table empty it returns before touching any file.
void CancellaArchivioEventi() {
    events::AttendiRigheEventi(); // the rows handed over are in the file that is copied and emptied
    if (!events::DbEventi.IsOpen() || TabellaEventiVuota()) return;
    // Closed first because the copy works on the database file itself; the deletion runs only when
    // the copy has succeeded.
    events::ChiudiDbEventi();
    if (archive::CopiaDatabase(QStringLiteral("eqarn.mdb"), QStringLiteral("tmpqarn.mdb")))
        archive::DelEventiDbs(QStringLiteral("tmpqarn.mdb"), QStringLiteral("DELETE FROM eventi"));
    // Event writers must never be left without their database unnoticed.
    if (const DaoError e = events::ApriDbEventi()) {
        const QString testo = events::MessaggioErroreDbEventi(e) +
                              QStringLiteral("\nEvent rows are held in memory until it can be opened again.");
        LogErrore(e.Number, QStringLiteral("CancellaArchivioEventi: ") + testo);
        events::AttendiDbEventi(e);
        platform::dialoghi().Messaggio(testo, QString(), platform::IconaMessaggio::Errore);
    }
}

// ---- confirmation and shutdown -----------------------------------------------------------------

void RegistraAzioneConferma(int azione, AzioneFinestra f) {
    // A new action replaces the one registered under the same code, and an empty function removes
    // it. Only codes 1 and 9 to 12 are looked up by AzioneConfermata; the others are fixed there.
    if (f)
        azioniRegistrate[azione] = std::move(f);
    else
        azioniRegistrate.erase(azione);
}

namespace {

// The action of a confirmation; true when the opener is enabled again.
bool AzioneConfermata(int azione, bool continua, PrimoErrore& errori) {
    // The result speaks of the opener window, not of success: an action that fails leaves its
    // error in errori and the return value unchanged.
    switch (azione) {
    case 3:
        if (continua) errori.Passo([] { CancellaArchivioEventi(); });
        // True for both answers, so the opener comes back after Cancel as well as after the
        // deletion.
        return true;
    case 7:
        if (!continua) return true;
        errori.Passo([] { ConfermaUscita(); });
        return false; // the main window stays disabled while the program ends
    case 8:
        if (continua) errori.Passo([] { operators::StampaOperatore(); });
        return true;
    case 2:
        return !continua; // Cancel gives the panel settings window back
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
        // Cancel runs nothing. With no action registered, continuing does nothing either, but the
        // opener is still enabled.
        if (continua) {
            auto it = azioniRegistrate.find(azione);
            if (it != azioniRegistrate.end() && it->second) errori.Passo([&] { it->second(); });
        }
        return true;
    default: // 4, 5, 6 and unknown actions do nothing
        return false;
    }
}

} // namespace

bool EseguiAzioneConferma(bool continua) {
    PrimoErrore errori(0);
    // The action runs to its end before its error is reported, so the report cannot interrupt it
    // halfway.
    const bool abilita = AzioneConfermata(AzioneConferma, continua, errori);
    errori.RiportaConTesto(QStringLiteral("FrmConferma"), QStringLiteral(" "));
    return abilita;
}

void ConfermaUscita() {
    ServiziAvvio& s = servizi();
    PrimoErrore errori(0);
    // With neither network nor camera links there is nothing to wait for: the session is closed
    // and the run ends here, without the closing timer.
    if (!links::LinkRetePresente && !links::LinkTlcPresente) {
        errori.Passo([&] { s.ChiudiSessioneOperatore(); });
        TerminaProgramma(0);
        errori.RiportaConTesto(QStringLiteral("mnuUscita"), QStringLiteral(" "));
        return;
    }
    // Set before the links are closed: PassoChiusura does nothing without it, and ArrestoSuSegnale
    // ignores further signals once it is set.
    ChiusuraInCorso = true;
    ContatoreChiusura = 0;
    // The links take a while to close: the operator sees that the station is stopping.
    ImpostaAvviso(Avviso::Chiusura, platform::TestiLingua::Istanza().Testo(TestoChiusura));
    // Two separate steps, so a failure in closing the network links still lets the camera viewers
    // close and the timer start.
    if (links::LinkRetePresente) errori.Passo([&] { s.ChiudiLinkTCP(); });
    if (links::LinkTlcPresente) errori.Passo([&] { s.ChiudiTelecamere(); });
    // Its own timer: the main Tick may be stopped (parameter 8 = 0).
    s.AvviaTimerChiusura(IntervalloChiusura());
    errori.RiportaConTesto(QStringLiteral("mnuUscita"), QStringLiteral(" "));
}

// One tick of the waiting phase. It ends the run when the lines are idle or the limit is passed,
// and ticks that arrive outside a closing, or after the end, do nothing.
void PassoChiusura() {
    if (!ChiusuraInCorso || ProgrammaTerminato) return;
    ServiziAvvio& s = servizi();
    // Stops counting at 32767, so however long the ticks go on the counter cannot overflow.
    if (ContatoreChiusura < 32767) ++ContatoreChiusura;
    bool inattive = false;
    try {
        inattive = s.LineeInattive();
    } catch (...) {
        inattive = false; // a failing test counts as not idle
    }
    // The limit bounds the wait on lines that stay busy: if it were 60, ticks 1 to 60 would return
    // here and tick 61 would end the run regardless. Idle lines end it at the first tick that sees
    // them.
    if (!inattive && ContatoreChiusura <= LimiteTickChiusura) return;
    PrimoErrore errori(0);
    // Stopped before the session is closed, because ProgrammaTerminato is not set yet and another
    // tick in between would start the ending a second time.
    errori.Passo([&] { s.AvviaTimerChiusura(0); });
    errori.Passo([&] { s.ChiudiSessioneOperatore(); });
    TerminaProgramma(0);
    errori.RiportaConTesto(QStringLiteral("frmbase:Tick"), QStringLiteral(" "));
}

void ArrestoSuSegnale(int segnale) {
    // A repeated signal during a closing changes nothing: the counter is not restarted and the
    // links are not closed twice.
    if (ChiusuraInCorso || ProgrammaTerminato) return;
    LogInformazione(QStringLiteral("signal %1: the station stops as after Exit").arg(segnale));
    ConfermaUscita();
}

// The short way out: no waiting for lines and no closing notice. Unlike ArrestoSuSegnale it does
// not look at ChiusuraInCorso, so it also cuts short a closing that is still waiting. A signal
// number of 0 or less means the display was lost.
void ArrestoSenzaSchermo(int segnale) {
    if (ProgrammaTerminato) return;
    if (segnale > 0)
        LogInformazione(
            QStringLiteral("signal %1: the station stops at once, its display is gone too").arg(segnale));
    else
        LogErrore(0, QStringLiteral("the display was lost: the station stops"));
    PrimoErrore errori(0);
    errori.Passo([] { servizi().ChiudiSessioneOperatore(); });
    // Signal 15 ends with code 0, like a normal exit; a lost display gives CodiceSchermoPerso, so
    // whoever started the program can tell the two apart.
    TerminaProgramma(segnale > 0 ? 0 : CodiceSchermoPerso);
    errori.RiportaConTesto(QStringLiteral("ArrestoSenzaSchermo"), QStringLiteral(" "));
}

// Closing ticks at the pace of the main Tick when that runs: 250 in parameter 8 gives 250, while 0
// or less gives IntervalloChiusuraMinimo, since an interval of 0 would stop the timer and the
// station would never finish closing.
int IntervalloChiusura() {
    return Parametri[8] > 0 ? Parametri[8] : IntervalloChiusuraMinimo;
}

// ---- status panels and debug entries -------------------------------------------------------------

FinestraNodo FinestraDelNodo(links::TipoLink tipo, int numFoglie) {
    using links::TipoLink;
    // The first match wins, so the order of the tests counts: serial lines and cards are settled
    // before single types are compared, and a type that fits none gets the general window.
    if (links::IsLineaSeriale(tipo)) return FinestraNodo::ConnSER;
    if (links::IsScheda(tipo)) return FinestraNodo::ConnTCP;
    if (tipo == TipoLink::TLV) return FinestraNodo::ConnSRVTRM;
    // One leaf opens that leaf's own window; 0 or 3 leaves open the panel that lists them.
    if (links::IsLatoTerminale(tipo) || tipo == TipoLink::TER)
        return numFoglie == 1 ? FinestraNodo::ConnSRVTRMFoglia : FinestraNodo::PannelloFoglie;
    if (tipo == TipoLink::SHL) return FinestraNodo::Nessuna;
    return FinestraNodo::ConnGEN;
}

// Ties a debug entry to the link types it serves. NodoVoceDebug uses it to see whether such a link
// is configured, so a new entry needs a line here as well as a branch in MostraDebug.
QVector<links::TipoLink> TipiVoceDebug(const QString& voce) {
    using links::TipoLink;
    if (voce == QLatin1String("mnuDebugTCPIP"))
        return {TipoLink::TCP, TipoLink::TTV, TipoLink::TRF, TipoLink::TVD,
                TipoLink::TZN, TipoLink::TER, TipoLink::MON};
    if (voce == QLatin1String("mnuDebugZentar")) return {TipoLink::ZNT};
    if (voce == QLatin1String("mnuDebugTarvesco")) return {TipoLink::TVC};
    if (voce == QLatin1String("mnuDebugRF")) return {TipoLink::RFT};
    if (voce == QLatin1String("mnuDebugVendrasol")) return {TipoLink::VDS};
    // The three viewers share one link type; MostraDebug tells them apart by the numbers 1, 2 and
    // 3.
    if (voce == QLatin1String("mnuDebugKVR") || voce == QLatin1String("mnuDebugNewKVR") ||
        voce == QLatin1String("mnuDebugPLUX"))
        return {TipoLink::TLC};
    return {};
}

// Gives the lowest node whose type serves the entry. Nodes count from 1, so 0 is free to mean an
// unknown entry or no such link.
int NodoVoceDebug(const QString& voce) {
    const QVector<links::TipoLink> tipi = TipiVoceDebug(voce);
    if (tipi.isEmpty()) return 0;
    // The smaller of the stated count and the last index present: a count of 5 with a list of size
    // 4 searches nodes 1 to 3, and an empty list gives -1, so the loop does not run.
    const int n = std::min<int>(links::NumNodiLinks, static_cast<int>(links::NodiLinks.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (tipi.contains(links::NodiLinks[i].Tipo)) return i;
    return 0;
}

void EseguiVoceDebug(const QString& voce) {
    PrimoErrore errori(0);
    // Without a configured link for the entry nothing opens and no error is raised.
    if (NodoVoceDebug(voce) > 0) errori.Passo([&] { servizi().MostraDebug(voce); });
    errori.RiportaConTesto(QStringLiteral("mnuDebug"), QStringLiteral(" "));
}

} // namespace app
