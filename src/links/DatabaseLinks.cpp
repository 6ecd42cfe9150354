/*
 * Moves the link configuration between Links.mdb and the globals WksLocale, Links and
 * ComandiShellAttivati. Loading reads the workstation row first, then the tables, then the devices
 * and the link tree; connections and serial lines must be in Links before the panel rows that
 * refer to them. Saving edits the workstation row in place and replaces the contents of the other
 * link tables one by one, from what Links holds. Each routine collects its errors in a PrimoErrore
 * and reports them once at its end, so a bad row or table does not stop the ones after it from
 * loading.
 */
#include "links/DatabaseLinks.h"

#include "actuators/ServiziAttuatori.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "links/CriptaTesto.h"
#include "links/Links.h"
#include "links/SchemiLinks.h"
#include "links/TipiLink.h"
#include "platform/Dialogs.h"
#include "platform/PrimoErrore.h"

#include <QFile>
#include <QFileInfo>

namespace links {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

namespace {

// The recordset's own error comes first; the database's is used when the recordset has none.
DaoError UltimoErrore(const Recordset& rs, const Database& db) {
    return rs.LastError() ? rs.LastError() : db.LastError();
}

// The table, made empty first when it is missing.
Recordset ApriTabella(Database& db, const QString& tabella, RecordsetType tipo, PrimoErrore& errore) {
    Recordset rs = db.OpenRecordset(tabella, tipo);
    if (rs.IsOpen()) return rs;
    const DaoError e = UltimoErrore(rs, db);
    // Only an unknown table is created. On another error the closed recordset goes back with the
    // error noted, so callers test IsOpen before they read or write.
    if (e.Number != platform::dao::ErrUnknownTable) {
        errore.Nota(e);
        return rs;
    }
    if (!db.Execute(CreaTabellaLinks(tabella))) {
        errore.Nota(db.LastError());
        return rs;
    }
    // The new table has no rows, so a loader finds Eof at once and a writer can append straight
    // away.
    rs = db.OpenRecordset(tabella, tipo);
    if (!rs.IsOpen()) errore.Nota(UltimoErrore(rs, db));
    return rs;
}

// One row's columns. A Null column leaves the value as it was and says so; a missing or
// unreadable one also marks the row as unreadable and notes the error.
class Riga {
public:
    // Keeps references to the recordset and the error collector, so it must not outlive them. The
    // unreadable mark is never reset, which is why the loaders build a new Riga for each row.
    Riga(const Recordset& rs, PrimoErrore& errore) : rs_(rs), errore_(errore) {}

    // True only when a number was stored in valore. On false the caller's value stands, so the
    // defaults set by the Init functions survive a Null column. A text such as "12x" does not
    // convert: it marks the row and notes a type mismatch.
    bool Intero(const char* colonna, int& valore) {
        const QVariant v = Leggi(colonna);
        // An invalid value means that Leggi has already dealt with an error; a Null is no error
        // and leaves the row readable.
        if (!v.isValid() || v.isNull()) return false;
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok) {
            illeggibile_ = true;
            errore_.Nota({platform::dao::ErrTypeMismatch, QLatin1String(colonna)});
            return false;
        }
        valore = n;
        return true;
    }
    bool Testo(const char* colonna, QString& valore) {
        const QVariant v = Leggi(colonna);
        if (!v.isValid() || v.isNull()) return false;
        valore = v.toString();
        return true;
    }
    bool Illeggibile() const { return illeggibile_; }
    // The column is missing from the table (3265).
    bool Mancante(const char* colonna) const { return mancanti_.contains(QLatin1String(colonna)); }
    // Must be called before the column is read. It only keeps the error from being noted: the row
    // is still marked unreadable and Mancante still answers true for a missing column.
    void TolleraMancante(const char* colonna) { tollerate_ << QLatin1String(colonna); }

private:
    // The single place where columns are read. It returns an invalid QVariant on error, which
    // Intero and Testo take as "no value".
    QVariant Leggi(const char* colonna) {
        const QVariant v = rs_.Field(QLatin1String(colonna));
        if (rs_.LastError()) {
            illeggibile_ = true;
            if (rs_.LastError().Number == platform::dao::ErrUnknownColumn)
                mancanti_ << QLatin1String(colonna);
            if (!tollerate_.contains(QLatin1String(colonna))) errore_.Nota(rs_.LastError());
            return {};
        }
        return v;
    }

