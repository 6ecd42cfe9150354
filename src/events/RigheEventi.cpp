#include "events/RigheEventi.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/OraeData.h"
#include "events/StatiEvento.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/RecordPeriferica.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/dao/ScrittoreDatabase.h"

#include <QCoreApplication>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace events {

namespace {

using platform::dao::DaoError;
using platform::dao::ErrLocked;

// ---- the main thread's side ------------------------------------------------------------------------

int profondita = 0;          // batches open
bool lottoAffidato = false;  // the open batch's start is with the writer (its first row, or held rows)
bool sospese = false;        // SospendiRigheEventi: the file is being replaced
QVector<RigaEvento> inPausa; // rows written while suspended, oldest first
quint64 ultimoNumero = 0;    // of the last row handed over

// ---- what the two threads share (under `mu`) ---------------------------------------------------------

std::mutex mu;
std::map<quint64, RigaEvento> nonScritte; // handed over, neither on disk nor lost yet, by number
struct Voce {
    bool Informazione = false;
    int Numero = 0;
    QString Testo;
};
QVector<Voce> registro;       // the writer's log lines, for the main thread to write
QString avvisoPubblicato;     // the warning the writer last worked out
bool avvisoNuovo = false;     // ... not shown yet
bool raccoltaInviata = false; // a Raccogli is queued on the main thread
// The writer's counts once its last task ended. The held rows' count is also read without the
// lock, by the main thread's look at whether there is anything to try again.
std::atomic<int> trattenutePubblicate{0};
int inSospesoPubblicate = 0;
qint64 persePubblicate = 0;

// ---- the storage writer's side: only its tasks touch what follows ------------------------------------

// What the main thread knew when it handed the task over.
struct Contesto {
    QString File;             // eqarn.mdb as the data folder spells it
    bool TieniAperto = false; // the station keeps the database open
    qint64 Limite = LimitePredefinitoTrattenute;
};
Contesto ctx;

DatabaseEventi dbW;              // the writer's own connection to the live event database
bool lottoW = false;             // a batch is open
bool inTransazione = false;      // the batch's transaction is open on dbW
platform::dao::Database dbLotto; // the handle the transaction was opened on
QVector<RigaEvento> inSospeso;   // rows of the open transaction
bool ritentatoNelLotto = false;  // the held rows were tried once in the open batch
// A batch's commit left for the batches queued behind it (the writer is behind): one commit for
// all of them, as the rows that came in while a commit ran went into one drain on the main thread.
bool commitRinviato = false;
constexpr int GruppoRighe = 1;                 // the writer's tasks of event rows
constexpr int MassimoRigheRaggruppate = 20000; // rows of one transaction, at most
std::atomic<bool> raggruppare{true};           // ImpostaCommitRaggruppati

std::deque<RigaEvento> trattenute; // oldest first
qint64 perse = 0;                  // since the start
bool avvisoDaAggiornare = false;   // inside a batch the view hears at its end
DaoError ultimoErrore;             // of the last write that failed
bool riaprire = false;             // the connection was closed to be opened again

// From the first held row until the hold is empty again.
struct Episodio {
    bool Aperto = false;
    qint64 Scritte = 0;     // held rows written since
    qint64 OltreLimite = 0; // dropped past the bound since
    QString PrimaPersa, UltimaPersa;
};
Episodio episodio;

void Registra(int numero, const QString& testo, bool informazione = false) {
    const std::lock_guard<std::mutex> lock(mu);
    registro.append({informazione, numero, testo});
}

// The row is on disk, or lost: no longer waiting.
void Uscita(const RigaEvento& r) {
    const std::lock_guard<std::mutex> lock(mu);
    nonScritte.erase(r.Numero);
}

QString Operatore(const QString& codice) {
    const QString c = codice.trimmed();
    return c.isEmpty() ? QStringLiteral("0000") : c;
}

QString OperatoreCorrente() {
    return Operatore(operators::OperatoreCorrente.CodOperatore);
}

QString Quando(const RigaEvento& r) {
    return r.DataEvento.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + r.OraEvento;
}

QString Descrivi(const RigaEvento& r) {
    return QStringLiteral("panel %1 server %2 sector %3 code %4 zone %5 at %6")
        .arg(r.CodPeriferica)
        .arg(r.ServId)
        .arg(r.NumSettore)
        .arg(r.TipoEvento)
        .arg(r.NumZona)
        .arg(Quando(r));
}

qint64 Limite() {
    bool ok = false;
    const qint64 n =
        platform::Settings::Value(QStringLiteral("eventi/righeTrattenute"), LimitePredefinitoTrattenute)
            .toLongLong(&ok);
    return ok && n >= 0 ? n : LimitePredefinitoTrattenute;
}

QString TestoAvviso() {
    const qint64 n = static_cast<qint64>(trattenute.size());
    if (n > 0) {
        QString t = QStringLiteral("The event database does not take rows: %1 event rows held").arg(n);
        if (perse > 0) t += QStringLiteral(", %1 lost").arg(perse);
        return t;
    }
    if (perse > 0) return QStringLiteral("%1 event rows lost (see the error log)").arg(perse);
    return QString();
}

void AggiornaAvviso() {
    if (lottoW) {
        avvisoDaAggiornare = true;
        return;
    }
    avvisoDaAggiornare = false;
    const QString t = TestoAvviso();
    const std::lock_guard<std::mutex> lock(mu);
    if (t == avvisoPubblicato) return;
    avvisoPubblicato = t;
    avvisoNuovo = true;
}

// A refusal that belongs to the row itself: held, it would stop every newer row behind it.
bool RifiutataDallaTabella(const DaoError& e) {
    switch (e.Number) {
    case platform::dao::ErrFieldTooSmall:
    case platform::dao::ErrTypeMismatch:
    case platform::dao::ErrNullNotAllowed:
    case platform::dao::ErrDuplicateKey:
        return true;
    default:
        return false;
    }
}

void Rifiuta(const RigaEvento& r, const DaoError& e) {
    ++perse;
    Uscita(r);
    Registra(e.Number, QStringLiteral("ScriviRigaEvento: row refused by table eventi, lost (%1): %2")
                           .arg(e.Description, Descrivi(r)));
    AggiornaAvviso();
}

void Trattieni(const RigaEvento& r, const DaoError& e) {
    if (e) ultimoErrore = e;
    if (!episodio.Aperto) {
        episodio = Episodio{};
        episodio.Aperto = true;
        Registra(e.Number,
                 QStringLiteral("ScriviRigaEvento: %1 does not take event rows (%2): they are held in "
                                "order and written when it does")
                     .arg(ctx.File, e.Description));
    }
    trattenute.push_back(r);
    const qint64 limite = ctx.Limite;
    while (static_cast<qint64>(trattenute.size()) > limite) {
        const RigaEvento& vecchia = trattenute.front();
        if (episodio.OltreLimite == 0) {
            episodio.PrimaPersa = Quando(vecchia);
            Registra(ultimoErrore.Number, QStringLiteral("ScriviRigaEvento: more than %1 event rows held "
                                                         "(eventi/righeTrattenute): the oldest are dropped, "
                                                         "each counted")
                                              .arg(limite));
        }
        episodio.UltimaPersa = Quando(vecchia);
        ++episodio.OltreLimite;
        ++perse;
        Uscita(vecchia);
        trattenute.pop_front();
    }
    AggiornaAvviso();
}

// Once the hold is empty after an outage: how it went, exactly.
void ChiudiEpisodio() {
    if (!episodio.Aperto || !trattenute.empty()) return;
    QString t = QStringLiteral("ScriviRigaEvento: %1 takes event rows again: %2 held rows written")
                    .arg(ctx.File)
                    .arg(episodio.Scritte);
    if (episodio.OltreLimite > 0)
        t += QStringLiteral(", %1 rows dropped past the bound (events of %2 to %3)")
                 .arg(episodio.OltreLimite)
                 .arg(episodio.PrimaPersa, episodio.UltimaPersa);
    Registra(0, t + QStringLiteral("; %1 event rows lost since the start").arg(perse));
    episodio = Episodio{};
    AggiornaAvviso();
}

// ---- writing -----------------------------------------------------------------------------------------

// The fields a row sets, in the order they are set.
enum Campo {
    CampoCodPeriferica,
    CampoServId,
    CampoNumSettore,
    CampoTipoEvento,
    CampoNumZona,
    CampoOra,
    CampoData,
    CampoStato,
    CampoEvAck,
    CampoOperatore,
    CampoJolly,
    NumCampi
};

const QString& NomeCampo(int campo) {
    static const QString nomi[NumCampi] = {
        QStringLiteral("CodPeriferica"),   QStringLiteral("ServId"),  QStringLiteral("NumSettore"),
        QStringLiteral("TipoEvento"),      QStringLiteral("NumZona"), QStringLiteral("oraEvento"),
        QStringLiteral("dataEvento"),      QStringLiteral("stato"),   QStringLiteral("EvAck"),
        QStringLiteral("OperatoreEvento"), QStringLiteral("Jolly")};
    return nomi[campo];
}

void ChiudiW() {
    dbW.Eventi.Close();
    dbW.Db.Close();
    dbW = DatabaseEventi{};
}

DaoError ApriW() {
    ChiudiW();
    return ApriTabellaEventi(ctx.File, dbW);
}

// Adds the row to the open recordset, trying again while the table is locked. The error when the
// row was not stored.
DaoError Aggiungi(DatabaseEventi& db, const RigaEvento& r) {
    platform::dao::Recordset& rs = db.Eventi;
    const auto errore = [&rs](bool annulla) {
        DaoError e = rs.LastError();
        if (!e) e = {platform::dao::ErrGeneric, QStringLiteral("the row was not stored")};
        if (annulla && rs.IsOpen()) rs.CancelUpdate();
        return e;
    };
    const auto riuscita = [](int tentativo) {
        if (tentativo >= 3) Registra(0, QStringLiteral("error corretto")); // as UpdateRecordset
        return DaoError{};
    };
    // The fields' places, found once per open recordset: the row then goes in with one call, not
    // a name look-up and a buffered value per field.
    if (db.CampiRiga.size() != NumCampi && rs.IsOpen()) {
        db.CampiRiga.resize(NumCampi);
        for (int c = 0; c < NumCampi; ++c)
            db.CampiRiga[c] = rs.FieldIndex(NomeCampo(c));
    }
    const int n = r.Jolly ? NumCampi : NumCampi - 1;
    const QVariant valori[NumCampi] = {r.CodPeriferica,
                                       r.ServId,
                                       r.NumSettore,
                                       r.TipoEvento,
                                       r.NumZona,
                                       r.OraEvento,
                                       r.DataEvento,
                                       r.Stato,
                                       r.EvAck,
                                       r.OperatoreEvento,
                                       r.Jolly ? QVariant(*r.Jolly) : QVariant()};
    bool trovati = db.CampiRiga.size() == NumCampi;
    for (int c = 0; trovati && c < n; ++c)
        trovati = db.CampiRiga[c] >= 0;
    if (trovati) {
        for (int tentativo = 1;; ++tentativo) {
            if (rs.AddRow(db.CampiRiga.constData(), valori, n)) return riuscita(tentativo);
            if (rs.LastError().Number != ErrLocked || tentativo >= core::MaxTentativiUpdate)
                return errore(false);
        }
    }
    // A table without one of the fields: set by name, which reports the one missing.
    bool ok = rs.AddNew();
    for (int c = 0; ok && c < n; ++c)
        ok = rs.SetField(NomeCampo(c), valori[c]);
    if (!ok) return errore(true);
    for (int tentativo = 1;; ++tentativo) {
        if (rs.Update()) return riuscita(tentativo);
        if (rs.LastError().Number != ErrLocked || tentativo >= core::MaxTentativiUpdate) return errore(true);
    }
}

// One row in its own write: durable when no error comes back.
DaoError ScriviSingola(const RigaEvento& r) {
    if (!dbW.IsOpen())
        if (const DaoError e = ApriW()) return e;
    const DaoError e = Aggiungi(dbW, r);
    if (!e) Uscita(r);
    return e;
}

// A row outside a batch's transaction: after the held rows, else on its own.
void ScriviOTrattieni(const RigaEvento& r) {
    if (!trattenute.empty()) {
        Trattieni(r, {});
        return;
    }
    const DaoError e = ScriviSingola(r);
    if (!e) {
        ChiudiEpisodio();
        return;
    }
    if (RifiutataDallaTabella(e)) {
        Rifiuta(r, e);
        return;
    }
    Trattieni(r, e);
}

bool CommitConRiprova(platform::dao::Database& db) {
    for (int tentativo = 1;; ++tentativo) {
        if (db.CommitTrans()) return true;
        if (db.LastError().Number != ErrLocked || tentativo >= core::MaxTentativiUpdate) return false;
    }
}

// Writes the oldest `massimo` held rows in one transaction of the open connection and takes them
// from the hold; a row the table refuses is counted as lost. The error when nothing was taken.
DaoError ScriviBlocco(int massimo) {
    const int n = std::min<int>(int(trattenute.size()), massimo);
    if (n <= 0) return {};
    platform::dao::Database db = dbW.Db;
    QVector<std::pair<int, DaoError>> rifiutate;
    DaoError e;
    const bool transazione = db.BeginTrans();
    if (!transazione) e = db.LastError();
    for (int i = 0; !e && i < n; ++i) {
        const DaoError ei = Aggiungi(dbW, trattenute[size_t(i)]);
        if (ei && RifiutataDallaTabella(ei))
            rifiutate.append({i, ei});
        else
            e = ei;
    }
    if (!e && !CommitConRiprova(db)) e = db.LastError();
    if (e) {
        if (transazione) db.Rollback();
        return e;
    }
    for (int i = 0, k = 0; i < n; ++i) {
        if (k < rifiutate.size() && rifiutate[k].first == i) {
            Rifiuta(trattenute.front(), rifiutate[k++].second);
        } else {
            ++episodio.Scritte;
            Uscita(trattenute.front());
        }
        trattenute.pop_front();
    }
    return {};
}

// Ends the batch's open transaction: committed, or rolled back and its rows written one by one
// (held from the first that fails). False when some row of it is not on disk.
bool ChiudiTransazione() {
    commitRinviato = false;
    if (!inTransazione) return true;
    inTransazione = false;
    const QVector<RigaEvento> righe = std::move(inSospeso);
    inSospeso.clear();
    // The connection may have been closed meanwhile, which rolls the transaction back.
    const bool stesso = dbW.IsOpen() && dbLotto.IsOpen() && dbW.Db.Path() == dbLotto.Path();
    if (stesso && CommitConRiprova(dbLotto)) {
        dbLotto = platform::dao::Database();
        for (const RigaEvento& r : righe)
            Uscita(r);
        ChiudiEpisodio();
        return true;
    }
    const int numero = dbLotto.LastError().Number;
    if (dbLotto.IsOpen()) dbLotto.Rollback();
    dbLotto = platform::dao::Database();
    if (righe.isEmpty()) return true;
    Registra(
        numero,
        QStringLiteral("ConsolidaRigheEventi: the batch of %1 rows is written row by row").arg(righe.size()));
    for (const RigaEvento& r : righe)
        ScriviOTrattieni(r);
    return trattenute.empty();
}

// One try now, outside a batch's transaction; true when nothing is held.
bool RitentaW() {
    if (inTransazione) return trattenute.empty(); // the end of the batch tries them
    if (trattenute.empty()) return true;
    // A connection opened while the file or its file system was read-only stays so: open it again.
    if (ultimoErrore.Number == platform::dao::ErrReadOnly && dbW.IsOpen()) {
        ChiudiW();
        riaprire = true;
    }
    if (!dbW.IsOpen())
        if (const DaoError e = ApriW()) {
            ultimoErrore = e;
            return false;
        }
    // After a failure one row goes first: a database that still fails costs one row per try, not a
    // whole block of rows before a commit that cannot succeed.
    DaoError e;
    int blocco = RigheRitentatePerPasso;
    if (ultimoErrore) {
        e = ScriviBlocco(1);
        --blocco;
    }
    if (!e) e = ScriviBlocco(blocco);
    if (e) {
        ultimoErrore = e;
        AggiornaAvviso();
        return false;
    }
    ultimoErrore = {};
    riaprire = false;
    ChiudiEpisodio();
    AggiornaAvviso();
    return trattenute.empty();
}

void ScriviW(const RigaEvento& riga) {
    // A row of its own commit goes after the batches whose commit waits.
    if (commitRinviato && !lottoW) ChiudiTransazione();
    // The connection closed under the batch took its transaction with it: settle that first.
    if (inTransazione && !dbLotto.IsOpen()) ChiudiTransazione();
    if (!trattenute.empty() && !inTransazione) {
        // Nothing newer goes before the held rows; inside a batch they are tried once, then at its end.
        if (!lottoW || !ritentatoNelLotto) RitentaW();
        if (lottoW) ritentatoNelLotto = true;
    }
    if (!trattenute.empty()) {
        Trattieni(riga, {});
        return;
    }
    if (lottoW && ctx.TieniAperto && (dbW.IsOpen() || !ApriW())) {
        if (!inTransazione && dbW.Db.BeginTrans()) {
            inTransazione = true;
            dbLotto = dbW.Db;
            inSospeso.reserve(512); // a drain's rows, without growing the list row by row
        }
        if (inTransazione) {
            const DaoError e = Aggiungi(dbW, riga);
            if (!e) {
                inSospeso.append(riga);
                return;
            }
            if (RifiutataDallaTabella(e)) {
                Rifiuta(riga, e);
                return;
            }
            // A failed write may have ended the transaction: settle the batch, then the row follows it.
            ChiudiTransazione();
            ritentatoNelLotto = true;
        }
    }
    ScriviOTrattieni(riga);
}

// `fineLotto`: the end of the outermost batch, whose commit may be left to the batches behind it.
void ConsolidaW(bool fineLotto = false) {
    if (fineLotto && inTransazione && raggruppare && trattenute.empty() && !ultimoErrore &&
        inSospeso.size() < MassimoRigheRaggruppate && platform::dao::ProssimoDelGruppo(GruppoRighe)) {
        commitRinviato = true;
        if (avvisoDaAggiornare) AggiornaAvviso();
        return;
    }
    ChiudiTransazione();
    ritentatoNelLotto = false;
    RitentaW();
    if (avvisoDaAggiornare) AggiornaAvviso();
}

void ChiudiRigheW() {
    ChiudiTransazione();
    lottoW = false;
    while (!trattenute.empty()) {
        const size_t prima = trattenute.size();
        if (RitentaW() || trattenute.size() >= prima) break;
    }
    if (!trattenute.empty()) {
        const qint64 n = static_cast<qint64>(trattenute.size());
        perse += n;
        Registra(0, QStringLiteral("ChiudiRigheEventi: %1 held event rows (events of %2 to %3) could not be "
                                   "written before the end and are lost; %4 lost since the start")
                        .arg(n)
                        .arg(Quando(trattenute.front()), Quando(trattenute.back()))
                        .arg(perse));
        for (const RigaEvento& r : trattenute)
            Uscita(r);
        trattenute.clear();
        episodio = Episodio{};
    }
    AggiornaAvviso();
    ChiudiW();
}

void AzzeraW() {
    commitRinviato = false;
    if (inTransazione && dbLotto.IsOpen()) dbLotto.Rollback();
    inTransazione = false;
    dbLotto = platform::dao::Database();
    inSospeso.clear();
    lottoW = false;
    ritentatoNelLotto = false;
    trattenute.clear();
    perse = 0;
    episodio = Episodio{};
    ultimoErrore = {};
    riaprire = false;
    avvisoDaAggiornare = false;
    ChiudiW();
}

void Raccogli();

// The end of each task on the writer: a station that keeps the database closed has it closed
// again, the counts are published and the main thread hears of news.
void FinePasso() {
    // Nothing of the rows behind to share the commit with: it is made now.
    if (commitRinviato && !lottoW && !platform::dao::ProssimoDelGruppo(GruppoRighe)) ChiudiTransazione();
    if (!ctx.TieniAperto && !inTransazione && dbW.IsOpen()) ChiudiW();
    bool avvisare = false;
    {
        const std::lock_guard<std::mutex> lock(mu);
        trattenutePubblicate = int(trattenute.size());
        inSospesoPubblicate = int(inSospeso.size());
        persePubblicate = perse;
        if ((avvisoNuovo || !registro.isEmpty()) && !raccoltaInviata) {
            raccoltaInviata = true;
            avvisare = true;
        }
    }
    if (avvisare)
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { Raccogli(); }, Qt::QueuedConnection);
}

