#pragma once
// The sensor rows of table Sensori of a panel database. A row is keyed by panel code, slot,
// line, module and sensor number: slot 0 line 0 module 0 for the panel's own sensors, slot s for
// the eight fixed sensors of a slot, slot s line l module m for a module's sensors, slot -j for
// the elements of zone j of a zone-list panel.
#include "panels/RecordPeriferica.h"
#include "platform/dao/Dao.h"

#include <QVector>

namespace panels {

using platform::dao::Database;
using platform::dao::Recordset;

// The sensors of a panel that is not of type 11 (own, slot and module sensors).
void LoadSensori(Database& db, int codice, RecordPeriferica& p);
// The elements of the zones of a type 11 panel.
void LoadElementi(Database& db, int codice, RecordPeriferica& p);
// The row's columns into the sensor, stopping at the first column that cannot be read (the
// fields read so far stay); NumSensore is not read. A sensor type outside 0..62 is reported and
// the sensor read as free, so nothing indexes the sensor types with it.
platform::dao::DaoError ReadSensore(RecordSensore& s, const Recordset& rs);

// Writes every entry of the list that is not free. A missing column (3265) is returned without a
// report, for the caller to add NumSeriale and save again; other errors are reported.
platform::dao::DaoError SaveSensori(Database& db, int codice, const QVector<RecordSensore>& lista, int quanti,
                                    int slot, int linea, int modulo);
platform::dao::DaoError SaveSensore(Recordset& rs, int codice, int numero, int slot, int linea, int modulo,
                                    const RecordSensore& s);
// One row in the panel database of that server (refused outside 1..98); adds NumSeriale once
// when the table lacks it. False when the row was not stored.
bool SaveSensoreServer(int servId, int codice, int numero, int slot, int linea, int modulo,
                       const RecordSensore& s);
// Deletes the rows of the entries marked deleted (NTipo and NumSensore both -1); false when one
// was not deleted.
bool DelSensori(Database& db, int codice, const QVector<RecordSensore>& lista, int quanti, int slot,
                int linea, int modulo);
bool DelSensore(Database& db, int codice, int numero, int slot, int linea, int modulo);

} // namespace panels
