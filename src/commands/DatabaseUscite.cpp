/*
 * Copies a panel's points between its in-memory record and four point databases, one pair of load
 * and save functions per kind of point. A load goes through CaricaPunti, or its own loop for map
 * positions, which hands each row to a callback that checks the point number and fills the
 * matching slot. A save goes through SalvaPunti, which runs the writing callback in a transaction.
 * Triggers take another path: Trigger describes the table, a list ties each point's key to its
 * trigger list, and the panels functions do the reading and writing. LoadAttuazioni must run
 * before LoadAutomaticoAttuazioni, which only walks elements already in the record.
 */
#include "commands/DatabaseUscite.h"

#include "core/Utilita.h"
#include "links/ModelloLinks.h"
#include "panels/ColonneDao.h"
#include "panels/ConnessioniLettura.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/RecordAutomatico.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/DatabaseStazione.h"

namespace commands {

using panels::Colonna;
using panels::ColonnaFacoltativa;
using panels::RecordPeriferica;
using panels::Scrivi;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

namespace {

const QString Rele = QStringLiteral("Rele.MDB");
const QString Telecom = QStringLiteral("Telecom.MDB");
const QString TrasmDevice = QStringLiteral("TrasmDevice.MDB");
const QString Attuazioni = QStringLiteral("Attuazioni.MDB");

// Used in two ways: CaricaPunti runs it after a read that met the missing column, and SalvaPunti
// passes it along as the repair to apply before the second attempt.
const QString AggiungiTipoIcone = QStringLiteral("ALTER TABLE Reles ADD COLUMN TipoIcone SHORT");

// Joins a text in the current language with the point number padded to three digits, so number 7
// ends in " 007".
QString DescrizionePredefinita(int testo, int n) {
    return platform::TestiLingua::Istanza().Testo(testo) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Path used for reading only. The saves and the trigger tables opened for writing take theirs from
// DatabasePerScrivere.
QString FileLettura(const RecordPeriferica& p, const QString& nome) {
    return platform::dao::PercorsoDatabase(p.PathDB, nome);
}

// The outputs and devices the record holds (sized to its type).
int NumUscite(const RecordPeriferica& p) {
    // Slot 0 of the list is unused, so 17 slots mean outputs 1 to 16. An empty list gives -1,
    // which makes the loops from 1 run zero times and the range checks reject every row.
    return int(p.ListaRele.size()) - 1;
}
int NumTrasmDevice(const RecordPeriferica& p) {
    return int(p.ListaTrasmDevice.size()) - 1;
}

// Runs `riga` on every row of the panel in a table of a point database opened read-only; a
// missing TipoIcone is added afterwards when asked. Reports the first other error with `testo`.
void CaricaPunti(const RecordPeriferica& p, const QString& file, const QString& tabella, const QString& testo,
                 bool aggiornaSchema, const std::function<void(const Recordset&, DaoError&, bool&)>& riga) {
    // Shared by all rows of this load: one row that finds TipoIcone missing is enough to raise it,
    // and the column is added at most once, after the reading.
    bool mancante = false;
    DaoError e;
    // When SenzaRighe answers true the database is not opened at all, and the points keep the
    // values they had before the call.
    if (!panels::SenzaRighe(FileLettura(p, file), tabella, QStringLiteral("CodPeriferica"),
                            p.CodPeriferica)) {
        // Adapts the three-argument callback to the two arguments that the row readers pass,
        // adding the shared flag.
        const auto visita = [&](const Recordset& rs, DaoError& err) { riga(rs, err, mancante); };
        Database db = panels::ApriInLettura(FileLettura(p, file));
        e = db.LastError();
        // RighePannello gets the first try, and the query runs only when it returns false. The
        // query's result then replaces whatever error was in e. If the opening failed, neither
        // runs and e still holds the opening error for the log below.
        if (db.IsOpen() &&
            !panels::RighePannello(FileLettura(p, file), tabella, QStringLiteral("CodPeriferica"),
                                   p.CodPeriferica, visita, &e))
            e = panels::PerOgniRiga(db, QStringLiteral("SELECT * FROM %1 WHERE CodPeriferica=?").arg(tabella),
                                    {p.CodPeriferica}, visita);
    }
    // The reading handle has gone out of scope by now. The table is altered through a separate
    // handle, so the rows already read are not affected and simply have the default icon type.
    if (mancante && aggiornaSchema) {
        Database w = platform::dao::ApriDatabase(FileLettura(p, file), false);
        w.Execute(AggiungiTipoIcone);
        w.Close();
    }
    if (e) core::LogErrore(e.Number, testo);
}

// The fields of an output-like point from its row.
void LeggiPunto(const Recordset& rs, panels::RecordRele& r, int n, int testoPredefinito, bool polarita,
                DaoError& e, bool& mancante) {
    // Any nonzero number counts as true, which covers the -1 that Access stores for Yes.
    r.Abilitato = Colonna(rs, QStringLiteral("abilitato"), e).toInt() != 0;
    r.DisAuto = Colonna(rs, QStringLiteral("DisAuto"), e).toInt() != 0;
    // Only the output table is read with this flag set. For the other kinds the record keeps the
    // polarity it already had.
    if (polarita) r.Polarita = Colonna(rs, QStringLiteral("Polarita"), e).toInt() != 0;
    const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), e);
    // Only a Null description gets the default text. An empty string is kept as the user's own
    // choice of no description.
    r.Descrizione = d.isNull() ? DescrizionePredefinita(testoPredefinito, n) : d.toString();
    // A missing column reads as Null, which toInt turns into 0, and raises the flag that lets
    // CaricaPunti add the column.
    r.TipoIcone = ColonnaFacoltativa(rs, QStringLiteral("TipoIcone"), e, mancante).toInt();
    // Marks the slot as backed by a row. For actuation elements this decides whether
    // SaveAttuazioni writes the row or deletes it.
    r.Vuoto = false;
}

// Saves the rows of a point table in one transaction; a missing TipoIcone is added and the save
// run once more.
void SalvaPunti(const RecordPeriferica& p, const QString& file, bool tipoIcone, const QString& testo,
                const std::function<void(Database&, PrimoErrore&)>& lavoro) {
    // With an empty list of repairs there is no column to add, as for the remote commands, whose
    // rows are saved without TipoIcone. The work may run twice, so it has to give the same result
    // when repeated: it reads from a constant record and finds each row by its key before writing.
    const DaoError e =
        panels::InTransazione(panels::DatabasePerScrivere(p.PathDB, file),
                              tipoIcone ? QStringList{AggiungiTipoIcone} : QStringList{}, lavoro);
    if (e) core::LogErrore(e.Number, testo);
}

// Counterpart of LeggiPunto. The polarity flag must be the same in the load and the save of one
// table: true for the outputs, false for transmission devices and actuations.
void ScriviPunto(Recordset& rs, const panels::RecordRele& r, bool polarita, PrimoErrore& e) {
    Scrivi(rs, QStringLiteral("abilitato"), r.Abilitato, e);
    Scrivi(rs, QStringLiteral("DisAuto"), r.DisAuto, e);
    if (polarita) Scrivi(rs, QStringLiteral("Polarita"), r.Polarita, e);
    Scrivi(rs, QStringLiteral("Descrizione"), r.Descrizione, e);
    Scrivi(rs, QStringLiteral("TipoIcone"), r.TipoIcone, e);
}

// Rows 1..quanti of an output-like table: each edited or added, then stored.
void SalvaListaPunti(Database& db, PrimoErrore& e, const QString& tabella, int codice,
                     const QString& colonnaNumero, int quanti,
                     const std::function<void(Recordset&, int, PrimoErrore&)>& scrivi) {
    Recordset rs = db.OpenRecordset(tabella, platform::dao::RecordsetType::Dynaset);
    // The callback returns nothing, so noting the error in e is how the failure reaches the
    // transaction.
    if (!rs.IsOpen()) {
        e.Nota(db.LastError());
        return;
    }
    // The column name is put into the text because a parameter can stand only for a value. The two
    // question marks take the panel code and the point number, in that order.
    const QString criterio = QStringLiteral("CodPeriferica=? AND %1=?").arg(colonnaNumero);
    for (int n = 1; n <= quanti; ++n) {
        // A row that can be neither edited nor added is skipped, and the remaining numbers are
        // still tried.
        if (!panels::ModificaOAggiungi(rs, criterio, {codice, n}, e)) continue;
        // The key columns are written for existing rows too. A newly added row needs them, or the
        // next save would not find it.
        Scrivi(rs, QStringLiteral("CodPeriferica"), codice, e);
        Scrivi(rs, colonnaNumero, n, e);
        scrivi(rs, n, e);
        panels::Registra(rs, e);
    }
    rs.Close();
}

// One statement per column, because a table may lack just one of the two.
QStringList AggiornamentiTrigger(const QString& tabella) {
    return {QStringLiteral("ALTER TABLE %1 ADD COLUMN Dati TEXT (100)").arg(tabella),
            QStringLiteral("ALTER TABLE %1 ADD COLUMN PerTutteLeZone BIT").arg(tabella)};
}

// The column list has one name more than each point's key. The first column holds the panel code,
// passed separately, and the others match the key numbers in order: {CodPerifRele, NumRele} goes
// with {n}.
panels::TabellaAutomatici Trigger(const RecordPeriferica& p, const QString& file, const QString& tabella,
                                  const QStringList& colonne, const char* erroreLoad, const char* erroreSave,
                                  bool scrittura) {
    panels::TabellaAutomatici t;
    // Reading and writing resolve the path differently, so the flag has to agree with the panels
    // function that receives the table.
    t.File = scrittura ? panels::DatabasePerScrivere(p.PathDB, file) : FileLettura(p, file);
    t.Tabella = tabella;
    t.ColonnePunto = colonne;
    t.Aggiornamenti = AggiornamentiTrigger(tabella);
    t.TestoErroreLoad = QLatin1String(erroreLoad);
    t.TestoErroreSave = QLatin1String(erroreSave);
    return t;
}

// The entries point straight into the record, so the load fills the trigger lists and counts in
// place. The point list must not be resized until the load has finished. Index 0 is never taken
// when `da` is 1, and `a` below `da` gives an empty list.
template <class Punto> QVector<panels::PuntoAutomatici> PuntiDaCaricare(Punto* punti, int da, int a) {
    QVector<panels::PuntoAutomatici> lista;
    for (int n = da; n <= a; ++n)
        lista.push_back({{n}, &punti[n].Automatici, &punti[n].NumAutomatici});
    return lista;
}

// Saving counterpart for a constant record: each entry carries the point number, its trigger list
// and the count of triggers.
template <class Punto> QVector<panels::PuntoDaSalvare> PuntiDaSalvare(const Punto* punti, int da, int a) {
    QVector<panels::PuntoDaSalvare> lista;
    for (int n = da; n <= a; ++n)
        lista.push_back({{n}, punti[n].Automatici, punti[n].NumAutomatici});
    return lista;
}

} // namespace

