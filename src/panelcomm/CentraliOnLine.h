#pragma once
// The online panel table: one entry ("key") per panel sector this station reaches over one of
// its links, with the live state of that sector. Everything downstream names a sector by its
// key: the 1-based index of its entry. -1 means no key; 0 is never a key. A removed key keeps
// its entry, marked free, and the next new key takes the lowest free entry, so keys are not in
// creation order. Keys travel as three digits in queue records and command strings: the table
// holds at most MaxChiaviOnLine keys and refuses (and logs) any further one.
//
// Names used by the event core for the same fields: StatoEvento24/27/28 are its FlagEvento24/27/28;
// Conta3/9/17/18 its Contatore3/9/17/18; Conta10 its Ripetizioni10; Attesa35 its Flag10 and the
// pending status-request flag; EventoZonaAttivo its InAttesaTacitazione; Conta5, Conta7, Conta6,
// Conta4, Conta20 its five ContatoriStato; Ripeti2, Ripeti3, Ripeti4, Ripeti7, Ripeti1 its
// AttesaEvento4, 5, 6, 7 and 20.
#include "links/TipiLink.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <utility>

namespace panels {
struct RecordPeriferica;
}

namespace panelcomm {

constexpr int MaxChiaviOnLine = 999; // keys are written with three digits
constexpr int MaxIngressiKey = 5;    // auxiliary inputs / zone flags 1..5 (entry 0 unused)

struct RecordCentraleOnLine {
    // First, and together, what every answer of the sector reads (two cache lines, not five): the
    // entry in use, the last answer and its repeats, and what owes a status record anyway.
    bool Cancellata = false;       // a free entry
    bool EventoZonaAttivo = false; // set by the event handling when it activates a zone event
    int RisposteUguali = 0;
    int AreeMancanti = 0;
    int Conta10 = 0; // status records in a row that would restore event 10
    int Conta5 = 0;
    int Conta7 = 0;
    int Conta6 = 0;
    int Conta4 = 0;
    int Conta20 = 0;
    QString UltimaRisposta = QStringLiteral("XXXXX"); // last per-area answer; "xxxxx" after a missing one
    QVector<bool> StatoEvento;                        // 1..MaxCodEvento: the code is active (0 unused)
    links::TipoLink TipoLinea = links::TipoLink::Sconosciuto; // kind of the node that reaches the sector
    int NodoLink = 0;        // index in links::NodiLinks and links::StatoLinks
    int IdLink = 0;          // serial kinds: line index; MON/SLV: position in the connection's panel list
    int SlotLink = 0;        // serial: slot on the line; modules: module index; MON/SLV: connection index
    int IdLink2 = 0;         // IdLink when made; a rebuild rewrites both for MON and SLV keys
    int IdxPeriferica = 0;   // index in panels::ListaPeriferiche, 0 none
    bool Confermata = false; // work mark of ReLoadListaCentraliOnLine
    int ServId = 0;
    int CodPeriferica = 0;
    QString Descrizione;           // panel description, and " " + sector description for sector > 0
    QString DescrizionePeriferica; // panel description
    int NumSettore = 0;            // 0..32; 0 the whole panel
    QString UltimoStato = QStringLiteral("YYYYY"); // last status string; "yyyyy" after a missing answer
    int MancateRisposte = 0;
    std::array<bool, MaxIngressiKey + 1> StatoEvento28{}; // per auxiliary input 1..5: event 28 active
    std::array<bool, MaxIngressiKey + 1> StatoEvento27{}; // per auxiliary input 1..5: event 27 active
    std::array<bool, MaxIngressiKey + 1> StatoEvento24{}; // per zone flag 1..5: event 24 active
    int Conta17 = 0;
    bool PrimoStato = true; // set until the first status record after a reset or missing answers
    int Ripeti3 = 0;        // re-sends left of command 3 while event 5 is awaited
    int Ripeti7 = 0;        // command 7, event 7
    int Ripeti4 = 0;        // command 4, event 6
    int Ripeti2 = 0;        // command 2, event 4
    int Ripeti1 = 0;        // command 1
    int Conta18 = 0;
    int Conta9 = 0;
    int Conta3 = 0;
    bool Attesa35 = false; // set while command 35 is owed after event 10
    // A freed entry whose restore record may still wait on the event queue: it is not reused
    // until the queue has been seen empty, so that record never reaches the panel that would
    // take the entry next.
    bool RipristinoInCoda = false;
};

// Entries 1..NumCentraliOnLine; entry 0 unused. The table never shrinks.
extern QVector<RecordCentraleOnLine> ListaCentraliOnLine;
extern int NumCentraliOnLine;

void ResetCentraliOnLine(); // tests: an empty table

// True for a key 1..NumCentraliOnLine whose entry is in use. Inline, and with no detach check: it is
// asked for every area of every answer.
inline bool IsKeyValida(int key) {
    return key >= 1 && key <= NumCentraliOnLine && key < ListaCentraliOnLine.size() &&
           !std::as_const(ListaCentraliOnLine)[key].Cancellata;
}
// The key as three digits ("007"); the table never holds a key above 999, and a null text
// answers a key that does not fit.
QString TestoKey(int key);
// The state of `codice` on `key`: true when -1; false for a free entry or a code out of range.
bool IsEventoAttivoKey(int key, int codice);

// ---- building and aligning ------------------------------------------------------------------

// The first free entry that can be reused, else a new last entry; -1 when the table already
// holds MaxChiaviOnLine entries and none is free (NewKey logs the refusal).
int GetKeyLibera();
// Makes and fills a key for sector `settore` of panel `idxPeriferica` reached through node
// `nodo`, slot/module/connection `slot`, line index or list position `idLink`; writes the
// online row when `scriviRiga`. Returns the key, or -1 when none could be made.
int NewKey(int idxPeriferica, int nodo, int slot, int idLink, int settore, bool scriviRiga);
// The keys of every enabled sector of the panel (ServId, CodPeriferica); nothing when it is not
// configured. Returns the keys made.
int AddKey(int servId, int nodo, int slot, int idLink, int codPeriferica, bool scriviRiga);
// Removes a key: offline row, restore record, panel and link records unbound, entry freed. The
// panel is no longer online once its last key is gone.
void DelKey(int key);
void ResetKey(int key);   // clears the run-time state of the key
void SetNomeKey(int key); // Descrizione from the current panel and sector descriptions
// Brings the panel's keys in line with its enabled sectors (from the link of `key`).
void AllineaKeyCentrale(const panels::RecordPeriferica& periferica, int key);
// After a panel is saved: aligns its keys and refreshes what depends on them.
void UpdateCentrale(const panels::RecordPeriferica& periferica);

// Start-up: one key per reachable, enabled panel sector; no event rows.
void LoadListaCentraliOnLine();
// After link or assignment changes: rebuild in place, surviving keys keep their state.
// Returns -1 when any node changed, else 0.
int ReLoadListaCentraliOnLine();

// ---- lookups (all return -1 when there is no key; never a free entry, never 0) -----------------

// First key of the panel in table order whose sector is `area`; 99: any sector; a panel type
// without sectors: its key whatever the area.
int GetKeyCentrale(int servId, int codPeriferica, int area);
// Sector 1..32 of a panel with sectors: its key; any other sector: the first key 0..32. Panels
// without sectors: the key of sector 0.
int GetKeySettore(int idxPeriferica, int settore);
// The key of the sector of sensor `numSensore` of the panel.
int GetKeyZona(int servId, int codPeriferica, int numSensore);
// A panel addressed on a line: serial kinds by slot position, module kinds by module number.
int GetKeyQRM(int nodo, int posizione, int area);
// GetKeyQRM of areas 1..`aree` of the panel at `posizione`, into keys[1..aree], with one look-up
// of the panel on its line (every answer of a line asks for each of its areas).
void GetKeysQRM(int nodo, int posizione, int aree, int* keys);
// The panel's address on its line (serial kinds) or its module number (module kinds); else 0.
int GetPortaCentrale(int key);
// Four bytes 0..9 of the sector's access code, left-padded with "0"; goes only into frames.
// Empty (and logged, naming the panel) for a code that is not up to four digits or a bad key.
QByteArray GetCodiceAccessoCentrale(int key);

// Event rows 36 (online) and 37 (offline) of one panel sector.
void RegCentraleOnLine(int servId, int codPeriferica, int numSettore);
void RegCentraleOffLine(int servId, int codPeriferica, int numSettore);

// ---- services of other subsystems that the table calls ------------------------------------------
// Defaults call the real routines where they exist; tests install a recording one.
class ServiziCentrali {
public:
    virtual ~ServiziCentrali() = default;
    virtual void AccodaRipristinoPeriferica(int key);      // an "R" record, code 0, for the key
    virtual void AddPerifericaSeIcona(int key, int icona); // reception panel list of a status icon
    // One row 36 or 37 in the event table (the default writes it in the event database).
    virtual void ScriviRigaCentrale(int servId, int codPeriferica, int numSettore, int tipoEvento);
    virtual void AggiornaViste();          // reception lists, maps, automation, macros
    virtual void CollegaViste();           // map list, map items, macro items
    virtual void AggiornaNodo(int nodo);   // SetPerifericheConnesse, SetConnessioneLink
    virtual void TrasmettiListeCentrali(); // panel lists to Terminals and the master
};
void ImpostaServiziCentrali(ServiziCentrali* s); // nullptr: the default

} // namespace panelcomm
