// Cost of the maker's serial protocol on an RVX line: status answers turned into area records and
// run through the bit rules, and the line's tick, idle and with an answer arriving over a real
// pseudo-terminal (socat). The event core is stood in for by a recorder that keeps each key's
// event states, so the rules take the branches they would take on a station.
//
// Load estimate for the README: a 9600-baud line carries about 960 bytes a second; an exchange is
// a 9-byte poll and an answer of up to 38 bytes, so a saturated line brings at most ~25 full
// answers (200 area records) a second and the line ticks 10 times a second. For 64 lines:
//   64 x (25 x RispostaSuPty + 10 x TickVuoto) per second of one core.

#include "app/FrmComm.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panelcomm/StatoCentrale.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

using namespace panelcomm;

namespace {

constexpr int NumPannelli = 31;
constexpr int NumAree = 8;

struct Registratore : ServiziRvx {
    long long eventi = 0;
    static void Stato(int key, int codice, bool v) {
        QVector<bool>& s = ListaCentraliOnLine[key].StatoEvento;
        if (codice >= 1 && codice < s.size()) s[codice] = v;
    }
    void EventoAllarme(const QString&, int key, int codice, int) override {
        ++eventi;
        Stato(key, codice, true);
    }
    void EventoRipristino(const QString&, int key, int codice, int) override {
        ++eventi;
        Stato(key, codice, false);
    }
    void AttivaEventoPeriferica(const QString&, int key, int codice) override {
        ++eventi;
        Stato(key, codice, true);
    }
    QVector<RigaRicezione> RigheRicezione() override { return {}; }
    void AccodaAggiornamentoZona(const QString&, int, int, int) override {}
    void InviaComando35(int) override {}
    void MostraAvviso(const QString&, const QString&) override {}
    void UpdateShow() override {}
    void UpdateImgRicevitore(int) override {}
    void RiattivaTimerLinea(int) override {}
    QString OraData() override { return QStringLiteral("12:00:0001012026"); }
};

struct CentraliMute : ServiziCentrali {
    void AccodaRipristinoPeriferica(int) override {}
    void AddPerifericaSeIcona(int, int) override {}
    void ScriviRigaCentrale(int, int, int, int) override {}
    void AggiornaViste() override {}
    void CollegaViste() override {}
    void AggiornaNodo(int) override {}
    void TrasmettiListeCentrali() override {}
};

Registratore registratore;
CentraliMute centrali;

// One RVX line on port 1 with panels of 8 sectors in slots 1..31, every sector keyed.
int Stazione() {
    app::FrmComm::Istanza().Reset();
    ResetLineaSeriale();
    ResetBufferLinea();
    ResetStatoCentrale();
    ResetCentraliOnLine();
    links::ResetLinks();
    links::ResetModelloLinks();
    panels::ResetGlobaliPeriferiche();
    events::ResetGlobaliEventi();
    events::MaxCodEvento = 125;
    core::ResetGlobaliCore();
    ImpostaServiziRvx(&registratore);
    ImpostaServiziCentrali(&centrali);

    links::RecordSeriale l;
    links::InitSeriale(l);
    l.Tipo = QStringLiteral("RVX");
    l.IdSeriale = 1;
    l.Porta = 1;
    l.Baude = QStringLiteral("9600");
    for (int i = 1; i <= links::NumSlotRvx; ++i) {
        links::RecordPerifericaSeriale s;
        links::InitPerifericaSeriale(s, 1, i);
        links::AggiungiVoce(l.Slot, l.NumSlot, s);
    }
    const int linea = links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, l);
    links::RecordNodoLinks n;
    n.Tipo = links::TipoLink::RVX;
    n.Id = linea;
    links::NodiLinks.resize(1);
    links::NodiLinks.append(n);
    links::NumNodiLinks = 1;
    links::InitStatoLinks();
    links::StatoLinks[1].Avviato = true;
    links::StatoLinks[1].AttivitaLinea = true;
    links::StatoLinks[1].Abilitato = true;
    app::FrmComm::Istanza().CreaTimerNodi(1);

