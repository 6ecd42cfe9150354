/*
 * Stores operators in operator.mdb, with personal data and rights in operatori and selected
 * targets in alcune, and keeps the sorted ListaOperatori in memory. Loading, saving and filling
 * the list open the file through ApriOperatori, which first adds columns that older files lack and
 * replaces scrambled passwords and key serials with hashes. Rights are stored as text with one
 * character for each right or category, written and read by matching functions. SaveOperatore
 * takes the shared OperatoreInModifica, writes both tables in one transaction and tries again
 * after widening a column that was too narrow.
 */
#include "operators/ArchivioOperatori.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/CriptaTesto.h"
#include "operators/SegretiOperatore.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"

#include <QFileInfo>

#include <algorithm>

namespace operators {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

namespace {

const QString TabellaOperatori = QStringLiteral("operatori");
const QString TabellaAlcune = QStringLiteral("alcune");
// The index is not unique: it is the search in ScriviAlcune that keeps a target from getting a
// second row.
const QString IndiceAlcune = QStringLiteral(
    "CREATE INDEX alcune ON alcune (CodOperatore ASC,ServId ASC,CodPeriferica ASC,Settore ASC)");
constexpr int CanaleSchede = 3;

// Columns an older operatori table may lack, with what they are added as.
struct Colonna {
    const char* Nome;
    const char* Tipo;
};
// The widths are those of SchemaOperatori, so an upgraded file and a new one agree; a column added
// to one belongs in the other too.
constexpr Colonna ColonneOperatori[] = {
    {"Cognome", "TEXT(30)"},     {"Nome", "TEXT(30)"},
    {"Indirizzo", "TEXT(40)"},   {"Cap", "TEXT(6)"},
    {"Citta", "TEXT(30)"},       {"Provincia", "TEXT(4)"},
    {"Telefono", "TEXT(16)"},    {"Accessi", "TEXT(50)"},
    {"Nessuna", "TEXT(200)"},    {"HashPassword", "TEXT(200)"},
    {"HashChiave", "TEXT(200)"},
};
constexpr Colonna ColonneAlcune[] = {{"Settore", "SHORT"}, {"TIDE", "TEXT(200)"}};

QString Testo(const Recordset& rs, const char* nome) {
    // A null column reads as empty text, so callers that must tell the two apart ask IsNull.
    return rs.Field(QString::fromLatin1(nome)).toString();
}

// Letter case is ignored so that a column spelled differently is not added a second time.
bool HaColonna(const QStringList& colonne, const QString& nome) {
    return std::any_of(colonne.begin(), colonne.end(),
                       [&](const QString& c) { return c.compare(nome, Qt::CaseInsensitive) == 0; });
}

QStringList ColonneDi(Database& db, const QString& tabella) {
    // The condition is false for every row, so the query brings back the column names without
    // data.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabella),
                                    RecordsetType::Snapshot);
    QStringList colonne = rs.FieldNames();
    rs.Close();
    return colonne;
}

// The old scrambled key serial: the scrambled decimal text without its final NUL.
std::int32_t SerialeVecchio(const QString& memorizzato) {
    // The NUL missing from the stored text is put back before unscrambling.
    const QString chiaro = links::DecriptaTesto(memorizzato + QChar(0)).trimmed();
    bool ok = false;
    const qlonglong n = chiaro.toLongLong(&ok);
    // Text that is not a number, or lies outside 2 to INT32_MAX, gives 0, which
    // CercaOperatoreChiave does not search for.
    return ok && n >= 2 && n <= INT32_MAX ? static_cast<std::int32_t>(n) : 0;
}

// Rows still carrying the old scrambled forms get hashes, and the old columns are cleared.
bool MigraSegreti(Database& db, const QStringList& colonne, platform::PrimoErrore& errori) {
    const bool vecchiaPassword = HaColonna(colonne, QStringLiteral("Password"));
    const bool vecchiaChiave = HaColonna(colonne, QStringLiteral("SerialKey"));
    // Files created from SchemaOperatori have neither column and stop here.
    if (!vecchiaPassword && !vecchiaChiave) return true;
    // Only columns that exist may be named, or the query would fail. Rows already cleared no
    // longer match, so running this again finds nothing to convert.
    QStringList condizioni;
    if (vecchiaPassword) condizioni << QStringLiteral("(Password IS NOT NULL AND Password <> '')");
    if (vecchiaChiave) condizioni << QStringLiteral("(SerialKey IS NOT NULL AND SerialKey <> '')");
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM operatori WHERE ") +
                                        condizioni.join(QStringLiteral(" OR ")),
                                    RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        errori.Nota(rs.LastError());
        return false;
    }
    bool ok = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        // One bad row does not stop the others from being tried, but the false result makes
        // AggiornaOperatori roll them all back.
        if (!rs.Edit()) {
            errori.Nota(rs.LastError());
            ok = false;
            continue;
        }
        if (vecchiaPassword && !rs.IsNull(QStringLiteral("Password"))) {
            // A hash already present is kept, and only the old text is cleared.
            if (Testo(rs, "HashPassword").isEmpty()) {
                const QString chiara = links::DecriptaTesto(Testo(rs, "Password")).trimmed();
                rs.SetField(QStringLiteral("HashPassword"), HashPassword(chiara));
            }
            rs.SetField(QStringLiteral("Password"), QVariant());
        }
        if (vecchiaChiave && !rs.IsNull(QStringLiteral("SerialKey"))) {
            if (Testo(rs, "HashChiave").isEmpty())
                rs.SetField(QStringLiteral("HashChiave"), HashChiave(SerialeVecchio(Testo(rs, "SerialKey"))));
            rs.SetField(QStringLiteral("SerialKey"), QVariant());
        }
        if (!core::UpdateRecordset(rs)) {
            errori.Nota(rs.LastError());
            ok = false;
        }
    }
    rs.Close();
    return ok;
}