    const Recordset& rs_;
    PrimoErrore& errore_;
    bool illeggibile_ = false;
    QStringList mancanti_, tollerate_;
};

// A stored folder: trimmed, with '/' separators and a trailing '/' unless empty.
QString CartellaLetta(const QString& testo) {
    // For example " C:\dati " becomes "C:/dati/", so a file name can be appended directly. An
    // empty text stays empty rather than becoming "/", which would name the root folder.
    QString p = testo.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// A Null, empty or blank MK is the installation's default: a key is never derived from nothing.
QString PasswordLetta(Riga& r) {
    QString mk;
    const QString password = r.Testo("MK", mk) ? DecriptaTesto(mk) : QString();
    // The blank test is made on the unscrambled text, so an MK that decodes to nothing but blanks
    // gives the default too. A password that passes is returned untrimmed.
    return password.trimmed().isEmpty() ? PasswordLinkPredefinita() : password;
}

// A Null part keeps the number already in ip. Testo is composed last, so that it agrees with the
// four numbers.
void LeggiIndirizzo(Riga& r, RecordIndirizzoIP& ip) {
    r.Intero("A0", ip.A0);
    r.Intero("A1", ip.A1);
    r.Intero("A2", ip.A2);
    r.Intero("A3", ip.A3);
    ip.Testo = TestoIndirizzoIP(ip);
}

void Riporta(PrimoErrore& errore, const char* testo) {
    errore.Riporta(QLatin1String(testo));
}

// Tapes and relay boards are loaded for WksLocale.IdWKS, so LoadLinks calls this only after
// InitConfigWks and, when the file opens, after the ConfigWks row has been read.
void CaricaDispositivi() {
    actuators::LoadListaCamere();
    actuators::NumTape = 0;
    actuators::LoadListaVideoTape(WksLocale.IdWKS);
    actuators::NumSchedeRelay = 0;
    actuators::LoadListaSchedeRelay(WksLocale.IdWKS);
}

// ---- writing ---------------------------------------------------------------------------------------

// Sets the columns of the new or edited row; the first failure is noted and the rest skipped.
bool Scrivi(Recordset& rs, std::initializer_list<std::pair<const char*, QVariant>> campi,
            PrimoErrore& errore) {
    // SetField works on the row that the caller opened with AddNew or Edit; the caller must also
    // cancel that row when this returns false.
    for (const auto& [nome, valore] : campi) {
        if (!rs.SetField(QLatin1String(nome), valore)) {
            errore.Nota(rs.LastError());
            return false;
        }
    }
    return true;
}

// Appends one complete row or returns false with the error noted. The writers stop at the first
// false, and the noted error is what makes RiscriviTabella roll back.
bool AggiungiRiga(Recordset& rs, std::initializer_list<std::pair<const char*, QVariant>> campi,
                  PrimoErrore& errore) {
    if (!rs.AddNew()) {
        errore.Nota(rs.LastError());
        return false;
    }
    if (!Scrivi(rs, campi, errore)) {
        // Drops the half-filled row, so that it is not left pending on the recordset.
        rs.CancelUpdate();
        return false;
    }
    if (!core::UpdateRecordset(rs)) {
        errore.Nota(rs.LastError());
        return false;
    }
    return true;
}

// A DAO Yes/No column holds True as -1: 1 and -1 both give -1, 0 stays 0. The loaders read these
// columns as plain integers, so code that uses the fields should test for nonzero rather than for
// 1.
int Flag(int v) {
    return v != 0 ? -1 : 0;
}

// Replaces every row of `tabella` with those `righe` appends, in one transaction: on any failure
// the table keeps the rows it had.
template <class F> void RiscriviTabella(Database& db, const char* tabella, const char* testoErrore, F righe) {
    // The callback receives the open recordset and the error collector. It reports failure only by
    // noting an error there, which then decides between commit and rollback.
    PrimoErrore errore;
    const QString nome = QLatin1String(tabella);
    const bool transazione = db.BeginTrans();
    if (!transazione) errore.Nota(db.LastError());
    // A table that does not exist has nothing to delete and is no error here: ApriTabella creates
    // it just below.
    if (!db.Execute(QStringLiteral("DELETE FROM ") + nome) &&
        db.LastError().Number != platform::dao::ErrUnknownTable)
        errore.Nota(db.LastError());
    // Rows are appended only when nothing has failed so far; otherwise the new rows could land
    // beside the old ones.
    if (!errore) {
        Recordset rs = ApriTabella(db, nome, RecordsetType::Dynaset, errore);
        if (rs.IsOpen() && !errore) righe(rs, errore);
        rs.Close();
    }
    // The recordset is closed by now. An error noted at any step undoes the deletion together with
    // the rows already appended; a commit that fails is noted as well.
    if (transazione) {
        if (errore)
            db.Rollback();
        else if (!db.CommitTrans())
            errore.Nota(db.LastError());
    }
    Riporta(errore, testoErrore);
}

// A password the link objects could not agree on is refused before anything is written.
bool PasswordAccettata(const RecordDatiAccesso& d, const QString& di, PrimoErrore& errore) {
    // The refusal is logged with the name of the connection, then noted as an error. For a
    // connection this ends the rewrite of the whole table, so one password of the wrong length
    // keeps the changes of the other connections from being stored too.
    if (IsPasswordLinkValida(d.Password)) return true;
    core::LogErrore(0, QStringLiteral("The link password of %1 must be %2 characters long: not saved")
                           .arg(di)
                           .arg(LunghezzaPasswordLink));
    errore.Nota({platform::dao::ErrGeneric, QStringLiteral("link password of the wrong length")});
    return false;
}

// Writes one connection as a row of ConnessioneSRVTRM. The password goes into MK scrambled, the
// form that PasswordLetta reads back. The panel list is not part of the row: SaveLPT writes it to
// its own table under the same Tipo, ServId and TermId.
bool SaveConnessioneSRVTRM(Recordset& rs, const RecordConnessione& c, PrimoErrore& errore) {
    if (!PasswordAccettata(c.DatiAccesso, GetDescrConnessione(c), errore)) return false;
    const bool ok = AggiungiRiga(rs,
                                 {{"Tipo", c.Tipo},
                                  {"ServId", c.ServId},
                                  {"TermId", c.TermId},
                                  {"Descrizione", c.Descrizione},
                                  {"Connessione", c.Connessione},
                                  {"DBPath", c.DBPath},
                                  {"A0", c.IndirizzoIP.A0},
                                  {"A1", c.IndirizzoIP.A1},
                                  {"A2", c.IndirizzoIP.A2},
                                  {"A3", c.IndirizzoIP.A3},
                                  {"Abilitata", Flag(c.Abilitata)},
                                  {"FiltroEventi", c.FiltroEventi},
                                  {"Timeout", c.TimeOut},
                                  {"Livello", c.DatiAccesso.Livello},
                                  {"ConfermaFirmata", Flag(c.DatiAccesso.ConfermaFirmata)},
                                  {"MK", CriptaTesto(c.DatiAccesso.Password)},
                                  {"MappeLocali", Flag(c.MappeLocali)}},
                                 errore);
    if (!ok) core::LogErrore(errore.Numero(), QStringLiteral("Error Saving  SVRTRM"));
    return ok;
}

// Writes the panels of one connection, one row each. With tutte 0 a panel without an index in the
// station's panel table is left out; with another value it is kept. A panel with code 12 and index
// 0 is written for -1 and skipped for 0. Entries with a code below 1 are never written.
bool SaveLPT(Recordset& rs, const RecordConnessione& c, int tutte, PrimoErrore& errore) {
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i) {
        const RecordPerifericaTerminale& p = c.Periferiche[i];
        if (p.CodPeriferica < 1 || (p.IdxPeriferica <= 0 && tutte == 0)) continue;
        if (!AggiungiRiga(rs,
                          {{"Tipo", c.Tipo},
                           {"ServId", c.ServId},
                           {"TermId", c.TermId},
                           {"CodPeriferica", p.CodPeriferica}},
                          errore)) {
            core::LogErrore(errore.Numero(), QStringLiteral("Error Saving  SaveLPT"));
            return false;
        }
    }
    return true;
}

} // namespace

