#pragma once
// The rows of table "eventi" of the live event database (events::DbEventi): one row per received
// event, issued command, acknowledgement, login, link or panel on/off-line event. Every row goes
// through ScriviRigaEvento; a locked table is tried again up to core::MaxTentativiUpdate times.
//
// The rows are written by the storage writer (platform/dao/ScrittoreDatabase.h) on its own
// connection, in the order they were handed over: the main thread hands a row over and goes on,
// and never waits for a commit. A row handed over is never lost while the station runs; until it
// is on disk it can be looked up in memory (TrovaRigaNonScritta). The end of the run
// (ChiudiRigheEventi) waits until every row handed over is committed, or counted as lost.
//
// Batches: while a LottoRigheEventi is alive, the rows are written inside one transaction of
// the event database, committed by the writer when the outermost batch ends: a burst of events
// costs one durable write instead of one per row. A commit that fails is rolled back and the rows are written
// again one by one. While the writer is behind, a batch's commit is left to the batches queued behind it: the
// rows that came in during a slow commit share the next one, and the writer keeps up with the lines.
// The writer hears of a batch with its first row: a batch that hands over no row while none is held
// (a line's answer that makes no event) costs the writer nothing, and wakes no thread.
//
// Held rows: a row the database does not take (a full disk, a read-only file or folder, a missing
// or damaged file) is held in memory, in order, and no newer row is written before it. The held
// rows are tried again at the end of every batch (every line drain), for each row written outside
// a batch and by the main Tick, RigheRitentatePerPasso at a time in one transaction (after a
// failure one row goes first, so a database that still fails costs one row per try); they survive
// a close and reopen of the event database. At most the setting `eventi/righeTrattenute`
// (corvel.ini; default 100,000) rows are held: past it the oldest held row is dropped, so the rows
// that reach the table keep their order and the newest, which describe the site as it is now, are
// kept; every dropped row is counted. A row the table refuses by itself (a value that does not fit
// its column) is never held, since it would stop every row behind it: it is logged with its
// content and counted as lost. The log says when holding starts, when the bound is first passed
// and, when the hold is empty again, how many held rows were written and how many were lost; the
// main window shows the rows held and lost (core::Avviso::RigheEventi) at once, the rows held
// until they are written, the rows lost for the rest of the run.
#include "events/ServiziEventi.h"

#include <QString>

#include <functional>
#include <optional>

namespace events {

class LottoRigheEventi {
public:
    LottoRigheEventi();
    ~LottoRigheEventi();
    LottoRigheEventi(const LottoRigheEventi&) = delete;
    LottoRigheEventi& operator=(const LottoRigheEventi&) = delete;
};
// True when a batch opened and closed now with no row in it would do nothing: one is open already,
// the rows are suspended, or no row is held and the database is not awaited (else the batch tries
// the database and the held rows). A line's drain with nothing to decode is then left out.
bool LottoVuotoSenzaEffetto();
// Has the rows of the open batch committed now and the held rows tried (also what the end of the
// outermost batch does), without waiting for it.
void ConsolidaRigheEventi();
// Waits until the writer has settled every row handed over so far (committed, held or lost) and
// brings its log lines and warning to the main thread. For an operator-started read, the end of
// the run and tests: never on the alarm path.
void AttendiRigheEventi();
// True when `cerca` matches a row handed over that is not on disk yet (in the open batch, held,
// or waiting for the writer), oldest first; no wait.
bool TrovaRigaNonScritta(const std::function<bool(const RigaEvento&)>& cerca);
// The counts below wait for the writer first (AttendiRigheEventi), except while suspended.
int RigheInSospeso(); // rows written in the open transaction, not yet committed

constexpr int LimitePredefinitoTrattenute = 100000; // setting eventi/righeTrattenute
constexpr int RigheRitentatePerPasso = 2000;        // held rows written by one try
int RigheTrattenute();                              // rows held now
// Rows lost since the start: dropped past the bound, refused by the table, or held at the end.
qint64 RighePerse();
// Has the held rows tried once, outside a batch's transaction, without waiting for it.
void RitentaRigheTrattenute();
// The end of the run: waits for every row handed over; a last try of every held row; what stays
// held is logged as lost.
void ChiudiRigheEventi();
// While the live database is compacted (its file replaced): every row written meanwhile waits in
// memory, in order, with no try, no warning and no log; RiprendiRigheEventi writes them, behind
// any held row, in one batch. ChiudiRigheEventi and ResetRigheEventi resume first. The rows
// handed over before are written to the file as it is, and the writer's connection is closed, by
// the writer before the tasks handed over after it.
void SospendiRigheEventi();
void RiprendiRigheEventi();

// The writers of the event core. Each returns false only when a row that belongs in the table
// was not handed over (reported); a case that writes no row returns true.
// A received panel event: the panel's time and date, status 1, the current operator. Nothing
// for a key on a "MON" line (its Server writes it) nor for a replayed event.
bool RegEventoRicevuto(const QString& oraData, int key, int codice, int zona);
// An issued command, on a Server or Slave Server or for a key whose link does not share the
// database: the event code the command maps to for the panel's family, status 2, the command's
// operator and origin; an unmapped command writes nothing.
bool RegComandoInviato(int key, int comando, int zona, const QString& operatore, int origine);
// An output command of the maker's panels: 25 for command 65, 24 for 66, 26 for 68, else 0;
// the status and the operator the caller gives.
bool RegEventoStato(int key, int comando, int zona, int stato, const QString& operatore, int origine);

// The event code of command `comando` on a panel of type `tipoPeriferica`; -1 when the command
// writes no row.
int CodiceEventoComando(int tipoPeriferica, int comando);

// Tests: when false, every batch has its own commit even while the writer is behind (the rows of
// a fault's moment stay in the batch they were made in). True from the start.
void ImpostaCommitRaggruppati(bool si);

void ResetRigheEventi(); // tests: no batch open (an open transaction is rolled back), nothing held or lost

} // namespace events
