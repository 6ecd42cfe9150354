#pragma once
// The configuration store: parameters and per-event settings of cfg.MDB, the print layout,
// the sound slots of suoni.MDB, the frame delimiters and the event-code predicates.
#include "core/GlobaliCore.h"

#include <QStringList>

namespace core {

// What LoadParametri found, for the start-up.
struct EsitoParametri {
    bool DatabaseLetto = false;  // cfg.MDB and its table "Parametri" could be read
    bool Completi = false;       // ids 1..23 each read once or more, nothing unreadable, no error
    bool MancaTick = true;       // no readable row 8: the main Tick stays stopped
    bool MancaPollingRvx = true; // no readable row 1: the RVX lines are not polled
};

// Fills Parametri from PathBase + "cfg.MDB". A missing database, or a missing row 1 or 8,
// is shown to the operator as well as logged.
EsitoParametri LoadParametri();

// Fills the record from the first row of "config" (defaults first); false after a reported error.
bool LoadFiltri(RecordFiltriEventi& filtri);
// Stores the record into the first row of "config", repairing too small or missing columns
// once; false when nothing was saved (reported with "error SetFiltri").
bool SetFiltri(const RecordFiltriEventi& filtri);
void InitFiltri(RecordFiltriEventi& filtri);
// The six per-event columns of "config" and the texts that store the record in them; false (and
// logged) when a value does not fit its digit.
bool TestiFiltri(const RecordFiltriEventi& filtri, QStringList& colonne, QStringList& testi);
void CopiaFiltri(const RecordFiltriEventi& sorgente, RecordFiltriEventi& destinazione);

// The print layout from the fourth row's "Options" (LoadLayoutStampa, used at start-up) or
// from the first row's (LoadCfgPrint).
void LoadLayoutStampa();
void LoadCfgPrint();

// Fills the sound slots from PathBase + "suoni.MDB"; relative file names are taken from PathBase.
void LoadSuoni();

// Binary delimiters 254/255 when character 254 survives the lines' byte conversion, else
// '{'/'}' with hexadecimal framing. The lines carry raw bytes, so 254 always survives;
// the overload takes the answer of that check.
void SetSeparatori();
void SetSeparatori(bool conserva254);

bool IsEventoLinea(int codice);  // 70..73, 105, 110
bool IsEventoModulo(int codice); // 97..101, 121
bool IsEventoSlot(int codice);   // 62..69, 102, 104

} // namespace core