QString PercorsoDbLinks() {
    return platform::dao::ResolveFileName(core::PathBase + QLatin1String(NomeDbLinks));
}

// True when the file is already closed to group and others, or when the change worked. On a Unix
// system 0644 becomes 0600, while 0600 is left untouched.
bool ProteggiFileLinks(const QString& percorso) {
    const QFileDevice::Permissions altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions attuali = QFile::permissions(percorso);
    if (!(attuali & altri)) return true;
    // This sets the complete permissions rather than removing single bits, so an execute bit of
    // the owner goes as well.
    return QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// ---- loading ----------------------------------------------------------------------------------------

void LoadLinks() {
    // Has three ways through: no file, a file that does not open, and a normal load. All three
    // load the devices and build the link tree, so the station can start even without a readable
    // configuration.
    PrimoErrore errore;
    // Comes first because the row read below replaces only the values it has, and the other two
    // ways keep what is set here.
    InitConfigWks();
    const QString percorso = PercorsoDbLinks();
    if (!QFileInfo::exists(percorso)) {
        const QString testo =
            QStringLiteral("The station folder %1 has no %2: the station runs as Stand Alone "
                           "station 1 without any link.")
                .arg(core::PathBase, QLatin1String(NomeDbLinks));
        core::LogErrore(platform::dao::ErrFileNotFound,
                        QStringLiteral("Error loading wks settings: ") + testo);
        core::ImpostaAvviso(core::Avviso::Links, testo); // no box: the station starts what it has
        CaricaDispositivi();
        LoadAlberoLinks();
        return;
    }
    // The file is there: a warning set by an earlier load without it must not remain.
    core::ImpostaAvviso(core::Avviso::Links, QString());
    // Taken before ProteggiFileLinks changes the permissions, since afterwards there would be no
    // way to tell that the file had been open to others. Execute bits are not looked at here: a
    // file that had only those is tightened without a log entry.
    const bool aperto = QFile::permissions(percorso) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                        QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!ProteggiFileLinks(percorso))
        core::LogErrore(0, QStringLiteral("%1 holds the link secret and could not be made readable by its "
                                          "owner only")
                               .arg(percorso));
    else if (aperto)
        core::LogErrore(
            0,
            QStringLiteral("%1 holds the link secret: it is now readable by its owner only").arg(percorso));
    Database db = Database::Open(percorso);
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
        // LoadTabelleLinks, which normally loads the devices, does not run on this path.
        CaricaDispositivi();
    } else {
        Recordset rs = ApriTabella(db, QStringLiteral("ConfigWks"), RecordsetType::Snapshot, errore);
        // Only the first row counts. With an empty table WksLocale keeps the values of
        // InitConfigWks.
        if (rs.IsOpen() && !rs.Eof()) {
            Riga r(rs, errore);
            r.Testo("Descrizione", WksLocale.Descrizione);
            QString cartella;
            r.Testo("DBPath", cartella);
            // Assigned even when the column is Null, which gives an empty path; a connection's
            // DBPath keeps its initial value in that case.
            WksLocale.DBPath = CartellaLetta(cartella);
            r.Intero("idWKS", WksLocale.IdWKS);
            r.Intero("TipoWKS", WksLocale.TipoWKS);
            r.Intero("Livello", WksLocale.DatiAccesso.Livello);
            r.Intero("ConfermaFirmata", WksLocale.DatiAccesso.ConfermaFirmata);
            WksLocale.DatiAccesso.Password = PasswordLetta(r);
        }
        rs.Close();
        // Needs IdWKS from the row above, because the device lists are loaded for this workstation
        // at its end.
        LoadTabelleLinks(db);
        db.Close();
    }
    // Runs after the tables so that it finds the lists in Links filled, and also runs when the
    // database did not open.
    LoadAlberoLinks();
    Riporta(errore, "Error loading wks settings");
}