// Guards every trigger load and every trigger save. The two sides must use the same test: a panel
// skipped when loading has no triggers in memory, and saving it would hand over empty lists in
// place of the stored ones.
bool HaAutomaticiPropri(const RecordPeriferica& p) {
    return p.ServId == links::WksLocale.IdWKS;
}

// ---- points -------------------------------------------------------------------------------

void LoadListaRele(RecordPeriferica& p, bool aggiornaSchema) {
    CaricaPunti(p, Rele, QStringLiteral("Reles"), QStringLiteral("Error LoadListaRele"), aggiornaSchema,
                [&](const Recordset& rs, DaoError& e, bool& mancante) {
                    const QVariant numero = Colonna(rs, QStringLiteral("NumRele"), e);
                    const int n = numero.toInt();
                    // The list is sized by panel type, so this check also protects the index
                    // below. With 17 slots a row numbered 17 is dropped, and a Null number is
                    // dropped rather than read as 0.
                    if (e || numero.isNull() || n < 1 || n > NumUscite(p)) return;
                    LeggiPunto(rs, p.ListaRele[n], n, 575, true, e, mancante);
                });
    // The map positions are in a second table of the same database. They are read whatever the
    // outcome of the load above.
    LoadMappaRele(p);
}

// Can be called alone to refresh the positions. Rows are appended, so every list is emptied first,
// otherwise a second call would double the entries. The emptying comes before the early return, so
// a panel with no rows left ends up with no positions.
void LoadMappaRele(RecordPeriferica& p) {
    const int quante = NumUscite(p);
    for (int n = 1; n <= quante; ++n) {
        p.ListaRele[n].NumMappe = 0;
        panels::SvuotaLista(p.ListaRele[n].Mappe);
    }
    if (panels::SenzaRighe(FileLettura(p, Rele), QStringLiteral("Mappa"), QStringLiteral("CodPeriferica"),
                           p.CodPeriferica))
        return;
    Database db = panels::ApriInLettura(FileLettura(p, Rele));
    DaoError e = db.LastError();
    const auto visita = [&](const Recordset& rs, DaoError& err) {
        const int n = Colonna(rs, QStringLiteral("NumRele"), err).toInt();
        // A position for an output that this panel type does not have is ignored.
        if (err || n < 1 || n > quante) return;
        panels::PosizioneMappa m;
        m.nomefile = Colonna(rs, QStringLiteral("nomefile"), err).toString();
        m.left = Colonna(rs, QStringLiteral("left"), err).toFloat();
        m.top = Colonna(rs, QStringLiteral("top"), err).toFloat();
        // An error in one of the three columns drops the whole row before it is counted, so
        // NumMappe never includes a half-read position.
        if (err) return;
        panels::RecordRele& r = p.ListaRele[n];
        // Positions are numbered from 1. For the first one the count goes from 0 to 1, the list
        // gets 2 slots and the position goes into slot 1.
        ++r.NumMappe;
        r.Mappe.resize(r.NumMappe + 1);
        r.Mappe[r.NumMappe] = m;
    };
    // Same two steps as in CaricaPunti: the panel's rows by RighePannello, then the query if that
    // returns false.
    if (db.IsOpen() && !panels::RighePannello(FileLettura(p, Rele), QStringLiteral("Mappa"),
                                              QStringLiteral("CodPeriferica"), p.CodPeriferica, visita, &e))
        e = panels::PerOgniRiga(db, QStringLiteral("SELECT * FROM Mappa WHERE CodPeriferica=?"),
                                {p.CodPeriferica}, visita);
    if (e) core::LogErrore(e.Number, QStringLiteral("Error loading Mappa Rele list"));
}

