#include "archive/ArchivioAutomatico.h"

#include "archive/GlobaliArchivio.h"
#include "archive/RicercaArchivio.h"
#include "archive/ServiziArchivio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/DbEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "platform/dao/ScrittoreDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QVector>

#include <memory>

namespace archive {

RecordDatiStorico DatiStorico;

namespace {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

const QString NomeEqarn = QStringLiteral("eqarn.mdb");
const QString NomeStorico = QStringLiteral("storico.mdb");
const QString NomeCompattato = QStringLiteral("MDBNEW.MDB");
const QString NomeBackup = QStringLiteral("oldmdb.BAK");
// Every column of table eventi, by name, so the history takes each row whole whatever the order
// of the columns in either file.
const QString ColonneEventi = QStringLiteral(
    "CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, oraEvento, dataEvento, stato, EvAck, "
    "OperatoreEvento, Jolly");

VistaStato* vista = nullptr;

// The compaction runs on the storage writer, which never writes the error log: there its lines go
// into this list, and the main thread writes them once the task has ended.
thread_local QVector<QPair<int, QString>>* registroCompattazione = nullptr;
void Registra(int numero, const QString& testo) {
    if (registroCompattazione)
        registroCompattazione->append({numero, testo});
    else
        core::LogErrore(numero, testo);
}
ServiziFileArchivio fileBase;
ServiziFileArchivio* fileCorrenti = &fileBase;

QString Dati(const QString& nome) {
    return platform::dao::ResolveFileName(core::PathDati + nome);
}
QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

void MostraStato(int testo) {
    if (vista) vista->Mostra(Testo(testo));
}
void ImpostaStato(int valore) {
    if (vista) vista->Imposta(qBound(0, valore, 100));
}
void NascondiStato() {
    if (vista) vista->Nascondi();
}

// What the storage writer works on while a job moves rows: the main thread hands a task over with
// it and reads it again only once that task is done (platform::dao::SvoltoScrittore).
struct Spostamento {
    QString fileEqarn, fileStorico; // resolved on the main thread
    QDate data;                     // rows dated before it move
    Database db;                    // eqarn.mdb with the history attached: made and closed on the writer
    qint64 rowidPrimo = 0, rowidDa = 0, rowidMax = 0;
    // The slice copied into the history whose rows are still to leave the live database.
    bool copiata = false;
    qint64 rowidA = 0;
    int righeFetta = 0;
    qint64 msCopia = 0, msCancella = 0; // what the last copy and the last delete took
    int budget = BudgetPassoMs;
    QElapsedTimer bloccato;   // since the first of the tries in a row that met the station's lock
    bool creaStorico = false; // the history is made first (it was missing)
    bool compattato = false;  // the compaction succeeded
    platform::dao::Schema schemaStorico;
    bool spostato = false; // rows left the live database
    bool finito = false;   // every slice moved, the note gone, the connection closed
    bool fallito = false;  // stopped on an error, the connection closed
    platform::PrimoErrore errore;
    QVector<QPair<int, QString>> daRiportare; // log lines for the main thread
};

// The running job.
enum class Fase { Nessuna, Apri, Sposta, Compatta, Compattazione, Crea, Fine };
struct Lavoro {
    Fase fase = Fase::Nessuna;
    QDate data;
    bool creazione = false;
    bool pianificato = false; // started by the scheduled check
    quint64 compito = 0;      // the writer's task in flight, 0 when none
    Spostamento s;            // the writer's while `compito` runs
    bool esito = true;
    platform::PrimoErrore errore;
};
std::unique_ptr<Lavoro> lavoro;
// A request of the operator's that came while a job ran: it starts when that one ends.
struct Richiesta {
    bool attiva = false;
    bool creazione = false;
};
Richiesta richiesta;
bool esitoUltimo = true;
int budgetPasso = BudgetPassoMs;
platform::Timer* timerLavoro = nullptr;

void FermaTimer() {
    if (timerLavoro) timerLavoro->SetInterval(0);
}
void AvviaTimer() {
    if (!timerLavoro) {
        timerLavoro = new platform::Timer();
        timerLavoro->SetHandler([] { PassoLavoroArchivio(); });
    }
    timerLavoro->SetInterval(1);
}

// ---- on the storage writer -----------------------------------------------------------------------
// Everything from here to the main thread's part runs on the writer's thread, on Spostamento alone.

// The history's note of the slice whose rows are in both files. It is written in the transaction
// that copies them into the history, and goes when the job ends: after a stop between a slice's
// copy and its delete, the next transfer finds from it which rows of the live database the
// history already holds. Each slice thus commits one file at a time, with no journal spanning
// both, and neither a row lost nor one kept twice.
const QString CreaNota = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS storico.travaso (Da INTEGER, A INTEGER, DataTravaso DATETIME, Righe INTEGER, "
    "UltimoStorico INTEGER)");
const QString DoveFetta = QStringLiteral(" NOT INDEXED WHERE rowid > ? AND rowid <= ? AND dataEvento < ?");

qint64 Numero(Database& db, const QString& sql, const QVariantList& p, bool& ok) {
    Recordset rs = db.OpenRecordset(sql, RecordsetType::Snapshot, p);
    ok = ok && rs.IsOpen() && !rs.Eof();
    const qint64 n = ok ? rs.Field(QStringLiteral("n")).toLongLong() : 0;
    rs.Close();
    return n;
}

DaoError ErroreDb(Spostamento& s) {
    return s.db.LastError().Number ? s.db.LastError() : DaoError{platform::dao::ErrGeneric, "transfer"};
}

void ChiudiDbSpostamento(Spostamento& s) {
    if (s.db.IsOpen()) {
        s.db.Execute(QStringLiteral("DETACH DATABASE storico"));
        s.db.Close();
    }
    s.db = Database();
}

void Fallisce(Spostamento& s, const DaoError& e) {
    s.errore.Nota(e);
    s.fallito = true;
    ChiudiDbSpostamento(s);
}

// A slice an earlier job copied and did not delete leaves the live database now, when its rows
// are there just as the note counted them; otherwise the rows stay where they are (kept twice
// rather than lost) and the mismatch is logged.
DaoError RiparaFettaInterrotta(Spostamento& s) {
    if (!s.db.Execute(CreaNota)) return ErroreDb(s);
    Recordset rs = s.db.OpenRecordset(
        QStringLiteral("SELECT Da, A, DataTravaso, Righe, UltimoStorico FROM storico.travaso"),
        RecordsetType::Snapshot);
    if (!rs.IsOpen()) return ErroreDb(s);
    if (rs.Eof()) {
        rs.Close();
        return {};
    }
    const QVariantList p{rs.Field(QStringLiteral("Da")), rs.Field(QStringLiteral("A")),
                         rs.Field(QStringLiteral("DataTravaso"))};
    const qint64 righe = rs.Field(QStringLiteral("Righe")).toLongLong();
    const qint64 ultimo = rs.Field(QStringLiteral("UltimoStorico")).toLongLong();
    rs.Close();
    bool ok = true;
    const qint64 vive =
        Numero(s.db, QStringLiteral("SELECT count(*) AS n FROM main.eventi") + DoveFetta, p, ok);
    const qint64 copiate = Numero(
        s.db, QStringLiteral("SELECT count(*) AS n FROM storico.eventi WHERE rowid > ?"), {ultimo}, ok);
    if (!ok) return ErroreDb(s);
    ok = s.db.BeginTrans();
    if (ok && vive > 0) {
        if (vive == righe && copiate == righe) {
            ok = s.db.Execute(QStringLiteral("DELETE FROM main.eventi") + DoveFetta, p) &&
                 s.db.RecordsAffected() == righe;
        } else {
            s.daRiportare.append({platform::dao::ErrGeneric,
                                  QStringLiteral("travasaeventi: %1 rows of an interrupted slice in the live "
                                                 "database and %2 in the history, %3 noted: left in both")
                                      .arg(vive)
                                      .arg(copiate)
                                      .arg(righe)});
        }
    }
    ok = ok && s.db.Execute(QStringLiteral("DELETE FROM storico.travaso")) && s.db.CommitTrans();
    if (ok) return {};
    const DaoError e = ErroreDb(s);
    s.db.Rollback();
    return e;
}

// A lock the station's own event rows hold for their commit: the work is tried again.
bool Bloccato(const DaoError& e) {
    return e.Number == platform::dao::ErrLocked || e.Number == platform::dao::ErrTableLocked;
}
// How long tries in a row may meet the lock (each after the engine's own wait) before the job
// fails: a burst of the station's rows on a slow disk can hold it for seconds, never for minutes.
constexpr qint64 MaxAttesaMs = 10 * 60 * 1000;
bool AncoraBloccato(Spostamento& s, const DaoError& e) {
    if (!Bloccato(e)) return false;
    if (!s.bloccato.isValid()) s.bloccato.start();
    return s.bloccato.elapsed() < MaxAttesaMs;
}

// A new empty history, with the indexes of the live database.
DaoError CreaStoricoVuoto(const QString& file, const platform::dao::Schema& schema) {
    DaoError e;
    if (!platform::dao::CreateFromSchema(file, schema, &e))
        return e ? e : DaoError{platform::dao::ErrGeneric, file};
    AssicuraIndiciEventi(file);
    return {};
}

// Opens the live database with the history attached, mends an interrupted slice and takes the
// range of rows to move.
DaoError ApriUnaVolta(Spostamento& s) {
    s.db = Database::Open(s.fileEqarn);
    if (!s.db.IsOpen())
        return s.db.LastError() ? s.db.LastError() : DaoError{platform::dao::ErrCannotOpen, s.fileEqarn};
    if (!s.db.Execute(QStringLiteral("ATTACH DATABASE ? AS storico"), {s.fileStorico})) return ErroreDb(s);
    if (const DaoError e = RiparaFettaInterrotta(s)) return e;
    // The slice being copied, read from the live database in a statement of its own: the copy's
    // commit then holds no lock of the live database, so the station's own rows never wait for
    // the history's syncs.
    if (!s.db.Execute(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS fetta AS SELECT %1 FROM main.eventi WHERE 0")
                .arg(ColonneEventi)))
        return ErroreDb(s);
    // The rowid bounds of the whole table, read from the ends of its tree: counting the old rows
    // would read them all at once. Rows written after this point have higher rowids and stay; each
    // slice takes only the old rows of its range.
    Recordset rs = s.db.OpenRecordset(
        QStringLiteral("SELECT (SELECT min(rowid) FROM main.eventi) AS primo, "
                       "(SELECT max(rowid) FROM main.eventi) AS ultimo, "
                       "EXISTS (SELECT 1 FROM main.eventi WHERE dataEvento < ?) AS vecchie"),
        RecordsetType::Snapshot, {s.data});
    if (!rs.IsOpen()) return rs.LastError() ? rs.LastError() : ErroreDb(s);
    const bool vecchie = rs.Field(QStringLiteral("vecchie")).toInt() != 0;
    s.rowidDa = s.rowidPrimo = rs.Field(QStringLiteral("primo")).toLongLong() - 1;
    s.rowidMax = vecchie ? rs.Field(QStringLiteral("ultimo")).toLongLong() : s.rowidDa;
    rs.Close();
    return {};
}

// The open, tried again while the station's rows hold the live database's lock.
void ApriSpostamento(Spostamento& s) {
    if (s.creaStorico) {
        if (const DaoError e = CreaStoricoVuoto(s.fileStorico, s.schemaStorico)) return Fallisce(s, e);
        s.creaStorico = false;
    }
    for (;;) {
        const DaoError e = ApriUnaVolta(s);
        if (!e) break;
        if (!AncoraBloccato(s, e)) return Fallisce(s, e);
        ChiudiDbSpostamento(s);
    }
    s.bloccato.invalidate();
}

// The next slice's rows into the history, with the note naming them, in one transaction that
// writes the history alone (it only reads the live database).
DaoError CopiaFetta(Spostamento& s) {
    QElapsedTimer tempo;
    tempo.start();
    const qint64 a = qMin(s.rowidDa + RighePerTransazione, s.rowidMax);
    const QVariantList p{s.rowidDa, a, s.data};
    // NOT INDEXED: the slice is read by its rowid range, in rowid order, never by the date index,
    // which would walk every old row of the table for each slice.
    bool ok =
        s.db.Execute(QStringLiteral("DELETE FROM temp.fetta")) &&
        s.db.Execute(
            QStringLiteral("INSERT INTO temp.fetta (%1) SELECT %1 FROM main.eventi").arg(ColonneEventi) +
                DoveFetta + QStringLiteral(" ORDER BY rowid"),
            p);
    ok = ok && s.db.BeginTransDifferita();
    const qint64 ultimo =
        Numero(s.db, QStringLiteral("SELECT coalesce(max(rowid), 0) AS n FROM storico.eventi"), {}, ok);
    ok = ok && s.db.Execute(
                   QStringLiteral("INSERT INTO storico.eventi (%1) SELECT %1 FROM temp.fetta ORDER BY rowid")
                       .arg(ColonneEventi));
    const int copiate = ok ? s.db.RecordsAffected() : 0;
    ok = ok && s.db.Execute(QStringLiteral("DELETE FROM storico.travaso")) &&
         s.db.Execute(QStringLiteral("INSERT INTO storico.travaso (Da, A, DataTravaso, Righe, UltimoStorico) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {s.rowidDa, a, s.data, copiate, ultimo});
    if (ok) ok = s.db.CommitTrans();
    if (!ok) {
        const DaoError e = ErroreDb(s);
        s.db.Rollback();
        return e;
    }
    s.rowidA = a;
    s.righeFetta = copiate;
    s.copiata = true;
    s.msCopia = tempo.elapsed();
    return {};
}

// The copied slice's rows out of the live database, in a transaction of that file alone. Should
// it fail, the rows are in both files until the next transfer deletes them by the note.
DaoError CancellaFetta(Spostamento& s) {
    QElapsedTimer tempo;
    tempo.start();
    const QVariantList p{s.rowidDa, s.rowidA, s.data};
    bool ok = s.db.BeginTransDifferita();
    ok = ok && s.db.Execute(QStringLiteral("DELETE FROM main.eventi") + DoveFetta, p);
    if (ok && s.db.RecordsAffected() != s.righeFetta) {
        s.db.Rollback();
        return {platform::dao::ErrGeneric, QStringLiteral("transfer: the slice's rows changed")};
    }
    if (ok) ok = s.db.CommitTrans();
    if (!ok) {
        const DaoError e = ErroreDb(s);
        s.db.Rollback();
        return e;
    }
    s.rowidDa = s.rowidA;
    if (s.righeFetta > 0) s.spostato = true;
    s.copiata = false;
    s.msCancella = tempo.elapsed();
    return {};
}

// Slices until the budget is spent; at the end the note goes and the connection closes.
void SpostaFette(Spostamento& s) {
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        if (!s.copiata && s.rowidDa >= s.rowidMax) {
            // The note goes when every slice has left the live database.
            if (!s.db.Execute(QStringLiteral("DROP TABLE storico.travaso"))) return Fallisce(s, ErroreDb(s));
            ChiudiDbSpostamento(s);
            s.finito = true;
            return;
        }
        if (const DaoError e = s.copiata ? CancellaFetta(s) : CopiaFetta(s)) {
            if (AncoraBloccato(s, e)) return; // the next task tries it again
            return Fallisce(s, e);
        }
        s.bloccato.invalidate();
        // Another copy or delete only when it fits in what is left of the budget, by what the last
        // one of its kind took.
        if (tempo.elapsed() + (s.copiata ? s.msCancella : s.msCopia) >= s.budget) return;
    }
}

// ---- on the main thread ----------------------------------------------------------------------------

void Affida(Lavoro& l, void (*compito)(Spostamento&)) {
    Spostamento* s = &l.s;
    s->budget = budgetPasso;
    l.compito = platform::dao::AffidaScrittore([s, compito] { compito(*s); });
}

// Waits for the writer's task in flight, if any.
void AttendiCompito(Lavoro& l) {
    if (l.compito) platform::dao::AttendiScrittore(l.compito);
    l.compito = 0;
}

// What a finished task leaves for the log.
void Riporta(Spostamento& s) {
    for (const auto& [numero, testo] : s.daRiportare)
        core::LogErrore(numero, testo);
    s.daRiportare.clear();
}

void FineCompattaEqarn();

// A job given up before its end (the end of the run, a reset): its connection closes on the
// writer, after the task in flight. What is committed stays; the note tells the next transfer.
void Abbandona(Lavoro& l) {
    AttendiCompito(l);
    Riporta(l.s);
    if (l.fase == Fase::Compattazione) {
        FineCompattaEqarn();
        l.fase = Fase::Fine;
    }
    if (l.s.db.IsOpen()) {
        Affida(l, [](Spostamento& s) { ChiudiDbSpostamento(s); });
        AttendiCompito(l);
    }
}

// The history is made ready here; the writer then opens the live database with it attached.
bool PreparaTravaso(Lavoro& l) {
    ChiudiRicercaArchivio(); // no handle of ours on an archive file while it changes
    MostraStato(507);
    ImpostaStato(10);
    switch (VerificaStorico()) {
    case StatoStorico::Illeggibile:
        // An unreadable history is left for the operator to look at, never replaced.
        l.errore.Nota(DaoError{platform::dao::ErrCannotOpen, NomeStorico});
        return false;
    case StatoStorico::Mancante:
        l.s.creaStorico = true; // made on the writer, before the live database is opened
        break;
    case StatoStorico::Utilizzabile:
        break;
    }
    l.s.schemaStorico = SchemaStorico();
    l.s.fileEqarn = Dati(NomeEqarn);
    l.s.fileStorico = Dati(NomeStorico);
    l.s.data = l.data;
    Affida(l, ApriSpostamento);
    return true;
}

// Compaction of the live database, on the writer: the shared handle is closed around it and the
// station's event rows wait in memory, in order, until FineCompattaEqarn (a row written into the
// file being compacted would be lost with the old file).
bool dbEventiAperto = false;
void CompattaEqarn(Lavoro& l) {
    dbEventiAperto = events::DbEventi.Db.IsOpen();
    if (dbEventiAperto) events::ChiudiDbEventi();
    events::SospendiRigheEventi();
    Spostamento* s = &l.s;
    s->compattato = false;
    l.compito = platform::dao::AffidaScrittore([s] {
        registroCompattazione = &s->daRiportare;
        s->compattato = CompattaDatabase(NomeEqarn);
        registroCompattazione = nullptr;
    });
}
// Once the compaction task has ended (or the job is given up after it).
void FineCompattaEqarn() {
    if (dbEventiAperto) {
        dbEventiAperto = false;
        if (const DaoError e = events::ApriDbEventi())
            core::LogErrore(e.Number, events::MessaggioErroreDbEventi(e));
    }
    events::RiprendiRigheEventi();
}

// The history becomes the dated archive of the day before the job's date; the new empty one that
// takes its place is made on the writer (FineCreaStorico follows). False when it cannot go on.
bool CreaStorico(Lavoro& l) {
    MostraStato(506);
    ImpostaStato(25);
    bool ok = false;
    if (EsisteStorico()) {
        const QString datato = NomeArchivioDatato(l.data.addDays(-1));
        if (serviziFileArchivio().Rinomina(Dati(NomeStorico), core::PathDati + datato)) {
            ImpostaStato(50);
            const QString file = core::PathDati + NomeStorico;
            const platform::dao::Schema schema = SchemaStorico();
            Spostamento* s = &l.s;
            s->errore = platform::PrimoErrore();
            s->fallito = false;
            l.compito = platform::dao::AffidaScrittore([s, file, schema] {
                if (const DaoError e = CreaStoricoVuoto(file, schema)) {
                    s->errore.Nota(e);
                    s->fallito = true;
                }
            });
            ok = true;
        } else {
            core::LogErrore(75, QStringLiteral("Path/file access error !"));
        }
    } else {
        core::LogErrore(platform::dao::ErrCannotOpen, QStringLiteral("errore CreaStorico"));
    }
    return ok;
}

// The end of the creation, once the writer has made the new history or failed to.
bool FineCreaStorico(Lavoro& l, bool avviata) {
    bool ok = avviata;
    if (avviata && l.s.fallito) {
        core::LogErrore(l.s.errore.Numero(), QStringLiteral("errore CreaStorico"));
        ok = false;
    }
    ImpostaStato(100);
    DatiStorico.ProssimaCreazione = GetDataCreaStorico(DatiStorico.PeriodoCreazione);
    return ok;
}

void Avvia(const QDate& d, bool creazione, bool pianificato) {
    if (lavoro) {
        // The scheduled check comes again by itself; the operator's request waits for this job, a
        // creation (which transfers first) standing for a transfer asked as well.
        if (!pianificato) {
            richiesta.creazione = richiesta.creazione || creazione;
            if (!richiesta.attiva)
                core::LogInformazione(
                    QStringLiteral("%1 asked while an archive job runs: it starts when that "
                                   "one ends")
                        .arg(creazione ? QStringLiteral("CreaStoricoOra")
                                       : QStringLiteral("TravasaEventiOra")));
            richiesta.attiva = true;
        }
        return;
    }
    lavoro = std::make_unique<Lavoro>();
    lavoro->data = d;
    lavoro->creazione = creazione;
    lavoro->pianificato = pianificato;
    // With nothing to move the writer still takes the history's note away.
    lavoro->fase = PreparaTravaso(*lavoro) ? Fase::Apri : Fase::Fine;
    AvviaTimer();
}

// The transfer has ended: the creation follows when it is asked and the transfer succeeded.
void FineTravaso(Lavoro& l) {
    Abbandona(l);
    l.esito = !l.errore;
    l.errore.Riporta(QStringLiteral("errore travasaeventi"));
    DatiStorico.ProssimoTravaso = GetDataTravaso(DatiStorico.PeriodoTravaso);
    l.fase = Fase::Nessuna;
    if (l.esito && l.creazione) {
        if (CreaStorico(l)) {
            l.fase = Fase::Crea;
            return;
        }
        l.esito = FineCreaStorico(l, false);
    }
}

void Termina() {
    Lavoro& l = *lavoro;
    Abbandona(l);
    ImpostaStato(100);
    NascondiStato();
    esitoUltimo = l.esito;
    lavoro.reset();
    FermaTimer();
    if (richiesta.attiva) {
        const bool creazione = richiesta.creazione;
        richiesta = {};
        Avvia(platform::Clock::Today(), creazione, false);
    }
}

} // namespace

// ---- schedule ---------------------------------------------------------------------------------

void GetDatiStorico() {
    DatiStorico.Abilitato = false;
    DatiStorico.PeriodoCreazione = 1;
    DatiStorico.PeriodoTravaso = 1;
    platform::PrimoErrore errore;
    Database db =
        Database::Open(platform::dao::ResolveFileName(core::PathBase + QStringLiteral("cfg.MDB")), true);
    errore.Nota(db.LastError());
    if (db.IsOpen()) {
        Recordset rs = db.OpenRecordset(QStringLiteral("config"), RecordsetType::Snapshot);
        errore.Nota(rs.LastError());
        if (rs.IsOpen() && !rs.Eof()) {
            const QVariant v = rs.Field(QStringLiteral("options"));
            const QString o = v.toString();
            if (!v.isNull() && o.size() > 2) {
                DatiStorico.Abilitato = o[0] == QLatin1Char('1');
                DatiStorico.PeriodoCreazione = o[1].isDigit() ? o[1].digitValue() : -1;
                DatiStorico.PeriodoTravaso = o[2].isDigit() ? o[2].digitValue() : -1;
                DatiStorico.ProssimaCreazione = GetDataCreaStorico(DatiStorico.PeriodoCreazione);
                DatiStorico.ProssimoTravaso = GetDataTravaso(DatiStorico.PeriodoTravaso);
            }
        }
        rs.Close();
        db.Close();
    }
    errore.Riporta(QStringLiteral("errore GetDatiStorico"));
}

void SaveDatiStorico() {
    platform::PrimoErrore errore;
    Database db = Database::Open(platform::dao::ResolveFileName(core::PathBase + QStringLiteral("cfg.MDB")));
    errore.Nota(db.LastError());
    if (db.IsOpen()) {
        Recordset rs = db.OpenRecordset(QStringLiteral("config"), RecordsetType::Dynaset);
        errore.Nota(rs.LastError());
        if (rs.IsOpen()) {
            QString vecchio;
            if (rs.Eof()) {
                rs.AddNew();
            } else {
                vecchio = rs.Field(QStringLiteral("options")).toString();
                rs.Edit();
            }
            QString o = QString(DatiStorico.Abilitato ? QLatin1Char('1') : QLatin1Char('0')) +
                        QString::number(DatiStorico.PeriodoCreazione) +
                        QString::number(DatiStorico.PeriodoTravaso);
            if (vecchio.size() > 3) o += vecchio.mid(3);
            if (!rs.SetField(QStringLiteral("options"), o)) errore.Nota(rs.LastError());
            if (!core::UpdateRecordset(rs)) errore.Nota(rs.LastError());
            rs.Close();
        }
        db.Close();
    }
    errore.Riporta(QStringLiteral("errore SaveDatiStorico"));
}

QDate GetDataCreaStorico(int& codice) {
    if (codice < 0 || codice > 3) codice = 1;
    QDate d = platform::Clock::Today();
    for (;;) {
        d = d.addDays(1);
        if (d.day() != 1) continue;
        const int m = d.month();
        if (codice == 0 || (codice == 1 && (m - 1) % 3 == 0) || (codice == 2 && (m == 1 || m == 7)) ||
            (codice == 3 && m == 1))
            return d;
    }
}

QDate GetDataTravaso(int& codice) {
    if (codice < 0 || codice > 2) codice = 1;
    QDate d = platform::Clock::Today().addDays(1);
    if (codice == 1)
        while (d.dayOfWeek() != Qt::Monday)
            d = d.addDays(1);
    if (codice == 2)
        while (d.day() != 1)
            d = d.addDays(1);
    return d;
}

// ---- files ------------------------------------------------------------------------------------

platform::dao::Schema SchemaStorico() {
    platform::dao::Schema s = events::SchemaEqarn();
    s.FileName = NomeStorico;
    return s;
}

StatoStorico VerificaStorico() {
    const QString file = Dati(NomeStorico);
    if (!QFileInfo::exists(file)) return StatoStorico::Mancante;
    // Read-write: a connection that may write rolls back the journal a stop in the middle of a
    // commit left, which a read-only one takes for an unreadable file.
    Database db = Database::Open(file);
    if (!db.IsOpen()) return StatoStorico::Illeggibile;
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Eventi"), RecordsetType::Snapshot);
    const bool ok = rs.IsOpen();
    rs.Close();
    db.Close();
    return ok ? StatoStorico::Utilizzabile : StatoStorico::Illeggibile;
}

bool EsisteStorico() {
    return VerificaStorico() == StatoStorico::Utilizzabile;
}

QString NomeArchivioDatato(const QDate& giorno) {
    const QString base = giorno.toString(QStringLiteral("ddMMyyyy"));
    QString nome = base + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(platform::dao::ResolveFileName(core::PathDati + nome)); ++n)
        nome = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".mdb");
    return nome;
}

