#include "archive/ArchivioAutomatico.h"

#include "archive/GlobaliArchivio.h"
#include "archive/RicercaArchivio.h"
#include "archive/ServiziArchivio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/DbEventi.h"
#include "events/SchemaEventi.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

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

// The running job.
enum class Fase { Nessuna, Sposta, Compatta, Crea, Fine };
struct Lavoro {
    Fase fase = Fase::Nessuna;
    QDate data; // rows dated before it move
    bool creazione = false;
    bool pianificato = false; // started by the scheduled check
    Database db;              // eqarn.mdb with the history attached
    qint64 rowidPrimo = 0, rowidDa = 0, rowidMax = 0;
    // The slice copied into the history whose rows are still to leave the live database.
    bool copiata = false;
    qint64 rowidA = 0;
    int righeFetta = 0;
    qint64 msCopia = 0, msCancella = 0; // what the last copy and the last delete took
    bool spostato = false;              // rows left the live database
    bool esito = true;
    platform::PrimoErrore errore;
};
std::unique_ptr<Lavoro> lavoro;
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

bool CreaStoricoVuoto(const QString& nome, DaoError& e) {
    platform::dao::Schema s = SchemaStorico();
    if (!platform::dao::CreateFromSchema(core::PathDati + nome, s, &e)) return false;
    AssicuraIndiciEventi(core::PathDati + nome);
    return true;
}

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

void NotaErrore(Lavoro& l) {
    l.errore.Nota(l.db.LastError().Number ? l.db.LastError()
                                          : DaoError{platform::dao::ErrGeneric, "transfer"});
}

// A slice an earlier job copied and did not delete leaves the live database now, when its rows
// are there just as the note counted them; otherwise the rows stay where they are (kept twice
// rather than lost) and the mismatch is logged.
bool RiparaFettaInterrotta(Lavoro& l) {
    if (!l.db.Execute(CreaNota)) {
        NotaErrore(l);
        return false;
    }
    Recordset rs = l.db.OpenRecordset(
        QStringLiteral("SELECT Da, A, DataTravaso, Righe, UltimoStorico FROM storico.travaso"),
        RecordsetType::Snapshot);
    if (!rs.IsOpen()) {
        NotaErrore(l);
        return false;
    }
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    const QVariantList p{rs.Field(QStringLiteral("Da")), rs.Field(QStringLiteral("A")),
                         rs.Field(QStringLiteral("DataTravaso"))};
    const qint64 righe = rs.Field(QStringLiteral("Righe")).toLongLong();
    const qint64 ultimo = rs.Field(QStringLiteral("UltimoStorico")).toLongLong();
    rs.Close();
    bool ok = true;
    const qint64 vive =
        Numero(l.db, QStringLiteral("SELECT count(*) AS n FROM main.eventi") + DoveFetta, p, ok);
    const qint64 copiate = Numero(
        l.db, QStringLiteral("SELECT count(*) AS n FROM storico.eventi WHERE rowid > ?"), {ultimo}, ok);
    if (!ok) {
        NotaErrore(l);
        return false;
    }
    ok = l.db.BeginTrans();
    if (ok && vive > 0) {
        if (vive == righe && copiate == righe) {
            ok = l.db.Execute(QStringLiteral("DELETE FROM main.eventi") + DoveFetta, p) &&
                 l.db.RecordsAffected() == righe;
        } else {
            core::LogErrore(
                platform::dao::ErrGeneric,
                QStringLiteral("travasaeventi: %1 rows of an interrupted slice in the live database "
                               "and %2 in the history, %3 noted: left in both")
                    .arg(vive)
                    .arg(copiate)
                    .arg(righe));
        }
    }
    ok = ok && l.db.Execute(QStringLiteral("DELETE FROM storico.travaso")) && l.db.CommitTrans();
    if (!ok) {
        NotaErrore(l);
        l.db.Rollback();
    }
    return ok;
}

