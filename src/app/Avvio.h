#pragma once
// Start-up of the station, the confirmation actions and the
// orderly shutdown. No widgets here: the main window reaches this code through
// VistaPrincipale, and every call into another subsystem goes through ServiziAvvio so
// tests can record the order and stand in for the subsystems.
#include "core/VistaPrincipale.h"
#include "events/DbEventi.h"
#include "links/TipiLink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace platform {
class Timer;
}

namespace app {

// ---- globals of the start-up and the main window -------------------------------------

extern int AzioneConferma;            // what FrmConferma does when confirmed, 1..12
extern bool ChiusuraInCorso;          // a confirmed shutdown waits for the links to go idle
extern bool FinestraPrincipaleAttiva; // automatic shell and camera actions run only while set
extern bool MappeAbilitate;
extern bool ElencoAlfabetico;   // listings ordered by name (true) or by code (false)
extern int NodoCorrente;        // link node whose connection window opens from the status panel
extern int FogliaCorrente;      // leaf of that node
extern bool RicezioneVisibile;  // the reception window is shown
extern int ContatoreChiusura;   // shutdown ticks counted so far
extern bool ProgrammaTerminato; // FineProgramma ran: nothing more is started
extern int CodiceTerminazione;  // the exit status it was given

void ResetGlobaliAvvio();

// ---- workstation roles ----------------------------------------------------------------

struct RegoleRuolo {
    bool ApreDbEventi = false;        // the event database is opened and kept open
    bool CaricaArchiviazione = false; // the archive schedule is loaded
    bool NascondeMenu = false;        // configuration menus hidden, rights applied at start-up
    bool LoginAllAvvio = false;       // the start timer shows the login window when operators exist
};
RegoleRuolo RegoleDelRuolo(int tipoWks); // TipoWKS of WksLocale: 0 Stand Alone .. 3 Terminal

// Entries by their object name as VistaPrincipale takes them; the rights that enable entries are
// the operators' (operators::VociAccessi, operators::VociTerminaleSenzaOperatore).
const QStringList& VociNascosteTerminale(); // hidden on a Terminal (tool bar buttons 1..4 too)

// ---- what the start-up, the start timer and the shutdown call in other subsystems -------

// Each member is one call of the sequence, named as the routine it stands for; the default
// implementation calls that routine. Tests install a derived one that records the calls.
class ServiziAvvio {
public:
    virtual ~ServiziAvvio() = default;
    // load routine
    virtual void PushFinestraAttiva(int codice, int contesto);
    virtual void SetSeparatori();
    virtual void InitCodaGiroMappe();
    virtual void InitFiltraEvento();
    virtual void InitCodaRichiesteAccesso();
    virtual void InitLinks();
    virtual void ImpostaLivelloLog(int livello); // parameter 19 to the error log writer
    virtual void ControllaScritture();           // the data folder and what the station writes there
    virtual void InitArchiviazione();
    virtual void LoadCodEventi();
    virtual void TacitaAllarme();
    virtual void LoadSuoni();
    virtual void LoadFiltri();
    virtual void LoadLayoutStampa();
    virtual void LoadCfgDimIcone();
    virtual void CreaSlotIcone();
    virtual void LoadIcone();
    virtual void ImpostaIconeRicezione();
    virtual void LoadListaOperatori();
    virtual void InitOperatoreCorrente();
    virtual void ApplicaAccessi();
    virtual void LoadListaTotalePeriferiche();
    virtual void AvvioTelecamere();
    virtual void AvvioVideoTape();
    virtual void AvvioSchedeRelay();
    virtual void LoadListaTotaleCmdShell();
    virtual void LoadComandi();
    virtual void LoadListaTotaleMacro();
    virtual void CaricaNomiTipiItem();
    virtual void LoadListaTotaleMappe();
    virtual void LoadListaCentraliOnLine();
    virtual void CaricaAlberoAutomatico();
    virtual void SetIndiciPerifericheTerminali();
    virtual void InitRicezione();
    virtual void SetConnessioniLinks();
    virtual QString GetDescrWks();
    // start timer
    virtual void ScalaFinestre();
    virtual void ImpostaIntervalloAttivaComandi(int ms);
    virtual void ImpostaIntervalloTick(int ms);
    virtual int NumeroOperatori();
    virtual void MostraLogin(); // the login window frmpassw, modeless
    virtual void ControllaChiave();
    // debug menu: the debug window of the component behind entry `voce`
    virtual void MostraDebug(const QString& voce);
    // shutdown
    virtual void ChiudiSessioneOperatore();
    virtual void ChiudiLinkTCP();            // asks the TCP/IP link component to close all its links
    virtual void ChiudiTelecamere();         // asks the three camera viewer components to close
    virtual bool LineeInattive();            // lines idle and drivers report closed
    virtual void AvviaTimerChiusura(int ms); // 0 stops it
    // Ends the program at once: ticks stopped, held rows written, the event database and the
    // panel lines closed, then the event loop is left with `codice`.
    virtual void FineProgramma(int codice);
};
ServiziAvvio& servizi();
void ImpostaServiziAvvio(ServiziAvvio* s); // does not take ownership; nullptr restores the default

// ---- start-up ---------------------------------------------------------------------------

// The load routine of the main window: every subsystem started in its fixed order; each step
// goes on after an error of its own. Stops only when the program was ended (missing event
// database on a station that keeps it open).
void CaricaFrmbase();
// The one-shot start timer, 3000 ms after the load: stops itself first, so it runs once.
void TimerStart(platform::Timer& start);
constexpr int IntervalloStart = 3000;

// ---- event database ---------------------------------------------------------------------

// Start-up opening: only on a Stand Alone or Server. A failure is logged ("error opening DataBase
// or SHARE missing", the file, the cause) and the station starts without it: the rows are held
// and the main window says so until a later try opens it (events::AttendiDbEventi).
void ApriArchivioEventi();
// Empties the copy "tmpqarn.mdb" of the event database; the live table keeps its rows.
void CancellaArchivioEventi();

// ---- confirmation and shutdown ----------------------------------------------------------

// What Continue (true) or Cancel (false) of FrmConferma does for AzioneConferma; the window
// calls it, enables its calling window again when it returns true, and unloads. The work of
// actions that act on the selection of another subsystem's list window (1, 9, 10, 11, 12) is
// registered by that window; while none is registered Continue does nothing for them.
bool EseguiAzioneConferma(bool continua);
using AzioneFinestra = std::function<void()>;
void RegistraAzioneConferma(int azione, AzioneFinestra f); // an empty one forgets it

// Continue on the exit confirmation: ends at once without TCP/IP links and camera servers,
// else starts the shutdown wait on its own timer.
void ConfermaUscita();
// One tick of the shutdown wait: counts, tests for idle, ends when idle or after more than
// LimiteTickChiusura ticks. Does nothing unless ChiusuraInCorso.
void PassoChiusura();
constexpr int LimiteTickChiusura = 150;
// Period of the shutdown timer: the main Tick's, or IntervalloChiusuraMinimo when that is 0.
int IntervalloChiusura();
constexpr int IntervalloChiusuraMinimo = 100;

// SIGINT or SIGTERM (`segnale`): the station stops as Exit does once confirmed (TCP/IP links and
// camera servers told, then the orderly end with status 0). Logged; a stop already under way, or a
// program already ended, goes on as it is. The program hands the signal over from the event loop.
void ArrestoSuSegnale(int segnale);
// The display is gone and the event loop cannot go on (the window library ends the process):
// the operator's session closed, held rows written, the event database and the panel lines
// closed, at once; the process ends right after with CodiceSchermoPerso. Once only; nothing when
// the station had already ended (a stop under way when the display went: its status stands).
// `segnale`: a SIGINT or SIGTERM that came with it (Ctrl-C reaches an Xvfb of the same terminal
// too): the stop is the one asked for, and ends with status 0.
void ArrestoSenzaSchermo(int segnale = 0);
constexpr int CodiceSchermoPerso = 3;

// ---- status panels and debug entries -----------------------------------------------------------

// What a click on a node icon of the status panel opens, by the node's kind.
enum class FinestraNodo {
    ConnSER,          // FrmConnSER: RVX, RFT, TVC, ZNT, VDS
    ConnTCP,          // FrmConnTCP: TCP, TTV, TZN, TVD, TRF
    ConnSRVTRM,       // FrmConnSRVTRM: TLV
    ConnSRVTRMFoglia, // FrmConnSRVTRM on leaf 1: MON, SLV, TER with exactly one leaf
    PannelloFoglie,   // PanelTerminali with the node's leaves: MON, SLV, TER with several
    Nessuna,          // SHL: nothing, the main window stays enabled
    ConnGEN,          // FrmConnGEN: any other kind
};
FinestraNodo FinestraDelNodo(links::TipoLink tipo, int numFoglie);

// Debug entries: the kinds each one looks for, and the first node (from 1) of one of those
// kinds, 0 when there is none (the entry then does nothing).
QVector<links::TipoLink> TipiVoceDebug(const QString& voce);
int NodoVoceDebug(const QString& voce);
void EseguiVoceDebug(const QString& voce);

} // namespace app
