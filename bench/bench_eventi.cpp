// A burst of decoded events through the event core: 100 panels x 100 zones raise a zone alarm
// (code 10 of the delivered table: listed, alerted, printed, archived) and then restore it, so
// 10,000 alarms and 10,000 restores go through EventoAllarme / EventoRipristino, the state rules,
// the queue, PescaEvento and the event rows, while the main Tick runs on its own timer.
//
// The events arrive as a line drain delivers them: a fixed number per line tick, each tick one
// batch of event rows (events::LottoRigheEventi), committed before the tick returns. At the end
// every row must be in eqarn.mdb, read back through another connection. A second case writes
// each row in its own transaction (no batch), for comparison.
//
// The files go to CORVEL_BENCH_DIR, or the system's temporary folder: put it on a real disk (not
// tmpfs), or the syncs cost nothing.
#include "app/Avvio.h"
#include "app/CicloPrincipale.h"
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "events/SchemiEventi.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/ErrorLog.h"
#include "platform/Printing.h"
#include "platform/PrintingCapture.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Pannelli = 100;
constexpr int Zone = 100;
constexpr int CodiceAllarme = 10;
constexpr int IntervalloTick = 100; // ms, the main Tick of a new station

QString CartellaBench() {
    const QString env = qEnvironmentVariable("CORVEL_BENCH_DIR");
    return env.isEmpty() ? QDir::tempPath() : env;
}

// A station with the delivered event code table and an empty event database, and the panels'
// keys in the online table.
bool Stazione(const QString& dati, QString& errore) {
    links::ResetLinks();
    panels::ResetGlobaliPeriferiche();
    panelcomm::ResetCentraliOnLine();
    events::ResetGlobaliEventi();
    events::ResetStatiEvento();
    core::ResetGlobaliCore();
    core::InitFiltri(core::FiltriEventi);
    core::ColonneStampa = {1, 1, 1, 1, 0};
    core::PosColonneStampa = {20, 11, 14, 11};
    core::OpzioneStampa4 = QStringLiteral(" ");
    core::PathBase = core::PathDati = dati;
    platform::dao::DaoError e;
    if (!platform::dao::CreateFromSchema(dati + "codevent.mdb", events::SchemiEventi().first(), &e) ||
        !platform::dao::CreateFromSchema(dati + "eqarn.mdb", events::SchemaEqarn(), &e)) {
        errore = e.Description;
        return false;
    }
    events::LoadCodEventi();
    if (const platform::dao::DaoError a = events::ApriDbEventi()) {
        errore = a.Description;
        return false;
    }
    for (int codice = 1; codice <= Pannelli; ++codice) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.tipo = 0;
        panels::DimensionaPeriferica(p);
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        p.IndiceLista = codice;
        panels::ListaPeriferiche.append(p);
        panels::NumPeriferiche = codice;
        panelcomm::RecordCentraleOnLine c;
        c.TipoLinea = links::TipoLink::RVX;
        c.NodoLink = 1;
        c.IdxPeriferica = codice;
        c.ServId = 1;
        c.CodPeriferica = codice;
        c.Descrizione = c.DescrizionePeriferica = p.descrizione;
        c.StatoEvento = QVector<bool>(events::MaxCodEvento + 1, false);
        panelcomm::ListaCentraliOnLine.append(c);
        panelcomm::NumCentraliOnLine = codice;
        panels::ListaPeriferiche[codice].KeySettore[0] = codice;
    }
    return true;
}

int RigheNelFile(const QString& percorso) {
    auto db = platform::dao::Database::Open(percorso, true);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM eventi"),
                               platform::dao::RecordsetType::Snapshot);
    const int n = rs.IsOpen() && rs.MoveFirst() ? rs.Field(QStringLiteral("n")).toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

// One burst: `perTick` events per line tick, the rows of a tick in one batch when `lotto`.
void Raffica(benchmark::State& state, bool lotto) {
    const int perTick = int(state.range(0));
    const int pannelli = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(CartellaBench() + QStringLiteral("/corvel-bench-XXXXXX"));
        QString errore;
        if (!Stazione(dir.path() + QLatin1Char('/'), errore)) {
            state.SkipWithError(errore.toUtf8().constData());
            return;
        }
        platform::BackendCattura& stampa = platform::BackendCattura::Installa();
        const int totale = pannelli * Zone * 2;
        int fatti = 0;
        qint64 pausaMassima = 0;
        int tick = 0;
        QElapsedTimer dallUltimoTick;

        platform::Timer tickPrincipale;
        tickPrincipale.SetHandler([&] {
            pausaMassima = qMax(pausaMassima, dallUltimoTick.restart());
            ++tick;
            app::TickPrincipale();
        });
        platform::Timer linea;
        linea.SetHandler([&] {
            std::unique_ptr<events::LottoRigheEventi> righe;
            if (lotto) righe = std::make_unique<events::LottoRigheEventi>();
            const QString ora = events::GetDataOraCorrente();
            for (int i = 0; i < perTick && fatti < totale; ++i, ++fatti) {
                const int n = fatti % (pannelli * Zone);
                const int key = n / Zone + 1, zona = n % Zone + 1;
                if (fatti < pannelli * Zone)
                    panelcomm::EventoAllarme(ora, key, CodiceAllarme, zona);
                else
                    panelcomm::EventoRipristino(ora, key, CodiceAllarme, zona);
            }
        });
        state.ResumeTiming();

        QElapsedTimer durata;
        durata.start();
        dallUltimoTick.start();
        tickPrincipale.SetInterval(IntervalloTick);
        linea.SetInterval(1);
        while (fatti < totale || events::CodaEventi.Conta() > 0 || events::CodaStampa.Conta() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        linea.SetInterval(0);
        tickPrincipale.SetInterval(0);
        events::ConsolidaRigheEventi();
        const double secondi = durata.nsecsElapsed() / 1e9;

        state.PauseTiming();
        events::ChiudiDbEventi();
        const int righe = RigheNelFile(dir.path() + QStringLiteral("/eqarn.mdb"));
        if (righe != pannelli * Zone)
            state.SkipWithError(
                QStringLiteral("%1 rows of %2 stored").arg(righe).arg(pannelli * Zone).toUtf8().constData());
        state.counters["eventi"] = totale;
        state.counters["eventi_al_s"] = totale / secondi;
        state.counters["righe"] = righe;
        state.counters["righe_stampate"] = stampa.Righe(1).size();
        state.counters["pausa_tick_max_ms"] = double(pausaMassima);
        state.counters["tick"] = tick;
        state.ResumeTiming();
    }
}

void ConLotto(benchmark::State& state) {
    Raffica(state, true);
}
void SenzaLotto(benchmark::State& state) {
    Raffica(state, false);
}

} // namespace

// 20,000 decoded events, 50, 200 or 1,000 per line tick.
BENCHMARK(ConLotto)
    ->Args({50, Pannelli})
    ->Args({200, Pannelli})
    ->Args({1000, Pannelli})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The same per-row cost without batches, on a tenth of the panels.
BENCHMARK(SenzaLotto)
    ->Args({200, Pannelli / 10})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ErrorLog::SetFile(QDir::tempPath() + QStringLiteral("/corvel-bench-eventi.log"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
