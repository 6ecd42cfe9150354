/*
 * Loads and saves the trigger rows that belong to the points of one owner, in a table described by
 * TabellaAutomatici. Loading empties each point's list, reads the owner's rows, matches every row
 * to a point by its key columns and decodes it from either of two row layouts. Saving deletes the
 * old rows and writes the current ones in a single transaction. Both paths tolerate tables that
 * lack newer columns: a load reads on and then adds them if allowed, while a save adds them and
 * tries once more. Failures are logged and returned as false.
 */
#include "panels/RecordAutomatico.h"

#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/ModelloLinks.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/ColonneDao.h"
#include "panels/ConnessioniLettura.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/PrimoErrore.h"

namespace panels {

using panels::Colonna;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

namespace {

// A code outside the event table, negative ones included, counts as no zone event, so no index is
// used unchecked.
bool IsEventoZona(int codice) {
    return codice >= 1 && codice <= events::MaxCodEvento && codice < events::CodiciEvento.size() &&
           events::CodiciEvento[codice].EventodiZona;
}

} // namespace

// Fills a from the current row. The flag in mancante is only ever raised, so one variable can
// collect the answer over many rows; the caller sets it to false first.
DaoError LeggiRecordAutomatico(const Recordset& rs, RecordAutomatico& a, bool* mancante) {
    DaoError e;
    bool manca = false;
    a.TipoEvento = Colonna(rs, QStringLiteral("TipoEvento"), e).toInt();
    a.CodPeriferica = Colonna(rs, QStringLiteral("CodPeriferica"), e).toInt();
    a.Settore = Colonna(rs, QStringLiteral("Settore"), e).toInt();
    // Events that do not concern a zone need no element, so Elemento and PerTutteLeZone keep the
    // values the caller passed in.
    if (e || !IsEventoZona(a.TipoEvento)) return e;
    const int n = Colonna(rs, QStringLiteral("NumSensore"), e).toInt();
    if (e) return e;
    // The sign tells the layouts apart: ScriviRiga stores -1 here and puts the element code in
    // Dati, while 0 or more is an element number of the earlier layout.
    if (n < 0) {
        const QVariant dati = panels::ColonnaFacoltativa(rs, QStringLiteral("Dati"), e, manca);
        // A code that cannot be read names no element; the operator learns which row it was.
        if (!dati.isNull() && !panelcomm::DecodificaIndirizzoElemento(dati.toString(), a.Elemento))
            core::LogErrore(0, QStringLiteral("Unreadable element of a trigger row: ") + dati.toString());
        const QVariant tutte = panels::ColonnaFacoltativa(rs, QStringLiteral("PerTutteLeZone"), e, manca);
        // Null, as in a row written before the column existed, keeps the value already in the
        // record.
        if (!tutte.isNull()) a.PerTutteLeZone = tutte.toInt() != 0;
        if (manca && mancante) *mancante = true;
        return e;
    }
    // Earlier layout: a raw element number of a panel of this station.
    const int idx = panels::IndicePeriferica(links::WksLocale.IdWKS, a.CodPeriferica);
    // The raw number can be converted only with the panel's type. For a panel no longer in the
    // list the element is left at its initial value.
    if (idx > 0) {
        panelcomm::IndirizzoElementoDaEvento(a.Elemento, panels::ListaPeriferiche[idx].tipo, a.TipoEvento, n);
    } else {
        panelcomm::InitIndirizzoElemento(a.Elemento);
    }
    // In the earlier layout 0 stood for all zones: NumSensore 5 names one element, 0 sets this
    // flag.
    if (n == 0) a.PerTutteLeZone = true;
    return e;
}

void CopiaRecordAutomatico(RecordAutomatico& destinazione, const RecordAutomatico& sorgente) {
    destinazione = sorgente;
    panelcomm::CopiaIndirizzoElemento(destinazione.Elemento, sorgente.Elemento);
}

namespace {

// Joins the first `quante` columns into a condition: A and B with 2 give "A=? AND B=?". The values
// must be bound in the same order.
QString Criterio(const QStringList& colonne, int quante) {
    QStringList parti;
    for (int c = 0; c < quante; ++c)
        parti.push_back(colonne[c] + QStringLiteral("=?"));
    return parti.join(QStringLiteral(" AND "));
}

// The point a row names, or -1.
int IndicePunto(const QVector<PuntoAutomatici>& punti, const Recordset& rs, const QStringList& colonne,
                DaoError& errore) {
    QVariantList chiave;
    // Column 0 is the owner, already fixed by the query, so the point's key starts at column 1. A
    // table with just the owner column has an empty key, which matches the first point whose key
    // is empty too.
    for (int c = 1; c < colonne.size(); ++c)
        chiave.push_back(Colonna(rs, colonne[c], errore));
    if (errore) return -1;
    for (int i = 0; i < punti.size(); ++i) {
        bool uguale = punti[i].Chiave.size() == chiave.size();
        // Values are compared as integers, whatever type the database returns. A Null key column
        // matches no point; without the check it would convert to 0 and match point 0.
        for (int c = 0; uguale && c < chiave.size(); ++c)
            uguale = !chiave[c].isNull() && chiave[c].toInt() == punti[i].Chiave[c].toInt();
        if (uguale) return i;
    }
    return -1;
}

// Uses a connection of its own, so callers release or close theirs first.
void Aggiorna(const TabellaAutomatici& t) {
    Database db = Database::Open(t.File);
    if (!db.IsOpen()) return;
    for (const QString& sql : t.Aggiornamenti)
        db.Execute(sql); // each may fail on its own: that column is there already
    db.Close();
}

} // namespace

bool CaricaAutomatici(const TabellaAutomatici& t, const QVariant& proprietario,
                      const QVector<PuntoAutomatici>& punti, bool aggiornaSchema) {
    // Emptied before anything can fail or return early, so no list keeps the rows of a previous
    // load.
    for (const PuntoAutomatici& p : punti) {
        *p.NumAutomatici = 0;
        SvuotaLista(*p.Automatici);
    }
    // When SenzaRighe answers true, the load ends here as a success with empty lists, and the file
    // is not opened by this function.
    if (!t.ColonnePunto.isEmpty() && SenzaRighe(t.File, t.Tabella, t.ColonnePunto[0], proprietario.toInt()))
        return true;
    DaoError e;
    bool mancante = false;
    Database db = ApriInLettura(t.File);
    Recordset rs;
    if (db.IsOpen()) {
        rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.Tabella, Criterio(t.ColonnePunto, 1)),
            RecordsetType::Snapshot, {proprietario});
        if (!rs.IsOpen()) e = db.LastError();
    } else {
        e = db.LastError();
    }
    if (!e && rs.RecordCount() > 0 && !rs.MoveFirst()) e = rs.LastError();
    while (!e && !rs.Eof()) {
        const int i = IndicePunto(punti, rs, t.ColonnePunto, e);
        // A row whose key names none of the given points is skipped without an error.
        if (!e && i >= 0) {
            RecordAutomatico a;
            e = LeggiRecordAutomatico(rs, a, &mancante);
            if (!e && t.Telecamera) {
                a.NumPreset = Colonna(rs, QStringLiteral("NumPreset"), e).toInt();
                // A negative preset means no preset, as ScriviRiga writes it; preset 0 is a real
                // one.
                a.AttivaPreset = a.NumPreset >= 0;
                a.NumSecondi =
                    panels::ColonnaFacoltativa(rs, QStringLiteral("NumSecondi"), e, mancante).toInt();
                a.AttivaVideoRegistrato =
                    panels::ColonnaFacoltativa(rs, QStringLiteral("AttivaVideoRegistrato"), e, mancante)
                        .toInt() != 0;
                a.AttivaSalvaFrame =
                    panels::ColonnaFacoltativa(rs, QStringLiteral("AttivaSalvaFrame"), e, mancante).toInt() !=
                    0;
            }
            // A row found is listed with what could be read of it.
            const PuntoAutomatici& p = punti[i];
            // Entries start at index 1: the first row makes the count 1 and the list 2 entries
            // long. After a read error the loop ends, but the rows listed so far remain, although
            // the result is false.
            ++*p.NumAutomatici;
            p.Automatici->resize(*p.NumAutomatici + 1);
            CopiaRecordAutomatico((*p.Automatici)[*p.NumAutomatici], a);
        }
        if (!e && !rs.MoveNext()) e = rs.LastError();
    }
    rs.Close();
    db = Database(); // a shared connection stays open for the next panel
    // The missing columns read as Null, as they will once added: nothing to load again.
    if (mancante && aggiornaSchema) Aggiorna(t);
    if (e) core::LogErrore(e.Number, t.TestoErroreLoad);
    return !e;
}

