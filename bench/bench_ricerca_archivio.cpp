// The archive search over an archive of 1,000,000 event rows (100 panels, 200 days): the time to
// open the search and format its first page of the listing, for a panel and a day, for a whole
// panel, and with no criteria at all. The indexes on date and on panel are made first, as the
// station makes them in its live database and its history. Then searches no index serves: an
// event code no row has (finds nothing), a time of day (about 1,400 rows) to its last page, and
// an event code every row has; and the first search of an old archive made without the indexes,
// which the station lists by a scan and leaves as it is.
// Each prints min/median/max over its runs; the machine (cores, load) is printed first.
//
// The files go to CORVEL_BENCH_DIR, or the system's temporary folder.
#include "archive/FormatoArchivio.h"
#include "archive/RicercaArchivio.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/SchemaEventi.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int Righe = 1'000'000;
constexpr int Pannelli = 100;
constexpr int Giorni = 200;

QString CartellaBench() {
    const QString env = qEnvironmentVariable("CORVEL_BENCH_DIR");
    return env.isEmpty() ? QDir::tempPath() : env;
}

std::unique_ptr<QTemporaryDir> cartella;

// 1,000,000 rows spread over the panels and the days, in arrival order.
bool Archivio(QString& errore) {
    cartella =
        std::make_unique<QTemporaryDir>(CartellaBench() + QStringLiteral("/corvel-bench-ricerca-XXXXXX"));
    core::PathBase = core::PathDati = cartella->path() + QLatin1Char('/');
    const QString file = core::PathDati + QStringLiteral("eqarn.mdb");
    platform::dao::DaoError e;
    if (!platform::dao::CreateFromSchema(file, events::SchemaEqarn(), &e)) {
        errore = e.Description;
        return false;
    }
    platform::dao::Database db = platform::dao::Database::Open(file);
    QElapsedTimer t;
    t.start();
    const bool ok = db.Execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, oraEvento, "
            "dataEvento, stato, EvAck, OperatoreEvento, Jolly) "
            "SELECT 1 + i % ?, 1, 0, 12, i % 64, "
            "printf('%02d:%02d:%02d', (i / 3600) % 24, (i / 60) % 60, i % 60), "
            "strftime('%Y-%m-%dT00:00:00', '2025-09-01', '+' || (i * ? / ?) || ' days'), 1, 0, "
            "'0000', NULL FROM n"),
        {Righe - 1, Pannelli, Giorni, Righe});
    if (!ok) {
        errore = db.LastError().Description;
        return false;
    }
    db.Close();
    archive::AssicuraIndiciEventi(file);
    std::fprintf(stderr, "archive of %d rows made and indexed in %lld ms\n", Righe, t.elapsed());
    archive::FileArchivio = file;
    return true;
}

void Stazione() {
    core::ColonneStampa = {1, 1, 1, 1, 0};
    core::PosColonneStampa = {20, 11, 14, 11};
    core::OpzioneStampa4 = QStringLiteral(" ");
    events::CodiciEvento = QVector<events::RecordCodEvento>(126);
    events::MaxCodEvento = 125;
    panels::ListaPeriferiche.resize(Pannelli + 1);
    for (int i = 1; i <= Pannelli; ++i) {
        panels::ListaPeriferiche[i].ServId = 1;
        panels::ListaPeriferiche[i].CodPeriferica = i;
        panels::ListaPeriferiche[i].descrizione = QStringLiteral("Pannello %1").arg(i);
    }
    panels::NumPeriferiche = Pannelli;
}

// The archive and the station made once, for every benchmark; false (the benchmark skipped) when the
// archive cannot be made.
bool Pronto(benchmark::State& state) {
    if (cartella) return true;
    QString errore;
    if (!Archivio(errore)) {
        state.SkipWithError(qPrintable(errore));
        return false;
    }
    Stazione();
    return true;
}

void PrimaPagina(benchmark::State& state, const archive::CriteriArchivio& c) {
    if (!Pronto(state)) return;
    archive::EsitoCriteri esito;
    const archive::QueryArchivio q = archive::BuildCriteriaRicerca(c, esito);
    int righe = 0;
    for (auto _ : state) {
        archive::PaginaElenco p;
        if (!archive::ApriRicercaArchivio(q)) {
            state.SkipWithError("search failed");
            return;
        }
        archive::MostraPrimaPaginaArchivio(p); // false when nothing was found
        righe = int(p.Righe.size());
        archive::ChiudiRicercaArchivio();
    }
    state.counters["lines"] = righe;
}

