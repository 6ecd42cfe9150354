#pragma once
// The workstation and its links as the rest of the program sees them: the link tree with its
// kind codes (one node per kind of station link, kind of board, serial line and kind of local
// device; a leaf per connection, board or device), each node's run-time state with its text
// buffers, the kind flags, the captions, and the link runtime that opens and closes every node.
// The configuration records and Links.mdb: ModelloLinks.h, DatabaseLinks.h.
#include "core/BufferTesti.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace links {

extern bool WksTerminale; // this station is a Terminal

// ---- link tree (index 0 is unused: nodes are 1..NumNodiLinks) ------------------------------

struct RecordFogliaLinks {
    TipoLink Tipo = TipoLink::Sconosciuto;
    int Id = 0; // index of the connection, board or device in its list
    // The leaf's code: the node's for connections and boards; "RLA", "RLB", "RLC" for relay cards
    // of type 1..3, "TLA", "TLB", "TL4" for camera servers of type 1..3, "VTP" for tape devices;
    // empty for another type and for a leaf added at run time. Shown, never acted on.
    QString Codice;
};

struct RecordNodoLinks {
    TipoLink Tipo = TipoLink::Sconosciuto;                  // parsed once, when the node is made
    QString Descrizione;                                    // caption given at creation
    int Id = 0;                                             // serial line node: index of its line
    QVector<RecordFogliaLinks> Foglie{RecordFogliaLinks{}}; // 1..NumFoglie
    int NumFoglie = 0;
};
extern QVector<RecordNodoLinks> NodiLinks;
extern int NumNodiLinks;

// ---- run-time state of each node (same index as NodiLinks) --------------------------------

constexpr int DimensioneBufferLinea = 500;

struct RecordPolling {
    int Settore = 0;
    int IdScheda = 0;
    QString CodiceAccesso;
};

struct RecordStatoFoglia {
    bool ConPeriferiche = false;
    bool Avviato = false;
    bool Abilitato = true;
    int CodPeriferica = 0;
};

struct RecordStatoLink {
    bool ConPeriferiche = false;
    bool Avviato = false; // the node is started; its poll timer runs only while set
    bool Abilitato = true;
    QVector<RecordPolling> ListaPolling{RecordPolling{}};
    int NumPolling = 0;
    core::BufferTesti CodaPolling;
    QVector<RecordStatoFoglia> Foglie{RecordStatoFoglia{}}; // by list index (connection or board)
    int NumFoglie = 0;
    bool MasterAvviato = false;             // TLV: the link to the master was started
    core::BufferTesti CodaFrame;            // frames waiting to be sent
    core::BufferTesti BufferLinea;          // received texts waiting to be decoded
    core::BufferTesti CodaComandi;          // commands for the command timer
    core::BufferTesti CodaComandiRitardati; // commands for the delayed-command timer
    // State of the maker's frame protocol on RVX lines; the bytes of a frame being assembled are
    // kept by the line's frame reader (panelcomm/LineaSeriale).
    int StatoSeriale = 1;
    int TickAttesa = 0;
    int ContaTick = 0;
    bool AttivitaLinea = false; // set while the line is busy or usable; the shutdown waits for it clear
    bool LineaLibera = true;
    bool Alterna = false; // set: the next run of the schedule is a command turn
    bool FramePendente = false;
    QString FrameCorrente;
    QString UltimoFrame;
    bool RispostaRicevuta = false;
    int ErroriInvio = 0;
    QString IndirizzoPolling;
    QString IndirizzoComando;
    int TickInattivi = 0;
    int ContaControllo = 0;
    int Ripetizioni = 0;
};
extern QVector<RecordStatoLink> StatoLinks;

// Node 1..NumNodiLinks that exists: its record in NodiLinks and its run-time state in StatoLinks
// (InitStatoLinks makes the states; a node added later has none until the next). Inline: the lines
// ask it many times per answer.
inline bool NodoValido(int nodo) {
    return nodo >= 1 && nodo <= NumNodiLinks && nodo < NodiLinks.size() && nodo < StatoLinks.size();
}

