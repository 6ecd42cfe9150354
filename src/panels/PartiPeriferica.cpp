/*
 * Moves the parts of a panel record (sectors, slots, lines and zones) between memory and the panel
 * database. Loading filters the rows by panel code and drops those whose numbers do not fit the
 * record; saving looks each row up by its key, edits or adds it, and goes on after a failed row.
 * The caller must have set NumSlot and sized the slot list first, because SlotUsati limits the
 * work on lines and zones. Databases without the Settori table or the TipoIcone column are brought
 * up to date on the way, and sectors still kept in the old columns of Periferiche are carried
 * over.
 */
#include "panels/PartiPeriferica.h"

#include "core/Utilita.h"
#include "panels/ColonneDao.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/PrimoErrore.h"

namespace panels {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::ErrUnknownColumn;
using platform::dao::ErrUnknownTable;
using platform::dao::RecordsetType;

namespace {

const QString CreaSettori = QStringLiteral(
    "CREATE TABLE Settori (CodPeriferica SHORT, NumSettore SHORT, Descrizione TEXT (30), Attivo BIT, "
    "CodiceUso TEXT (4), MappaTop SINGLE, MappaLeft SINGLE, NoteSett NOTE)");
// The index is not unique: one row per sector is kept by SalvaSettori, which looks for the key
// before it adds.
const QString CreaIndiceSettori =
    QStringLiteral("CREATE INDEX Settori ON Settori (CodPeriferica ASC,NumSettore ASC)");
const QString AggiungiTipoIcone = QStringLiteral("ALTER TABLE Zone ADD COLUMN TipoIcone SHORT");

// Reads a column into a field when it is not Null.
void Int(const Recordset& rs, const QString& nome, int& campo, DaoError& e) {
    const QVariant v = Colonna(rs, nome, e);
    if (!v.isNull()) campo = v.toInt();
}
void Flag(const Recordset& rs, const QString& nome, bool& campo, DaoError& e) {
    const QVariant v = Colonna(rs, nome, e);
    // Any number other than 0 counts as true, so a database that stores true as -1 reads
    // correctly.
    if (!v.isNull()) campo = v.toInt() != 0;
}
void Reale(const Recordset& rs, const QString& nome, float& campo, DaoError& e) {
    const QVariant v = Colonna(rs, nome, e);
    if (!v.isNull()) campo = v.toFloat();
}
void Testo(const Recordset& rs, const QString& nome, QString& campo, DaoError& e, bool pulito = false) {
    const QVariant v = Colonna(rs, nome, e);
    if (!v.isNull()) campo = pulito ? v.toString().trimmed() : v.toString();
}

// A whole-number column that must be there and not Null for the row to count.
bool Numero(const Recordset& rs, const QString& nome, int& n, DaoError& e) {
    const QVariant v = Colonna(rs, nome, e);
    n = v.toInt();
    return !e && !v.isNull();
}

// Highest slot number usable as an index: the smallest of NumSlot, MaxSlotUsati and the last index
// of the list. With NumSlot 9 and a list of 3 entries it is at most 2. An empty list would give
// -1; qMax turns that into 0, so the loops from 1 do not run and qBound gets a valid range.
int SlotUsati(const RecordPeriferica& p) {
    return qBound(0, p.NumSlot, qMax(0, qMin(MaxSlotUsati, int(p.Slot.size()) - 1)));
}

bool CreaTabellaSettori(Database& db, DaoError& e) {
    if (db.Execute(CreaSettori) && db.Execute(CreaIndiceSettori)) return true;
    e = db.LastError();
    return false;
}

void Segnala(const DaoError& e, const char* testo) {
    if (e) core::LogErrore(e.Number, QLatin1String(testo));
}
void Segnala(PrimoErrore& e, const char* testo) {
    e.Riporta(QLatin1String(testo));
}

// The sectors of a panel whose database has no Settori yet, from its row's old columns.
DaoError SettoriDallaRiga(Database& db, int codice, RecordPeriferica& p) {
    // The row is read into a temporary record because ReadSettoriPeriferica replaces the whole
    // sector list. Copying from 1 upwards leaves the panel's sector 0, and its other fields, as
    // they were.
    return PerOgniRiga(db, QStringLiteral("SELECT * FROM Periferiche WHERE codperiferica=?"), {codice},
                       [&](const Recordset& rs, DaoError&) {
                           RecordPeriferica vecchia;
                           ReadSettoriPeriferica(rs, vecchia);
                           for (int i = 1; i <= MaxSettori; ++i)
                               p.Settori[i] = vecchia.Settori[i];
                       });
}

// creaSeManca is false when TravasaSettori calls, since that routine is itself started from here
// after the table is made; with true on both sides the two could call each other without end.
bool SalvaSettori(Database& db, const RecordPeriferica& p, bool creaSeManca) {
    PrimoErrore errore;
    Recordset rs = db.OpenRecordset(QStringLiteral("Settori"), RecordsetType::Dynaset);
    // Only a missing table leads to its creation. Another reason for not opening, such as a lock,
    // is noted below and nothing is created.
    if (!rs.IsOpen() && db.LastError().Number == ErrUnknownTable && creaSeManca) {
        // Made here first: the other panels' sectors are still in their rows' old columns.
        DaoError e;
        if (CreaTabellaSettori(db, e)) {
            // Carries over the sectors of every panel, this one included; the loop below then
            // overwrites this panel's rows with the values being saved. The recordset has to be
            // opened again, as the first attempt found no table.
            TravasaSettori(db);
            rs = db.OpenRecordset(QStringLiteral("Settori"), RecordsetType::Dynaset);
        } else {
            errore.Nota(e);
        }
    }
    if (!rs.IsOpen()) {
        errore.Nota(db.LastError());
    } else {
        // The panel type decides how many sectors are stored, never more than MaxSettori. Sector 0
        // gets no row here.
        const int quanti = qMin(NumSettoriTipo(p.tipo), MaxSettori);
        for (int n = 1; n <= quanti; ++n) {
            if (!ModificaOAggiungi(rs, QStringLiteral("CodPeriferica=? AND NumSettore=?"),
                                   {p.CodPeriferica, n}, errore))
                continue;
            const RecordSettore& s = p.Settori[n];
            Scrivi(rs, QStringLiteral("CodPeriferica"), p.CodPeriferica, errore);
            Scrivi(rs, QStringLiteral("NumSettore"), n, errore);
            Scrivi(rs, QStringLiteral("Attivo"), s.Attivo, errore);
            Scrivi(rs, QStringLiteral("Descrizione"), s.Descrizione, errore);
            Scrivi(rs, QStringLiteral("CodiceUso"), s.CodiceUso, errore);
            Scrivi(rs, QStringLiteral("MappaTop"), s.MappaTop, errore);
            Scrivi(rs, QStringLiteral("MappaLeft"), s.MappaLeft, errore);
            Scrivi(rs, QStringLiteral("NoteSett"), s.NoteSett, errore);
            if (!rs.Update()) {
                errore.Nota(rs.LastError());
                // Drops the edit left pending by the failed Update, so that the next sector starts
                // from a clean recordset.
                rs.CancelUpdate();
            }
        }
        rs.Close();
    }
    Segnala(errore, "Error save settori ");
    return !errore;
}

} // namespace

// Sector numbers outside 0 to MaxSettori are skipped, and a Null column leaves the value the
// record already had. If the table is missing it is created and filled when aggiornaSchema allows
// it; otherwise the sectors come from the old columns and the database is not changed.
bool LoadSettori(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema) {
    const QString sql = QStringLiteral("SELECT * FROM Settori WHERE CodPeriferica=?");
    const auto riga = [&](const Recordset& rs, DaoError& e) {
        int n = 0;
        if (!Numero(rs, QStringLiteral("NumSettore"), n, e) || n < 0 || n > MaxSettori) return;
        RecordSettore& s = p.Settori[n];
        Testo(rs, QStringLiteral("Descrizione"), s.Descrizione, e);
        Testo(rs, QStringLiteral("CodiceUso"), s.CodiceUso, e);
        Flag(rs, QStringLiteral("Attivo"), s.Attivo, e);
        Testo(rs, QStringLiteral("NoteSett"), s.NoteSett, e);
        Reale(rs, QStringLiteral("MappaTop"), s.MappaTop, e);
        Reale(rs, QStringLiteral("MappaLeft"), s.MappaLeft, e);
    };
    DaoError e = PerOgniRiga(db, sql, {codice}, riga);
    if (e.Number == ErrUnknownTable) {
        // The missing table is dealt with here, so it must not stay behind as the error of the
        // load.
        e = {};
        DaoError creazione;
        if (aggiornaSchema && CreaTabellaSettori(db, creazione)) {
            TravasaSettori(db);
            e = PerOgniRiga(db, sql, {codice}, riga);
        } else {
            // Not made (a database read-only here): the sectors are still in the panel row.
            e = SettoriDallaRiga(db, codice, p);
            // When the old columns were read well, the result depends on the creation. With
            // aggiornaSchema false, creazione is empty and the load succeeds; if creation was
            // tried and failed, the sectors are loaded but the result is false.
            if (!e) e = creazione;
        }
    }
    Segnala(e, "error Load Settori");
    return !e;
}

// The slot list must already have its size: a row whose number falls past its end is dropped, the
// list is not grown. NumSlot plays no part here, unlike in LoadLinee and LoadZone.
bool LoadSlots(Database& db, int codice, RecordPeriferica& p) {
    const DaoError e = PerOgniRiga(db, QStringLiteral("SELECT * FROM Slot WHERE codperiferica=?"), {codice},
                                   [&](const Recordset& rs, DaoError& err) {
                                       int n = 0;
                                       if (!Numero(rs, QStringLiteral("NumSlot"), n, err) || n < 1 ||
                                           n > MaxSlotUsati || n >= p.Slot.size())
                                           return;
                                       RecordSlot& s = p.Slot[n];
                                       Testo(rs, QStringLiteral("descrizione"), s.descrizione, err, true);
                                       Testo(rs, QStringLiteral("CodEprom"), s.CodEprom, err);
                                       Flag(rs, QStringLiteral("Attivo"), s.Attivo, err);
                                       Int(rs, QStringLiteral("Tipo"), s.Tipo, err);
                                       Testo(rs, QStringLiteral("Canale1"), s.Canale1, err, true);
                                       Testo(rs, QStringLiteral("Canale2"), s.Canale2, err, true);
                                   });
    Segnala(e, "errore LoadSlots");
    return !e;
}

bool LoadLinee(Database& db, int codice, RecordPeriferica& p) {
    // Taken from NumSlot and the size of the slot list, so both must be set before the lines are
    // read. Lines of slots above this limit are ignored.
    const int slot = SlotUsati(p);
    const DaoError e = PerOgniRiga(db, QStringLiteral("SELECT * FROM Linee WHERE codperiferica=?"), {codice},
                                   [&](const Recordset& rs, DaoError& err) {
                                       int l = 0, s = 0;
                                       if (!Numero(rs, QStringLiteral("NumLinea"), l, err) ||
                                           !Numero(rs, QStringLiteral("NumSlot"), s, err) || l < 1 || l > 2 ||
                                           s < 1 || s > slot)
                                           return;
                                       RecordLinea& linea = p.Slot[s].Linee[l];
                                       Testo(rs, QStringLiteral("descrizione"), linea.descrizione, err, true);
                                       Flag(rs, QStringLiteral("attiva"), linea.attiva, err);
                                   });
    Segnala(e, "errore LoadLinee");
    return !e;
}

bool LoadZone(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema) {
    const int slot = SlotUsati(p);
    bool mancante = false;
    int rifiutate = 0;
    const DaoError e = PerOgniRiga(
        db, QStringLiteral("SELECT * FROM Zone WHERE codperiferica=?"), {codice},
        [&](const Recordset& rs, DaoError& err) {
            int l = 0, s = 0, z = 0;
            if (!Numero(rs, QStringLiteral("NumLinea"), l, err) ||
                !Numero(rs, QStringLiteral("NumSlot"), s, err) ||
                !Numero(rs, QStringLiteral("NumZona"), z, err))
                return;
            if (l == 0 && s >= 1 && s <= 9999 && z > MaxPosizioneZona) {
                ++rifiutate; // a position past the list would grow it without bound
            } else if (l == 0 && s >= 1 && s <= 9999 && z > 0) {
                // NewZona comes before the reference below, because making room for position z may
                // move the entries of the list.
                NewZona(z, p);
                RecordZonaElementi& zona = p.Zone[z];
                zona.NumZona = s;
                zona.IdxZona = z;
                zona.Descrizione = Colonna(rs, QStringLiteral("descrizione"), err).toString().trimmed();
                // An absent TipoIcone column only sets mancante; it does not fail the row, and the
                // zone keeps its default icon type.
                const QVariant icone = ColonnaFacoltativa(rs, QStringLiteral("TipoIcone"), err, mancante);
                if (!icone.isNull()) zona.TipoIcone = icone.toInt();
            } else if (l >= 1 && l <= 2 && s >= 1 && s <= slot && z >= 1 && z <= MaxNumZonaLinea) {
                const QString nome = Colonna(rs, QStringLiteral("descrizione"), err).toString().trimmed();
                if (err || nome.isEmpty()) return;
                RecordLinea& linea = p.Slot[s].Linee[l];
                // NumZone is text, so it is compared as a number: as text "10" would come before
                // "9". It only rises, whatever the order of the rows: names at 7 and then at 2
                // leave at least "7". An empty text counts as 0.
                if (z > linea.NumZone.toInt()) linea.NumZone = QString::number(z);
                // Index 0 stays unused, hence z + 1 entries; positions skipped on the way are left
                // as empty names, which SaveZone passes over.
                if (linea.Zone.size() <= z) linea.Zone.resize(z + 1);
                linea.Zone[z] = nome;
            }
        });
    // The column reads as Null, as it will once added: nothing to load again.
    if (mancante && aggiornaSchema) db.Execute(AggiungiTipoIcone);
    Segnala(e, "Error LoadZone");
    // The refused rows are logged once as a total and do not turn the result to false.
    if (rifiutate > 0)
        core::LogErrore(0,
                        QStringLiteral("Error LoadZone: %1 zone rows of panel %2 placed past %3; not loaded")
                            .arg(rifiutate)
                            .arg(codice)
                            .arg(MaxPosizioneZona));
    return !e;
}

// The three results are not passed on: each part logs its own error, and a failure in one does not
// keep the others from loading. NumSlot and the size of the slot list must be set before the call.
void LoadSlotPeriferica(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema) {
    LoadSlots(db, codice, p);
    LoadLinee(db, codice, p);
    LoadZone(db, codice, p, aggiornaSchema);
}

void LoadZoneDravo(Database& db, int codice, RecordPeriferica& p, bool aggiornaSchema) {
    LoadZone(db, codice, p, aggiornaSchema);
}

bool SaveSettori(Database& db, const RecordPeriferica& p) {
    return SalvaSettori(db, p, true);
}

bool SaveSlots(Database& db, const RecordPeriferica& p) {
    PrimoErrore errore;
    Recordset rs = db.OpenRecordset(QStringLiteral("Slot"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) errore.Nota(db.LastError());
    // A table that did not open skips the loop, with its error already noted. Slots are only
    // edited or added; rows of slots past SlotUsati are not touched.
    for (int n = 1; rs.IsOpen() && n <= SlotUsati(p); ++n) {
        if (!ModificaOAggiungi(rs, QStringLiteral("codperiferica=? AND numslot=?"), {p.CodPeriferica, n},
                               errore))
            continue;
        const RecordSlot& s = p.Slot[n];
        Scrivi(rs, QStringLiteral("codperiferica"), p.CodPeriferica, errore);
        Scrivi(rs, QStringLiteral("numslot"), n, errore);
        Scrivi(rs, QStringLiteral("descrizione"), s.descrizione, errore);
        Scrivi(rs, QStringLiteral("CodEprom"), s.CodEprom, errore);
        Scrivi(rs, QStringLiteral("Attivo"), s.Attivo, errore);
        Scrivi(rs, QStringLiteral("Tipo"), s.Tipo, errore);
        Scrivi(rs, QStringLiteral("Canale1"), s.Canale1, errore);
        Scrivi(rs, QStringLiteral("Canale2"), s.Canale2, errore);
        Registra(rs, errore);
    }
    rs.Close();
    Segnala(errore, "error SaveSlots");
    return !errore;
}

bool SaveLinee(Database& db, const RecordPeriferica& p) {
    PrimoErrore errore;
    Recordset rs = db.OpenRecordset(QStringLiteral("Linee"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) errore.Nota(db.LastError());
    for (int n = 1; rs.IsOpen() && n <= SlotUsati(p); ++n) {
        // Lines are stored only for slots of type 1; for other types the rows already in the table
        // are left alone. SaveZone follows the same rule.
        if (p.Slot[n].Tipo != 1) continue;
        for (int l = 1; l <= 2; ++l) {
            if (!ModificaOAggiungi(rs, QStringLiteral("codperiferica=? AND numslot=? AND numlinea=?"),
                                   {p.CodPeriferica, n, l}, errore))
                continue;
            const RecordLinea& linea = p.Slot[n].Linee[l];
            Scrivi(rs, QStringLiteral("codperiferica"), p.CodPeriferica, errore);
            Scrivi(rs, QStringLiteral("numlinea"), l, errore);
            Scrivi(rs, QStringLiteral("numslot"), n, errore);
            Scrivi(rs, QStringLiteral("descrizione"), linea.descrizione, errore);
            Scrivi(rs, QStringLiteral("attiva"), linea.attiva, errore);
            Registra(rs, errore);
        }
    }
    rs.Close();
    Segnala(errore, "error SaveLinee");
    return !errore;
}

bool SaveZone(Database& db, const RecordPeriferica& p) {
    PrimoErrore errore;
    Recordset rs = db.OpenRecordset(QStringLiteral("Zone"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) errore.Nota(db.LastError());
    for (int n = 1; rs.IsOpen() && n <= SlotUsati(p); ++n) {
        if (p.Slot[n].Tipo != 1) continue;
        for (int l = 1; l <= 2; ++l) {
            const RecordLinea& linea = p.Slot[n].Linee[l];
            // The count typed for the line may exceed the names held, so the last index limits it:
            // NumZone "12" with 8 entries stops at 7. An empty list gives -1 and nothing is
            // written.
            const int zone = qMin(linea.NumZone.toInt(), int(linea.Zone.size()) - 1);
            for (int z = 1; z <= zone; ++z) {
                if (linea.Zone[z].trimmed().isEmpty()) continue;
                if (!ModificaOAggiungi(
                        rs, QStringLiteral("codperiferica=? AND numslot=? AND numlinea=? AND numzona=?"),
                        {p.CodPeriferica, n, l, z}, errore))
                    continue;
                Scrivi(rs, QStringLiteral("codperiferica"), p.CodPeriferica, errore);
                Scrivi(rs, QStringLiteral("numlinea"), l, errore);
                Scrivi(rs, QStringLiteral("numslot"), n, errore);
                Scrivi(rs, QStringLiteral("numzona"), z, errore);
                Scrivi(rs, QStringLiteral("descrizione"), linea.Zone[z], errore);
                Registra(rs, errore);
            }
        }
    }
    rs.Close();
    Segnala(errore, "error SaveZone");
    return !errore;
}

namespace {

// Returns the error rather than logging it, so that SaveZoneDravo can recognise a missing column
// and try again before anything is reported.
PrimoErrore SalvaZoneDravo(Database& db, const RecordPeriferica& p) {
    PrimoErrore errore;
    Recordset rs = db.OpenRecordset(QStringLiteral("Zone"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) errore.Nota(db.LastError());
    for (int z = 1; rs.IsOpen() && z <= p.NumZone && z < p.Zone.size(); ++z) {
        const RecordZonaElementi& zona = p.Zone[z];
        // Entries at 0 or below have no row to write; -1 marks a zone that DelZoneDravo removes.
        if (zona.IdxZona <= 0) continue;
        if (!ModificaOAggiungi(rs,
                               QStringLiteral("codperiferica=? AND numslot=? AND numlinea=0 AND numzona=?"),
                               {p.CodPeriferica, zona.NumZona, z}, errore))
            continue;
        Scrivi(rs, QStringLiteral("codperiferica"), p.CodPeriferica, errore);
        Scrivi(rs, QStringLiteral("numlinea"), 0, errore);
        Scrivi(rs, QStringLiteral("numslot"), zona.NumZona, errore);
        Scrivi(rs, QStringLiteral("numzona"), z, errore);
        Scrivi(rs, QStringLiteral("descrizione"), zona.Descrizione, errore);
        Scrivi(rs, QStringLiteral("TipoIcone"), zona.TipoIcone, errore);
        Registra(rs, errore);
    }
    rs.Close();
    return errore;
}

} // namespace

bool SaveZoneDravo(Database& db, const RecordPeriferica& p) {
    PrimoErrore errore = SalvaZoneDravo(db, p);
    // A database without TipoIcone gets the column and the whole list is saved again. Repeating is
    // harmless, since rows written the first time are found by key and edited. The second outcome
    // replaces the first, so a successful retry returns true.
    if (errore.Numero() == ErrUnknownColumn) {
        db.Execute(AggiungiTipoIcone);
        errore = SalvaZoneDravo(db, p); // once: a database that cannot take the column stops here
    }
    Segnala(errore, "Error SaveZoneDravo");
    return !errore;
}

bool DelZoneDravo(Database& db, const RecordPeriferica& p) {
    bool ok = true;
    // DelZona stands before && ok so that the remaining marked zones are still deleted after one
    // fails. The marked entry must keep its NumZona, as the row is found by it together with
    // position i.
    for (int i = 1; i <= p.NumZone && i < p.Zone.size(); ++i)
        if (p.Zone[i].IdxZona == -1) ok = DelZona(db, p.CodPeriferica, p.Zone[i].NumZona, 0, i) && ok;
    if (!ok) core::LogErrore(0, QStringLiteral("error DelZoneDravo"));
    return ok;
}

// For zone-list rows numslot is the zone number and numlinea is 0; for the zones of a line they
// are the real slot and line.
bool DelZona(Database& db, int codice, int numslot, int numlinea, int numzona) {
    if (db.Execute(QStringLiteral(
                       "DELETE FROM zone WHERE codperiferica=? AND numslot=? AND numlinea=? AND numzona=?"),
                   {codice, numslot, numlinea, numzona}))
        return true;
    core::LogErrore(db.LastError().Number, QStringLiteral("error DelZona"));
    return false;
}

// Copies the sectors from the old columns of each panel row into Settori, which must exist by now
// because the saves do not create it. The old columns are only read. The result covers the reading
// of Periferiche; a sector save that fails is logged by SalvaSettori.
bool TravasaSettori(Database& db) {
    const DaoError e = PerOgniRiga(
        db, QStringLiteral("SELECT * FROM Periferiche"), {}, [&](const Recordset& rs, DaoError& err) {
            const QVariant tipo = Colonna(rs, QStringLiteral("tipo"), err);
            if (err || tipo.isNull() || !HaSettori(tipo.toInt())) return;
            RecordPeriferica vecchia;
            vecchia.CodPeriferica = Colonna(rs, QStringLiteral("CodPeriferica"), err).toInt();
            // SalvaSettori takes the number of sectors to write from the type, so it has to be set
            // along with the code.
            vecchia.tipo = tipo.toInt();
            // Without a readable code the sectors would be filed under panel 0, so the row is left
            // out.
            if (err) return;
            ReadSettoriPeriferica(rs, vecchia);
            SalvaSettori(db, vecchia, false);
        });
    Segnala(e, "error TravasaSettori");
    return !e;
}

// Replaces all of p.Settori, sector 0 included, with the defaults before reading. Callers here
// therefore pass a temporary record.
bool ReadSettoriPeriferica(const Recordset& rs, RecordPeriferica& p) {
    RecordPeriferica pulita;
    clearperiferica(0, 0, pulita);
    p.Settori = pulita.Settori;
    DaoError e;
    // A row without the old columns keeps the default sectors.
    bool mancante = false;
    const auto leggi = [&](const QString& nome) { return ColonnaFacoltativa(rs, nome, e, mancante); };
    for (int n = 1; n <= 8; ++n) {
        RecordSettore& s = p.Settori[n];
        const QString k = QString::number(n);
        if (const QVariant v = leggi(QStringLiteral("coduso") + k); !v.isNull()) s.CodiceUso = v.toString();
        if (const QVariant v = leggi(QStringLiteral("Settore") + k); !v.isNull())
            s.Descrizione = v.toString();
        if (const QVariant v = leggi(QStringLiteral("Attivo") + k); !v.isNull()) s.Attivo = v.toInt() != 0;
        if (const QVariant v = leggi(QStringLiteral("Note") + k); !v.isNull()) s.NoteSett = v.toString();
        // Only the map columns of the first sector go without a number: sector 1 reads coduso1 but
        // MappaTop, sector 3 reads coduso3 and MappaTop3.
        const QString top = n == 1 ? QStringLiteral("MappaTop") : QStringLiteral("MappaTop") + k;
        const QString left = n == 1 ? QStringLiteral("MappaLeft") : QStringLiteral("MappaLeft") + k;
        if (const QVariant v = leggi(top); !v.isNull()) s.MappaTop = v.toFloat();
        if (const QVariant v = leggi(left); !v.isNull()) s.MappaLeft = v.toFloat();
    }
    Segnala(e, "errore ReadSettoriPeriferica");
    return !e;
}

} // namespace panels
