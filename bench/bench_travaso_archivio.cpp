// The automatic transfer of 1,000,000 old event rows from the live event database into the
// history, with the station's main Tick running on its timer (100 ms, a new station's
// parameter 8) meanwhile: the time the whole job takes, the rows moved per second, how late the
// latest main Tick came (its gap beyond the 100 ms), which is what the operator would feel, and
// the longest hold of the main loop (a 1 ms probe timer's longest gap). With CORVEL_BENCH_RIGHE=1
// every tenth Tick (once a second) also writes one event row of today through the station's own
// writer (`events::ScriviRigaEvento`), as an alarm would: the longest such hand-over is what the
// Tick waits for an alarm that meets the transfer (the row is committed by the storage writer,
// between the transfer's tasks). Three runs, with their min/median/max; the machine (cores, load)
// is printed first.
//
// The transfer copies and deletes on the storage writer's thread. For a slow disk, load the shim
// bench/ritardo_sync (LD_PRELOAD=.../libcorvel_ritardo_sync.so CORVEL_RITARDO_SYNC_MS=30).
//
// The files go to CORVEL_BENCH_DIR, or the system's temporary folder: put it on a real disk (not
// tmpfs), or the syncs cost nothing.
#include "archive/ArchivioAutomatico.h"
#include "archive/RicercaArchivio.h"
#include "core/GlobaliCore.h"
#include "events/DbEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int IntervalloTick = 100;

QString CartellaBench() {
    const QString env = qEnvironmentVariable("CORVEL_BENCH_DIR");
    return env.isEmpty() ? QDir::tempPath() : env;
}

bool Live(const QString& dati, int righe, QString& errore) {
    const QString file = dati + QStringLiteral("eqarn.mdb");
    platform::dao::DaoError e;
    if (!platform::dao::CreateFromSchema(file, events::SchemaEqarn(), &e)) {
        errore = e.Description;
        return false;
    }
    platform::dao::Database db = platform::dao::Database::Open(file);
    // Old rows over 200 days before today, and a day of today's rows that stay.
    const bool ok = db.Execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, oraEvento, "
            "dataEvento, stato, EvAck, OperatoreEvento, Jolly) "
            "SELECT 1 + i % 100, 1, 0, 12, i % 64, "
            "printf('%02d:%02d:%02d', (i / 3600) % 24, (i / 60) % 60, i % 60), "
            "CASE WHEN i < ? THEN strftime('%Y-%m-%dT00:00:00', '2025-09-01', '+' || (i * 200 / ?) || "
            "' days') ELSE '2026-04-01T00:00:00' END, 1, 0, '0042', 1203 FROM n"),
        {righe + 999, righe, righe});
    if (!ok) errore = db.LastError().Description;
    db.Close();
    // The indexes the station adds to its live database when it starts.
    if (ok) archive::AssicuraIndiciEventi(file);
    return ok;
}

void Travaso(benchmark::State& state) {
    const int righe = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cartella(CartellaBench() + QStringLiteral("/corvel-bench-travaso-XXXXXX"));
        core::PathBase = core::PathDati = cartella.path() + QLatin1Char('/');
        QString errore;
        if (!Live(core::PathDati, righe, errore)) {
            state.SkipWithError(qPrintable(errore));
            return;
        }
        platform::Clock::SetNow(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        if (events::ApriDbEventi()) {
            state.SkipWithError("event database");
            return;
        }
        state.ResumeTiming();

        QElapsedTimer tempo, ultimoTick, ultimaSonda;
        tempo.start();
        ultimoTick.start();
        ultimaSonda.start();
        qint64 gapMassimo = 0, presaMassima = 0;
        int ticks = 0;
        QTimer tick;
        tick.setInterval(IntervalloTick);
        const bool conRighe = qEnvironmentVariableIntValue("CORVEL_BENCH_RIGHE") != 0;
        qint64 rigaMassima = 0;
        QElapsedTimer tempoRiga;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            gapMassimo = qMax(gapMassimo, ultimoTick.restart());
            ++ticks;
            if (!conRighe || ticks % 10 != 0) return;
            events::RigaEvento r;
            r.CodPeriferica = 1;
            r.ServId = 1;
            r.TipoEvento = 12;
            r.NumZona = ticks % 64;
            r.OraEvento = QStringLiteral("09:00:00");
            r.DataEvento = QDate(2026, 4, 1);
            tempoRiga.start();
            events::ScriviRigaEvento(r);
            rigaMassima = qMax(rigaMassima, tempoRiga.elapsed());
        });
        tick.start();
        QEventLoop ciclo;
        QTimer controllo;
        controllo.setTimerType(Qt::PreciseTimer);
        controllo.setInterval(1);
        QObject::connect(&controllo, &QTimer::timeout, [&] {
            presaMassima = qMax(presaMassima, ultimaSonda.restart());
            if (!archive::LavoroArchivioAttivo()) ciclo.quit();
        });
        archive::TravasaEventiOra();
        controllo.start();
        ciclo.exec();
        gapMassimo = qMax(gapMassimo, ultimoTick.elapsed());
        const double secondi = tempo.elapsed() / 1000.0;

        state.PauseTiming();
        if (!archive::EsitoUltimoLavoro()) state.SkipWithError("transfer failed");
        state.counters["rows/s"] = righe / secondi;
        state.counters["longest_tick_gap_ms"] = double(gapMassimo);
        state.counters["tick_late_ms"] = double(qMax<qint64>(gapMassimo - IntervalloTick, 0));
        state.counters["longest_hold_ms"] = double(presaMassima);
        state.counters["ticks"] = ticks;
        state.counters["longest_row_ms"] = double(rigaMassima);
        state.counters["rows_held"] = events::RigheTrattenute();
        events::ChiudiDbEventi();
        state.ResumeTiming();
    }
}

} // namespace

double Minimo(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Massimo(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(Travaso)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Minimo)
    ->ComputeStatistics("max", Massimo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ErrorLog::SetFile(QDir::tempPath() + QStringLiteral("/corvel-bench-travaso.log"));
    QFile carico(QStringLiteral("/proc/loadavg"));
    std::printf("machine: %u cores, load average %s\n", std::thread::hardware_concurrency(),
                carico.open(QIODevice::ReadOnly) ? carico.readAll().split(' ').mid(0, 3).join(' ').constData()
                                                 : "?");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
