#pragma once
// Operator records and their database "operator.mdb" in the data folder: table "operatori" (one
// row per operator) and table "alcune" (one row per operator and level-2 target).
//
// Stored texts: "Accessi" one "1"/"0" per right 0..27, then the debug right; "Nessuna" one
// character per category, 48 + level, plus 10 when the category asks for the password; "TIDE" one
// "1"/"0" per category flag. Secrets are kept as salted hashes in "HashPassword" and "HashChiave";
// the old scrambled columns "Password" and "SerialKey" are read only to move a row to hashes once,
// and are then cleared.
//
// Upgrades add a missing column or widen a too narrow one inside a transaction; nothing is ever
// dropped. Values are bound as parameters.
#include "operators/GlobaliOperatori.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QString>

#include <cstdint>

namespace operators {

platform::dao::Schema SchemaOperatori(); // operator.mdb as a new station gets it
QString PercorsoOperatori();             // core::PathDati + "operator.mdb"
QString PercorsoOperatori(const QString& cartella);

// Adds what an older operator.mdb lacks (columns, the alcune index) and moves rows that still
// carry a scrambled password or key serial to hashes. False when some step failed (reported).
bool AggiornaOperatori(platform::dao::Database& db);

void InitOperatore(RecordOperatore& operatore); // every right, level 1 everywhere, nothing else
void CopiaOperatore(const RecordOperatore& sorgente, RecordOperatore& destinazione);

// Reads the operator of `codice` (without regard to case) from operator.mdb of the data folder.
// "0000" only clears the record and sets the code. A code without a row gives a record whose
// Cognome is the code, with no rights, level 0 everywhere and no password; false then.
bool LoadOperatore(const QString& codice, RecordOperatore& operatore, bool conDiritti);
// The same on an open database (operator.mdb of another folder).
bool LeggiOperatore(platform::dao::Database& db, const QString& codice, RecordOperatore& operatore,
                    bool conDiritti);
void LoadAlcune(platform::dao::Database& db, RecordOperatore& operatore);

// Stores OperatoreInModifica (new or existing as NuovoOperatore says) with its selected entries and
// updates the operator directory. A clear Password in the record is hashed and then forgotten; a
// SerialKey of 2 or more is hashed and then forgotten. False when the row was not stored.
bool SaveOperatore();
bool SaveAlcune(platform::dao::Database& db, const RecordOperatore& operatore);
// Deletes the operator of CodOperatoreScelto with its selected entries.
bool DelOperatore();

void LoadListaOperatori(); // the operator directory from operator.mdb
bool IsOperatoreInLista(const QString& codice);
void TogliOperatoreLista(); // the line of CodOperatoreScelto
// The code of the operator who owns the key, or empty.
QString CercaOperatoreChiave(platform::dao::Database& db, std::int32_t serial);
// The stored password hash of `codice`; false when no row has the code.
bool LeggiHashPassword(platform::dao::Database& db, const QString& codice, QString& hash);

bool GetFlagAlcune(int k, const RecordAlcune& voce); // flag k = 1..14
// `testo` padded at the right with "0" to 14 characters, then character k set; returns it.
QString SetFlagTIDE(QString& testo, int k, bool flag);
void DecodificaNessuna(const QString& testo, RecordOperatore& operatore);
QString CodificaNessuna(const RecordOperatore& operatore);
void DecodificaAccessi(const QVariant& valore, RecordOperatore& operatore); // Null: no right
QString CodificaAccessi(const RecordOperatore& operatore);

// The data sheet of CodOperatoreStampa on print channel 3.
void StampaOperatore();

} // namespace operators