void LoadTrasmDevice(RecordPeriferica& p, bool aggiornaSchema) {
    // The table and the number column have the same names as for the outputs, but in another
    // database. These rows are read without Polarita, and their default description uses text 633
    // instead of 575.
    CaricaPunti(p, TrasmDevice, QStringLiteral("Reles"), QStringLiteral("Error LoadTrasmDevice"),
                aggiornaSchema, [&](const Recordset& rs, DaoError& e, bool& mancante) {
                    const QVariant numero = Colonna(rs, QStringLiteral("NumRele"), e);
                    const int n = numero.toInt();
                    if (e || numero.isNull() || n < 1 || n > NumTrasmDevice(p)) return;
                    LeggiPunto(rs, p.ListaTrasmDevice[n], n, 633, false, e, mancante);
                });
}

void LoadTelecom(RecordPeriferica& p) {
    // No schema update is asked for, since the row callback never looks for TipoIcone and ignores
    // the flag.
    CaricaPunti(p, Telecom, QStringLiteral("Telecoms"), QStringLiteral("Error loading Telecom list"), false,
                [&](const Recordset& rs, DaoError& e, bool&) {
                    const QVariant numero = Colonna(rs, QStringLiteral("NumTelecom"), e);
                    const int n = numero.toInt();
                    // Here the limit is a constant, not the size of a list that depends on the
                    // panel type.
                    if (e || numero.isNull() || n < 1 || n > panels::MaxTelecomandi) return;
                    panels::RecordTelecomando& t = p.ListaTelecomandi[n];
                    t.Abilitato = Colonna(rs, QStringLiteral("abilitato"), e).toInt() != 0;
                    t.DisAuto = Colonna(rs, QStringLiteral("DisAuto"), e).toInt() != 0;
                    const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), e);
                    // The default is a fixed word, not a translated text: command 7 becomes
                    // "Telecom 007".
                    t.Descrizione = d.isNull() ? QStringLiteral("Telecom %1").arg(n, 3, 10, QLatin1Char('0'))
                                               : d.toString();
                });
}

