// Building the online panel table at start-up: 1,000 panels of eight sectors each on 33 RVX
// lines. The keys are three digits, so the table takes 999 of the 8,000 sectors and reports the
// rest once; the second case is the largest table that fits (124 panels, 992 keys).
#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/ErrorLog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Rebuilds the global station from nothing, because the benchmark library may call Carica several
// times and for both sizes. It first fills the panel list, then spreads the panels over lines,
// opening a new line whenever the slots of the last one run out.
void Stazione(int pannelli) {
    links::ResetLinks();
    links::ResetModelloLinks();
    panels::ResetGlobaliPeriferiche();
    events::ResetGlobaliEventi();
    events::MaxCodEvento = 125;
    // 126 entries, so that code 125 is itself a valid index.
    events::CodiciEvento = QVector<events::RecordCodEvento>(126);
    for (int codice = 1; codice <= pannelli; ++codice) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.tipo = 1;
        panels::DimensionaPeriferica(p);
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        p.Settori[0].Attivo = false; // sectors 1..8 only
        for (int k = 1; k <= 8; ++k) {
            p.Settori[k].Attivo = true;
            p.Settori[k].Descrizione = QStringLiteral("Settore %1").arg(k);
        }
        p.IndiceLista = codice;
        // Carica reads the list at 1 to NumPeriferiche, so panel codice has to land at index
        // codice, the value also kept in IndiceLista.
        panels::ListaPeriferiche.append(p);
        panels::NumPeriferiche = codice;
    }
    for (int codice = 1; codice <= pannelli; ++codice) {
        // Slots count from 1: panel 1 takes slot 1, panel NumSlotRvx slot NumSlotRvx, and the next
        // panel slot 1 again, which opens a new line.
        const int slot = (codice - 1) % links::NumSlotRvx + 1;
        if (slot == 1) {
            links::RecordSeriale l;
            links::InitSeriale(l);
            l.Tipo = QStringLiteral("RVX");
            l.IdSeriale = links::Links.NumSeriali + 1;
            // A line gets all its slots at once, so a last line that is only partly used still has
            // its full number of them.
            for (int i = 1; i <= links::NumSlotRvx; ++i) {
                links::RecordPerifericaSeriale s;
                links::InitPerifericaSeriale(s, l.IdSeriale, i);
                links::AggiungiVoce(l.Slot, l.NumSlot, s);
            }
            const int linea = links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, l);
            links::RecordNodoLinks n;
            n.Tipo = links::TipoLink::RVX;
            n.Id = linea;
            links::AggiungiVoce(links::NodiLinks, links::NumNodiLinks, n);
        }
        // Panels come in rising order, so the line being filled is the last one added, at index
        // NumSeriali.
        links::Links.Seriali[links::Links.NumSeriali].Slot[slot].CodPeriferica = codice;
    }
}

void Carica(benchmark::State& state) {
    Stazione(int(state.range(0)));
    for (auto _ : state) {
        // Each load starts from the same key values instead of those the previous iteration left.
        // This fill is inside the timed loop and counts in the result.
        for (int i = 1; i <= panels::NumPeriferiche; ++i)
            panels::ListaPeriferiche[i].KeySettore.fill(-1);
        panelcomm::LoadListaCentraliOnLine();
        benchmark::DoNotOptimize(panelcomm::NumCentraliOnLine);
    }
    // Shows how many keys the last load made: 124 panels give 124 * 8 = 992, while 125 would need
    // 1,000.
    state.counters["keys"] = panelcomm::NumCentraliOnLine;
}
BENCHMARK(Carica)->Arg(1000)->Arg(124)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The log goes into the temporary folder, so dir must live until the benchmarks have ended.
    platform::ErrorLog::SetFile(dir.path() + QStringLiteral("/corvel.log"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
