// The durable event pipeline as a station runs it, measured side by side with the database's own
// limit, and the longest time a burst holds the main loop.
//
// A ZNT line of 31 Zentar panels receives a burst of zone alarms (code 10 of the delivered table:
// listed, alerted, printed, archived) from its driver. The line's tick (FrmComm::TickLinea, every
// 1 ms) reads the texts into the line buffer and drains them through the decoder, the state
// rules, the queue and PescaEvento into rows of eqarn.mdb, each drain's rows committed (journal
// DELETE, synchronous FULL) before it ends; the main Tick (every 100 ms) prints and serves the
// queues. Every handler call is timed.
//
// The event table has the indexes the station adds to it at start-up, and the reception window is
// open and redrawn as in the station (the shell's reception services installed).
//
// Then a plain SQLite loop (the C interface, one prepared INSERT) writes the same rows, in
// transactions of the same sizes as the drains made, to a new file of the same schema and the
// same indexes on the same disk. The machine (cores, load) is printed first. Counters:
//   rapporto_grezzo   the pipeline's rows/s over the plain loop's rows/s (the goal: at least 0.5;
//                     read the median of the repetitions)
//   righe_al_s, grezzo_righe_al_s
//   presa_max_ms      the longest single handler call (line or main Tick) during the burst
//   presa_linea_max_ms, presa_tick_max_ms, tick_principali, drenaggi
//
// The files go to CORVEL_BENCH_DIR, or the system's temporary folder: put it on a real disk (not
// tmpfs), or the syncs cost nothing.
#include "app/Avvio.h"
#include "app/CicloPrincipale.h"
#include "app/FrmComm.h"
#include "app/RicezioneStazione.h"
#include "archive/RicercaArchivio.h"
#include "core/BufferTesti.h"
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "core/VistaMessaggio.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "events/SchemiEventi.h"
#include "events/StatiEvento.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/ErrorLog.h"
#include "platform/PrintingCapture.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include <thread>
#include <vector>

namespace {

constexpr int Pannelli = 31; // one ZNT line
constexpr int Zone = 300;
constexpr int CodiceAllarme = 10;
constexpr int TipoZentar = 8;
constexpr int IntervalloTick = 100; // ms, the main Tick of a new station

QString CartellaBench() {
    const QString env = qEnvironmentVariable("CORVEL_BENCH_DIR");
    return env.isEmpty() ? QDir::tempPath() : env;
}

// The texts of the burst, one per driver read: panel n % 31 + 1, a zone that moves on. They are
// made before the burst, so the pipeline's time holds a driver read (a text handed over), not the
// making of a text.
class Raffica : public links::ServiziComponentiLinea {
public:
    explicit Raffica(int totale) : totale_(totale) {
        testi_.reserve(totale);
        for (int n = 0; n < totale; ++n)
            testi_.push_back(QStringLiteral("Z%1E%2%3%4")
                                 .arg(n % Pannelli + 1, 3, 10, QLatin1Char('0'))
                                 .arg(CodiceAllarme, 3, 10, QLatin1Char('0'))
                                 .arg(QLatin1String("01"))
                                 .arg((n / Pannelli) % Zone + 1, 3, 10, QLatin1Char('0')));
    }
    QString LeggiTesto(links::FamigliaDriver, int) override {
        if (dati_ >= totale_) return {};
        return testi_[dati_++];
    }
    bool DriverChiuso(links::FamigliaDriver) override { return true; }
    void ChiudiTuttiLink() override {}
    bool TuttiLinkChiusi() override { return true; }
    int Dati() const { return dati_; }

private:
    int totale_;
    int dati_ = 0;
    QStringList testi_;
};

// The message box of the main window: it shows the newest event's lines.
struct Messaggi : core::VistaMessaggio {
    QString Riga1, Riga2;
    void Mostra(const QString& r1, const QString& r2, int) override { Riga1 = r1, Riga2 = r2; }
};

// A station with the delivered event code table, an empty event database and one started ZNT
// line whose 31 slots hold Zentar panels 1..31 (sector 1 each, keys made). Returns the line's node.
int Stazione(const QString& dati, QString& errore) {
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
        return 0;
    }
    archive::AssicuraIndiciEventi(dati + "eqarn.mdb"); // as the start-up adds them
    events::LoadCodEventi();
    events::MaxTipoEvento = core::NumTipiEvento; // as the start-up sets it
    if (const platform::dao::DaoError a = events::ApriDbEventi()) {
        errore = a.Description;
        return 0;
    }
    links::RecordSeriale l;
    links::InitSeriale(l);
    l.Tipo = QStringLiteral("ZNT");
    l.IdSeriale = links::Links.NumSeriali + 1;
    for (int i = 1; i <= Pannelli; ++i) {
        links::RecordPerifericaSeriale s;
        links::InitPerifericaSeriale(s, l.IdSeriale, i);
        s.CodPeriferica = i;
        links::AggiungiVoce(l.Slot, l.NumSlot, s);
    }
    links::RecordNodoLinks n;
    n.Tipo = links::TipoLink::ZNT;
    n.Id = links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, l);
    links::NodiLinks.resize(links::NumNodiLinks + 1);
    links::NodiLinks.append(n);
    const int nodo = ++links::NumNodiLinks;
    links::StatoLinks.resize(links::NumNodiLinks + 1);
    core::InitBufferTesti(links::StatoLinks[nodo].BufferLinea, links::DimensioneBufferLinea);
    links::StatoLinks[nodo].Avviato = true;
    for (int codice = 1; codice <= Pannelli; ++codice) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.tipo = TipoZentar;
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        for (int k = 0; k <= panels::MaxSettori; ++k)
            p.Settori[k].Attivo = k == 1;
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        ++panels::NumPeriferiche;
        if (panelcomm::AddKey(1, nodo, codice, links::NodiLinks[nodo].Id, codice, false) != 1) {
            errore = QStringLiteral("no key for panel %1").arg(codice);
            return 0;
        }
    }
    return nodo;
}