namespace {

DaoError ScriviRiga(Recordset& rs, const TabellaAutomatici& t, const QVariant& proprietario,
                    const QVariantList& chiave, const RecordAutomatico& a) {
    // The && chain stops at the first field refused, so LastError below still refers to that
    // field.
    bool ok = rs.AddNew() && rs.SetField(t.ColonnePunto[0], proprietario);
    for (int c = 1; ok && c < t.ColonnePunto.size(); ++c)
        ok = rs.SetField(t.ColonnePunto[c], chiave.value(c - 1));
    ok = ok && rs.SetField(QStringLiteral("TipoEvento"), a.TipoEvento) &&
         rs.SetField(QStringLiteral("CodPeriferica"), a.CodPeriferica) &&
         rs.SetField(QStringLiteral("Settore"), a.Settore) && rs.SetField(QStringLiteral("NumSensore"), -1) &&
         rs.SetField(QStringLiteral("PerTutteLeZone"), a.PerTutteLeZone) &&
         rs.SetField(QStringLiteral("Dati"), a.Elemento.Codice);
    if (ok && t.Telecamera)
        ok = rs.SetField(QStringLiteral("NumPreset"), a.AttivaPreset ? a.NumPreset : -1) &&
             rs.SetField(QStringLiteral("NumSecondi"), a.NumSecondi) &&
             rs.SetField(QStringLiteral("AttivaVideoRegistrato"), a.AttivaVideoRegistrato) &&
             rs.SetField(QStringLiteral("AttivaSalvaFrame"), a.AttivaSalvaFrame);
    if (!ok) {
        // The error is taken before CancelUpdate, which could replace it.
        const DaoError e = rs.LastError();
        rs.CancelUpdate();
        return e;
    }
    if (core::UpdateRecordset(rs)) return {};
    return rs.LastError();
}

// One complete attempt in one transaction. With perPunto only the rows of the points given are
// replaced; without it all rows of the owner go, including those of points not in the list.
DaoError SalvaUnaVolta(const TabellaAutomatici& t, const QVariant& proprietario,
                       const QVector<PuntoDaSalvare>& punti, bool perPunto) {
    Database db = Database::Open(t.File);
    if (!db.IsOpen()) return db.LastError();
    if (!db.BeginTrans()) {
        const DaoError e = db.LastError();
        db.Close();
        return e;
    }
    // Once an error is noted, the checks on it skip the remaining deletes, inserts and the commit,
    // and lead to the rollback.
    PrimoErrore errore;
    if (perPunto) {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                                .arg(t.Tabella, Criterio(t.ColonnePunto, int(t.ColonnePunto.size())));
        // The owner is bound first and the point's key after it, the order in which Criterio lists
        // the columns.
        for (const PuntoDaSalvare& p : punti)
            if (!errore && !db.Execute(sql, QVariantList{proprietario} + p.Chiave))
                errore.Nota(db.LastError());
    } else if (!db.Execute(
                   QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.Tabella, Criterio(t.ColonnePunto, 1)),
                   {proprietario})) {
        errore.Nota(db.LastError());
    }
    Recordset rs;
    if (!errore) {
        rs = db.OpenRecordset(t.Tabella, RecordsetType::Dynaset);
        if (!rs.IsOpen()) errore.Nota(db.LastError());
    }
    // The count is also limited by the list size. Entries with event type -1 are not written, so a
    // save drops them from the table.
    for (const PuntoDaSalvare& p : punti)
        for (int k = 1; !errore && k <= p.NumAutomatici && k < p.Automatici.size(); ++k)
            if (p.Automatici[k].TipoEvento != -1)
                errore.Nota(ScriviRiga(rs, t, proprietario, p.Chiave, p.Automatici[k]));
    rs.Close();
    if (!errore && !db.CommitTrans()) errore.Nota(db.LastError());
    if (errore) db.Rollback(); // the rows deleted come back: a failed save loses nothing
    db.Close();
    return DaoError{errore.Numero(), errore.Testo()};
}

} // namespace

bool SalvaAutomatici(const TabellaAutomatici& t, const QVariant& proprietario,
                     const QVector<PuntoDaSalvare>& punti, bool perPunto) {
    DaoError e = SalvaUnaVolta(t, proprietario, punti, perPunto);
    // Only an unknown column is worth a second attempt. The first one was rolled back and its
    // connection closed, so the old rows are still there and Aggiorna can alter the table. If the
    // column is still missing afterwards, the second error is logged and the save fails.
    if (e.Number == platform::dao::ErrUnknownColumn && !t.Aggiornamenti.isEmpty()) {
        Aggiorna(t);
        e = SalvaUnaVolta(t, proprietario, punti, perPunto);
    }
    if (e) core::LogErrore(e.Number, t.TestoErroreSave);
    return !e;
}

} // namespace panels
