#pragma once
// What the links below use of the panel model: the panel list (a link names its panels), the panel
// families a line kind takes, the panel database file a remote server's link points at, and the
// received configuration's storage (a panel's record, its sensor lists).
#include "panels/RecordPeriferica.h"

#include <QString>
#include <QVector>

namespace panels {

// Entries 1..NumPeriferiche (entry 0 unused). It only grows while the program runs: a deleted
// panel keeps its entry (ServId 0, CodPeriferica 0, Cancellata), so indexes held elsewhere stay
// valid until the next load.
extern QVector<RecordPeriferica> ListaPeriferiche;
extern int NumPeriferiche;

// The panel types and their families (TipiPeriferica.h has the rest).
constexpr int NumTipiPeriferica = 13; // types 0..12

bool IsTarvesco(int tipo);  // 3, 5, 6: slot-based panels
bool IsZentar(int tipo);    // 7..10
bool IsVendrasol(int tipo); // 11: zone-list panels
bool IsTipo12(int tipo);    // 12: radio receivers
bool HaSettori(int tipo);   // 1, 2, 7..10
int NumSlotTipo(int tipo);  // 7 for 3; 3 for 5; 1 for 6; else 0

// The panel record (Periferiche.h has the rest).
// Every field to its initial value; IndiceLista and the run-time fields are not changed.
void clearperiferica(int servId, int codPeriferica, RecordPeriferica& p);
// Sizes the outputs, devices and slots to what the panel's type has (TipiPeriferica): entries
// the type gains are made as clearperiferica makes them, entries it has not are dropped. Whoever
// changes `tipo` calls it before using those lists.
void DimensionaPeriferica(RecordPeriferica& p);
// Deep copy. The destination is cleared first, so the outputs and sectors beyond the source
// type's counts never keep what a previous panel left there.
void CopyPeriferica(const RecordPeriferica& sorgente, RecordPeriferica& destinazione);
// The run-time fields: NodoLink, IdLink, SlotLink, IdLink2, KeySettore 0..32, OnLine.
void CopyStatoPeriferica(const RecordPeriferica& sorgente, RecordPeriferica& destinazione);
// Matching both ServId and CodPeriferica from index 1 upward; 0 when none.
int IndicePeriferica(int servId, int codPeriferica);
// nuova: appends the record (which takes its new IndiceLista); otherwise replaces the entry at
// its IndiceLista, which keeps its own run-time fields. A record whose IndiceLista names no
// entry replaces the entry of its server and code, or is appended when there is none.
void UpdateListaTotalePeriferiche(RecordPeriferica& p, bool nuova);

// Growing a panel's sensor lists (Sensori.h has the rest); they never shrink, added entries are
// initialised and free.
void NewSensore(int numero, RecordPeriferica& p);
void NewSensoreAna(int numero, int slot, int linea, int modulo, RecordPeriferica& p); // to numero Mod 100
void NewZona(int posizione, RecordPeriferica& p);
void NewElementoZona(int zona, int numero, RecordPeriferica& p);

// The configuration download (DownloadPeriferiche.h has the rest).
// The whole configuration of the panel on that node and leaf: 202, the panel's fields, remote
// commands, outputs, sectors 1..NumSettoriTipo (the receiver rebuilds sector 0), auxiliary inputs,
// then by family its slots, its zone list or its own sensors (highest first), and 203. An item
// the link does not take is skipped; the others still go.
void DownLoadPeriferica(int nodo, int foglia, const RecordPeriferica& p);
// Stores a panel received over a link (already the panel's entry of ListaPeriferiche); false when
// it was not stored.
bool AggPeriferica(RecordPeriferica& p);

// The panel database files (FileDatabasePeriferiche.h has the rest).
bool IsServerValido(int servId); // 1..98: the servers that have a panel database
// The panel database of a server in `cartella`; empty for a server outside 1..98 or no folder. With `crea`,
// a missing one is copied from the template first.
QString DbPerifericheServer(int servId, const QString& cartella, bool crea);

} // namespace panels