// The order matters twice: the panels of Terminals are attached to connections already loaded, and
// the serial panels to slots that LoadSeriali has made. In the reverse order those rows would find
// no owner and be ignored. The loaders add to the lists in Links without emptying them first, so
// they expect to start from empty lists.
void LoadTabelleLinks(Database& db) {
    LoadConnessioniSRVTRM(db);
    LoadListaPerifericheTerminale(db);
    LoadSchedeETH(db);
    LoadSeriali(db);
    LoadListaPerifericheSeriale(db);
    LoadShellAttivati(db);
    CaricaDispositivi();
}

// Reads all kinds of connection from one table and sorts them by Tipo into the lists of Links.
// Every row starts from InitConnessione, so a Null column leaves the initial value.
void LoadConnessioniSRVTRM(Database& db) {
    PrimoErrore errore;
    bool mancaMappeLocali = false;
    Recordset rs = ApriTabella(db, QStringLiteral("ConnessioneSRVTRM"), RecordsetType::Snapshot, errore);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        RecordConnessione c;
        InitConnessione(c, 0);
        Riga r(rs, errore);
        // A table without this column is expected and gets it after the loop, so its absence is
        // not reported as a load error.
        r.TolleraMancante("MappeLocali");
        r.Intero("Tipo", c.Tipo);
        r.Intero("ServId", c.ServId);
        r.Intero("TermId", c.TermId);
        r.Intero("Connessione", c.Connessione);
        r.Testo("Descrizione", c.Descrizione);
        if (QString cartella; r.Testo("DBPath", cartella)) c.DBPath = CartellaLetta(cartella);
        r.Intero("Livello", c.DatiAccesso.Livello);
        r.Intero("ConfermaFirmata", c.DatiAccesso.ConfermaFirmata);
        c.DatiAccesso.Password = PasswordLetta(r);
        r.Intero("Abilitata", c.Abilitata);
        if (r.Testo("FiltroEventi", c.FiltroEventi)) c.FiltroEventi = c.FiltroEventi.trimmed();
        LeggiIndirizzo(r, c.IndirizzoIP);
        r.Intero("Timeout", c.TimeOut);
        // A stored 0 or negative time-out becomes 1, so a connection never enters Links with less.
        if (c.TimeOut < 1) c.TimeOut = 1;
        r.Intero("MappeLocali", c.MappeLocali);
        if (r.Mancante("MappeLocali")) mancaMappeLocali = true;
        // Monitor, Slave and Terminal rows are added to lists. There is a single master, so of
        // several master rows the last one read stays. A row with another Tipo is not taken into
        // Links.
        switch (c.Tipo) {
        case ConnMonitor:
            AggiungiVoce(Links.Monitor, Links.NumMonitor, c);
            break;
        case ConnSlave:
            AggiungiVoce(Links.Slave, Links.NumSlave, c);
            break;
        case ConnTerminale:
            AggiungiVoce(Links.Terminali, Links.NumTerminali, c);
            break;
        case ConnMaster:
            Links.Master = c;
            break;
        default:
            break;
        }
    }
    // Closed before the same table is altered below. The rows just read keep the value from
    // InitConnessione for the new column.
    rs.Close();
    // A table made before the column existed.
    if (mancaMappeLocali &&
        !db.Execute(QStringLiteral("ALTER TABLE ConnessioneSRVTRM ADD COLUMN MappeLocali BIT")))
        errore.Nota(db.LastError());
    Riporta(errore, "Error loading Connessione SVRTRM");
}