// Hands a task over with what the main thread knows now; the rows of an open batch go with what
// it knew when the batch began (no look at the folder and the settings per row).
Contesto contestoCorrente;
quint64 Affida(std::function<void()> compito, bool stessoContesto = false) {
    // The writer's connection never outlives its thread.
    static const bool registrata = [] {
        platform::dao::AllaFineDelloScrittore([] {
            ChiudiTransazione();
            ChiudiW();
            FinePasso();
        });
        return true;
    }();
    Q_UNUSED(registrata);
    if (!stessoContesto) contestoCorrente = Contesto{FileDbEventi(), DbEventi.IsOpen(), Limite()};
    return platform::dao::AffidaScrittore(
        [c = contestoCorrente, compito = std::move(compito)] {
            if (dbW.IsOpen() && !inTransazione && dbW.Db.Path() != c.File) ChiudiW(); // another data folder
            ctx = c;
            compito();
            FinePasso();
        },
        GruppoRighe);
}

// On the main thread: the writer's log lines go to the error log, its warning to the main window.
void Raccogli() {
    QVector<Voce> voci;
    QString avviso;
    bool nuovo = false;
    {
        const std::lock_guard<std::mutex> lock(mu);
        voci.swap(registro);
        nuovo = avvisoNuovo;
        avvisoNuovo = false;
        avviso = avvisoPubblicato;
        raccoltaInviata = false;
    }
    for (const Voce& v : voci) {
        if (v.Informazione)
            core::LogInformazione(v.Testo);
        else
            core::LogErrore(v.Numero, v.Testo);
    }
    if (nuovo) core::ImpostaAvviso(core::Avviso::RigheEventi, avviso);
}

