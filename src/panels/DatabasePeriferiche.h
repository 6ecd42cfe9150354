#pragma once
// The panel databases: every panel of this station and of the monitored servers loaded into
// ListaPeriferiche at start-up, one panel read, saved or deleted with all its parts, and the
// change stamps of "Modifica.mdb".
//
// A database opened read-only is never altered: a column or table that an older database lacks
// reads as its default (old sector columns stand in for a missing Settori). Where a routine may
// upgrade (aggiornaSchema), it adds what is missing once and goes on; it never loops.
#include "panels/RecordPeriferica.h"
#include "platform/dao/Dao.h"

namespace panels {

using platform::dao::Database;
using platform::dao::Recordset;

// Empties ListaPeriferiche and loads the panels of this station (not on a Terminal) and of every
// server named by a MON leaf, each server once; a server outside 1..98 is refused and reported.
void LoadListaTotalePeriferiche();
// Appends every panel of the database (opened read-only) to ListaPeriferiche, with `cartella` as
// their PathDB and their stamps from its "Modifica.mdb". Returns how many were appended.
int LoadPerifericheServer(int servId, const QString& file, const QString& cartella);
// One panel of the server of a link leaf into the record, with its change stamp.
void LoadPeriferica(int nodo, int foglia, int servId, int codPeriferica, RecordPeriferica& p);
// One panel from a panel database and table the caller has open, without its stamp.
void LoadPerifericaTerminale(Database& db, Recordset& tabella, int servId, int codPeriferica,
                             RecordPeriferica& p, const QString& cartella, bool aggiornaSchema = false);
// The panel row the table stands on, and every part of the panel, into the record.
void ReadPeriferica(Database& db, const Recordset& tabella, int servId, int codPeriferica,
                    RecordPeriferica& p, bool aggiornaSchema = true);

// Writes the panel and all its parts (the panel database part in one transaction); true when it
// added a new panel row, false when it rewrote one or could not save (a server outside 1..98).
// `salvata` (when given) tells whether every part was stored; the change stamp is written only then,
// so a panel that failed to save never looks up to date to the stations that compare stamps.
bool SavePeriferica(RecordPeriferica& p, bool* salvata = nullptr);
// Deletes the panel's rows in every configuration database, going on past any that fails. Rows
// that name a panel by code alone are deleted only where they can belong to this panel.
void DelPeriferica(int servId, int codPeriferica);

// Change stamps: 16 characters hh:mm:ss + ddmmyyyy; a panel without a row reads "11:11:1100000000".
void LoadModificaPeriferica(int servId, int codPeriferica, RecordPeriferica& p);
void ReadModificaPeriferica(Recordset& tabella, int servId, int codPeriferica, RecordPeriferica& p);
// Writes the record's stamp in "Modifica.mdb" of its PathDB; with aggiorna, the stamp becomes the
// current time first. A column too small is widened in place (the stored stamps stay), once.
void SaveModificaPeriferica(RecordPeriferica& p, bool aggiorna);

} // namespace panels