// Attaches each panel code to the connection with the same Tipo, ServId and TermId. The table has
// no panel index, so each entry keeps the one that InitPerifericaTerminale gives it until the
// indexes are worked out elsewhere.
void LoadListaPerifericheTerminale(Database& db) {
    PrimoErrore errore;
    Recordset rs = ApriTabella(db, QStringLiteral("PerifericheTerminale"), RecordsetType::Snapshot, errore);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        int tipo = 0, servId = 0, termId = 0, cod = 0;
        Riga r(rs, errore);
        // Every field is read, so that each bad one is reported.
        const bool okTipo = r.Intero("Tipo", tipo), okServ = r.Intero("ServId", servId),
                   okTerm = r.Intero("TermId", termId), okCod = r.Intero("CodPeriferica", cod);
        // All four numbers are needed: three identify the connection and the fourth is the panel.
        // A single Null is enough to skip the row.
        const bool letta = okTipo && okServ && okTerm && okCod;
        if (!letta || r.Illeggibile()) {
            // Never the numbers of the row before: the panel would land on another connection.
            core::LogErrore(
                0, QStringLiteral("PerifericheTerminale: a row with an empty or unreadable column is "
                                  "skipped (Tipo %1, ServId %2, TermId %3, CodPeriferica %4)")
                       .arg(tipo)
                       .arg(servId)
                       .arg(termId)
                       .arg(cod));
            continue;
        }
        RecordConnessione* c = nullptr;
        // The master is one record rather than a list, but its numbers must match as well: rows
        // left from a different master are not attached to the present one.
        if (tipo == ConnMaster) {
            if (Links.Master.ServId == servId && Links.Master.TermId == termId) c = &Links.Master;
        } else if (tipo >= ConnMonitor && tipo <= ConnTerminale) {
            // The conditional gives a reference to the list itself and not to a copy, so the
            // pointer found below leads into Links and the panel is added there.
            auto& lista = tipo == ConnMonitor ? Links.Monitor
                          : tipo == ConnSlave ? Links.Slave
                                              : Links.Terminali;
            const int num = tipo == ConnMonitor ? Links.NumMonitor
                            : tipo == ConnSlave ? Links.NumSlave
                                                : Links.NumTerminali;
            // Entries count from 1. The search ends at the first match, so of two connections with
            // the same numbers only the first receives the panel.
            for (int i = 1; i <= num && i < lista.size() && !c; ++i)
                if (lista[i].ServId == servId && lista[i].TermId == termId) c = &lista[i];
        }
        // A panel row whose connection was not loaded is passed over without an error.
        if (!c) continue;
        RecordPerifericaTerminale p;
        InitPerifericaTerminale(p);
        p.CodPeriferica = cod;
        AggiungiVoce(c->Periferiche, c->NumPeriferiche, p);
    }
    rs.Close();
    Riporta(errore, "Error loading lista periferiche terminale");
}

// Reads the interface boards of all kinds and puts each in the list of its kind.
void LoadSchedeETH(Database& db) {
    PrimoErrore errore;
    Recordset rs = ApriTabella(db, QStringLiteral("SchedeETH"), RecordsetType::Snapshot, errore);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        RecordSchedaETH s;
        InitSchedaETH(s);
        Riga r(rs, errore);
        r.Testo("Tipo", s.Tipo);
        r.Intero("IdScheda", s.IdScheda);
        r.Intero("CodPeriferica", s.CodPeriferica);
        r.Intero("TimeOut", s.TimeOut);
        // As with the connections, a time-out below 1 is raised to 1.
        if (s.TimeOut <= 0) s.TimeOut = 1;
        r.Testo("Descrizione", s.Descrizione);
        LeggiIndirizzo(r, s.IndirizzoIP);
        // SchedeDelTipo picks the list from the Tipo text; a text that leads to no list drops the
        // row.
        if (const auto lista = SchedeDelTipo(Links, ParseTipoLink(s.Tipo)))
            AggiungiVoce(*lista.Voci, *lista.Num, s);
    }
    rs.Close();
    Riporta(errore, "Error loading schedini ETH");
}

