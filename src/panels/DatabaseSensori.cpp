/*
 * Moves sensor records between the Sensori table and a panel record in memory. Both loaders go
 * through the rows of one panel code, read the coordinates first, fill a cleared sensor and copy
 * it to the place the coordinates select; the sign of the slot decides which loader takes a row.
 * The panel's type, slot count and zone count must already be in the record, because they bound
 * what is loaded. Saving finds or adds one row per sensor, and a missing column travels back as an
 * error code until a caller that can alter the table handles it.
 */
#include "panels/DatabaseSensori.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "panels/ColonneDao.h"
#include "panels/ConnessioniLettura.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/PrimoErrore.h"

namespace panels {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::ErrUnknownColumn;
using platform::dao::RecordsetType;

namespace {

const QString SelezionaSensori = QStringLiteral("SELECT * FROM Sensori WHERE codperiferica=?");
// The one column this code can add. If some other column is missing, the save after this statement
// fails again with the same error.
const QString AggiungiNumSeriale = QStringLiteral("ALTER TABLE Sensori ADD COLUMN NumSeriale TEXT (8)");

// The coordinates of a row; false for a row without a usable sensor number.
bool Coordinate(const Recordset& rs, int& n, int& slot, int& linea, int& modulo, DaoError& e) {
    // Null in slot, linea or modulo converts to 0, so a row with all three Null counts as one of
    // the panel's own sensors. A Null number instead rejects the row.
    const QVariant numero = Colonna(rs, QStringLiteral("NumSensore"), e);
    slot = Colonna(rs, QStringLiteral("slot"), e).toInt();
    linea = Colonna(rs, QStringLiteral("linea"), e).toInt();
    modulo = Colonna(rs, QStringLiteral("modulo"), e).toInt();
    n = numero.toInt();
    return !e && !numero.isNull() && n >= 1;
}

} // namespace

// A Null or unread column leaves the field as the caller set it, so the sensor must be cleared
// beforehand. Column order matters too: NumSeriale comes last, so a table lacking only that column
// still yields all the others.
DaoError ReadSensore(RecordSensore& s, const Recordset& rs) {
    DaoError e;
    // Each column only when not Null; the first one that cannot be read ends the row.
    const auto leggi = [&](const char* nome, auto&& usa) {
        // After the first failure each later call returns here, which lets the reads below run on
        // without a test between them.
        if (e) return false;
        const QVariant v = rs.Field(NomeMinuscolo(nome));
        if (rs.LastError()) {
            e = rs.LastError();
            return false;
        }
        // Null also returns false but leaves the error empty, so later columns are still read;
        // only the map loop acts on the result.
        if (v.isNull()) return false;
        usa(v);
        return true;
    };
    leggi("Descrizione", [&](const QVariant& v) { s.Descrizione = v.toString().trimmed(); });
    leggi("NTipo", [&](const QVariant& v) { s.NTipo = v.toInt(); });
    leggi("Livello", [&](const QVariant& v) { s.Livello = v.toInt(); });
    leggi("RichiestoAck", [&](const QVariant& v) { s.RichiestoAck = v.toInt() != 0; });
    leggi("Azione1", [&](const QVariant& v) { s.Azione1 = v.toString(); });
    leggi("Azione2", [&](const QVariant& v) { s.Azione2 = v.toString(); });
    // Zero and negative sectors become 1, as do zones on the next line: a stored 0 or -3 reads as
    // 1.
    leggi("Settore", [&](const QVariant& v) { s.Settore = v.toInt() <= 0 ? 1 : v.toInt(); });
    leggi("Zona", [&](const QVariant& v) { s.Zona = v.toInt() <= 0 ? 1 : v.toInt(); });
    static const char* const mappe[][3] = {{"Mappa1", "MappaTop1", "MappaLeft1"},
                                           {"Mappa2", "MappaTop2", "MappaLeft2"},
                                           {"Mappa3", "MappaTop3", "MappaLeft3"},
                                           {"Mappa4", "MappaTop4", "MappaLeft4"}};
    // Mappe counts from 1 and the name table from 0, so i=2 takes row 1, Mappa2, into Mappe[2].
    for (int i = 1; i <= 4; ++i) {
        PosizioneSensore& m = s.Mappe[i];
        // A map after an empty one is never used.
        if (!leggi(mappe[i - 1][0], [&](const QVariant& v) { m.Mappa = v.toString(); })) break;
        leggi(mappe[i - 1][1], [&](const QVariant& v) { m.MappaTop = v.toFloat(); });
        leggi(mappe[i - 1][2], [&](const QVariant& v) { m.MappaLeft = v.toFloat(); });
    }
    static const char* const tide[] = {"TIDE1", "TIDE2", "TIDE3", "TIDE4", "TIDE5"};
    for (int i = 1; i <= 5; ++i)
        leggi(tide[i - 1], [&](const QVariant& v) { s.TIDE[i] = v.toString(); });
    leggi("NumSeriale", [&](const QVariant& v) { s.NumSeriale = v.toString(); });
    // Checked even when a read error cut the row short, since the type may have been read before
    // it. The value -1 marks a free sensor and passes without a report.
    if (s.NTipo != -1 && (s.NTipo < 0 || s.NTipo > MaxTipoSensore)) {
        core::LogErrore(
            0, QStringLiteral("error ReadSensore: sensor %1 has type %2, outside 0..%3; read as free")
                   .arg(s.NumSensore)
                   .arg(s.NTipo)
                   .arg(MaxTipoSensore));
        s.NTipo = -1;
    }
    return e;
}

// Needs NumSlot, Slot and tipo filled in beforehand. Only the panel's own sensor list is emptied
// here, not those of slots and modules.
void LoadSensori(Database& db, int codice, RecordPeriferica& p) {
    p.NumSensori = 0;
    SvuotaLista(p.Sensori);
    // Entry 0 of Slot is not used, hence size minus one. With NumSlot 6 and a Slot list of 5
    // entries, at most slots 1 to 4 are accepted; an empty list gives 0 and every slot row is
    // ignored.
    const int slotUsati = qBound(0, p.NumSlot, qMax(0, qMin(MaxSlotUsati, int(p.Slot.size()) - 1)));
    if (SenzaRighe(db.Path(), QStringLiteral("Sensori"), QStringLiteral("codperiferica"), codice)) return;
    PrimoErrore letture;
    // A number past what the type can have would grow the list without bound: the row is left
    // in the database, unread, and the rest of the panel loads.
    const int massimo = qMax(MaxNumSensoreTipo(p.tipo), PrimoSensoreAusiliare + MaxAusiliari);
    // Counted here and reported once after the load, rather than with one log line per row.
    int rifiutate = 0;
    const auto visita = [&](const Recordset& rs, DaoError& err) {
        int n = 0, slot = 0, linea = 0, modulo = 0;
        if (!Coordinate(rs, n, slot, linea, modulo, err)) return;
        // The limit concerns the panel's own sensors only; slot and module rows have their own
        // limits of 8 and 99 below. A number equal to the limit is still accepted.
        if (slot == 0 && n > massimo) {
            ++rifiutate;
            return;
        }
        // A new record for each row, so a Null column cannot keep the value of the row before.
        RecordSensore s;
        clearsensore(n, s);
        // A column an older table lacks ends the row's reading, not the load.
        letture.Nota(ReadSensore(s, rs));
        if (slot == 0) {
            // The list was emptied at the start, so entry n has to be made before it is indexed.
            NewSensore(n, p);
            copysensore(s, p.Sensori[n]);
        } else if (slot >= 1 && slot <= slotUsati && linea == 0) {
            if (n <= 8) copysensore(s, p.Slot[slot].Sensori[n]);
        } else if (slot >= 1 && slot <= slotUsati && linea >= 1 && linea <= 2 && modulo >= 1 && modulo <= 2 &&
                   n <= 99) {
            // Rows that fit none of the three branches, among them the negative slots of zone
            // elements, are passed over without being counted.
            NewSensoreAna(n, slot, linea, modulo, p);
            copysensore(s, p.Slot[slot].Linee[linea].Moduli[modulo].Sensori[n]);
        }
    };
    DaoError e;
    // When RighePannello returns false, the same visitor runs over a direct query, so both ways
    // place the rows by the same rules.
    if (!RighePannello(db.Path(), QStringLiteral("Sensori"), QStringLiteral("codperiferica"), codice, visita,
                       &e))
        e = PerOgniRiga(db, SelezionaSensori, {codice}, visita);
    // An error of the row loop takes precedence over errors inside single rows. A missing column
    // is not logged, as older tables are expected to lack some.
    if (e)
        core::LogErrore(e.Number, QStringLiteral("error LoadSensori"));
    else if (letture.Numero() != 0 && letture.Numero() != ErrUnknownColumn)
        core::LogErrore(letture.Numero(), QStringLiteral("error LoadSensori"));
    if (rifiutate > 0)
        core::LogErrore(0,
                        QStringLiteral("error LoadSensori: %1 sensor rows of panel %2 numbered past %3, the "
                                       "highest of its type; not loaded")
                            .arg(rifiutate)
                            .arg(codice)
                            .arg(massimo));
}

// Needs NumZone and Zone filled in beforehand; the zones up to NumZone are emptied first, so
// loading twice does not mix old and new elements.
void LoadElementi(Database& db, int codice, RecordPeriferica& p) {
    for (int i = 1; i <= p.NumZone && i < p.Zone.size(); ++i) {
        p.Zone[i].NumElementi = 0;
        SvuotaLista(p.Zone[i].Elementi);
    }
    PrimoErrore letture;
    int rifiutate = 0;
    const DaoError e = PerOgniRiga(db, SelezionaSensori, {codice}, [&](const Recordset& rs, DaoError& err) {
        int n = 0, slot = 0, linea = 0, modulo = 0;
        if (!Coordinate(rs, n, slot, linea, modulo, err) || slot >= 0) return;
        // Slot -3 holds the elements of zone 3.
        const int j = -slot;
        // Positions past the zone list and elements past 99 are left unread, as in LoadSensori.
        if (j > MaxPosizioneZona || n > MaxElementoZona) {
            ++rifiutate;
            return;
        }
        RecordSensore s;
        clearsensore(n, s);
        letture.Nota(ReadSensore(s, rs));
        // Has to come before the copy, which indexes an element list that was emptied above.
        NewElementoZona(j, n, p);
        copysensore(s, p.Zone[j].Elementi[n]);
    });
    if (e)
        core::LogErrore(e.Number, QStringLiteral("error LoadElementi"));
    else if (letture.Numero() != 0 && letture.Numero() != ErrUnknownColumn)
        core::LogErrore(letture.Numero(), QStringLiteral("error LoadElementi"));
    if (rifiutate > 0)
        core::LogErrore(0, QStringLiteral("error LoadElementi: %1 element rows of panel %2 out of range; not "
                                          "loaded")
                               .arg(rifiutate)
                               .arg(codice));
}

// The row is found by the coordinates passed in, and its number comes from numero, not from the
// NumSensore of the record. The recordset stays open, so one can serve many sensors.
DaoError SaveSensore(Recordset& rs, int codice, int numero, int slot, int linea, int modulo,
                     const RecordSensore& s) {
    PrimoErrore e;
    if (!ModificaOAggiungi(
            rs, QStringLiteral("codperiferica=? AND slot=? AND linea=? AND modulo=? AND NumSensore=?"),
            {codice, slot, linea, modulo, numero}, e))
        return DaoError{e.Numero(), e.Testo()};
    // The key columns are written as well, because a row just added does not have them yet; on an
    // existing row they keep the same values.
    Scrivi(rs, QStringLiteral("CodPeriferica"), codice, e);
    Scrivi(rs, QStringLiteral("Slot"), slot, e);
    Scrivi(rs, QStringLiteral("Linea"), linea, e);
    Scrivi(rs, QStringLiteral("Modulo"), modulo, e);
    Scrivi(rs, QStringLiteral("NumSensore"), numero, e);
    Scrivi(rs, QStringLiteral("descrizione"), s.Descrizione, e);
    Scrivi(rs, QStringLiteral("Ntipo"), s.NTipo, e);
    Scrivi(rs, QStringLiteral("Settore"), s.Settore, e);
    Scrivi(rs, QStringLiteral("Zona"), s.Zona, e);
    Scrivi(rs, QStringLiteral("Livello"), s.Livello, e);
    Scrivi(rs, QStringLiteral("RichiestoAck"), s.RichiestoAck, e);
    Scrivi(rs, QStringLiteral("Azione1"), s.Azione1, e);
    Scrivi(rs, QStringLiteral("Azione2"), s.Azione2, e);
    for (int i = 1; i <= 4; ++i) {
        const QString k = QString::number(i);
        Scrivi(rs, QStringLiteral("Mappa") + k, s.Mappe[i].Mappa, e);
        Scrivi(rs, QStringLiteral("MappaTop") + k, s.Mappe[i].MappaTop, e);
        Scrivi(rs, QStringLiteral("MappaLeft") + k, s.Mappe[i].MappaLeft, e);
    }
    for (int i = 1; i <= 5; ++i)
        Scrivi(rs, QStringLiteral("TIDE") + QString::number(i), s.TIDE[i], e);
    Scrivi(rs, QStringLiteral("NumSeriale"), s.NumSeriale, e);
    // Looked at once after the last column; the pending edit is dropped, so no half-filled row is
    // stored.
    if (e.Numero() == ErrUnknownColumn) {
        rs.CancelUpdate(); // the caller adds the column and saves again
        return DaoError{e.Numero(), e.Testo()};
    }
    Registra(rs, e);
    e.Riporta(QStringLiteral("error SaveSensore"));
    return DaoError{e.Numero(), e.Testo()};
}

// The index in the list is the sensor number. Both quanti and the list size bound the loop: with
// quanti 20 and 17 entries, it stops at 16.
DaoError SaveSensori(Database& db, int codice, const QVector<RecordSensore>& lista, int quanti, int slot,
                     int linea, int modulo) {
    PrimoErrore e;
    Recordset rs = db.OpenRecordset(QStringLiteral("Sensori"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) e.Nota(db.LastError());
    for (int i = 1; rs.IsOpen() && i <= quanti && i < lista.size(); ++i) {
        // A free entry is skipped and its stored row, if there is one, stays; removing rows is
        // left to DelSensori.
        if (lista[i].NTipo == -1) continue;
        const DaoError r = SaveSensore(rs, codice, i, slot, linea, modulo, lista[i]);
        e.Nota(r);
        // The following rows would fail on the same column, so the loop ends and the caller can
        // start again from the first sensor. Other errors do not stop it.
        if (r.Number == ErrUnknownColumn) break;
    }
    rs.Close();
    if (e && e.Numero() != ErrUnknownColumn) core::LogErrore(e.Numero(), QStringLiteral("error SaveSensori"));
    return DaoError{e.Numero(), e.Testo()};
}

bool SaveSensoreServer(int servId, int codice, int numero, int slot, int linea, int modulo,
                       const RecordSensore& s) {
    const QString file = DbPerifericheServer(servId, core::PathDati, true);
    if (file.isEmpty()) {
        core::LogErrore(0, QStringLiteral("error SaveSensore: server %1 outside 1..98").arg(servId));
        return false;
    }
    DaoError e;
    bool riportato = false; // SaveSensore reports its own errors but a missing column
    // The first pass may find the column missing, add it and close the database; the second opens
    // it afresh and repeats the save. Any other result, good or bad, leaves the loop at once.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        Database db = Database::Open(file);
        if (!db.IsOpen()) {
            e = db.LastError();
            break;
        }
        Recordset rs = db.OpenRecordset(QStringLiteral("Sensori"), RecordsetType::Dynaset);
        if (rs.IsOpen()) {
            e = SaveSensore(rs, codice, numero, slot, linea, modulo, s);
            riportato = e.Number != ErrUnknownColumn;
        } else {
            e = db.LastError();
        }
        // Closed before the ALTER TABLE below, which changes the very table it was open on.
        rs.Close();
        // Once: a database that cannot take the column stops here.
        if (e.Number == ErrUnknownColumn && tentativo == 0) db.Execute(AggiungiNumSeriale);
        db.Close();
        if (e.Number != ErrUnknownColumn) break;
    }
    if (e && !riportato) core::LogErrore(e.Number, QStringLiteral("error SaveSensore"));
    return !e;
}

bool DelSensori(Database& db, int codice, const QVector<RecordSensore>& lista, int quanti, int slot,
                int linea, int modulo) {
    // DelSensore stands to the left of && below, so it still runs for each marked entry after a
    // failure; the other way round, the first failure would skip the rest.
    bool ok = true;
    // The row number is taken from the index, since a marked entry holds -1 as its own number.
    for (int i = 1; i <= quanti && i < lista.size(); ++i)
        if (lista[i].NTipo == -1 && lista[i].NumSensore == -1)
            ok = DelSensore(db, codice, i, slot, linea, modulo) && ok;
    if (!ok) core::LogErrore(0, QStringLiteral("error DelSensori"));
    return ok;
}

// All five coordinates are needed, because the same sensor number can occur among the panel's own
// sensors and again in each slot, module or zone.
bool DelSensore(Database& db, int codice, int numero, int slot, int linea, int modulo) {
    if (db.Execute(
            QStringLiteral("DELETE FROM sensori WHERE codperiferica=? AND slot=? AND linea=? AND modulo=? "
                           "AND NumSensore=?"),
            {codice, slot, linea, modulo, numero}))
        return true;
    core::LogErrore(db.LastError().Number, QStringLiteral("error DelSensore"));
    return false;
}

} // namespace panels