// Notes the failure here, so a caller can go on to its next statement and just collect the result.
bool Esegui(Database& db, const QString& sql, platform::PrimoErrore& errori) {
    if (db.Execute(sql)) return true;
    errori.Nota(db.LastError());
    return false;
}

// The structural part of the upgrade: adds, never drops.
bool AggiungiColonne(Database& db, platform::PrimoErrore& errori) {
    bool ok = true;
    // A missing operatori table ends the upgrade with an error, whereas a missing alcune table is
    // created below.
    if (!db.TableExists(TabellaOperatori)) {
        errori.Nota(platform::dao::ErrUnknownTable, QStringLiteral("operatori"));
        return false;
    }
    const QStringList operatori = ColonneDi(db, TabellaOperatori);
    for (const Colonna& c : ColonneOperatori)
        if (!HaColonna(operatori, QString::fromLatin1(c.Nome)))
            ok &= Esegui(db, QStringLiteral("ALTER TABLE operatori ADD COLUMN %1 %2").arg(c.Nome, c.Tipo),
                         errori);
    // The table is created with its current columns and index, so the column checks below are not
    // needed.
    if (!db.TableExists(TabellaAlcune)) {
        ok &= Esegui(db,
                     QStringLiteral("CREATE TABLE alcune (CodOperatore TEXT(4), ServId SHORT, "
                                    "CodPeriferica SHORT, Settore SHORT, TIDE TEXT(200))"),
                     errori);
        ok &= Esegui(db, IndiceAlcune, errori);
        return ok;
    }
    const QStringList alcune = ColonneDi(db, TabellaAlcune);
    for (const Colonna& c : ColonneAlcune)
        if (!HaColonna(alcune, QString::fromLatin1(c.Nome))) {
            ok &=
                Esegui(db, QStringLiteral("ALTER TABLE alcune ADD COLUMN %1 %2").arg(c.Nome, c.Tipo), errori);
            // The old index cannot contain a column that has just been added, so it is rebuilt
            // with it. The result of the drop is ignored because the file may have no such index.
            if (QLatin1String(c.Nome) == QLatin1String("Settore")) {
                db.Execute(QStringLiteral("DROP INDEX alcune ON alcune")); // an index holds no data
                ok &= Esegui(db, IndiceAlcune, errori);
            }
        }
    return ok;
}

