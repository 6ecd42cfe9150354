#pragma once
// The part tables of a panel database: sectors (Settori), slots (Slot), their lines (Linee) and
// zones (Zone: the zone names of the lines, and the zone list of a type 11 panel), read and
// written for one panel on an open database, with their in-place upgrades.
//
// With aggiornaSchema false (a database opened read-only) nothing is created or altered: a
// missing Settori is read from the old sector columns of the panel row, a missing TipoIcone
// reads as 0.
#include "panels/RecordPeriferica.h"
#include "platform/dao/Dao.h"

namespace panels {

using platform::dao::Database;
using platform::dao::Recordset;

bool LoadSettori(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema = true);
bool LoadSlots(Database& db, int codice, RecordPeriferica& p);
bool LoadLinee(Database& db, int codice, RecordPeriferica& p);
bool LoadZone(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema = true);
void LoadSlotPeriferica(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema = true);
void LoadZoneDravo(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema = true);

// A missing Settori is created, and the old sector columns of every panel moved into it, first.
bool SaveSettori(Database& db, const RecordPeriferica& p);
bool SaveSlots(Database& db, const RecordPeriferica& p);
bool SaveLinee(Database& db, const RecordPeriferica& p);
bool SaveZone(Database& db, const RecordPeriferica& p);
bool SaveZoneDravo(Database& db, const RecordPeriferica& p);
bool DelZoneDravo(Database& db, const RecordPeriferica& p);
bool DelZona(Database& db, int codice, int numslot, int numlinea, int numzona);

// Moves the old sector columns of every panel row into Settori (which must exist).
bool TravasaSettori(Database& db);
// Sectors 0..32 to their defaults, then sectors 1..8 from the old columns of the row.
bool ReadSettoriPeriferica(const Recordset& rs, RecordPeriferica& p);

} // namespace panels
