#pragma once
// The panel record's initialisation and deep copy, and the operations that find, add, replace
// and mark panels in ListaPeriferiche.
#include "panels/RecordPeriferica.h"
#include "panels/ServiziPeriferiche.h"

#include <QString>

namespace panels {

// clearperiferica on PerEdit with this station's number; PerEdit is then a new panel: no list
// index and no run-time state.
void ClearPerEdit(int codPeriferica);
// The same, but no list shrinks: the settings window uses it while the operator tries types, so
// outputs, devices and slots a smaller type drops come back with a larger one until the window
// closes. Saving writes only what the type has.
void AmpliaPeriferica(RecordPeriferica& p);
void ClearSlot(int numero, RecordSlot& s);
void ClearZona(int posizione, RecordZonaElementi& z);
void ClearAttuazione(int posizione, RecordAttuazione& a);

// Deep copy. The destination is cleared first, so the outputs and sectors beyond the source
// type's counts never keep what a previous panel left there.
void CopySlot(const RecordSlot& sorgente, RecordSlot& destinazione);
void CopyZonaElementi(const RecordZonaElementi& sorgente, RecordZonaElementi& destinazione);
void CopyAttuazione(const RecordAttuazione& sorgente, RecordAttuazione& destinazione);

// The run-time fields: NodoLink, IdLink, SlotLink, IdLink2, KeySettore 0..32, OnLine.
void ResetStatoPeriferica(RecordPeriferica& p);

// The five-character auxiliary input text of input k (1..5), null when its number does not fit
// its one digit; and its reading back (a number that is not an ASCII digit reads as 0).
QString GetAusiliare(const RecordPeriferica& p, int k);
// Reads input k from its text; input 1's text also sets IngressiAusiliari.
void LeggiAusiliare(const QString& testo, int k, RecordPeriferica& p);

// List operations, all matching both ServId and CodPeriferica from index 1 upward.
bool EsistePeriferica(int servId, int codPeriferica);
bool GetPeriferica(int servId, int codPeriferica, RecordPeriferica& p); // false: p unchanged
void MarcaPerifericaCancellata(int servId, int codPeriferica);
// The lowest code 1..999 that no panel of this station uses; 1 when all are used.
int NuovoNumPeriferica();

// An access code the maker's panels take: up to four ASCII digits (a shorter one goes out with
// zeros on the left). Anything else is never sent to a line.
bool CodiceUsoValido(const QString& codice);
// What the settings windows store: exactly four digits, so the code sent is the code typed.
bool CodiceUsoCompleto(const QString& codice);
// Logs, naming the panel, each of its access codes (the panel's own and those of the sectors its
// type has) that is not a valid one; the codes themselves are never logged. The count of them.
int ControllaCodiciUso(const RecordPeriferica& p, const QString& dove);

} // namespace panels