bool ServiziFileArchivio::Compatta(const QString& da, const QString& a) {
    DaoError e;
    const bool ok = platform::dao::CompactDatabase(da, a, &e);
    if (!ok) Registra(e.Number, QStringLiteral("Error compacting DataBase ! :") + QString::number(e.Number));
    return ok;
}
bool ServiziFileArchivio::Rinomina(const QString& da, const QString& a) {
    return QFile::rename(da, a);
}
bool ServiziFileArchivio::Rimuovi(const QString& file) {
    return QFile::remove(file);
}
ServiziFileArchivio& serviziFileArchivio() {
    return *fileCorrenti;
}
void ImpostaServiziFileArchivio(ServiziFileArchivio* s) {
    fileCorrenti = s ? s : &fileBase;
}

bool CompattaDatabase(const QString& nome) {
    ServiziFileArchivio& f = serviziFileArchivio();
    const QString file = Dati(nome);
    const QString nuovo = core::PathDati + NomeCompattato;
    const QString backup = core::PathDati + NomeBackup;
    // What an earlier compaction left: a half-made copy goes; a backup stands for a database that
    // lost its name, and takes it back.
    if (QFileInfo::exists(nuovo) && !f.Rimuovi(nuovo)) {
        Registra(70, QStringLiteral("Error compacting DataBase ! :70"));
        return false;
    }
    if (QFileInfo::exists(backup)) {
        if (!QFileInfo::exists(file) && !f.Rinomina(backup, file)) {
            Registra(70, QStringLiteral("Error compacting DataBase ! :70"));
            return false;
        }
        if (QFileInfo::exists(backup)) f.Rimuovi(backup);
    }
    if (!f.Compatta(file, nuovo)) {
        if (QFileInfo::exists(nuovo)) f.Rimuovi(nuovo);
        return false;
    }
    if (!f.Rinomina(file, backup)) {
        f.Rimuovi(nuovo);
        Registra(75, QStringLiteral("Error compacting DataBase ! :75"));
        return false;
    }
    if (!f.Rinomina(nuovo, file)) {
        // The old file takes its name back: the database is as it was before.
        if (!f.Rinomina(backup, file)) Registra(75, QStringLiteral("Error compacting DataBase ! :") + backup);
        f.Rimuovi(nuovo);
        Registra(75, QStringLiteral("Error compacting DataBase ! :75"));
        return false;
    }
    if (!f.Rimuovi(backup)) {
        Registra(70, QStringLiteral("Error compacting DataBase ! :70"));
        return false;
    }
    return true;
}