RigaEvento RigaDellaKey(const panelcomm::RecordCentraleOnLine& c, int key) {
    RigaEvento r;
    const panels::RecordPeriferica* p = PerifericaKey(key);
    r.CodPeriferica = c.CodPeriferica;
    r.ServId = p ? p->ServId : c.ServId;
    r.NumSettore = c.NumSettore;
    return r;
}

} // namespace

namespace {

// The writer's side of a batch begins with its first row: a batch that hands over no row gives the
// writer nothing to do. While rows are held it begins at once, so its end tries them again.
void IniziaLottoW(std::function<void()> primaRiga = {}) {
    lottoAffidato = true;
    Affida([primaRiga = std::move(primaRiga)] {
        lottoW = true;
        ritentatoNelLotto = false;
        if (primaRiga) primaRiga();
    });
}

} // namespace

bool LottoVuotoSenzaEffetto() {
    return profondita > 0 || sospese || (!DbEventiAtteso() && trattenutePubblicate.load() == 0);
}

LottoRigheEventi::LottoRigheEventi() {
    if (profondita++ > 0 || sospese) return;
    RiprovaDbEventi();
    lottoAffidato = false;
    if (trattenutePubblicate.load() > 0) IniziaLottoW();
}

LottoRigheEventi::~LottoRigheEventi() {
    if (--profondita > 0) return;
    const bool affidato = std::exchange(lottoAffidato, false);
    if (!affidato) return; // no row and nothing held: nothing to commit or to try
    if (sospese) {
        // Suspended inside the batch: its rows went to the file as it was; the rows after wait for
        // RiprendiRigheEventi, and the writer's batch ends without a look at the file.
        Affida([] { lottoW = false; });
        return;
    }
    RiprovaDbEventi();
    Affida([] {
        lottoW = false;
        ConsolidaW(true);
    });
}