void LoadAttuazioni(RecordPeriferica& p, bool aggiornaSchema) {
    int rifiutate = 0;
    CaricaPunti(p, Attuazioni, QStringLiteral("Reles"), QStringLiteral("Error LoadAttuazioni"),
                aggiornaSchema, [&](const Recordset& rs, DaoError& e, bool& mancante) {
                    const int n = Colonna(rs, QStringLiteral("NumRele"), e).toInt();
                    const int idx = Colonna(rs, QStringLiteral("IdxAttuazione"), e).toInt();
                    const int id = Colonna(rs, QStringLiteral("IdAttuazione"), e).toInt();
                    // The three numbers are read before anything is touched, so an unreadable key
                    // leaves the record as it was.
                    if (e) return;
                    // A number out of range would grow the lists without bound: the row is left alone.
                    if (n < 1 || n > panels::MaxElementiAttuazione || idx < 1 ||
                        idx > panels::MaxIdxAttuazione) {
                        ++rifiutate;
                        return;
                    }
                    // Makes room for element n of actuation idx. The reference below must be taken
                    // after this call, because growing the lists can move their contents.
                    panels::NewElementiAttuazioni(idx, n, p);
                    panels::RecordAttuazione& a = p.Attuazioni[idx];
                    // The identifier is repeated on each row of the actuation, so the last row
                    // read decides it.
                    a.IdAttuazione = id;
                    a.IdxAttuazione = idx;
                    LeggiPunto(rs, a.Elementi[n], n, 575, false, e, mancante);
                });
    // Rejected rows are counted and reported in one log line per load, rather than one line for
    // each row.
    if (rifiutate > 0)
        core::LogErrore(0, QStringLiteral("Error LoadAttuazioni: %1 rows of panel %2 out of range")
                               .arg(rifiutate)
                               .arg(p.CodPeriferica));
}