// Reads the serial lines and prepares their slots, still without panels;
// LoadListaPerifericheSeriale fills them afterwards.
void LoadSeriali(Database& db) {
    PrimoErrore errore;
    Recordset rs = ApriTabella(db, QStringLiteral("Seriale"), RecordsetType::Snapshot, errore);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        RecordSeriale s;
        InitSeriale(s);
        Riga r(rs, errore);
        r.Testo("Tipo", s.Tipo);
        if (r.Testo("Descrizione", s.Descrizione)) s.Descrizione = s.Descrizione.trimmed();
        r.Intero("IdSeriale", s.IdSeriale);
        r.Intero("Porta", s.Porta);
        // Pairs each text column with the field it fills, so the five share one read. A Null
        // column leaves the value from InitSeriale; one that is present loses its surrounding
        // blanks.
        for (const auto& [colonna, campo] :
             {std::pair{"Baude", &s.Baude}, std::pair{"Parita", &s.Parita}, std::pair{"DataBit", &s.DataBit},
              std::pair{"StopBit", &s.StopBit}, std::pair{"CodEprom", &s.CodEprom}})
            if (r.Testo(colonna, *campo)) *campo = campo->trimmed();
        // An RVX line carries NumSlotRvx panels, a line of another kind just one.
        const int slot = ParseTipoLink(s.Tipo) == TipoLink::RVX ? NumSlotRvx : 1;
        DimensionaVoci(s.Slot, s.NumSlot, slot, [](RecordPerifericaSeriale&) {});
        // Slots count from 1 and take the line's number, so this must follow the reading of
        // IdSeriale.
        for (int i = 1; i <= slot; ++i)
            InitPerifericaSeriale(s.Slot[i], s.IdSeriale, i);
        AggiungiVoce(Links.Seriali, Links.NumSeriali, s);
    }
    rs.Close();
    Riporta(errore, "Error loading serial settings");
}

// Puts each panel code into its slot, found by the line's IdSeriale and the slot number in
// IdScheda.
void LoadListaPerifericheSeriale(Database& db) {
    PrimoErrore errore;
    Recordset rs = ApriTabella(db, QStringLiteral("PerifericheSeriale"), RecordsetType::Snapshot, errore);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        int idSeriale = 0, slot = 0, cod = 0;
        Riga r(rs, errore);
        // Every field is read, so that each bad one is reported.
        const bool okSeriale = r.Intero("IdSeriale", idSeriale), okScheda = r.Intero("IdScheda", slot),
                   okCod = r.Intero("CodPeriferica", cod);
        const bool letta = okSeriale && okScheda && okCod;
        // A row with a missing number is skipped whole: a default 0 could otherwise clear a slot
        // or lead to the wrong line.
        if (!letta || r.Illeggibile()) {
            core::LogErrore(0,
                            QStringLiteral("PerifericheSeriale: a row with an empty or unreadable column is "
                                           "skipped (IdSeriale %1, IdScheda %2, CodPeriferica %3)")
                                .arg(idSeriale)
                                .arg(slot)
                                .arg(cod));
            continue;
        }
        // Position 0 of the slot array is not a slot.
        if (slot < 1) continue;
        for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size(); ++i) {
            RecordSeriale& s = Links.Seriali[i];
            // A slot number beyond those of the line is ignored: a row for slot 3 has no effect on
            // a line with one slot. The search goes on after a match, so each line with this
            // IdSeriale receives the panel.
            if (s.IdSeriale != idSeriale || s.NumSlot < slot || slot >= s.Slot.size()) continue;
            s.Slot[slot].IdSeriale = idSeriale;
            s.Slot[slot].IdScheda = slot;
            // When two rows name the same slot, the later one replaces the earlier.
            s.Slot[slot].CodPeriferica = cod;
        }
    }
    rs.Close();
    Riporta(errore, "Error loading lista periferiche seriale");
}

void LoadShellAttivati(Database& db) {
    PrimoErrore errore;
    Recordset rs = ApriTabella(db, QStringLiteral("ShellAttivati"), RecordsetType::Snapshot, errore);
    if (rs.IsOpen() && !rs.Eof()) {
        Riga r(rs, errore);
        int v = 0;
        // A stored -1 or 1 both count as on. Without a row, or with a Null, the flag keeps its
        // present value.
        if (r.Intero("ComandiShellAttivati", v)) ComandiShellAttivati = v != 0;
    }
    rs.Close();
    Riporta(errore, "Error loading ComandiShellAttivati");
}

// ---- writing ----------------------------------------------------------------------------------------

void SaveLinks() {
    // Once the file is open, a failure on the ConfigWks row does not hold back the other tables:
    // the error is kept and reported at the end.
    PrimoErrore errore;
    const QString percorso = PercorsoDbLinks();
    Database db = Database::Open(percorso);
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
        Riporta(errore, "Error Saving wks settings");
        return;
    }
    Recordset rs = ApriTabella(db, QStringLiteral("ConfigWks"), RecordsetType::Dynaset, errore);
    if (rs.IsOpen()) {
        // A separate collector for the password check. When the password is refused the stored row
        // stays as it is, and the refusal is passed on to errore below.
        PrimoErrore riga;
        if (PasswordAccettata(WksLocale.DatiAccesso, QStringLiteral("this workstation"), riga)) {
            // The table is meant to have one row: the first is edited in place, or one is added
            // when the table is empty. It is not emptied and refilled as the others are.
            const bool aperta = rs.Eof() ? rs.AddNew() : (rs.MoveFirst() && rs.Edit());
            if (!aperta) {
                errore.Nota(rs.LastError());
            } else if (Scrivi(rs,
                              {{"Descrizione", WksLocale.Descrizione},
                               {"DBPath", WksLocale.DBPath},
                               {"idWKS", WksLocale.IdWKS},
                               {"TipoWKS", WksLocale.TipoWKS},
                               {"Livello", WksLocale.DatiAccesso.Livello},
                               {"ConfermaFirmata", Flag(WksLocale.DatiAccesso.ConfermaFirmata)},
                               {"MK", CriptaTesto(WksLocale.DatiAccesso.Password)}},
                              errore)) {
                if (!core::UpdateRecordset(rs)) errore.Nota(rs.LastError());
            } else {
                // The row is open for editing at this point and must be abandoned, or a partial
                // change would stay pending.
                rs.CancelUpdate();
            }
        } else {
            errore.Nota({riga.Numero(), riga.Testo()});
        }
    }
    rs.Close();
    SaveTabelleLinks(db);
    db.Close();
    // Repeated after each save because the file holds the link passwords in a form that can be
    // read back.
    ProteggiFileLinks(percorso);
    Riporta(errore, "Error Saving wks settings");
}