void ImpostaCommitRaggruppati(bool si) {
    raggruppare = si;
}

void AttendiRigheEventi() {
    platform::dao::AttendiScrittore();
    Raccogli();
}

// The counts once the writer has settled what was handed over. While the file is replaced the
// writer is busy with it and no row is handed over: the counts stand as they are.
void AttendiSeNonSospese() {
    if (!sospese) AttendiRigheEventi();
}

int RigheInSospeso() {
    AttendiSeNonSospese();
    const std::lock_guard<std::mutex> lock(mu);
    return inSospesoPubblicate;
}

int RigheTrattenute() {
    AttendiSeNonSospese();
    const std::lock_guard<std::mutex> lock(mu);
    return trattenutePubblicate;
}

qint64 RighePerse() {
    AttendiSeNonSospese();
    const std::lock_guard<std::mutex> lock(mu);
    return persePubblicate;
}

bool TrovaRigaNonScritta(const std::function<bool(const RigaEvento&)>& cerca) {
    for (const RigaEvento& r : inPausa)
        if (cerca(r)) return true;
    const std::lock_guard<std::mutex> lock(mu);
    for (const auto& [numero, r] : nonScritte)
        if (cerca(r)) return true;
    return false;
}

void ConsolidaRigheEventi() {
    Raccogli();
    if (sospese) return; // nothing is open; the rows wait for RiprendiRigheEventi
    RiprovaDbEventi();
    Affida([] { ConsolidaW(); });
}