// Opens operator.mdb and brings it up to date; not open when the file cannot be opened.
Database ApriOperatori(const QString& percorso) {
    Database db = Database::Open(platform::dao::ResolveFileName(percorso));
    // AggiornaOperatori reports and rolls back its own failure; the database is returned open all
    // the same.
    if (db.IsOpen()) AggiornaOperatori(db);
    return db;
}

// Undoes the full rights that InitOperatore gives, for a code that was not found.
void NessunDiritto(RecordOperatore& op) {
    op.Accessi.fill(0);
    op.Livello.fill(0);
    op.SoloConPassword.fill(0);
    op.IsDebug = false;
}

QString RigaLista(const QString& codice, const QString& cognome, const QString& nome) {
    // The code stands first, so ordering the list by this text orders it by code.
    return codice + QLatin1Char(' ') + cognome + QLatin1Char(' ') + nome;
}

void InserisciInLista(const VoceListaOperatori& voce) {
    // The list must already be in this order, letter case aside, for the binary search to find the
    // place.
    auto pos = std::lower_bound(ListaOperatori.begin(), ListaOperatori.end(), voce,
                                [](const VoceListaOperatori& a, const VoceListaOperatori& b) {
                                    return a.Riga.compare(b.Riga, Qt::CaseInsensitive) < 0;
                                });
    ListaOperatori.insert(pos, voce);
}

void TogliDaLista(const QString& codice) {
    ListaOperatori.removeIf(
        [&](const VoceListaOperatori& v) { return v.Codice.compare(codice, Qt::CaseInsensitive) == 0; });
}

// A value too long for its column names the column, so the save can widen it and go again.
bool Scrivi(Recordset& rs, const QString& colonna, const QVariant& valore, QString& colonnaCorta) {
    if (rs.SetField(colonna, valore)) return true;
    // Other errors leave colonnaCorta empty, which tells SaveOperatore that widening would not
    // help.
    if (rs.LastError().Number == platform::dao::ErrFieldTooSmall) colonnaCorta = colonna;
    return false;
}

bool ScriviAlcune(Database& db, const RecordOperatore& op, QString& colonnaCorta, DaoError& errore) {
    // Each entry updates its row or adds one; rows with no entry in op.Alcune stay as they are. No
    // transaction is started here: ScriviOperatore wraps the call in its own, and SaveAlcune
    // leaves that to its caller.
    for (const RecordAlcune& a : op.Alcune) {
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM alcune WHERE CodOperatore = ? AND ServId = ? AND CodPeriferica = ? "
                           "AND Settore = ?"),
            RecordsetType::Dynaset, {op.CodOperatore, a.ServId, a.CodPeriferica, a.Settore});
        if (!rs.IsOpen()) {
            errore = rs.LastError();
            return false;
        }
        const bool nuova = rs.Eof();
        if (!(nuova ? rs.AddNew() : rs.Edit())) {
            errore = rs.LastError();
            return false;
        }
        // This text is shorter than NumCategorie; the first SetFlagTIDE call pads it with zeros to
        // full length.
        QString tide = QStringLiteral("000000000");
        for (int k = 1; k <= NumCategorie; ++k)
            SetFlagTIDE(tide, k, a.Flag[static_cast<size_t>(k - 1)]);
        // The chain stops at the first column refused, so LastError still describes that one.
        bool ok = Scrivi(rs, QStringLiteral("CodOperatore"), op.CodOperatore, colonnaCorta) &&
                  Scrivi(rs, QStringLiteral("ServId"), a.ServId, colonnaCorta) &&
                  Scrivi(rs, QStringLiteral("CodPeriferica"), a.CodPeriferica, colonnaCorta) &&
                  Scrivi(rs, QStringLiteral("Settore"), a.Settore, colonnaCorta) &&
                  Scrivi(rs, QStringLiteral("TIDE"), tide, colonnaCorta);
        if (!ok || !core::UpdateRecordset(rs)) {
            errore = rs.LastError();
            return false;
        }
        rs.Close();
    }
    return true;
}