// Each link table is rewritten in its own transaction, so a failure in one leaves the others
// saved. The -1 asks for every panel with a code, including those without an index at the moment,
// which would otherwise vanish from the file.
void SaveTabelleLinks(Database& db) {
    SaveConnessioniSRVTRM(db);
    SaveListaPerifericheTerminale(db, -1);
    SaveSchedeETH(db);
    SaveSeriali(db);
    SaveListaPerifericheSeriale(db, -1);
    SaveShellAttivati(db);
    // The devices the link configuration lists, as loaded with the link tables.
    actuators::SaveCfgCamera();
    actuators::SaveCfgTape();
    actuators::SaveCfgSchedeRelay();
}

void SaveConnessioniSRVTRM(Database& db) {
    RiscriviTabella(db, "ConnessioneSRVTRM", "Error Saving Connessione SVRTRM",
                    [](Recordset& rs, PrimoErrore& e) {
                        // The three lists have the same type, so their counters are told apart by
                        // the address of the list.
                        for (const auto* lista : {&Links.Monitor, &Links.Terminali, &Links.Slave}) {
                            const int num = lista == &Links.Monitor     ? Links.NumMonitor
                                            : lista == &Links.Terminali ? Links.NumTerminali
                                                                        : Links.NumSlave;
                            // The table is rewritten from nothing, so leaving out an entry marked
                            // Cancellata is what deletes it from the file. After a failed row the
                            // return skips the remaining lists as well.
                            for (int i = 1; i <= num && i < lista->size(); ++i)
                                if (!(*lista)[i].Cancellata && !SaveConnessioneSRVTRM(rs, (*lista)[i], e))
                                    return;
                        }
                        // Only a Slave Server has a master link to store. On a station of another
                        // kind a master row already in the table is gone after the save.
                        if (WksLocale.TipoWKS == SlaveServer && !Links.Master.Cancellata)
                            SaveConnessioneSRVTRM(rs, Links.Master, e);
                    });
}

// Writes the panel lists of the Terminals and, on a Slave Server, of the master. The meaning of
// tutte is that of SaveLPT.
void SaveListaPerifericheTerminale(Database& db, int tutte) {
    RiscriviTabella(db, "PerifericheTerminale", "Error saving lista periferiche terminale",
                    [tutte](Recordset& rs, PrimoErrore& e) {
                        for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i)
                            if (!SaveLPT(rs, Links.Terminali[i], tutte, e)) return;
                        if (WksLocale.TipoWKS == SlaveServer) SaveLPT(rs, Links.Master, tutte, e);
                    });
}

// Walks the board kinds in TipiScheda and writes the list of each. Tipo is written from the kind
// of the list and not from the board's own text, so on loading the board returns to the same list.
void SaveSchedeETH(Database& db) {
    RiscriviTabella(db, "SchedeETH", "Error Saving schedini ETH", [](Recordset& rs, PrimoErrore& e) {
        for (const TipoLink tipo : TipiScheda) {
            const auto lista = SchedeDelTipo(Links, tipo);
            for (int i = 1; i <= lista.Conta(); ++i) {
                const RecordSchedaETH* s = lista.Voce(i);
                // Boards marked Cancellata are left out, which removes them from the rewritten
                // table.
                if (!s || s->Cancellata) continue;
                if (!AggiungiRiga(rs,
                                  {{"Tipo", CodiceTipoLink(tipo)},
                                   {"IdScheda", s->IdScheda},
                                   {"CodPeriferica", s->CodPeriferica},
                                   {"TimeOut", s->TimeOut},
                                   {"Descrizione", s->Descrizione},
                                   {"A0", s->IndirizzoIP.A0},
                                   {"A1", s->IndirizzoIP.A1},
                                   {"A2", s->IndirizzoIP.A2},
                                   {"A3", s->IndirizzoIP.A3}},
                                  e)) {
                    core::LogErrore(e.Numero(), QStringLiteral("Error Saving schedino ETH"));
                    return;
                }
            }
        }
    });
}

