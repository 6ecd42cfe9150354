// The reception window with 10,000 active events (100 panels x 100 zones in alarm): each burst
// of changes (zones restored anywhere in the list, new alarms appended) is followed by the one
// redraw of the window, as the main Tick does after draining the event queue. The time of a
// burst and its redraw, and the longest, are what the operator feels; the first fill of the
// list is measured on its own.
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/StatiEvento.h"
#include "events/finestre/FrmRicezione.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/ErrorLog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int Pannelli = 100;
constexpr int Zone = 100;
constexpr int CodiceAllarme = 12;

void Stazione() {
    panels::ResetGlobaliPeriferiche();
    panelcomm::ResetCentraliOnLine();
    events::ResetGlobaliEventi();
    core::ResetGlobaliCore();
    events::CodiciEvento = QVector<events::RecordCodEvento>(126);
    events::MaxCodEvento = 125;
    for (int c = 1; c <= 125; ++c) {
        events::CodiciEvento[c].CodEvento = c;
        events::CodiciEvento[c].IconaRicezione = -1;
    }
    events::RecordCodEvento& a = events::CodiciEvento[CodiceAllarme];
    a.EventodiZona = a.EventoinRicezione = a.EventodiCentrale = true;
    a.EventodiGruppo = 111;
    a.IconaRicezione = 0;
    for (int codice = 1; codice <= Pannelli; ++codice) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        p.IndiceLista = codice;
        p.NumSensori = Zone;
        p.Sensori.resize(Zone + 1);
        for (int z = 1; z <= Zone; ++z)
            p.Sensori[z].Descrizione = QStringLiteral("Sensore %1").arg(z);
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
    events::AzzeraListeRicezione();
}

panels::IndirizzoElemento Zona(int n) {
    panels::IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaTipo(a, 9, n);
    return a;
}

void Riempi() {
    for (int k = 1; k <= Pannelli; ++k)
        for (int z = 1; z <= Zone; ++z)
            events::AddEventoInLista(QString(), k, CodiceAllarme, Zona(z));
}

void Ridisegna(events::FrmRicezione& f) {
    f.Aggiorna();
    f.repaint();
    QApplication::processEvents();
}

// The first fill: 10,000 entries, then one redraw.
void PrimoCaricamento(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Stazione();
        events::FrmRicezione f;
        f.resize(1000, 600);
        f.show();
        QApplication::processEvents();
        state.ResumeTiming();
        Riempi();
        Ridisegna(f);
    }
}

// With 10,000 listed: a burst of `range(0)` restores spread over the list and as many new
// alarms, then the one redraw; the list stays at 10,000.
void RafficaEAggiornamento(benchmark::State& state) {
    Stazione();
    Riempi();
    events::FrmRicezione f;
    f.resize(1000, 600);
    f.show();
    f.ClickEvento(5000); // a selection to keep
    Ridisegna(f);
    const int n = int(state.range(0));
    int passo = 0;
    qint64 massimo = 0, massimoRaffica = 0;
    const QString ora = QStringLiteral("10:11:12") + QStringLiteral("14032026");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i, ++passo) {
            const int k = 1 + (passo * 37) % Pannelli, z = 1 + (passo * 53) % Zone;
            events::RemEventoZonaDaLista(k, CodiceAllarme, Zona(z).Codice, 0);
            events::AddEventoInLista(ora, k, CodiceAllarme, Zona(z));
        }
        massimoRaffica = qMax(massimoRaffica, t.nsecsElapsed());
        t.restart();
        Ridisegna(f);
        massimo = qMax(massimo, t.nsecsElapsed());
    }
    if (events::NumRigheListaEventi() != Pannelli * Zone) state.SkipWithError("the list lost entries");
    // The redraw (lists, icons, painting the whole window) and the burst's list changes.
    state.counters["max_ms_redraw"] = double(massimo) / 1e6;
    state.counters["max_ms_burst"] = double(massimoRaffica) / 1e6;
    state.counters["righe"] = events::NumRigheListaEventi();
}

} // namespace

BENCHMARK(PrimoCaricamento)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RafficaEAggiornamento)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ErrorLog::SetFile(QDir::tempPath() + QStringLiteral("/corvel-bench-ricezione.log"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