void NienteTrovato(benchmark::State& state) {
    archive::CriteriArchivio c;
    c.EvTutti = false;
    c.EventoCorrente = true;
    c.Eventi = {99};
    PrimaPagina(state, c);
}
void TuttoUnCodice(benchmark::State& state) {
    archive::CriteriArchivio c;
    c.EvTutti = false;
    c.EventoCorrente = true;
    c.Eventi = {12};
    PrimaPagina(state, c);
}
// A time of day: the search opened, then its last page read and formatted.
void OraUltimaPagina(benchmark::State& state) {
    if (!Pronto(state)) return;
    archive::CriteriArchivio c;
    c.OraTutte = false;
    c.Dalle = QStringLiteral("10:00");
    c.Alle = QStringLiteral("10:01");
    archive::EsitoCriteri esito;
    const archive::QueryArchivio q = archive::BuildCriteriaRicerca(c, esito);
    int righe = 0;
    for (auto _ : state) {
        platform::dao::DaoError e;
        if (!archive::ApriRicercaArchivio(q)) {
            state.SkipWithError("search failed");
            return;
        }
        int inizio = 0;
        while (archive::RisultatoArchivio.Leggi(inizio + archive::RighePagina, 1, e).size() == 1 && !e)
            inizio += archive::RighePagina;
        QStringList linee;
        for (const archive::RigaArchivio& r :
             archive::RisultatoArchivio.Leggi(inizio, archive::RighePagina, e)) {
            linee << archive::FormattaRigheArchivio(r, archive::VociOperatoriArchivio).first();
        }
        righe = inizio + int(linee.size());
        archive::ChiudiRicercaArchivio();
    }
    state.counters["rows"] = righe;
}
// The first search of an archive made before the indexes existed, to its first page: a fresh
// copy of the archive without them for each run.
void RicercaArchivioVecchio(benchmark::State& state, const archive::CriteriArchivio& c) {
    if (!Pronto(state)) return;
    const QString originale = archive::FileArchivio;
    const QString vecchio = core::PathDati + QStringLiteral("01012026.mdb");
    int righe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(vecchio);
        QFile::copy(originale, vecchio);
        {
            platform::dao::Database db = platform::dao::Database::Open(vecchio);
            db.Execute(QStringLiteral("DROP INDEX dataevento ON eventi"));
            db.Execute(QStringLiteral("DROP INDEX periferica ON eventi"));
            db.Close();
        }
        archive::FileArchivio = vecchio;
        state.ResumeTiming();
        archive::PaginaElenco p;
        archive::EsitoCriteri esito;
        if (!archive::ApriRicercaArchivio(archive::BuildCriteriaRicerca(c, esito)) ||
            !archive::MostraPrimaPaginaArchivio(p)) {
            state.SkipWithError("search failed");
            return;
        }
        righe = int(p.Righe.size());
        archive::ChiudiRicercaArchivio();
    }
    archive::FileArchivio = originale;
    state.counters["lines"] = righe;
}
// Everything; a whole panel (10,000 rows, more than a result found whole).
void PrimaRicercaArchivioVecchio(benchmark::State& state) {
    RicercaArchivioVecchio(state, {});
}
void PrimaRicercaArchivioVecchioPannello(benchmark::State& state) {
    archive::CriteriArchivio c;
    c.ClienteTutti = false;
    c.VocePeriferica = 4200;
    RicercaArchivioVecchio(state, c);
}

void PannelloEGiorno(benchmark::State& state) {
    archive::CriteriArchivio c;
    c.DataTutte = false;
    const QDate giorno(2026, 1, 15);
    c.Dal = c.Al = QLocale().toString(giorno, QLocale::ShortFormat);
    c.ClienteTutti = false;
    c.VocePeriferica = 4200; // panel 42
    PrimaPagina(state, c);
}
void Pannello(benchmark::State& state) {
    archive::CriteriArchivio c;
    c.ClienteTutti = false;
    c.VocePeriferica = 4200;
    PrimaPagina(state, c);
}
void Tutto(benchmark::State& state) {
    PrimaPagina(state, {});
}

} // namespace

double Minimo(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Massimo(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}
#define CORVEL_RICERCA(nome, volte)                                                                          \
    BENCHMARK(nome)                                                                                          \
        ->Iterations(1)                                                                                      \
        ->Repetitions(volte)                                                                                 \
        ->ComputeStatistics("min", Minimo)                                                                   \
        ->ComputeStatistics("max", Massimo)                                                                  \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()

CORVEL_RICERCA(PannelloEGiorno, 10);
CORVEL_RICERCA(Pannello, 10);
CORVEL_RICERCA(Tutto, 10);
CORVEL_RICERCA(NienteTrovato, 10);
CORVEL_RICERCA(OraUltimaPagina, 10);
CORVEL_RICERCA(TuttoUnCodice, 10);
CORVEL_RICERCA(PrimaRicercaArchivioVecchio, 5);
CORVEL_RICERCA(PrimaRicercaArchivioVecchioPannello, 5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ErrorLog::SetFile(QDir::tempPath() + QStringLiteral("/corvel-bench-ricerca.log"));
    QFile carico(QStringLiteral("/proc/loadavg"));
    std::printf("machine: %u cores, load average %s\n", std::thread::hardware_concurrency(),
                carico.open(QIODevice::ReadOnly) ? carico.readAll().split(' ').mid(0, 3).join(' ').constData()
                                                 : "?");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cartella.reset();
    return 0;
}