void RitentaRigheTrattenute() {
    Raccogli();
    if (sospese) return;
    // A database the start-up could not open: tried again here, on every drain, and kept open.
    RiprovaDbEventi();
    // Nothing held once the writer's last task ended: nothing to try (a row held by a task still
    // running is tried with the next row handed over, or by the next call).
    if (trattenutePubblicate.load() == 0) return;
    Affida([] { RitentaW(); });
}

void ChiudiRigheEventi() {
    RiprendiRigheEventi();
    platform::dao::AttendiScrittore(Affida([] { ChiudiRigheW(); }));
    platform::dao::FermaScrittore();
    Raccogli();
}

bool ScriviRigaEvento(const RigaEvento& riga) {
    if (sospese) {
        inPausa.append(riga);
        return true;
    }
    Raccogli();
    if (profondita == 0) RiprovaDbEventi();
    RigaEvento r = riga;
    r.Numero = ++ultimoNumero;
    {
        const std::lock_guard<std::mutex> lock(mu);
        nonScritte.emplace(r.Numero, r);
    }
    if (profondita > 0 && !lottoAffidato) {
        IniziaLottoW([r = std::move(r)] { ScriviW(r); }); // the batch's start and its first row: one task
        return true;
    }
    Affida([r = std::move(r)] { ScriviW(r); }, profondita > 0);
    return true;
}

