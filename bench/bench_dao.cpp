// Cost of writing one event row, durably, with the journal and sync settings the database layer uses
// (rollback journal DELETE, synchronous FULL) against the alternatives. Each row is its own transaction,
// as an arriving event is. The files go to CORVEL_BENCH_DIR, or the system's temporary folder: put it
// on a real disk (not tmpfs), or the syncs cost nothing.

#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace dao = platform::dao;

namespace {

// The table has no key or index, so the figures hold no index upkeep. Both insert paths leave
// EvAck, Letto and Descrizione unset.
const dao::Schema EventSchema{
    QStringLiteral("eqarn.mdb"),
    {QStringLiteral(
        "CREATE TABLE eventi (CodPeriferica SHORT, ServId SHORT, NumSettore SHORT, TipoEvento SHORT, "
        "EvAck SHORT, NumZona LONG, oraEvento DATETIME, dataEvento DATETIME, stato TEXT(50), "
        "CodOperatore TEXT(4), Letto BIT, Descrizione TEXT(100))")}};

// A variable that is set but empty counts as unset.
QString BenchFolder() {
    const QString env = qEnvironmentVariable("CORVEL_BENCH_DIR");
    return env.isEmpty() ? QDir::tempPath() : env;
}

// Times one insert per iteration into a new database, either through a recordset or through an SQL
// statement with bound values. Setup failures end the run before the timed loop, with the
// database's own error text.
void InsertEvent(benchmark::State& state, const char* journal, const char* sync, bool throughRecordset) {
    // A new folder for each call means that no run starts with the rows of an earlier one; it is
    // removed when dir goes out of scope.
    QTemporaryDir dir(BenchFolder() + QStringLiteral("/corvel-bench-XXXXXX"));
    const QString path = dir.filePath(EventSchema.FileName);
    dao::DaoError err;
    if (!dao::CreateFromSchema(path, EventSchema, &err)) {
        state.SkipWithError(err.Description.toUtf8().constData());
        return;
    }
    dao::Database db = dao::Database::Open(path);
    // The layer sets its own journal and sync mode at open; the alternatives override them here.
    if (!db.Execute(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(journal))) ||
        !db.Execute(QStringLiteral("PRAGMA synchronous=%1").arg(QLatin1String(sync)))) {
        state.SkipWithError(db.LastError().Description.toUtf8().constData());
        return;
    }
    // Read once, so the clock call stays out of the timing; all rows carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    dao::Recordset rs;
    // Opened once before the loop, so its cost is not charged to the rows.
    if (throughRecordset) rs = db.OpenRecordset(QStringLiteral("eventi"), dao::RecordsetType::Dynaset);
    int n = 0;
    for (auto _ : state) {
        ++n;
        bool ok = false;
        if (throughRecordset) {
            // The chain stops at the first step that fails, so Update runs only when all fields
            // were accepted. The panel code wraps within 0..999 (n = 1000 gives 0), while NumZona
            // keeps the full count.
            ok = rs.AddNew() && rs.SetField(QStringLiteral("CodPeriferica"), n % 1000) &&
                 rs.SetField(QStringLiteral("ServId"), 1) && rs.SetField(QStringLiteral("NumSettore"), 1) &&
                 rs.SetField(QStringLiteral("TipoEvento"), 5) && rs.SetField(QStringLiteral("NumZona"), n) &&
                 rs.SetField(QStringLiteral("oraEvento"), now.time()) &&
                 rs.SetField(QStringLiteral("dataEvento"), now.date()) &&
                 rs.SetField(QStringLiteral("stato"), QStringLiteral("allarme")) &&
                 rs.SetField(QStringLiteral("CodOperatore"), QStringLiteral("0001")) && rs.Update();
        } else {
            // The nine values must stay in the order of the column list, since they are bound by
            // position.
            ok = db.Execute(
                QStringLiteral(
                    "INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
                    "oraEvento, dataEvento, stato, CodOperatore) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {n % 1000, 1, 1, 5, n, now.time(), now.date(), QStringLiteral("allarme"),
                 QStringLiteral("0001")});
        }
        if (!ok) {
            state.SkipWithError("insert failed");
            // The library needs the loop left after SkipWithError; break still reaches the two
            // Close calls below.
            break;
        }
    }
    // The recordset belongs to db, so it is closed first.
    rs.Close();
    db.Close();
    // Gives rows per second, as each iteration writes one row.
    state.SetItemsProcessed(n);
}

} // namespace

BENCHMARK_CAPTURE(InsertEvent, chosen_delete_full, "DELETE", "FULL", false)->Unit(benchmark::kMicrosecond);
// Same settings as the case above, so the difference between the two is the cost of the recordset
// path.
BENCHMARK_CAPTURE(InsertEvent, chosen_delete_full_recordset, "DELETE", "FULL", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertEvent, delete_normal, "DELETE", "NORMAL", false)->Unit(benchmark::kMicrosecond);
// TRUNCATE and PERSIST keep the journal file between transactions, which saves creating and
// deleting it for each row.
BENCHMARK_CAPTURE(InsertEvent, truncate_full, "TRUNCATE", "FULL", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertEvent, persist_full, "PERSIST", "FULL", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertEvent, wal_full, "WAL", "FULL", false)->Unit(benchmark::kMicrosecond);
// With WAL and NORMAL a commit does not wait for a sync, so a power cut can lose the latest rows;
// compare it with wal_full for equal durability.
BENCHMARK_CAPTURE(InsertEvent, wal_normal, "WAL", "NORMAL", false)->Unit(benchmark::kMicrosecond);
// No syncs at all: this shows the cost left when the disk wait is taken away.
BENCHMARK_CAPTURE(InsertEvent, delete_off_not_durable, "DELETE", "OFF", false)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