// ---- jobs -------------------------------------------------------------------------------------

void ControllaArchiviazione() {
    if (!DatiStorico.Abilitato || lavoro) return;
    const QDate oggi = platform::Clock::Today();
    if (DatiStorico.ProssimaCreazione.isValid() && oggi >= DatiStorico.ProssimaCreazione)
        Avvia(DatiStorico.ProssimaCreazione, true, true);
    else if (DatiStorico.ProssimoTravaso.isValid() && oggi >= DatiStorico.ProssimoTravaso)
        Avvia(DatiStorico.ProssimoTravaso, false, true);
}

void CreaStoricoOra() {
    Avvia(platform::Clock::Today(), true, false);
}

void TravasaEventiOra() {
    Avvia(platform::Clock::Today(), false, false);
}

bool LavoroArchivioAttivo() {
    return lavoro != nullptr;
}

void PassoLavoroArchivio() {
    if (!lavoro) {
        FermaTimer();
        return;
    }
    Lavoro& l = *lavoro;
    // The writer's task still runs: nothing here waits for it.
    if (l.compito && !platform::dao::SvoltoScrittore(l.compito)) return;
    l.compito = 0;
    Riporta(l.s);
    if (l.s.fallito && l.fase != Fase::Crea) {
        l.errore.Nota(l.s.errore.Numero(), l.s.errore.Testo());
        l.fase = Fase::Fine;
    }
    switch (l.fase) {
    case Fase::Apri:
        ImpostaStato(20);
        l.fase = Fase::Sposta;
        Affida(l, SpostaFette);
        return;
    case Fase::Sposta:
        ImpostaStato(
            20 + int(60 * (l.s.rowidDa - l.s.rowidPrimo) / qMax<qint64>(l.s.rowidMax - l.s.rowidPrimo, 1)));
        if (!l.s.finito) {
            Affida(l, SpostaFette);
            return;
        }
        l.fase = Fase::Compatta;
        return;
    case Fase::Compatta:
        ImpostaStato(85);
        if (!l.s.spostato) {
            l.fase = Fase::Fine;
            return;
        }
        CompattaEqarn(l);
        l.fase = Fase::Compattazione;
        return;
    case Fase::Compattazione:
        FineCompattaEqarn();
        if (!l.s.compattato) l.errore.Nota(75);
        l.fase = Fase::Fine;
        return;
    case Fase::Fine:
        FineTravaso(l);
        if (l.fase == Fase::Crea) return; // the writer makes the new history
        Termina();
        return;
    case Fase::Crea:
        l.esito = FineCreaStorico(l, true);
        Termina();
        return;
    case Fase::Nessuna:
        Termina();
        return;
    }
}

void AttendiPassoArchivio() {
    if (lavoro) platform::dao::AttendiScrittore(lavoro->compito);
}

void ImpostaBudgetPasso(int ms) {
    budgetPasso = ms;
}

void CompletaLavoroArchivio() {
    while (lavoro) {
        AttendiPassoArchivio();
        PassoLavoroArchivio();
    }
}

void FermaLavoroArchivio() {
    richiesta = {};
    if (lavoro) {
        Abbandona(*lavoro);
        lavoro.reset();
    }
    FermaTimer();
    platform::dao::FermaScrittore();
}

bool EsitoUltimoLavoro() {
    return esitoUltimo;
}

void ImpostaVistaStato(VistaStato* v) {
    vista = v;
}
VistaStato* vistaStato() {
    return vista;
}
void AvanzaStato(int n) {
    if (vista) vista->Imposta(qMin(vista->Valore() + n, 100));
}

void ResetArchivioAutomatico() {
    FermaLavoroArchivio();
    delete timerLavoro;
    timerLavoro = nullptr;
    DatiStorico = {};
    esitoUltimo = true;
    budgetPasso = BudgetPassoMs;
    vista = nullptr;
    fileCorrenti = &fileBase;
}

} // namespace archive