void SaveRele(const RecordPeriferica& p) {
    // All outputs up to the panel's count are written, disabled ones included, so each ends up
    // with its own row.
    SalvaPunti(p, Rele, true, QStringLiteral("Error SaveRele"), [&](Database& db, PrimoErrore& e) {
        SalvaListaPunti(
            db, e, QStringLiteral("Reles"), p.CodPeriferica, QStringLiteral("NumRele"), NumUscite(p),
            [&](Recordset& rs, int n, PrimoErrore& err) { ScriviPunto(rs, p.ListaRele[n], true, err); });
    });
}

void SaveTrasmDevice(const RecordPeriferica& p) {
    SalvaPunti(p, TrasmDevice, true, QStringLiteral("Error SaveTrasmDevice"),
               [&](Database& db, PrimoErrore& e) {
                   SalvaListaPunti(db, e, QStringLiteral("Reles"), p.CodPeriferica, QStringLiteral("NumRele"),
                                   NumTrasmDevice(p), [&](Recordset& rs, int n, PrimoErrore& err) {
                                       ScriviPunto(rs, p.ListaTrasmDevice[n], false, err);
                                   });
               });
}

void SaveTelecom(const RecordPeriferica& p) {
    // The false flag goes with the callback below, which writes no TipoIcone and so has no column
    // to repair.
    SalvaPunti(p, Telecom, false, QStringLiteral("Error save Telecom "), [&](Database& db, PrimoErrore& e) {
        SalvaListaPunti(db, e, QStringLiteral("Telecoms"), p.CodPeriferica, QStringLiteral("NumTelecom"),
                        panels::MaxTelecomandi, [&](Recordset& rs, int n, PrimoErrore& err) {
                            const panels::RecordTelecomando& t = p.ListaTelecomandi[n];
                            Scrivi(rs, QStringLiteral("abilitato"), t.Abilitato, err);
                            Scrivi(rs, QStringLiteral("DisAuto"), t.DisAuto, err);
                            Scrivi(rs, QStringLiteral("Descrizione"), t.Descrizione, err);
                        });
    });
}

