/*
 * Wraps recordset reads, writes and transactions so that the first error is kept while the
 * remaining steps run or are skipped in a defined way. Reads carry a DaoError and stop asking once
 * it is set; writes note into a PrimoErrore and go on. An edit runs as ModificaOAggiungi, then
 * Scrivi for the fields, then Registra.
 */
#include "panels/ColonneDao.h"

#include "core/Utilita.h"
#include "platform/PrimoErrore.h"

#include <QHash>

namespace panels {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

const QString& NomeMinuscolo(const QString& nome) {
    static QHash<QString, QString> nomi;
    auto it = nomi.constFind(nome);
    if (it == nomi.constEnd()) it = nomi.insert(nome, nome.toLower());
    return *it;
}

const QString& NomeMinuscolo(const char* nome) {
    static QHash<const char*, QString> nomi; // names written in the code: one address each
    auto it = nomi.constFind(nome);
    if (it == nomi.constEnd()) it = nomi.insert(nome, QString::fromLatin1(nome).toLower());
    return *it;
}

QVariant Colonna(const Recordset& rs, const QString& nome, DaoError& errore) {
    if (errore) return {};
    const QVariant v = rs.Field(NomeMinuscolo(nome));
    if (rs.LastError()) errore = rs.LastError();
    return v;
}

QVariant ColonnaFacoltativa(const Recordset& rs, const QString& nome, DaoError& errore, bool& mancante) {
    if (errore) return {};
    const QVariant v = rs.Field(NomeMinuscolo(nome));
    // A missing column leaves `errore` untouched, so the columns after it are still read; another
    // error would turn them to Null.
    if (rs.LastError().Number == platform::dao::ErrUnknownColumn) {
        mancante = true;
        return {};
    }
    if (rs.LastError()) errore = rs.LastError();
    return v;
}

void Scrivi(Recordset& rs, const QString& nome, const QVariant& valore, PrimoErrore& e) {
    if (!rs.SetField(nome, valore)) e.Nota(rs.LastError());
}

bool ModificaOAggiungi(Recordset& rs, const QString& criterio, const QVariantList& valori, PrimoErrore& e,
                       bool* aggiunta) {
    // An empty table goes straight to AddNew, without a search.
    bool nuova = rs.RecordCount() == 0;
    if (!nuova) {
        rs.FindFirst(criterio, valori);
        if (rs.LastError()) {
            e.Nota(rs.LastError());
            return false;
        }
        nuova = rs.NoMatch();
    }
    // Set before the edit starts, so it tells which way was chosen even when AddNew or Edit then
    // fails.
    if (aggiunta) *aggiunta = nuova;
    if (nuova ? rs.AddNew() : rs.Edit()) return true;
    e.Nota(rs.LastError());
    return false;
}

bool Registra(Recordset& rs, PrimoErrore& e) {
    if (core::UpdateRecordset(rs)) return true;
    e.Nota(rs.LastError());
    // Gives up the pending edit, so the recordset is not left in the middle of a row.
    rs.CancelUpdate();
    return false;
}

DaoError PerOgniRiga(Database& db, const QString& sql, const QVariantList& valori,
                     const std::function<void(const Recordset&, DaoError&)>& riga) {
    Recordset rs = db.OpenRecordset(sql, platform::dao::RecordsetType::Snapshot, valori);
    if (!rs.IsOpen()) return db.LastError();
    DaoError e;
    if (rs.RecordCount() > 0 && !rs.MoveFirst()) e = rs.LastError();
    while (!e && !rs.Eof()) {
        riga(rs, e);
        // An error set by `riga` is tested first, so the pass ends on the row that caused it.
        if (!e && !rs.MoveNext()) e = rs.LastError();
    }
    rs.Close();
    return e;
}

namespace {

// One run of the work in its own connection and transaction. `annullata` tells the caller that the
// run was undone for a missing column and may be repeated.
DaoError UnaVolta(const QString& file, const std::function<void(Database&, PrimoErrore&)>& lavoro,
                  bool aggiornabile, bool* annullata) {
    *annullata = false;
    Database db = Database::Open(file);
    if (!db.IsOpen()) return db.LastError();
    if (!db.BeginTrans()) {
        const DaoError e = db.LastError();
        db.Close();
        return e;
    }
    PrimoErrore e;
    lavoro(db, e);
    // The number is that of the first error noted: a missing column met after some other error
    // does not undo the run, and the commit below keeps what succeeded.
    if (aggiornabile && e.Numero() == platform::dao::ErrUnknownColumn) {
        db.Rollback();
        *annullata = true;
    } else if (!db.CommitTrans()) {
        e.Nota(db.LastError());
        db.Rollback();
    }
    db.Close();
    return DaoError{e.Numero(), e.Testo()};
}

} // namespace

DaoError InTransazione(const QString& file, const QStringList& aggiornamenti,
                       const std::function<void(Database&, PrimoErrore&)>& lavoro) {
    bool annullata = false;
    DaoError e = UnaVolta(file, lavoro, !aggiornamenti.isEmpty(), &annullata);
    if (annullata) {
        Database db = Database::Open(file);
        for (const QString& sql : aggiornamenti)
            db.Execute(sql);
        db.Close();
        // Still passed as upgradable: if a column is missing even now, this run is rolled back too
        // and its error returned. There is no third run.
        e = UnaVolta(file, lavoro, true, &annullata);
    }
    return e;
}

} // namespace panels