// One save in one transaction: the operator's row and its entries, or nothing.
bool ScriviOperatore(Database& db, const RecordOperatore& op, QString& tabellaCorta, QString& colonnaCorta,
                     DaoError& errore) {
    if (!db.BeginTrans()) {
        errore = db.LastError();
        return false;
    }
    // Each failure after BeginTrans leaves through here, so no transaction stays open. The error
    // is copied before the rollback, which could replace the last error.
    const auto fallito = [&](const DaoError& e) {
        errore = e;
        db.Rollback();
        return false;
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM operatori WHERE codOperatore = ?"),
                                    RecordsetType::Dynaset, {op.CodOperatore});
    if (!rs.IsOpen()) return fallito(rs.LastError());
    if (!(rs.Eof() ? rs.AddNew() : rs.Edit())) return fallito(rs.LastError());
    const QStringList colonne = rs.FieldNames();
    bool ok = Scrivi(rs, QStringLiteral("codOperatore"), op.CodOperatore, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Cognome"), op.Cognome, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Nome"), op.Nome, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Indirizzo"), op.Indirizzo, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Cap"), op.Cap, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Citta"), op.Citta, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Provincia"), op.Provincia, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Telefono"), op.Telefono, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Accessi"), CodificaAccessi(op), colonnaCorta) &&
              Scrivi(rs, QStringLiteral("Nessuna"), CodificaNessuna(op), colonnaCorta) &&
              Scrivi(rs, QStringLiteral("HashPassword"), op.HashPassword, colonnaCorta) &&
              Scrivi(rs, QStringLiteral("HashChiave"), op.HashChiave, colonnaCorta);
    // The old scrambled columns never hold a secret again.
    if (ok && HaColonna(colonne, QStringLiteral("Password")))
        ok = rs.SetField(QStringLiteral("Password"), QVariant());
    if (ok && HaColonna(colonne, QStringLiteral("SerialKey")))
        ok = rs.SetField(QStringLiteral("SerialKey"), QVariant());
    if (!ok) {
        // Both names together tell SaveOperatore what to widen; for another kind of error they
        // stay empty.
        if (!colonnaCorta.isEmpty()) tabellaCorta = TabellaOperatori;
        return fallito(rs.LastError());
    }
    if (!core::UpdateRecordset(rs)) return fallito(rs.LastError());
    rs.Close();
    DaoError e;
    // The entries are written inside the same transaction, so a failure here also takes back the
    // operator's row.
    if (!ScriviAlcune(db, op, colonnaCorta, e)) {
        if (!colonnaCorta.isEmpty()) tabellaCorta = TabellaAlcune;
        return fallito(e);
    }
    if (!db.CommitTrans()) return fallito(db.LastError());
    return true;
}

} // namespace

// A file made from these statements needs no upgrade: AggiungiColonne finds its columns present,
// and MigraSegreti finds no old ones.
platform::dao::Schema SchemaOperatori() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("operator.mdb");
    s.Statements
        << QStringLiteral(
               "CREATE TABLE operatori (codOperatore TEXT(4), Cognome TEXT(30), Nome TEXT(30), "
               "Indirizzo TEXT(40), Cap TEXT(6), Citta TEXT(30), Provincia TEXT(4), Telefono TEXT(16), "
               "Accessi TEXT(50), Nessuna TEXT(200), HashPassword TEXT(200), HashChiave TEXT(200))")
        << QStringLiteral("CREATE UNIQUE INDEX codOperatore ON operatori (codOperatore)")
        << QStringLiteral("CREATE TABLE alcune (CodOperatore TEXT(4), ServId SHORT, CodPeriferica SHORT, "
                          "Settore SHORT, TIDE TEXT(200))")
        << IndiceAlcune;
    return s;
}

QString PercorsoOperatori() {
    return PercorsoOperatori(core::PathDati);
}

QString PercorsoOperatori(const QString& cartella) {
    // No separator is added, so the folder must end with one.
    return cartella + QStringLiteral("operator.mdb");
}