bool RegEventoRicevuto(const QString& oraData, int key, int codice, int zona) {
    // A replayed event must never reach the live archive.
    if (panelcomm::EventoSimulatoInCorso()) return true;
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) {
        core::LogErrore(
            0, QStringLiteral("RegEventoRicevuto: key %1 is not in the online table (code %2, zone %3)")
                   .arg(key)
                   .arg(codice)
                   .arg(zona));
        return false;
    }
    if (c->TipoLinea == links::TipoLink::MON) return true;
    QTime ora;
    QDate data;
    GetOraeData(oraData, ora, data);
    RigaEvento r = RigaDellaKey(*c, key);
    r.TipoEvento = codice;
    r.NumZona = zona;
    r.OraEvento = TestoOra(ora);
    r.DataEvento = data;
    r.Stato = 1;
    r.OperatoreEvento = OperatoreCorrente();
    return ScriviRigaEvento(r);
}

int CodiceEventoComando(int tipo, int comando) {
    struct Voce {
        int comando, evento;
    };
    auto cerca = [comando](std::initializer_list<Voce> tabella) {
        for (const Voce& v : tabella)
            if (v.comando == comando) return v.evento;
        return -1;
    };
    if (panels::IsZentar(tipo))
        return cerca({{1, 4},
                      {2, 5},
                      {3, 20},
                      {4, 59},
                      {5, 13},
                      {6, 60},
                      {7, 61},
                      {8, 10},
                      {9, 50},
                      {10, 24},
                      {11, 25}});
    if (panels::IsTarvesco(tipo)) return cerca({{12, 13}, {13, 39}, {16, 10}, {17, 50}, {26, 51}, {27, 52}});
    if (panels::IsVendrasol(tipo))
        return cerca({{51, 63},
                      {52, 71},
                      {53, 107},
                      {54, 39},
                      {55, 119},
                      {56, 99},
                      {57, 104},
                      {58, 110},
                      {59, 105},
                      {60, 106},
                      {61, 121},
                      {62, 24},
                      {63, 13},
                      {64, 24}});
    if (panels::IsTipo12(tipo)) return comando == 81 ? 39 : 0;
    return cerca({{1, 20}, {2, 4}, {3, 5}, {4, 6}, {6, 10}, {7, 7}, {11, 41}, {31, 24}, {32, 25}, {71, 120}});
}