void SaveAttuazioni(const RecordPeriferica& p) {
    SalvaPunti(
        p, Attuazioni, true, QStringLiteral("Error SaveAttuazioni"), [&](Database& db, PrimoErrore& e) {
            // Has its own loop instead of SalvaListaPunti because a row here is identified by
            // three columns, not two.
            Recordset rs = db.OpenRecordset(QStringLiteral("Reles"), platform::dao::RecordsetType::Dynaset);
            if (!rs.IsOpen()) {
                e.Nota(db.LastError());
                return;
            }
            // Shared by the search and the deletion, so both act on the same row. The parameters
            // are always panel code, actuation, element.
            const QString criterio = QStringLiteral("CodPeriferica=? AND IdxAttuazione=? AND NumRele=?");
            // Both the count and the list size limit the loop, in case they disagree. With a count
            // of 5 and 4 slots only actuations 1 to 3 are saved. The position i becomes
            // IdxAttuazione, the same number by which the load places the row.
            for (int i = 1; i <= p.NumAttuazioni && i < p.Attuazioni.size(); ++i) {
                const panels::RecordAttuazione& a = p.Attuazioni[i];
                for (int j = 1; j <= a.NumElementi && j < a.Elementi.size(); ++j) {
                    const panels::RecordRele& r = a.Elementi[j];
                    if (r.Vuoto) {
                        // An element deleted in the settings window must not come back at the next load.
                        if (!db.Execute(QStringLiteral("DELETE FROM Reles WHERE ") + criterio,
                                        {p.CodPeriferica, i, j}))
                            e.Nota(db.LastError());
                        // An empty element is never written, even when its deletion failed. The
                        // error has been noted and the loop goes on.
                        continue;
                    }
                    if (!panels::ModificaOAggiungi(rs, criterio, {p.CodPeriferica, i, j}, e)) continue;
                    Scrivi(rs, QStringLiteral("CodPeriferica"), p.CodPeriferica, e);
                    Scrivi(rs, QStringLiteral("NumRele"), j, e);
                    Scrivi(rs, QStringLiteral("IdxAttuazione"), i, e);
                    Scrivi(rs, QStringLiteral("IdAttuazione"), a.IdAttuazione, e);
                    ScriviPunto(rs, r, false, e);
                    panels::Registra(rs, e);
                }
            }
            // Closed inside the work, before control goes back to the transaction.
            rs.Close();
        });
}

// ---- triggers -----------------------------------------------------------------------------

void LoadAutomaticoRele(RecordPeriferica& p, bool aggiornaSchema) {
    if (!HaAutomaticiPropri(p)) return;
    // The trigger table is Rele, while the outputs themselves are in Reles of the same database.
    panels::CaricaAutomatici(
        Trigger(p, Rele, QStringLiteral("Rele"), {QStringLiteral("CodPerifRele"), QStringLiteral("NumRele")},
                "Error LoadAutomaticoRele", "Error SaveAutomaticoRele", false),
        p.CodPeriferica, PuntiDaCaricare(p.ListaRele.data(), 1, NumUscite(p)), aggiornaSchema);
}

void LoadAutomaticoTelecom(RecordPeriferica& p, bool aggiornaSchema) {
    if (!HaAutomaticiPropri(p)) return;
    // In this table the panel code column is CodPerifTelecomando, not CodPerifRele as in the other
    // three.
    panels::CaricaAutomatici(Trigger(p, Telecom, QStringLiteral("Telecom"),
                                     {QStringLiteral("CodPerifTelecomando"), QStringLiteral("NumTelecom")},
                                     "Error LoadAutomaticoTelecom", "Error SaveAutomaticoTelecom", false),
                             p.CodPeriferica,
                             PuntiDaCaricare(p.ListaTelecomandi.data(), 1, panels::MaxTelecomandi),
                             aggiornaSchema);
}

void LoadAutomaticoTrasmDevice(RecordPeriferica& p, bool aggiornaSchema) {
    if (!HaAutomaticiPropri(p)) return;
    // Same table and column names as for the output triggers. Only the file keeps the two apart.
    panels::CaricaAutomatici(
        Trigger(p, TrasmDevice, QStringLiteral("Rele"),
                {QStringLiteral("CodPerifRele"), QStringLiteral("NumRele")},
                "Error LoadAutomaticoTrasmDevice", "Error SaveAutomaticoTrasmDevice", false),
        p.CodPeriferica, PuntiDaCaricare(p.ListaTrasmDevice.data(), 1, NumTrasmDevice(p)), aggiornaSchema);
}

namespace {

// Shared by load and save so that the key order cannot differ: after the panel code come the
// actuation and then the element, as in the {j, i} pairs built below.
const QStringList ColonneAttuazioni = {QStringLiteral("CodPerifRele"), QStringLiteral("IdxAttuazione"),
                                       QStringLiteral("NumRele")};

} // namespace

