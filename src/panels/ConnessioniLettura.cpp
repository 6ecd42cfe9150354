/*
 * Shares read-only connections and query results among the loaders for as long as a session is
 * alive. Three caches, keyed by file or by file, table and column, hold the connections, the sets
 * of codes present and the forward cursors. They are filled on first use and emptied when the last
 * session ends. Where a cache cannot answer, the functions return false and the caller runs its
 * own query.
 */
#include "panels/ConnessioniLettura.h"

#include <QHash>
#include <QSet>

#include <limits>

namespace panels {
namespace {

// Counts nested sessions; the caches are kept until it falls back to 0.
int sessioni = 0;
bool perCodice = false;

QHash<QString, platform::dao::Database>& Aperte() {
    static QHash<QString, platform::dao::Database> aperte;
    return aperte;
}

// Letti stays false unless the whole table was read, so a partial set of codes is never taken as
// proof that a panel has no rows.
struct CodiciTabella {
    bool Letti = false;
    QSet<int> Codici;
};
QHash<QString, CodiciTabella>& Tabelle() {
    static QHash<QString, CodiciTabella> tabelle;
    return tabelle;
}

CodiciTabella LeggiCodici(const QString& file, const QString& tabella, const QString& colonna) {
    CodiciTabella t;
    platform::dao::Database db = ApriInLettura(file);
    if (!db.IsOpen()) return t;
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT DISTINCT %1 AS codice FROM %2").arg(colonna, tabella),
                         platform::dao::RecordsetType::Snapshot);
    if (!rs.IsOpen()) return t;
    bool ok = rs.RecordCount() == 0 || rs.MoveFirst();
    while (ok && !rs.Eof()) {
        bool numero = false;
        const int c = rs.Field(QStringLiteral("codice")).toInt(&numero);
        // Null or non-numeric codes are left out, as they match no panel.
        if (numero) t.Codici.insert(c);
        ok = !rs.LastError() && rs.MoveNext();
    }
    t.Letti = ok && rs.Eof();
    rs.Close();
    return t;
}

// A forward-only pass over one table in code order, a block of codes at a time, so the rows held
// at once stay few.
constexpr int CodiciBlocco = 256;
struct Cursore {
    // Once false, this table is not served from the cursor again in the session.
    bool Valido = true;
    bool Aperto = false;
    platform::dao::Recordset Rs;
    int Fino = 0;   // the highest code of the open block
    int Ultimo = 0; // the last code served
    bool Servito = false;
};
QHash<QString, Cursore>& Cursori() {
    static QHash<QString, Cursore> cursori;
    return cursori;
}

bool ApriBlocco(Cursore& c, const QString& file, const QString& tabella, const QString& colonna, int da) {
    c.Aperto = false;
    c.Rs = platform::dao::Recordset();
    platform::dao::Database db = ApriInLettura(file);
    if (!db.IsOpen()) return false;
    // The block covers 256 codes from `da`, so 300 gives 300 to 555. Near the largest int the end
    // is set to that maximum, as the sum would overflow.
    c.Fino = da > std::numeric_limits<int>::max() - CodiciBlocco ? std::numeric_limits<int>::max()
                                                                 : da + CodiciBlocco - 1;
    c.Rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN ? AND ? ORDER BY %2, rowid").arg(tabella, colonna),
        platform::dao::RecordsetType::Snapshot, {da, c.Fino});
    c.Aperto = c.Rs.IsOpen() && (c.Rs.RecordCount() == 0 || c.Rs.MoveFirst());
    return c.Aperto;
}

} // namespace

SessioneLettura::SessioneLettura(bool codice) {
    // Only the outermost session chooses the mode; the argument of a nested one has no effect.
    if (sessioni++ == 0) perCodice = codice;
}

SessioneLettura::~SessioneLettura() {
    if (--sessioni > 0) return;
    perCodice = false;
    // The cursors go first, as their recordsets come from the connections dropped next.
    Cursori().clear();
    Aperte().clear();
    Tabelle().clear();
}

platform::dao::Database ApriInLettura(const QString& file) {
    if (sessioni == 0 || file.isEmpty()) return platform::dao::Database::Open(file, true);
    auto it = Aperte().find(file);
    if (it != Aperte().end() && it->IsOpen()) return *it;
    // A file that cannot be opened is tried again by the next reader, as without a session.
    platform::dao::Database db = platform::dao::Database::Open(file, true);
    if (db.IsOpen()) Aperte().insert(file, db);
    return db;
}

bool SenzaRighe(const QString& file, const QString& tabella, const QString& colonna, int codice) {
    if (sessioni == 0 || file.isEmpty()) return false;
    const QString chiave = file + QLatin1Char('\n') + tabella + QLatin1Char('\n') + colonna;
    auto it = Tabelle().find(chiave);
    // A failed read is stored too: the table is not queried again in this session and the answer
    // stays false, so loaders ask for themselves.
    if (it == Tabelle().end()) it = Tabelle().insert(chiave, LeggiCodici(file, tabella, colonna));
    return it->Letti && !it->Codici.contains(codice);
}

bool RighePannello(const QString& file, const QString& tabella, const QString& colonna, int codice,
                   const std::function<void(const platform::dao::Recordset&, platform::dao::DaoError&)>& riga,
                   platform::dao::DaoError* errore) {
    if (sessioni == 0 || !perCodice || file.isEmpty()) return false;
    Cursore& c = Cursori()[file + QLatin1Char('\n') + tabella + QLatin1Char('\n') + colonna];
    // The cursor only moves forward: a code equal to or below the last one served has its rows
    // behind it.
    if (!c.Valido || (c.Servito && codice <= c.Ultimo)) return false;
    // A new block starts at the code asked for, not at the end of the old one: after block 1 to
    // 256, code 600 opens 600 to 855.
    if (!c.Aperto || codice > c.Fino) {
        if (!ApriBlocco(c, file, tabella, colonna, codice)) {
            c.Valido = false; // the panels ask for their rows themselves
            return false;
        }
    }
    c.Servito = true;
    c.Ultimo = codice;
    platform::dao::DaoError e;
    const QString nome = colonna.toLower(); // as the recordset keeps its field names: no copy a row
    while (!c.Rs.Eof()) {
        bool numero = false;
        const int v = c.Rs.Field(nome).toInt(&numero);
        // Stops on the first row of a higher code without passing it, so the next call starts
        // there. Rows of codes nobody asked for are stepped over: after 5, a call for 9 passes
        // those of 7.
        if (numero && v > codice) break;
        // Rows of this panel after an error are passed over, as PerOgniRiga stops at it.
        if (numero && v == codice && !e) riga(c.Rs, e);
        if (!c.Rs.MoveNext()) {
            if (!e) e = c.Rs.LastError();
            // This call still returns true with the error, as rows may already have been visited;
            // later calls get false.
            c.Valido = false;
            break;
        }
    }
    *errore = e;
    return true;
}

} // namespace panels