struct Riga {
    int CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, Stato, EvAck;
    QByteArray Ora, Data, Operatore;
};

// The rows as the station stored them, in order.
std::vector<Riga> RigheNelFile(const QString& percorso) {
    std::vector<Riga> righe;
    auto db = platform::dao::Database::Open(percorso, true);
    auto rs =
        db.OpenRecordset(QStringLiteral("SELECT CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
                                        "stato, EvAck, oraEvento, dataEvento, OperatoreEvento FROM "
                                        "eventi ORDER BY rowid"),
                         platform::dao::RecordsetType::Snapshot);
    for (bool ok = rs.IsOpen() && rs.MoveFirst(); ok && !rs.Eof(); ok = rs.MoveNext())
        righe.push_back(
            {rs.Field(QStringLiteral("CodPeriferica")).toInt(), rs.Field(QStringLiteral("ServId")).toInt(),
             rs.Field(QStringLiteral("NumSettore")).toInt(), rs.Field(QStringLiteral("TipoEvento")).toInt(),
             rs.Field(QStringLiteral("NumZona")).toInt(), rs.Field(QStringLiteral("stato")).toInt(),
             rs.Field(QStringLiteral("EvAck")).toInt(),
             rs.Field(QStringLiteral("oraEvento")).toString().toUtf8(),
             rs.Field(QStringLiteral("dataEvento")).toDateTime().toString(Qt::ISODate).toUtf8(),
             rs.Field(QStringLiteral("OperatoreEvento")).toString().toUtf8()});
    rs.Close();
    db.Close();
    return righe;
}