// Runs each time ApriOperatori opens the file, so on an up-to-date file it must change nothing: it
// then only looks at the columns and commits.
bool AggiornaOperatori(Database& db) {
    platform::PrimoErrore errori(0);
    if (!db.BeginTrans()) {
        errori.Nota(db.LastError());
        errori.Riporta(QStringLiteral("error AggiornaOperatori"));
        return false;
    }
    bool ok = AggiungiColonne(db, errori);
    // The structure comes first because the hashes go into columns that may have just been added;
    // the column names are read again for the same reason.
    ok = ok && MigraSegreti(db, ColonneDi(db, TabellaOperatori), errori);
    if (ok && !db.CommitTrans()) {
        errori.Nota(db.LastError());
        ok = false;
    }
    // A failed commit is rolled back as well, so structure and hashes change together or not at
    // all.
    if (!ok) db.Rollback();
    errori.Riporta(QStringLiteral("error AggiornaOperatori"));
    return ok;
}

void InitOperatore(RecordOperatore& operatore) {
    // PasswordRichiesta survives the reset. The other fields return to their defaults, and then
    // each right is switched on and each category set to level 1, All.
    const int richiesta = operatore.PasswordRichiesta;
    operatore = RecordOperatore{};
    operatore.PasswordRichiesta = richiesta;
    operatore.Livello.fill(1);
    operatore.Accessi.fill(-1);
}

void CopiaOperatore(const RecordOperatore& sorgente, RecordOperatore& destinazione) {
    // The destination keeps its own PasswordRichiesta, as in InitOperatore.
    const int richiesta = destinazione.PasswordRichiesta;
    destinazione = sorgente;
    destinazione.PasswordRichiesta = richiesta;
}

bool LoadOperatore(const QString& codice, RecordOperatore& operatore, bool conDiritti) {
    // CodiceNessuno is answered without opening the file, with the full rights InitOperatore
    // gives; CaricaModuloOperatore starts a new operator this way.
    if (codice == QLatin1String(CodiceNessuno)) {
        InitOperatore(operatore);
        operatore.CodOperatore = codice;
        return true;
    }
    Database db = ApriOperatori(PercorsoOperatori());
    const bool trovato = LeggiOperatore(db, codice, operatore, conDiritti);
    db.Close();
    return trovato;
}

bool LeggiOperatore(Database& db, const QString& codice, RecordOperatore& op, bool conDiritti) {
    // Without conDiritti the rights stay as set here, all granted, and not as stored, so such a
    // record serves only for personal data.
    InitOperatore(op);
    op.CodOperatore = codice;
    if (codice == QLatin1String(CodiceNessuno)) return true;
    Recordset rs = db.IsOpen()
                       ? db.OpenRecordset(QStringLiteral("SELECT * FROM operatori WHERE codOperatore = ?"),
                                          RecordsetType::Snapshot, {codice})
                       : Recordset();
    // A database that is not open and a code that is not found end alike: the result is false and
    // the rights are removed.
    if (!rs.IsOpen() || rs.Eof()) {
        // Nobody by that code: a name to show, and nothing it may do.
        op.Cognome = codice;
        NessunDiritto(op);
        op.NomeCompleto = op.Cognome + QLatin1Char(' ');
        return false;
    }
    op.CodOperatore = Testo(rs, "codOperatore"); // as stored, whatever the case it was asked in
    op.Cognome = Testo(rs, "Cognome");
    op.Nome = Testo(rs, "Nome");
    op.Indirizzo = Testo(rs, "Indirizzo");
    op.Cap = Testo(rs, "Cap");
    op.Citta = Testo(rs, "Citta");
    op.Provincia = Testo(rs, "Provincia");
    op.Telefono = Testo(rs, "Telefono");
    op.HashPassword = Testo(rs, "HashPassword");
    op.HashChiave = Testo(rs, "HashChiave");
    if (conDiritti) {
        DecodificaAccessi(rs.Field(QStringLiteral("Accessi")), op);
        // A null Nessuna keeps level 1 in each category, whereas a null Accessi has just been
        // decoded as no rights at all.
        if (!rs.IsNull(QStringLiteral("Nessuna"))) DecodificaNessuna(Testo(rs, "Nessuna"), op);
        // The entries matter only to a category at level 2; without one, Alcune stays empty.
        if (std::find(op.Livello.begin(), op.Livello.end(), 2) != op.Livello.end()) LoadAlcune(db, op);
    } else {
        op.IsDebug = false;
    }
    rs.Close();
    op.NomeCompleto = op.Cognome + QLatin1Char(' ') + op.Nome;
    return true;
}