bool RegComandoInviato(int key, int comando, int zona, const QString& operatore, int origine) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) {
        core::LogErrore(0, QStringLiteral("RegComandoInviato: key %1 is not in the online table (command %2)")
                               .arg(key)
                               .arg(comando));
        return false;
    }
    const int ruolo = links::WksLocale.TipoWKS;
    // the key's station link, when it does not share this station's database, has no other writer
    const bool remoto = links::IsLinkRemoto(c->NodoLink, c->SlotLink) != 0;
    if (ruolo != links::Server && ruolo != links::SlaveServer && !remoto) return true;
    const int tipo = TipoPerifericaKey(key);
    const int evento = CodiceEventoComando(tipo, comando);
    if (evento < 0) return true;
    const bool altraFamiglia = !panels::IsZentar(tipo) && !panels::IsTarvesco(tipo) &&
                               !panels::IsVendrasol(tipo) && !panels::IsTipo12(tipo);
    RigaEvento r = RigaDellaKey(*c, key);
    r.TipoEvento = evento;
    // the outputs of the maker's panels are numbered after its five remote commands
    r.NumZona = altraFamiglia && (comando == 31 || comando == 32) ? zona + 5 : zona;
    const QDateTime adesso = platform::Clock::Now();
    r.OraEvento = adesso.time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = adesso.date();
    r.Stato = 2;
    r.OperatoreEvento = Operatore(operatore);
    r.Jolly = origine;
    return ScriviRigaEvento(r);
}

