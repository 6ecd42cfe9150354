#pragma once
// The state of every event code on every online panel sector (key), changed only here: the
// activation and reset of panel-level and zone codes under the rules of group codes,
// all-sectors codes, mutually exclusive codes, dependent codes and per-element flags. Every
// visible change queues one "N", "R" or "U" record (NuovoEventoInCoda).
//
// A key must be a live entry of the online table: an operation on any other key changes
// nothing and is reported.
#include <QString>

namespace panels {
struct RecordPeriferica;
}
namespace panelcomm {
struct RecordCentraleOnLine;
}

namespace events {

// The key's entry when it is live (in use), else nullptr.
panelcomm::RecordCentraleOnLine* KeyOnLine(int key);
// The panel of a live key, else nullptr.
panels::RecordPeriferica* PerifericaKey(int key);
// The code is active (-1) on the key.
bool IsEventoAttivo(int key, int codice);

void AttivaEventoPeriferica(const QString& oraData, int key, int codice);
void RipristinaEventoPeriferica(int key, int codice);
void AttivaEventoZona(const QString& oraData, int key, int codice, int zona);
void RipristinaEventoZona(int key, int codice, int zona);
// The same on one sector key, without a queue record of the code itself (all-sectors copy).
void AttivaEventoSettore(const QString& oraData, int key, int codice);
void RipristinaEventoSettore(int key, int codice);

void IncContatorePeriferica(int key, int codice); // on the key, or on every sector key of the panel
void IncContatoreEvento(int key, int codice);     // codes 3, 9, 17, 18
bool HaSegnalazioniAttive(int key);
void AzzeraComandiPendenti(int key);
// Auxiliary input `ingresso` (1..5) of the key's panel: 0 when not in use, else its number.
int GetFlagZona(int ingresso, int key);

// Tests: forget the active elements of zone codes.
void ResetStatiEvento();

} // namespace events