void LoadAutomaticoAttuazioni(RecordPeriferica& p, bool aggiornaSchema) {
    if (!HaAutomaticiPropri(p)) return;
    // Built by hand because the points are nested in two levels. Element 3 of actuation 2 gets the
    // key {2, 3}. The pointers stay valid only while neither level is resized.
    QVector<panels::PuntoAutomatici> punti;
    for (int j = 1; j <= p.NumAttuazioni && j < p.Attuazioni.size(); ++j) {
        panels::RecordAttuazione& a = p.Attuazioni[j];
        for (int i = 1; i <= a.NumElementi && i < a.Elementi.size(); ++i)
            punti.push_back({{j, i}, &a.Elementi[i].Automatici, &a.Elementi[i].NumAutomatici});
    }
    // Access ignores case in table names, so this is the table that the save calls Rele.
    panels::CaricaAutomatici(Trigger(p, Attuazioni, QStringLiteral("rele"), ColonneAttuazioni,
                                     "Error LoadAutomaticoAttuazioni", "Error SaveAutomaticoAttuazioni",
                                     false),
                             p.CodPeriferica, punti, aggiornaSchema);
}

void SaveAutomaticoRele(const RecordPeriferica& p) {
    if (!HaAutomaticiPropri(p)) return;
    // The last argument selects the path for writing. The column names must stay equal to those
    // used by the load.
    panels::SalvaAutomatici(Trigger(p, Rele, QStringLiteral("Rele"),
                                    {QStringLiteral("CodPerifRele"), QStringLiteral("NumRele")},
                                    "Error LoadAutomaticoRele", "Error SaveAutomaticoRele", true),
                            p.CodPeriferica, PuntiDaSalvare(p.ListaRele.data(), 1, NumUscite(p)));
}

void SaveAutomaticoTelecom(const RecordPeriferica& p) {
    if (!HaAutomaticiPropri(p)) return;
    // Covers the same range of commands as the load, 1 to MaxTelecomandi, whether or not they are
    // enabled.
    panels::SalvaAutomatici(Trigger(p, Telecom, QStringLiteral("Telecom"),
                                    {QStringLiteral("CodPerifTelecomando"), QStringLiteral("NumTelecom")},
                                    "Error LoadAutomaticoTelecom", "Error SaveAutomaticoTelecom", true),
                            p.CodPeriferica,
                            PuntiDaSalvare(p.ListaTelecomandi.data(), 1, panels::MaxTelecomandi));
}

void SaveAutomaticoTrasmDevice(const RecordPeriferica& p) {
    if (!HaAutomaticiPropri(p)) return;
    // The number of devices comes from the list size, so an empty list hands over no points.
    panels::SalvaAutomatici(Trigger(p, TrasmDevice, QStringLiteral("Rele"),
                                    {QStringLiteral("CodPerifRele"), QStringLiteral("NumRele")},
                                    "Error LoadAutomaticoTrasmDevice", "Error SaveAutomaticoTrasmDevice",
                                    true),
                            p.CodPeriferica, PuntiDaSalvare(p.ListaTrasmDevice.data(), 1, NumTrasmDevice(p)));
}

void SaveAutomaticoAttuazioni(const RecordPeriferica& p) {
    if (!HaAutomaticiPropri(p)) return;
    // Unlike the load, which takes every element, this leaves out the empty ones: SaveAttuazioni
    // deletes their rows, so their triggers are not handed over either.
    QVector<panels::PuntoDaSalvare> punti;
    for (int j = 1; j <= p.NumAttuazioni && j < p.Attuazioni.size(); ++j) {
        const panels::RecordAttuazione& a = p.Attuazioni[j];
        for (int i = 1; i <= a.NumElementi && i < a.Elementi.size(); ++i)
            if (!a.Elementi[i].Vuoto)
                punti.push_back({{j, i}, a.Elementi[i].Automatici, a.Elementi[i].NumAutomatici});
    }
    panels::SalvaAutomatici(Trigger(p, Attuazioni, QStringLiteral("Rele"), ColonneAttuazioni,
                                    "Error LoadAutomaticoAttuazioni", "Error SaveAutomaticoAttuazioni", true),
                            p.CodPeriferica, punti);
}

} // namespace commands