bool RegEventoStato(int key, int comando, int zona, int stato, const QString& operatore, int origine) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) {
        core::LogErrore(0, QStringLiteral("RegEventoStato: key %1 is not in the online table (command %2)")
                               .arg(key)
                               .arg(comando));
        return false;
    }
    RigaEvento r = RigaDellaKey(*c, key);
    r.TipoEvento = comando == 65 ? 25 : comando == 66 ? 24 : comando == 68 ? 26 : 0;
    r.NumZona = zona;
    const QDateTime adesso = platform::Clock::Now();
    r.OraEvento = adesso.time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = adesso.date();
    r.Stato = stato;
    r.OperatoreEvento = Operatore(operatore);
    r.Jolly = origine;
    return ScriviRigaEvento(r);
}

void SospendiRigheEventi() {
    if (sospese) return;
    // The rows handed over so far go to the file as it is; the writer's connection is closed
    // before the file is replaced.
    Affida([] {
        ChiudiTransazione();
        ChiudiW();
    });
    sospese = true;
}

void RiprendiRigheEventi() {
    if (!sospese) return;
    sospese = false;
    RisolviFileDbEventi(); // the file was replaced meanwhile
    const QVector<RigaEvento> righe = std::move(inPausa);
    inPausa.clear();
    if (righe.isEmpty()) return;
    LottoRigheEventi lotto;
    for (const RigaEvento& r : righe)
        ScriviRigaEvento(r);
}

void ResetRigheEventi() {
    raggruppare = true;
    sospese = false;
    inPausa.clear();
    profondita = 0;
    lottoAffidato = false;
    platform::dao::AttendiScrittore(platform::dao::AffidaScrittore([] { AzzeraW(); }));
    {
        const std::lock_guard<std::mutex> lock(mu);
        nonScritte.clear();
        registro.clear();
        avvisoPubblicato.clear();
        avvisoNuovo = false;
        trattenutePubblicate = 0;
        inSospesoPubblicate = 0;
        persePubblicate = 0;
    }
    core::ImpostaAvviso(core::Avviso::RigheEventi, QString());
}

} // namespace events