void LoadAlcune(Database& db, RecordOperatore& op) {
    // The query uses op.CodOperatore, so the code must be set before the call.
    op.Alcune.clear();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM alcune WHERE CodOperatore = ?"),
                                    RecordsetType::Snapshot, {op.CodOperatore});
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        // Settore is not tested: rows older than that column have null there, which reads as 0,
        // the value used for a whole panel.
        if (rs.IsNull(QStringLiteral("CodPeriferica")) || rs.IsNull(QStringLiteral("ServId")) ||
            rs.IsNull(QStringLiteral("TIDE")))
            continue;
        RecordAlcune a;
        a.ServId = rs.Field(QStringLiteral("ServId")).toInt();
        a.CodPeriferica = rs.Field(QStringLiteral("CodPeriferica")).toInt();
        a.Settore = rs.Field(QStringLiteral("Settore")).toInt();
        const QString tide = Testo(rs, "TIDE");
        // A TIDE text shorter than NumCategorie leaves the later categories false, so with nine
        // characters those from the tenth on are off.
        for (int k = 1; k <= NumCategorie; ++k)
            a.Flag[static_cast<size_t>(k - 1)] = k <= tide.size() && tide[k - 1] == QLatin1Char('1');
        op.Alcune.append(a);
    }
    rs.Close();
}

bool SaveOperatore() {
    RecordOperatore& op = OperatoreInModifica;
    // With nothing typed, the hash loaded with the operator is written back unchanged; the same
    // holds below for a key serial under 2.
    if (!op.Password.trimmed().isEmpty()) op.HashPassword = HashPassword(op.Password);
    if (op.SerialKey >= 2) op.HashChiave = HashChiave(op.SerialKey);
    // The plain password and serial are cleared before the file is opened, so they do not stay in
    // the record even when the save fails.
    op.Password.clear();
    op.SerialKey = 0;

    Database db = ApriOperatori(PercorsoOperatori());
    // Taken now so that a file that did not open is logged with its own error, since the loop is
    // then skipped.
    DaoError errore = db.LastError();
    bool salvato = false;
    QStringList allargate;
    while (db.IsOpen() && !salvato) {
        QString tabellaCorta, colonnaCorta;
        salvato = ScriviOperatore(db, op, tabellaCorta, colonnaCorta, errore);
        const QString colonna = tabellaCorta + QLatin1Char('.') + colonnaCorta;
        // Only a narrow column not yet widened leads to another attempt. If an old Cap column
        // holds 5 characters and gets 6, the first write is rolled back and names operatori.Cap,
        // the column grows to 200, and the second write stores everything. Each new pass needs a
        // new column, so the loop ends.
        if (salvato || colonnaCorta.isEmpty() || allargate.contains(colonna)) break;
        // A column too narrow for its text is widened in a transaction, keeping every row, and the
        // save goes again; each column once.
        allargate << colonna;
        const bool allargata =
            db.BeginTrans() &&
            db.Execute(
                QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TEXT(200)").arg(tabellaCorta, colonnaCorta)) &&
            db.CommitTrans();
        if (!allargata) {
            // The error is read before the rollback, which could replace it.
            errore = db.LastError();
            db.Rollback();
            break;
        }
    }
    db.Close();
    if (!salvato) {
        core::LogErrore(errore.Number, QStringLiteral("error SaveOperatore"));
        return false;
    }
    // The list changes only after the commit. The old line goes first, because the name may have
    // changed and a second line for the same code would remain.
    TogliDaLista(op.CodOperatore);
    InserisciInLista({op.CodOperatore, RigaLista(op.CodOperatore, op.Cognome, op.Nome), op.Accessi[0] != 0});
    NuovoOperatore = false;
    return true;
}

bool SaveAlcune(Database& db, const RecordOperatore& operatore) {
    QString colonnaCorta;
    DaoError errore;
    // Unlike SaveOperatore, this does not widen a narrow column: the failure is logged and
    // returned.
    if (ScriviAlcune(db, operatore, colonnaCorta, errore)) return true;
    core::LogErrore(errore.Number, QStringLiteral("error SaveAlcune"));
    return false;
}

// ListaOperatori is not changed here; TogliOperatoreLista removes the line for the same
// CodOperatoreScelto.
bool DelOperatore() {
    Database db = Database::Open(platform::dao::ResolveFileName(PercorsoOperatori()));
    // The operator's entries go with it, so a new operator given the same code starts with none.
    bool ok =
        db.IsOpen() && db.BeginTrans() &&
        db.Execute(QStringLiteral("DELETE FROM operatori WHERE codOperatore = ?"), {CodOperatoreScelto}) &&
        db.Execute(QStringLiteral("DELETE FROM alcune WHERE CodOperatore = ?"), {CodOperatoreScelto}) &&
        db.CommitTrans();
    // Read before the rollback, so the log shows why the deletion failed.
    const DaoError errore = db.LastError();
    if (!ok && db.IsOpen()) db.Rollback();
    db.Close();
    // A failure that left no error number is logged as ErrGeneric instead of 0.
    if (!ok)
        core::LogErrore(errore.Number ? errore.Number : platform::dao::ErrGeneric,
                        QStringLiteral("Error DelOperatore"));
    return ok;
}

void LoadListaOperatori() {
    ListaOperatori.clear();
    const QString percorso = platform::dao::ResolveFileName(PercorsoOperatori());
    // The test comes before ApriOperatori, so a missing file leaves the list empty without logging
    // an error.
    if (!QFileInfo::exists(percorso)) return; // a station without operators
    Database db = ApriOperatori(percorso);
    Recordset rs = db.OpenRecordset(TabellaOperatori, RecordsetType::Snapshot);
    if (!rs.IsOpen()) core::LogErrore(rs.LastError().Number, QStringLiteral("error LoadListaOperatori"));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        const QString codice = Testo(rs, "codOperatore");
        // The last value is right 0, taken from the first character of Accessi without decoding
        // the rest; SaveOperatore fills it from Accessi[0] in the same sense.
        InserisciInLista({codice, RigaLista(codice, Testo(rs, "Cognome"), Testo(rs, "Nome")),
                          Testo(rs, "Accessi").startsWith(QLatin1Char('1'))});
    }
    rs.Close();
    db.Close();
}