// Opens the live database with the history attached and takes the range of rows to move.
bool PreparaTravaso(Lavoro& l) {
    ChiudiRicercaArchivio(); // no handle of ours on an archive file while it changes
    MostraStato(507);
    ImpostaStato(10);
    switch (VerificaStorico()) {
    case StatoStorico::Illeggibile:
        // An unreadable history is left for the operator to look at, never replaced.
        l.errore.Nota(DaoError{platform::dao::ErrCannotOpen, NomeStorico});
        return false;
    case StatoStorico::Mancante: {
        DaoError e;
        if (!CreaStoricoVuoto(NomeStorico, e)) {
            l.errore.Nota(e);
            return false;
        }
        break;
    }
    case StatoStorico::Utilizzabile:
        break;
    }
    l.db = Database::Open(Dati(NomeEqarn));
    if (!l.db.IsOpen()) {
        l.errore.Nota(l.db.LastError());
        return false;
    }
    if (!l.db.Execute(QStringLiteral("ATTACH DATABASE ? AS storico"), {Dati(NomeStorico)})) {
        l.errore.Nota(l.db.LastError());
        return false;
    }
    if (!RiparaFettaInterrotta(l)) return false;
    // The rowid bounds of the whole table, read from the ends of its tree: counting the old rows
    // would read them all in this one step. Rows written after this point have higher rowids and
    // stay; each slice takes only the old rows of its range.
    Recordset rs = l.db.OpenRecordset(
        QStringLiteral("SELECT (SELECT min(rowid) FROM main.eventi) AS primo, "
                       "(SELECT max(rowid) FROM main.eventi) AS ultimo, "
                       "EXISTS (SELECT 1 FROM main.eventi WHERE dataEvento < ?) AS vecchie"),
        RecordsetType::Snapshot, {l.data});
    if (!rs.IsOpen()) {
        l.errore.Nota(rs.LastError());
        return false;
    }
    const bool vecchie = rs.Field(QStringLiteral("vecchie")).toInt() != 0;
    l.rowidDa = l.rowidPrimo = rs.Field(QStringLiteral("primo")).toLongLong() - 1;
    l.rowidMax = vecchie ? rs.Field(QStringLiteral("ultimo")).toLongLong() : l.rowidDa;
    rs.Close();
    ImpostaStato(20);
    return true;
}