// Writes the settings of the lines only; the panels in their slots go to PerifericheSeriale. The
// number of slots is not stored, since LoadSeriali derives it again from Tipo.
void SaveSeriali(Database& db) {
    RiscriviTabella(db, "Seriale", "Error Saving serial settings", [](Recordset& rs, PrimoErrore& e) {
        for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size(); ++i) {
            const RecordSeriale& s = Links.Seriali[i];
            if (s.Cancellata) continue;
            if (!AggiungiRiga(rs,
                              {{"Tipo", s.Tipo},
                               {"Descrizione", s.Descrizione},
                               {"IdSeriale", s.IdSeriale},
                               {"Porta", s.Porta},
                               {"Baude", s.Baude},
                               {"Parita", s.Parita},
                               {"DataBit", s.DataBit},
                               {"StopBit", s.StopBit},
                               {"CodEprom", s.CodEprom}},
                              e))
                return;
        }
    });
}

// Writes one row for each occupied slot. A line with panels in slots 1 and 3 gives two rows, with
// IdScheda 1 and 3; the free slot 2 leaves none and comes back empty on loading. With tutte 0,
// panels without an index are left out too.
void SaveListaPerifericheSeriale(Database& db, int tutte) {
    RiscriviTabella(db, "PerifericheSeriale", "Error saving lista periferiche seriale",
                    [tutte](Recordset& rs, PrimoErrore& e) {
                        for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size(); ++i) {
                            const RecordSeriale& s = Links.Seriali[i];
                            // The line itself is not saved either, so its panel rows would have no
                            // line to return to.
                            if (s.Cancellata) continue;
                            for (int j = 1; j <= s.NumSlot && j < s.Slot.size(); ++j) {
                                const RecordPerifericaSeriale& p = s.Slot[j];
                                if (p.CodPeriferica <= 0 || (p.IdxPeriferica <= 0 && tutte == 0)) continue;
                                if (!AggiungiRiga(rs,
                                                  {{"Tipo", QString()},
                                                   {"IdSeriale", p.IdSeriale},
                                                   {"IdScheda", j},
                                                   {"CodPeriferica", p.CodPeriferica}},
                                                  e))
                                    return;
                            }
                        }
                    });
}

// The table is reduced to a single row, the one LoadShellAttivati reads.
void SaveShellAttivati(Database& db) {
    RiscriviTabella(db, "ShellAttivati", "Error Saving ComandiShellAttivati",
                    [](Recordset& rs, PrimoErrore& e) {
                        AggiungiRiga(rs, {{"ComandiShellAttivati", ComandiShellAttivati ? -1 : 0}}, e);
                    });
}

// Changes one column of one existing row, so a new event filter can be stored without rewriting
// the connections. The row must already be in the table: a connection not saved yet gives an error
// instead of a new row.
void SaveFiltroEventiSRVTRM(Database& db, const RecordConnessione& c) {
    PrimoErrore errore;
    Recordset rs = ApriTabella(db, QStringLiteral("ConnessioneSRVTRM"), RecordsetType::Dynaset, errore);
    if (rs.IsOpen()) {
        // FindFirst returns false both on an error and when nothing matches. In the second case
        // there is no error to pass on, so one is made up for the report.
        if (!rs.FindFirst(QStringLiteral("Tipo=? AND ServId=? AND TermId=?"), {c.Tipo, c.ServId, c.TermId})) {
            errore.Nota(rs.LastError() ? rs.LastError()
                                       : DaoError{platform::dao::ErrNoCurrentRecord,
                                                  QStringLiteral("no row of that connection")});
        } else if (!rs.Edit() || !rs.SetField(QStringLiteral("FiltroEventi"), c.FiltroEventi)) {
            errore.Nota(rs.LastError());
            // Reached when either Edit or SetField failed; after a failed SetField the row is
            // still open for editing and must be released.
            rs.CancelUpdate();
        } else if (!core::UpdateRecordset(rs)) {
            errore.Nota(rs.LastError());
        }
    }
    rs.Close();
    Riporta(errore, "Error SaveFiltroEventiSRVTRM");
}

// Removes a panel directly from the two panel tables of the file. The lists in Links are not
// touched here, so while they still hold the panel a later save writes it back.
void DelPerifericaLinks(int servId, int codPeriferica) {
    PrimoErrore errore;
    Database db = Database::Open(PercorsoDbLinks());
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
    } else {
        if (!db.Execute(QStringLiteral("DELETE FROM PerifericheSeriale WHERE codperiferica=?"),
                        {codPeriferica}))
            errore.Nota(db.LastError());
        // Runs even if the deletion above failed. Here the code alone is not enough, as the table
        // has rows of several stations: ServId must match too.
        if (!db.Execute(QStringLiteral("DELETE FROM PerifericheTerminale WHERE codperiferica=? AND servId=?"),
                        {codPeriferica, servId}))
            errore.Nota(db.LastError());
        db.Close();
    }
    Riporta(errore, "Error DelPeriferica");
}

} // namespace links