bool IsOperatoreInLista(const QString& codice) {
    return std::any_of(ListaOperatori.begin(), ListaOperatori.end(), [&](const VoceListaOperatori& v) {
        return v.Codice.compare(codice, Qt::CaseInsensitive) == 0;
    });
}

void TogliOperatoreLista() {
    TogliDaLista(CodOperatoreScelto);
}

QString CercaOperatoreChiave(Database& db, std::int32_t serial) {
    // Serials 0 and 1 stand for no usable key and match nobody, in line with SaveOperatore, which
    // hashes only from 2 up.
    if (serial == 0 || serial == 1 || !db.IsOpen()) return {};
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT codOperatore, HashChiave FROM operatori WHERE "
                                                   "HashChiave IS NOT NULL AND HashChiave <> ''"),
                                    RecordsetType::Snapshot);
    QString codice;
    // The hash is checked by VerificaChiave and not by the query, so the rows are gone through
    // until the first match. Empty text means that none matched.
    for (; rs.IsOpen() && !rs.Eof() && codice.isEmpty(); rs.MoveNext())
        if (VerificaChiave(Testo(rs, "HashChiave"), serial)) codice = Testo(rs, "codOperatore");
    rs.Close();
    return codice;
}

bool LeggiHashPassword(Database& db, const QString& codice, QString& hash) {
    hash.clear();
    if (!db.IsOpen()) return false;
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT HashPassword FROM operatori WHERE codOperatore = ?"),
                         RecordsetType::Snapshot, {codice});
    const bool trovato = rs.IsOpen() && !rs.Eof();
    // True with an empty hash means the operator exists but has no password stored; false means no
    // such row could be read.
    if (trovato) hash = Testo(rs, "HashPassword");
    rs.Close();
    return trovato;
}

bool GetFlagAlcune(int k, const RecordAlcune& voce) {
    // k counts from 1, like the characters of TIDE; outside the range the answer is false.
    return k >= 1 && k <= NumCategorie && voce.Flag[static_cast<size_t>(k - 1)];
}