// The next slice's rows into the history, with the note naming them, in one transaction that
// writes the history alone (it only reads the live database).
bool CopiaFetta(Lavoro& l) {
    QElapsedTimer tempo;
    tempo.start();
    const qint64 a = qMin(l.rowidDa + RighePerTransazione, l.rowidMax);
    const QVariantList p{l.rowidDa, a, l.data};
    bool ok = l.db.BeginTransDifferita();
    const qint64 ultimo =
        Numero(l.db, QStringLiteral("SELECT coalesce(max(rowid), 0) AS n FROM storico.eventi"), {}, ok);
    // NOT INDEXED: the slice is read by its rowid range, never by the date index, which would
    // walk every old row of the table for each slice.
    ok = ok &&
         l.db.Execute(
             QStringLiteral("INSERT INTO storico.eventi (%1) SELECT %1 FROM main.eventi").arg(ColonneEventi) +
                 DoveFetta,
             p);
    const int copiate = ok ? l.db.RecordsAffected() : 0;
    ok = ok && l.db.Execute(QStringLiteral("DELETE FROM storico.travaso")) &&
         l.db.Execute(QStringLiteral("INSERT INTO storico.travaso (Da, A, DataTravaso, Righe, UltimoStorico) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {l.rowidDa, a, l.data, copiate, ultimo});
    if (ok) ok = l.db.CommitTrans();
    if (!ok) {
        NotaErrore(l);
        l.db.Rollback();
        return false;
    }
    l.rowidA = a;
    l.righeFetta = copiate;
    l.copiata = true;
    l.msCopia = tempo.elapsed();
    return true;
}

// The copied slice's rows out of the live database, in a transaction of that file alone. Should
// it fail, the rows are in both files until the next transfer deletes them by the note.
bool CancellaFetta(Lavoro& l) {
    QElapsedTimer tempo;
    tempo.start();
    const QVariantList p{l.rowidDa, l.rowidA, l.data};
    bool ok = l.db.BeginTransDifferita();
    ok = ok && l.db.Execute(QStringLiteral("DELETE FROM main.eventi") + DoveFetta, p);
    ok = ok && l.db.RecordsAffected() == l.righeFetta;
    if (ok) ok = l.db.CommitTrans();
    if (!ok) {
        NotaErrore(l);
        l.db.Rollback();
        return false;
    }
    l.rowidDa = l.rowidA;
    if (l.righeFetta > 0) l.spostato = true;
    l.copiata = false;
    l.msCancella = tempo.elapsed();
    return true;
}

// The note goes when every slice has left the live database.
bool TogliNota(Lavoro& l) {
    if (l.db.Execute(QStringLiteral("DROP TABLE storico.travaso"))) return true;
    NotaErrore(l);
    return false;
}

void ChiudiDbLavoro(Lavoro& l) {
    if (l.db.IsOpen()) {
        l.db.Execute(QStringLiteral("DETACH DATABASE storico"));
        l.db.Close();
    }
    l.db = Database();
}

// Compaction of the live database: the shared handle is closed around it, in this one step.
bool CompattaEqarn() {
    const bool aperto = events::DbEventi.Db.IsOpen();
    if (aperto) events::ChiudiDbEventi();
    const bool ok = CompattaDatabase(NomeEqarn);
    if (aperto) {
        if (const DaoError e = events::ApriDbEventi())
            core::LogErrore(e.Number, events::MessaggioErroreDbEventi(e));
    }
    return ok;
}

// The history becomes the dated archive of the day before `d`; a new empty one takes its place.
bool CreaStorico(const QDate& d) {
    MostraStato(506);
    ImpostaStato(25);
    bool ok = false;
    if (EsisteStorico()) {
        const QString datato = NomeArchivioDatato(d.addDays(-1));
        if (serviziFileArchivio().Rinomina(Dati(NomeStorico), core::PathDati + datato)) {
            ImpostaStato(50);
            DaoError e;
            ok = CreaStoricoVuoto(NomeStorico, e);
            if (!ok) core::LogErrore(e.Number, QStringLiteral("errore CreaStorico"));
        } else {
            core::LogErrore(75, QStringLiteral("Path/file access error !"));
        }
    } else {
        core::LogErrore(platform::dao::ErrCannotOpen, QStringLiteral("errore CreaStorico"));
    }
    ImpostaStato(100);
    DatiStorico.ProssimaCreazione = GetDataCreaStorico(DatiStorico.PeriodoCreazione);
    return ok;
}

void Avvia(const QDate& d, bool creazione, bool pianificato) {
    if (lavoro) return; // one job at a time; the request comes again
    lavoro = std::make_unique<Lavoro>();
    lavoro->data = d;
    lavoro->creazione = creazione;
    lavoro->pianificato = pianificato;
    // With nothing to move the first step still takes the history's note away.
    lavoro->fase = PreparaTravaso(*lavoro) ? Fase::Sposta : Fase::Fine;
    AvviaTimer();
}

void Termina() {
    Lavoro& l = *lavoro;
    ChiudiDbLavoro(l);
    l.esito = !l.errore;
    l.errore.Riporta(QStringLiteral("errore travasaeventi"));
    DatiStorico.ProssimoTravaso = GetDataTravaso(DatiStorico.PeriodoTravaso);
    if (l.esito && l.creazione) l.esito = CreaStorico(l.data);
    ImpostaStato(100);
    NascondiStato();
    esitoUltimo = l.esito;
    lavoro.reset();
    FermaTimer();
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
    Database db = Database::Open(file, true);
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
    if (!ok)
        core::LogErrore(e.Number,
                        QStringLiteral("Error compacting DataBase ! :") + QString::number(e.Number));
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
        core::LogErrore(70, QStringLiteral("Error compacting DataBase ! :70"));
        return false;
    }
    if (QFileInfo::exists(backup)) {
        if (!QFileInfo::exists(file) && !f.Rinomina(backup, file)) {
            core::LogErrore(70, QStringLiteral("Error compacting DataBase ! :70"));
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
        core::LogErrore(75, QStringLiteral("Error compacting DataBase ! :75"));
        return false;
    }
    if (!f.Rinomina(nuovo, file)) {
        // The old file takes its name back: the database is as it was before.
        if (!f.Rinomina(backup, file))
            core::LogErrore(75, QStringLiteral("Error compacting DataBase ! :") + backup);
        f.Rimuovi(nuovo);
        core::LogErrore(75, QStringLiteral("Error compacting DataBase ! :75"));
        return false;
    }
    if (!f.Rimuovi(backup)) {
        core::LogErrore(70, QStringLiteral("Error compacting DataBase ! :70"));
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
    QElapsedTimer tempo;
    tempo.start();
    while (l.fase == Fase::Sposta) {
        if (!l.copiata && l.rowidDa >= l.rowidMax) {
            l.fase = TogliNota(l) ? Fase::Compatta : Fase::Fine;
            break;
        }
        if (!(l.copiata ? CancellaFetta(l) : CopiaFetta(l))) {
            l.fase = Fase::Fine;
            break;
        }
        ImpostaStato(20 + int(60 * (l.rowidDa - l.rowidPrimo) / qMax<qint64>(l.rowidMax - l.rowidPrimo, 1)));
        // Another copy or delete only when it fits in what is left of the budget, by what the last
        // one of its kind took.
        if (tempo.elapsed() + (l.copiata ? l.msCancella : l.msCopia) >= budgetPasso) return;
    }
    if (l.fase == Fase::Compatta) {
        ChiudiDbLavoro(l);
        ImpostaStato(85);
        if (l.spostato && !CompattaEqarn()) l.errore.Nota(75);
        l.fase = Fase::Fine;
        return; // the compaction had this step
    }
    if (l.fase == Fase::Fine) Termina();
}

void ImpostaBudgetPasso(int ms) {
    budgetPasso = ms;
}

void CompletaLavoroArchivio() {
    while (lavoro)
        PassoLavoroArchivio();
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
    if (lavoro) {
        ChiudiDbLavoro(*lavoro);
        lavoro.reset();
    }
    FermaTimer();
    delete timerLavoro;
    timerLavoro = nullptr;
    DatiStorico = {};
    esitoUltimo = true;
    budgetPasso = BudgetPassoMs;
    vista = nullptr;
    fileCorrenti = &fileBase;
}

} // namespace archive
