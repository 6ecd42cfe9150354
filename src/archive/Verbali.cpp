/*
 * Stores written reports in table "Verbali" of Reports.mdb and searches, pages and prints them. A
 * report to be saved enters a queue in memory and leaves it only once written, so a failed write
 * can be retried. A search goes from criteria to query to a result held whole in memory;
 * FileVerbali must be chosen first, and the first page shown before any other. The page counters
 * and bookmarks are the ones declared for the event search, so showing pages of one listing
 * replaces the position of the other.
 */
#include "archive/Verbali.h"

#include "archive/ArchivioAutomatico.h"
#include "archive/FormatoArchivio.h"
#include "archive/GlobaliArchivio.h"
#include "archive/RicercaArchivio.h"
#include "core/FormatoStampa.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/dao/DatabaseStazione.h"

#include <QFileInfo>

namespace archive {

QString FileVerbali;
// Only the rows of the page on show, in the same order as its lines, so a line's index finds its
// report here.
QVector<RigaVerbale> RigheVerbali;
QStringList VociOperatoriVerbali;

namespace {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

// A report with the moment it was handed over, so that a later retry still stores the original
// date and time.
struct VerbaleInAttesa {
    RecordVerbale r;
    QDateTime quando;
};
// Oldest first. It lives in memory only; a report is removed after its write succeeds, or dropped
// by ResetVerbali.
QVector<VerbaleInAttesa> inAttesa;

// The result of the last report search: the whole (small) result, in table order.
Database dbRicerca;
QVector<RigaVerbale> risultato;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// Adds one report as a new row. Each step runs only if the ones before it succeeded, so a field
// that fails prevents the update and no partly filled row is stored. The queue is left to the
// callers.
bool ScriviVerbale(const VerbaleInAttesa& v, DaoError& e) {
    static const platform::dao::Schema schema = SchemaReports();
    Database db = platform::dao::ApriDatabase(
        platform::dao::PercorsoDatabase(core::PathDati, QStringLiteral("Reports.mdb")), false, &schema);
    if (!db.IsOpen()) {
        e = db.LastError();
        return false;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("Verbali"), RecordsetType::Dynaset);
    bool ok = rs.IsOpen() && rs.AddNew();
    // Fixed-width text keeps the times in order when compared as text: "09:05:00" comes before
    // "10:00:00". Its 8 characters fill the column exactly.
    ok =
        ok && rs.SetField(QStringLiteral("OraVerbale"), v.quando.time().toString(QStringLiteral("hh:mm:ss")));
    ok = ok && rs.SetField(QStringLiteral("DataVerbale"), v.quando.date());
    ok = ok && rs.SetField(QStringLiteral("ServId"), v.r.ServId);
    ok = ok && rs.SetField(QStringLiteral("CodPeriferica"), v.r.CodPeriferica);
    ok = ok && rs.SetField(QStringLiteral("Titolo1"), v.r.Titolo1);
    ok = ok && rs.SetField(QStringLiteral("Titolo2"), v.r.Titolo2);
    ok = ok && rs.SetField(QStringLiteral("Operatore"), v.r.Operatore);
    ok = ok && rs.SetField(QStringLiteral("Verbale"), v.r.Verbale);
    ok = ok && core::UpdateRecordset(rs);
    // The recordset's error is preferred; when it has no number, the database's is given instead.
    if (!ok) e = rs.LastError().Number ? rs.LastError() : db.LastError();
    rs.Close();
    db.Close();
    return ok;
}

// The date becomes "dd/MM/yyyy" text, which FormattaRigaVerbale parses back, so the two formats
// must change together. The operator's name is looked up now, so VociOperatoriVerbali must be
// filled before the search is opened.
RigaVerbale LeggiRiga(const Recordset& rs) {
    RigaVerbale r;
    r.Ora = rs.Field(QStringLiteral("OraVerbale")).toString();
    r.Data = rs.Field(QStringLiteral("DataVerbale")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.Titolo1 = rs.Field(QStringLiteral("Titolo1")).toString();
    r.Titolo2 = rs.Field(QStringLiteral("Titolo2")).toString();
    r.Verbale = rs.Field(QStringLiteral("Verbale")).toString();
    r.Operatore = rs.Field(QStringLiteral("Operatore")).toString();
    r.NomeOperatore = NomeOperatore(VociOperatoriVerbali, r.Operatore);
    return r;
}

// Needs p between 1 and NumPagine, since the start of the page is read from SegnalibriPagine
// without a check.
bool RiempiPagina(int p, PaginaElenco& pagina) {
    const int inizio = SegnalibriPagine[p];
    RigheVerbali.clear();
    pagina.Righe.clear();
    pagina.Celle.clear();
    int k = inizio;
    StampaInCorso = true;
    for (; k < risultato.size() && k - inizio < RighePagina; ++k) {
        RigheVerbali << risultato[k];
        pagina.Righe << FormattaRigaVerbale(risultato[k]);
        pagina.Celle << QStringList{pagina.Righe.last()};
    }
    StampaInCorso = false;
    // A further page becomes known only when the last known page is full and rows remain. With 120
    // rows, page 1 takes 0 to 49 and records page 2 at 50, page 2 records page 3 at 100, and page
    // 3 shows 20 rows and adds nothing. With exactly 50 rows no empty second page appears. Going
    // back to an earlier page adds nothing either.
    if (k - inizio >= RighePagina && k < risultato.size() && p == NumPagine) {
        ++NumPagine;
        SegnalibriPagine.resize(NumPagine + 1);
        SegnalibriPagine[NumPagine] = k;
    }
    PaginaCorrente = p;
    pagina.Indietro = p > 1;
    pagina.Avanti = p < NumPagine;
    return true;
}

} // namespace

// The column names here are the ones ScriviVerbale fills and LeggiRiga reads; a change must be
// made in all three.
platform::dao::Schema SchemaReports() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("Reports.mdb");
    s.Statements << QStringLiteral(
                        "CREATE TABLE Verbali (OraVerbale TEXT(8), DataVerbale DATETIME, ServId SHORT, "
                        "CodPeriferica SHORT, Titolo1 TEXT(255), Titolo2 TEXT(255), Operatore TEXT(4), "
                        "Verbale MEMO)")
                 << QStringLiteral("CREATE INDEX DataVerbale ON Verbali (DataVerbale, OraVerbale)");
    return s;
}

// Stops at the first failure and keeps that report and those behind it, in order. Unlike
// SalvaVerbale it neither logs nor shows a message.
bool RiprovaVerbali() {
    while (!inAttesa.isEmpty()) {
        DaoError e;
        if (!ScriviVerbale(inAttesa.first(), e)) return false;
        inAttesa.removeFirst();
    }
    return true;
}

int VerbaliInAttesa() {
    return int(inAttesa.size());
}

// The new report joins the queue before anything is written, so older ones go first and a failure
// cannot lose it. With two waiting, a third is added; if the first still fails, all three remain
// and the result is false. The caller must not submit the same text again after a false, or it
// would be stored twice.
bool SalvaVerbale(int servId, int codPeriferica, const QString& titolo1, const QString& titolo2,
                  const QString& verbale, const QString& operatore) {
    inAttesa.push_back(
        {{servId, codPeriferica, titolo1, titolo2, verbale, operatore}, platform::Clock::Now()});
    while (!inAttesa.isEmpty()) {
        DaoError e;
        if (!ScriviVerbale(inAttesa.first(), e)) {
            core::LogErrore(e.Number, QStringLiteral("error SalvaVerbale: ") + e.Description);
            platform::dialoghi().Messaggio(Testo(795), QString(), platform::IconaMessaggio::Errore);
            return false;
        }
        inAttesa.removeFirst();
    }
    return true;
}

// Panel entries count from 1, so without the all-clients box an index of 0 or below is refused.
bool IsRicercaVerbaliValida(const CriteriVerbali& c) {
    if (ControlloArchiviazione || ArchiviazioneInCorso || TrasferimentoInCorso || LavoroArchivioAttivo() ||
        StampaArchivioAttiva)
        return false;
    if (!c.DataTutte && !core::IsPeriodoValido(c.Dal, c.Al)) return false;
    if (!c.OraTutte && !(core::IsOraValida(c.Dalle) && core::IsOraValida(c.Alle))) return false;
    return c.ClienteTutti || c.Periferica >= 1;
}

// With no criteria the bare table name is returned, which OpenRecordset accepts as well as a
// SELECT. No order is requested, so rows come as the database delivers them.
QString QueryVerbali::Sql() const {
    return Where.isEmpty() ? QStringLiteral("Verbali")
                           : QStringLiteral("SELECT * FROM Verbali WHERE ") + Where;
}

// Borrows the date and time criteria of the event search and renames their columns. Only those
// fields are copied; the others keep their defaults, which put no limit on panels, events or
// operators. When the criteria do not read, the returned query is empty and would select every
// report, so `valida` must be checked before running it.
QueryVerbali BuildCriteriaRicercaVerbali(const CriteriVerbali& c, bool* valida) {
    CriteriArchivio a;
    a.DataTutte = c.DataTutte;
    a.Dal = c.Dal;
    a.Al = c.Al;
    a.OraTutte = c.OraTutte;
    a.Dalle = c.Dalle;
    a.Alle = c.Alle;
    EsitoCriteri esito;
    const QueryArchivio q = BuildCriteriaRicerca(a, esito);
    if (valida) *valida = esito == EsitoCriteri::Pronta;
    QueryVerbali v;
    if (esito != EsitoCriteri::Pronta) return v;
    v.Where = q.Where;
    v.Where.replace(QStringLiteral("[dataevento]"), QStringLiteral("[dataVerbale]"));
    v.Where.replace(QStringLiteral("[oraevento]"), QStringLiteral("[oraVerbale]"));
    v.Parametri = q.Parametri;
    if (!c.ClienteTutti && c.Periferica >= 1 && c.Periferica < panels::ListaPeriferiche.size()) {
        // The two values are appended last because their question marks are last in the text;
        // parameters are matched by position.
        if (!v.Where.isEmpty()) v.Where += QStringLiteral(" AND ");
        v.Where += QStringLiteral("[ServId] = ? AND [CodPeriferica] = ?");
        v.Parametri << panels::ListaPeriferiche[c.Periferica].ServId
                    << panels::ListaPeriferiche[c.Periferica].CodPeriferica;
    }
    return v;
}

// The file is opened and checked for the table before FileVerbali changes, so a refused choice
// leaves the previous archive in use.
bool CambiaArchivioVerbali(const QString& file) {
    const QString f = platform::dao::ResolveFileName(file);
    Database db = Database::Open(f, true);
    const bool ok = db.IsOpen() && db.TableExists(QStringLiteral("Verbali"));
    db.Close();
    if (!ok) {
        core::LogErrore(0, QStringLiteral("Invalid Database"));
        return false;
    }
    FileVerbali = f;
    return true;
}

// All rows are copied into `risultato` and the database is closed at once, so paging works from
// memory and does not hold the file.
bool ApriRicercaVerbali(const QueryVerbali& q) {
    ChiudiRicercaVerbali();
    dbRicerca = Database::Open(FileVerbali, true);
    Recordset rs;
    if (dbRicerca.IsOpen()) rs = dbRicerca.OpenRecordset(q.Sql(), RecordsetType::Snapshot, q.Parametri);
    if (!rs.IsOpen()) {
        // When the database did not open, `rs` was never used and holds no reason, so the error is
        // taken from the database.
        const DaoError e = dbRicerca.IsOpen() ? rs.LastError() : dbRicerca.LastError();
        core::LogErrore(e.Number, QStringLiteral("error BuildCriteriaRicercaVerbali"));
        ChiudiRicercaVerbali();
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        risultato << LeggiRiga(rs);
    rs.Close();
    dbRicerca.Close();
    return true;
}

bool RisultatoVerbaliVuoto() {
    return risultato.isEmpty();
}

// FileVerbali is kept, so a new search can follow at once. The page counters are left to
// MostraPrimaPaginaVerbali.
void ChiudiRicercaVerbali() {
    dbRicerca.Close();
    dbRicerca = Database();
    risultato.clear();
    RigheVerbali.clear();
}

bool MostraPrimaPaginaVerbali(PaginaElenco& pagina) {
    NumPagine = 0;
    PaginaCorrente = 1;
    pagina = {};
    if (risultato.isEmpty()) return false;
    // Index 0 is a filler, as pages count from 1; page 1 starts at row 0.
    SegnalibriPagine = {0, 0};
    NumPagine = 1;
    return RiempiPagina(1, pagina);
}

// Only pages already known can be shown: page 3 is refused until page 2 has been shown and found
// to have rows after it.
bool MostraPaginaVerbali(int p, PaginaElenco& pagina) {
    if (p < 1 || p > NumPagine) return false;
    return RiempiPagina(p, pagina);
}

bool PaginaVerbaliAvanti(PaginaElenco& pagina) {
    return PaginaCorrente < NumPagine && MostraPaginaVerbali(PaginaCorrente + 1, pagina);
}

bool PaginaVerbaliIndietro(PaginaElenco& pagina) {
    return PaginaCorrente >= 2 && MostraPaginaVerbali(PaginaCorrente - 1, pagina);
}

// Time and date are always present; the titles and the operator appear only when their entry in
// ColonneStampa is 1.
QString FormattaRigaVerbale(const RigaVerbale& r) {
    QString riga = core::TestoOraStampa(QTime::fromString(r.Ora, QStringLiteral("hh:mm:ss")));
    StampaRiga(riga);
    riga += core::TestoDataStampa(QDate::fromString(r.Data, QStringLiteral("dd/MM/yyyy")));
    StampaRiga(riga);
    if (core::ColonneStampa[0] == 1) {
        riga +=
            FormattaColonna(r.Titolo1.trimmed(), core::PosColonneStampa[0] + core::PosColonneStampa[1] + 1);
        StampaRiga(riga);
    }
    if (core::ColonneStampa[2] == 1) {
        // The event line is what the operator looks for: a longer one is shown whole, not cut to
        // its column.
        const QString evento = r.Titolo2.trimmed();
        const int colonna = core::PosColonneStampa[2] + 1;
        // With a position of 40 the column is 41 wide: a text of 41 characters is still formatted,
        // one of 42 is added whole.
        riga += evento.size() > colonna ? evento : FormattaColonna(evento, colonna);
        StampaRiga(riga);
    }
    if (core::ColonneStampa[3] == 1)
        riga += FormattaColonna(Testo(362), core::PosColonneStampa[3] - 5) + QLatin1Char(' ') + r.Operatore;
    return riga.leftJustified(LarghezzaRigaArchivio); // a line made longer by the event line stays whole
}

TestiReport TestiRigaVerbale(const RigaVerbale& r) {
    TestiReport t;
    t.Label1 = r.Titolo1;
    t.Label2 = r.Titolo2;
    // The first five characters drop the seconds: "14:05:09" becomes "14:05".
    t.Label3 = r.Ora.left(5) + QLatin1Char(' ') + r.Data + QLatin1Char(' ') + r.Operatore + QLatin1Char(' ') +
               r.NomeOperatore;
    t.Verbale = r.Verbale;
    return t;
}

// Prints on channel 3 the heading lines, a blank line, the text and a closing blank line. Returns
// false with nothing printed when the channel does not open.
bool StampaVerbale(const TestiReport& t) {
    platform::Stampa& s = platform::Stampa::Istanza();
    if (!s.ApriCanale(3)) return false;
    for (const QString& riga : {t.Label3, t.Label1, t.Label2, QString()})
        s.StampaAColonna(3, 0, riga, true);
    // The split keeps empty parts, so blank lines within the report are printed too.
    for (const QString& riga : t.Verbale.split(QLatin1Char('\n')))
        s.StampaAColonna(3, 0, riga, true);
    s.StampaAColonna(3, 0, QString(), true);
    s.ChiudiCanale(3);
    return true;
}

// Reports still waiting are dropped without being written; RiprovaVerbali must come first if they
// are to be kept.
void ResetVerbali() {
    inAttesa.clear();
    ChiudiRicercaVerbali();
    FileVerbali.clear();
    VociOperatoriVerbali.clear();
}

} // namespace archive