bool Esegui(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The plain loop: the same rows in transactions of the same sizes, into a new file of the same
// schema, journal DELETE and synchronous FULL as the station's files. Seconds, or -1.
double LoopGrezzo(const QString& cartella, const std::vector<Riga>& righe, const std::vector<int>& lotti) {
    const QString percorso = cartella + QStringLiteral("grezzo.mdb");
    if (!platform::dao::CreateFromSchema(percorso, events::SchemaEqarn())) return -1;
    archive::AssicuraIndiciEventi(percorso);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(percorso).constData(), &db) != SQLITE_OK) return -1;
    sqlite3_stmt* st = nullptr;
    const bool pronto =
        Esegui(db, "PRAGMA journal_mode=DELETE") && Esegui(db, "PRAGMA synchronous=FULL") &&
        sqlite3_prepare_v2(
            db,
            "INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
            "oraEvento, dataEvento, stato, EvAck, OperatoreEvento) VALUES (?,?,?,?,?,?,?,?,?,?)",
            -1, &st, nullptr) == SQLITE_OK;
    QElapsedTimer t;
    t.start();
    bool ok = pronto;
    size_t i = 0;
    for (const int n : lotti) {
        if (!ok || n <= 0) continue;
        ok = Esegui(db, "BEGIN IMMEDIATE");
        for (int k = 0; ok && k < n && i < righe.size(); ++k, ++i) {
            const Riga& r = righe[i];
            sqlite3_bind_int(st, 1, r.CodPeriferica);
            sqlite3_bind_int(st, 2, r.ServId);
            sqlite3_bind_int(st, 3, r.NumSettore);
            sqlite3_bind_int(st, 4, r.TipoEvento);
            sqlite3_bind_int(st, 5, r.NumZona);
            sqlite3_bind_text(st, 6, r.Ora.constData(), int(r.Ora.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 7, r.Data.constData(), int(r.Data.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 8, r.Stato);
            sqlite3_bind_int(st, 9, r.EvAck);
            sqlite3_bind_text(st, 10, r.Operatore.constData(), int(r.Operatore.size()), SQLITE_STATIC);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        ok = ok && Esegui(db, "COMMIT");
    }
    const double secondi = t.nsecsElapsed() / 1e9;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok && i == righe.size() ? secondi : -1;
}

void Pipeline(benchmark::State& state) {
    const int totale = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(CartellaBench() + QStringLiteral("/corvel-bench-XXXXXX"));
        const QString dati = dir.path() + QLatin1Char('/');
        QString errore;
        const int nodo = Stazione(dati, errore);
        if (nodo == 0) {
            state.SkipWithError(errore.toUtf8().constData());
            return;
        }
        platform::BackendCattura::Installa();
        app::InstallaRicezione();
        app::RicezioneStazione().ApriFinestraRicezione();
        Messaggi messaggi;
        core::ImpostaVistaMessaggio(&messaggi);
        Raffica driver(totale);
        links::ImpostaServiziComponentiLinea(&driver);
        const core::BufferTesti& buffer = links::StatoLinks[nodo].BufferLinea;

        qint64 lineaNs = 0, lineaMax = 0, tickMax = 0;
        int tick = 0;
        std::vector<int> lotti; // rows of each drain, in order
        int decodificati = 0;
        platform::Timer tickPrincipale;
        tickPrincipale.SetHandler([&] {
            QElapsedTimer t;
            t.start();
            app::TickPrincipale();
            tickMax = qMax(tickMax, t.nsecsElapsed());
            ++tick;
        });
        platform::Timer linea;
        linea.SetHandler([&] {
            QElapsedTimer t;
            t.start();
            app::FrmComm::Istanza().TickLinea(nodo);
            const qint64 ns = t.nsecsElapsed();
            lineaNs += ns;
            lineaMax = qMax(lineaMax, ns);
            const int ora = driver.Dati() - buffer.Conta;
            if (ora > decodificati) lotti.push_back(ora - decodificati);
            decodificati = ora;
        });
        state.ResumeTiming();

        tickPrincipale.SetInterval(IntervalloTick);
        linea.SetInterval(1);
        while (decodificati < totale || events::CodaEventi.Conta() > 0 || events::CodaStampa.Conta() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        linea.SetInterval(0);
        tickPrincipale.SetInterval(0);

        state.PauseTiming();
        links::ImpostaServiziComponentiLinea(nullptr);
        core::ImpostaVistaMessaggio(nullptr);
        app::TogliRicezione();
        events::ChiudiDbEventi();
        const std::vector<Riga> righe = RigheNelFile(dati + QStringLiteral("eqarn.mdb"));
        bool inOrdine = int(righe.size()) == totale;
        for (int n = 0; inOrdine && n < totale; ++n)
            inOrdine = righe[size_t(n)].CodPeriferica == n % Pannelli + 1 &&
                       righe[size_t(n)].NumZona == (n / Pannelli) % Zone + 1;
        if (!inOrdine) {
            state.SkipWithError(QStringLiteral("%1 rows of %2 stored (%3 decoded), or out of order")
                                    .arg(righe.size())
                                    .arg(totale)
                                    .arg(decodificati)
                                    .toUtf8()
                                    .constData());
            return;
        }
        const double grezzo = LoopGrezzo(dati, righe, lotti);
        if (grezzo <= 0) {
            state.SkipWithError("the plain SQLite loop failed");
            return;
        }
        const double secondi = lineaNs / 1e9;
        state.counters["eventi"] = totale;
        state.counters["righe_al_s"] = totale / secondi;
        state.counters["grezzo_righe_al_s"] = totale / grezzo;
        state.counters["rapporto_grezzo"] = grezzo / secondi;
        state.counters["presa_linea_max_ms"] = lineaMax / 1e6;
        state.counters["presa_tick_max_ms"] = tickMax / 1e6;
        state.counters["presa_max_ms"] = qMax(lineaMax, tickMax) / 1e6;
        state.counters["drenaggi"] = double(lotti.size());
        state.counters["tick_principali"] = tick;
        app::FrmComm::Istanza().Reset();
        state.ResumeTiming();
    }
}

} // namespace

// Bursts of 10,000 and 100,000 zone alarms, each one row. Each burst is run five times, each run
// with its own plain loop right after it; the median of the five ratios is the figure, since a disk
// shared with other work makes any single pair swing either way.
BENCHMARK(Pipeline)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ErrorLog::SetFile(QDir::tempPath() + QStringLiteral("/corvel-bench-pipeline.log"));
    QFile carico(QStringLiteral("/proc/loadavg"));
    std::printf("machine: %u cores, load average %s\n", std::thread::hardware_concurrency(),
                carico.open(QIODevice::ReadOnly) ? carico.readAll().split(' ').mid(0, 3).join(' ').constData()
                                                 : "?");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