    for (int slot = 1; slot <= NumPannelli; ++slot) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, 100 + slot, p);
        p.tipo = 1;
        panels::DimensionaPeriferica(p);
        for (int k = 0; k <= panels::MaxSettori; ++k)
            p.Settori[k].Attivo = k >= 1 && k <= NumAree;
        panels::ListaPeriferiche.append(p);
        const int idx = ++panels::NumPeriferiche;
        links::Links.Seriali[linea].Slot[slot].CodPeriferica = 100 + slot;
        links::Links.Seriali[linea].Slot[slot].IdxPeriferica = idx;
        for (int k = 1; k <= NumAree; ++k)
            NewKey(idx, 1, slot, linea, k, false);
    }
    return 1;
}

// An answer of panel `slot` with eight areas; `variante` 0 at rest, 1 a zone alarm on every
// area, 2 at rest with another value (a change that raises nothing).
QString Risposta(int slot, int variante) {
    std::vector<std::uint8_t> b{static_cast<std::uint8_t>(CodificaBCD(slot)), 0, NumAree};
    for (int a = 1; a <= NumAree; ++a) {
        if (variante == 1)
            b.insert(b.end(), {0x08, 0x00, 0x00, static_cast<std::uint8_t>(CodificaBCD(a))});
        else
            b.insert(b.end(), {0x08, 0x1C, 0x00, static_cast<std::uint8_t>(variante == 2 ? 1 : 0)});
    }
    b.push_back(static_cast<std::uint8_t>(ByteControllo(b.data(), static_cast<int>(b.size()))));
    QString f = Byte(FramingByte.Partenza);
    for (auto v : b)
        f += Byte(v);
    f += Byte(FramingByte.Fine);
    return f;
}

// Answers handled and their records drained through the rules: `variante` alternates with rest.
void RisposteEStato(benchmark::State& state, int variante) {
    const int nodo = Stazione();
    QVector<QString> risposte[2];
    for (int slot = 1; slot <= NumPannelli; ++slot) {
        risposte[0] << Risposta(slot, 0);
        risposte[1] << Risposta(slot, variante);
    }
    links::RecordStatoLink& s = links::StatoLinks[nodo];
    long long aree = 0;
    int giro = 0;
    for (auto _ : state) {
        const int slot = giro % NumPannelli;
        const int quale = (giro / NumPannelli) % 2;
        s.FrameCorrente = Risposta(slot + 1, 0); // the polled panel's address
        s.UltimoFrame = risposte[quale][slot];
        ElaboraRisposta(nodo);
        aree += s.BufferLinea.Conta;
        ElaboraBufferLinea(nodo);
        ++giro;
    }
    state.SetItemsProcessed(aree);
    state.counters["eventi"] = static_cast<double>(registratore.eventi);
}

// Records alone through the decoder and the rules (no answer handling).
void SoloRecord(benchmark::State& state) {
    const int nodo = Stazione();
    QVector<QString> record[2];
    for (int slot = 1; slot <= NumPannelli; ++slot)
        for (int a = 1; a <= NumAree; ++a) {
            RecordStato r;
            r.Indirizzo = CodificaBCD(slot);
            r.Area = a;
            r.StatoB = 0x08;
            r.StatoC = 0x1C;
            record[0] << ComponiRecordStato(r, FramingByte);
            r.Valore = 1;
            record[1] << ComponiRecordStato(r, FramingByte);
        }
    core::BufferTesti& b = links::StatoLinks[nodo].BufferLinea;
    long long n = 0;
    int giro = 0;
    for (auto _ : state) {
        const QVector<QString>& lotto = record[giro++ % 2];
        for (const QString& t : lotto)
            core::ScriviBufferTesti(b, t);
        while (b.Conta > 0)
            DecodificaEventoSeriale(nodo);
        n += lotto.size();
    }
    state.SetItemsProcessed(n);
}

// Two linked pseudo-terminals; socat ends with the object.
class Pty {
public:
    Pty() {
        a_ = dir_.path() + "/a";
        b_ = dir_.path() + "/b";
        socat_.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + a_, "pty,raw,echo=0,link=" + b_});
        socat_.setProcessChannelMode(QProcess::MergedChannels);
        const QDeadlineTimer fine(5000);
        QByteArray log;
        while (!fine.hasExpired() && !log.contains("starting data transfer loop")) {
            socat_.waitForReadyRead(50);
            log += socat_.readAll();
        }
        ok_ = QFileInfo::exists(a_) && QFileInfo::exists(b_);
    }
    ~Pty() {
        socat_.terminate();
        if (!socat_.waitForFinished(2000)) socat_.kill();
        socat_.waitForFinished(2000);
    }
    bool ok_ = false;
    QString a_, b_;