// ---- kind flags and other globals of the links --------------------------------------------

extern bool LinkRvxPresente, LinkTvcPresente, LinkZntPresente, LinkVdsPresente, LinkRftPresente;
extern bool LinkTcpPresente, LinkTtvPresente, LinkTznPresente, LinkTvdPresente, LinkTrfPresente;
extern bool LinkRetePresente; // any station link or interface board
extern bool LinkTlcPresente, LinkRelePresente, LinkCmdPresente;
extern bool LinkTerminaliPresente;
extern bool PrimoAvvioLinks;
extern int SogliaStatoSettore;

// Server access requests: node (3 digits) + leaf (3 digits); 100 slots.
extern core::BufferTesti CodaRichiesteAccesso;
extern bool MsgTerminaliAperta;   // frmMsgTerminali is open
extern bool PasswordServerAperta; // PasswordServer is open
extern bool PasswordServerOk;
// Whose link passwords were found too short to open station links: each is reported once.
extern QStringList PasswordCorteSegnalate;

// Tests: no links, Stand Alone station 1, every flag cleared (PathBase/PathDati are kept).
void ResetLinks();

// ---- link tree and captions ------------------------------------------------------------------

// Builds NodiLinks from the loaded configuration, in the fixed order of the kinds.
void LoadAlberoLinks();
int AddNodoLinks(TipoLink tipo);       // appends a node without leaves; returns its index
int AddNodoLinks(const QString& tipo); // the same, for a kind code
int AddFoglia(int nodo);               // appends an empty leaf; its index, 0 when it failed
// A new leaf of the node and a new entry of the list of `tipo`; serial kinds add a line and
// return its index in Seriali. 0 when nothing could be added.
int AddLinksItem(int nodo, const QString& tipo);
// The smallest line number 1..99 that no serial line uses; 0 when every one is taken.
int GetFreeIdSeriale();
QString GetDescrWks();
QString GetDescrNodoLinks(int nodo);
QString GetDescrSeriale(int nodo);
QString GetDescrFogliaLinks(int nodo, int foglia);
QString GetDescrConnessione(const RecordConnessione& c);
QString GetDescrSchedaETH(TipoLink tipo, int i);
QString GetDescrServer(int servId);
QString GetDescrTerminale(int servId, int termId);

// ---- link runtime --------------------------------------------------------------------------------

// Start-up of the links: folders, configuration, node states, the language texts, error log and
// printing components, the parameters, the main window texts, the kinds present.
void InitLinks();
void InitStatoLinks(); // one state per node, with its four buffers of 500 texts
void SetTipiLinkPresenti();
// Creates every link and driver object, loads the node timers and serial ports of the hidden
// communication window and applies every node.
void SetConnessioniLinks();
void SetPerifericheConnesse(int nodo); // the panels the node serves, handed to its driver
void SetConnessioneLink(int nodo);     // opens or closes the node's links as enabled and needed
void SetTimerLink(int nodo);           // the node's poll timer: 0, 100 ms, or Parametri(1) on RVX
constexpr int IntervalloTickLink = 100;
constexpr int IntervalloTickCollegamento = 10; // while a station connection is being made

// Line tick of a station link or board node: reads what its links received.
void LeggiLinkTCP(int nodo);

void SetIndiciPerifericheTerminali();
void InitCodaRichiesteAccesso(); // an empty CodaRichiesteAccesso of 100 slots
void UpdateImgRicevitore(int nodo);

// Windows of this subsystem, through the view the shell installs (VistaFinestreLinks.h); false: not shown.
bool MostraFrmMsgTerminali();
bool MostraPasswordServer();
bool FocusPasswordServer();
bool MostraFrmTerminali();
bool MostraFrmcollega();
bool MostraFrmConnSER();
bool MostraFrmConnTCP();
bool MostraFrmConnSRVTRM();
bool MostraFrmConnGEN();

} // namespace links