QString SetFlagTIDE(QString& testo, int k, bool flag) {
    // Shorter text is padded and longer text is not cut. With "01", k 3 and flag true, the result
    // is "011" followed by zeros. The caller's text is changed as well as returned.
    if (testo.size() < NumCategorie) testo = testo.leftJustified(NumCategorie, QLatin1Char('0'));
    if (k >= 1 && k <= testo.size()) testo[k - 1] = flag ? QLatin1Char('1') : QLatin1Char('0');
    return testo;
}

void DecodificaNessuna(const QString& testo, RecordOperatore& op) {
    for (int i = 0; i < NumCategorie && i < testo.size(); ++i) {
        const int c = testo[i].unicode();
        const size_t j = static_cast<size_t>(i);
        // Characters '0' to '9' hold the level alone; from ':' on, the level is stored 10 higher
        // and the password is required. So '1' is level 1 without it, and ';' (59) is level 1 with
        // it. Categories beyond the end of the text keep what they had.
        if (c - 48 < 10) {
            op.Livello[j] = c - 48;
            op.SoloConPassword[j] = 0;
        } else {
            op.Livello[j] = c - 58;
            op.SoloConPassword[j] = -1;
        }
    }
}

QString CodificaNessuna(const RecordOperatore& op) {
    QString t;
    // The reverse of DecodificaNessuna: level 2 with the password required gives 48 + 2 + 10 = 60,
    // the character '<'.
    for (size_t i = 0; i < static_cast<size_t>(NumCategorie); ++i)
        t += QChar(48 + op.Livello[i] + (op.SoloConPassword[i] != 0 ? 10 : 0));
    return t;
}

void DecodificaAccessi(const QVariant& valore, RecordOperatore& op) {
    const QString t = valore.isNull() ? QString() : valore.toString();
    // Rights are held as -1 and 0, and those beyond the end of the text are off, so null or empty
    // text grants none.
    for (int n = 0; n < NumAccessi; ++n)
        op.Accessi[static_cast<size_t>(n)] = n < t.size() && t[n] == QLatin1Char('1') ? -1 : 0;
    // The character after the last right holds IsDebug; text without it leaves IsDebug false.
    op.IsDebug = t.size() > NumAccessi && t[NumAccessi] == QLatin1Char('1');
}

QString CodificaAccessi(const RecordOperatore& op) {
    QString t;
    for (int n = 0; n < NumAccessi; ++n)
        t += op.Accessi[static_cast<size_t>(n)] != 0 ? QLatin1Char('1') : QLatin1Char('0');
    // Must come last, at position NumAccessi, where DecodificaAccessi looks for it.
    t += op.IsDebug ? QLatin1Char('1') : QLatin1Char('0');
    return t;
}

void StampaOperatore() {
    platform::PrimoErrore errori(0);
    errori.Passo([] {
        RecordOperatore op;
        // The sheet shows personal data only, so the rights are not loaded. For an unknown code
        // the sheet is still printed, with the code in place of the surname.
        LoadOperatore(CodOperatoreStampa, op, false);
        platform::Stampa& stampa = platform::Stampa::Istanza();
        if (!stampa.ApriCanale(CanaleSchede)) return;
        const auto testo = [](int n) { return platform::TestiLingua::Istanza().Testo(n); };
        core::StampaTitolo(396);
        const QString sp = QStringLiteral(" ");
        for (const QString& riga :
             {testo(397) + sp + op.CodOperatore, testo(379) + sp + op.Cognome + sp + op.Nome,
              testo(399) + sp + op.Indirizzo, testo(400) + sp + op.Cap + sp + op.Citta + sp + op.Provincia,
              testo(380) + sp + op.Telefono})
            stampa.StampaAColonna(CanaleSchede, 0, riga, true);
        // The form feed ends the sheet, so the next printout starts on a new page.
        stampa.StampaAColonna(CanaleSchede, 0, QStringLiteral("\f"), true);
        stampa.ChiudiCanale(CanaleSchede);
    });
    if (errori) core::LogErrore(0, 22, errori.Numero(), QString());
}

} // namespace operators