private:
    QTemporaryDir dir_;
    QProcess socat_;
};

std::unique_ptr<Pty> ApriSuPty(int nodo, platform::SerialPort& pannello) {
    auto pty = std::make_unique<Pty>();
    if (!pty->ok_) return nullptr;
    platform::Settings::SetValue("serial/COM1", pty->a_);
    platform::Settings::SetValue("serial/COM2", pty->b_);
    links::StatoLinks[nodo].ConPeriferiche = true;
    if (!ApriPortaSeriale(nodo)) return nullptr;
    pannello.SetCommPort(2);
    if (!pannello.SetPortOpen(true)) return nullptr;
    return pty;
}

// A tick with nothing to do: port open, nothing received, no frame to send or to wait for.
void TickVuoto(benchmark::State& state) {
    const int nodo = Stazione();
    platform::SerialPort pannello;
    auto pty = ApriSuPty(nodo, pannello);
    if (!pty) {
        state.SkipWithError("socat pseudo-terminals not available");
        return;
    }
    links::RecordStatoLink& s = links::StatoLinks[nodo];
    s.ConPeriferiche = false;
    for (auto _ : state) {
        GestioneLineaSeriale(nodo);
        s.ContaTick = 0;
    }
    ChiudiPortaSeriale(nodo);
}

// A tick waiting for an answer that has not come yet.
void TickInAttesa(benchmark::State& state) {
    const int nodo = Stazione();
    platform::SerialPort pannello;
    auto pty = ApriSuPty(nodo, pannello);
    if (!pty) {
        state.SkipWithError("socat pseudo-terminals not available");
        return;
    }
    links::RecordStatoLink& s = links::StatoLinks[nodo];
    s.FrameCorrente = Risposta(1, 0);
    s.StatoSeriale = 2;
    s.FramePendente = true;
    for (auto _ : state) {
        s.TickAttesa = 0;
        GestioneLineaSeriale(nodo);
    }
    ChiudiPortaSeriale(nodo);
}

// One full answer over the pseudo-terminal: the tick that reads, assembles, checks and handles
// it, and the tick that ends the exchange and drains its eight records through the rules.
void RispostaSuPty(benchmark::State& state) {
    const int nodo = Stazione();
    platform::SerialPort pannello;
    auto pty = ApriSuPty(nodo, pannello);
    if (!pty) {
        state.SkipWithError("socat pseudo-terminals not available");
        return;
    }
    links::RecordStatoLink& s = links::StatoLinks[nodo];
    s.ConPeriferiche = false; // no polling of its own: the benchmark asks
    QByteArray risposte[2] = {Risposta(1, 0).toLatin1(), Risposta(1, 1).toLatin1()};
    platform::SerialPort& porta = app::FrmComm::Istanza().Comunicazione(nodo);
    int giro = 0;
    long long aree = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.FrameCorrente = Risposta(1, 0);
        s.StatoSeriale = 2;
        s.FramePendente = true;
        s.TickAttesa = 0;
        const QByteArray& r = risposte[giro++ % 2];
        pannello.Output(r);
        const QDeadlineTimer fine(2000);
        while (porta.InBufferCount() < r.size() && !fine.hasExpired())
            QThread::usleep(50);
        state.ResumeTiming();
        GestioneLineaSeriale(nodo); // the answer
        aree += s.BufferLinea.Conta;
        GestioneLineaSeriale(nodo); // end of the exchange: the drain
    }
    state.SetItemsProcessed(aree);
    ChiudiPortaSeriale(nodo);
}

} // namespace

BENCHMARK_CAPTURE(RisposteEStato, at_rest_changing, 2);
BENCHMARK_CAPTURE(RisposteEStato, alarm_and_restore, 1);
BENCHMARK(SoloRecord);
BENCHMARK(TickVuoto);
BENCHMARK(TickInAttesa);
BENCHMARK(RispostaSuPty)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
