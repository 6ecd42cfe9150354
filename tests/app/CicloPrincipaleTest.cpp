// The main Tick: the queue cases in their order, the counters, the archive work, the errors.
#include "core/AmbienteCore.h"

#include "app/Avvio.h"
#include "app/CicloPrincipale.h"
#include "archive/GlobaliArchivio.h"
#include "events/GlobaliEventi.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/BufferLinea.h"
#include "platform/Clock.h"
#include "platform/LimiteTempo.h"
#include "platform/Timer.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// Drives app::TickPrincipale against recorded services and checks which calls each Tick makes, and
// in what order. A test fills queues or raises global flags, calls Tick() and compares the
// returned names with the expected list. CicloRegistrato writes the calls into the fixture's
// fields, and ComponentiFinti answers whether drivers and links are closed. Queues, flags and
// counters are globals, so Prepara() must run before each scenario, also between the rows of a
// table inside one test.
class CicloPrincipaleTest : public testcore::AmbienteCore {
protected:
    void SetUp() override { Prepara(); }
    // Everything reset as at the start of a test, components that have closed everything
    // (unless a test says otherwise), the Tick's services replaced by recorders.
    void Prepara() {
        AmbienteCore::SetUp();
        // Assigned in place, so the address registered on the next line stays the same while an
        // open driver, open links or a fault left by the previous table row is dropped.
        componenti = {};
        links::ImpostaServiziComponentiLinea(&componenti);
        links::InitCodaRichiesteAccesso();
        // Only the globals and the components are put back here. The fixture's own switches, such
        // as stampantePronta or guasti, keep their value when a test calls Prepara() again.
        app::ImpostaServiziCiclo(&ciclo);
    }

    // The Tick's calls, recorded by name; the call named in `guasto` throws instead.
    class CicloRegistrato : public app::ServiziCiclo {
    public:
        explicit CicloRegistrato(CicloPrincipaleTest& t) : t_(t) {}
        void Beep() override { Registra("Beep"); }
        void PassoChiusura() override { Registra("PassoChiusura"); }
        void StampaPaginaArchivio() override { Registra("StampaPaginaArchivio"); }
        void ControllaArchiviazione() override { Registra("ControllaArchiviazione"); }
        void CreaStoricoOra() override { Registra("CreaStoricoOra"); }
        void TravasaEventiOra() override { Registra("TravasaEventiOra"); }
        void InviaCodaTerminali() override { Registra("InviaCodaTerminali"); }
        // Not recorded, so a query about the printer never shows up in the expected lists; only
        // the printing itself does.
        bool StampantePronta() override { return t_.stampantePronta; }
        void StampaCodaEventi() override { Registra("StampaCodaEventi"); }
        // As the real one: one record per call, nothing while "already running".
        void PescaEvento() override {
            // Recorded before the busy check, so an attempt that takes nothing still appears in
            // the list. If the name is in guasti this throws and the record stays queued.
            Registra("PescaEvento");
            if (t_.pescaEventoOccupato) return;
            const QString voce = events::CodaEventi.Preleva();
            // Only the burst test sets a cost. Moving the clock here, and nowhere else, makes the
            // time of a Tick equal to the number of records it took times the cost.
            if (t_.costoPescaNs > 0) {
                t_.presi << voce;
                t_.orologioNs += t_.costoPescaNs;
            }
        }
        void UpdateShow() override { Registra("UpdateShow"); }
        // Registra returns true or throws, so the result depends on the switch alone. A refused
        // window is therefore still listed as tried, which lets a test tell "tried and refused"
        // from "not tried".
        bool MostraFrmAck() override { return Registra("MostraFrmAck") && !t_.ackNonMostrabile; }
        bool MostraFrmVA() override { return Registra("MostraFrmVA"); }
        void SetCurrentVA(const QString& v) override { t_.chiamate << "SetCurrentVA:" + v; }
        bool MostraFrmMsgTerminali() override {
            return Registra("MostraFrmMsgTerminali") && !t_.msgNonMostrabile;
        }
        bool FocusPasswordServer() override { return Registra("FocusPasswordServer"); }
        bool MostraPasswordServer() override { return Registra("MostraPasswordServer"); }
        void ControllaChiave() override { Registra("ControllaChiave"); }
        void AggiornaBarraStato() override { Registra("AggiornaBarraStato"); }

    private:
        // The throw comes before the append, so a step that fails leaves no name in chiamate. The
        // constant true lets the Mostra... methods record and answer in one expression.
        bool Registra(const char* nome) {
            if (t_.guasti.contains(QLatin1String(nome))) throw std::runtime_error("guasto");
            t_.chiamate << nome;
            return true;
        }
        CicloPrincipaleTest& t_;
    };
    // The driver and TCP/IP components, closed unless a test says otherwise.
    struct ComponentiFinti : links::ServiziComponentiLinea {
        bool linkChiusi = true;
        bool guasto = false; // the closed test of the TCP/IP links throws
        std::optional<links::FamigliaDriver> driverAperto;
        // An empty optional differs from every family, so with nothing set all drivers count as
        // closed; with ZNT set, only ZNT is open.
        bool DriverChiuso(links::FamigliaDriver f) override { return driverAperto != f; }
        bool TuttiLinkChiusi() override {
            if (guasto) throw std::runtime_error("guasto");
            return linkChiusi;
        }
    };
    // Ticks until the cycle counter stands at `valore`, forgetting the calls made meanwhile.
    void PortaCicloA(int valore) {
        // The counter runs from 1 to 300 and then back to 1, so a value outside that range would
        // loop forever. If the counter already stands at the value, no Tick is run.
        while (app::ContatoreCiclo() != valore)
            app::TickPrincipale();
        chiamate.clear();
    }
    QStringList Tick() {
        // Cleared first, so the list holds the calls of this Tick alone, in the order they were
        // made.
        chiamate.clear();
        app::TickPrincipale();
        return chiamate;
    }

    QStringList chiamate;
    // Names of recorded calls that must throw, spelled exactly as they are passed to Registra.
    QStringList guasti;
    bool stampantePronta = true;
    bool pescaEventoOccupato = false;
    qint64 costoPescaNs = 0; // > 0: each record taken costs that time of orologioNs and is kept
    // Time in nanoseconds returned by the monotonic clock once the burst test has installed it; it
    // stands still between records.
    qint64 orologioNs = 0;
    QStringList presi;
    bool ackNonMostrabile = false; // the window cannot be shown: the record stays queued
    bool msgNonMostrabile = false;
    // Holds a reference to this fixture and writes into its fields, so it must not be used after
    // the fixture is gone.
    CicloRegistrato ciclo{*this};
    ComponentiFinti componenti;
};

// One record in each of the seven queues the Tick looks at, so that only the order of the cases
// decides which one is served.
void RiempiTutteLeCode() {
    events::CodaTerminali.Aggiungi("T");
    events::CodaStampa.Aggiungi("S");
    events::CodaEventi.Aggiungi("E");
    events::CodaAck.Aggiungi("A");
    events::CodaValoriAnalogici.Aggiungi("V");
    events::CodaMsgTerminali.Aggiungi("M");
    core::ScriviBufferTesti(links::CodaRichiesteAccesso, "001001");
}

struct CasoCoda {
    const char* nome;
    std::function<void()> prepara;
    // The complete list of calls expected from one Tick, in order; an extra call fails the row
    // just as a missing one does.
    QStringList attese;
};

TEST_F(CicloPrincipaleTest, OgniCodaDaSolaServeIlSuoCaso) {
    const CasoCoda casi[] = {
        {"terminali", [] { events::CodaTerminali.Aggiungi("T"); }, {"InviaCodaTerminali"}},
        {"stampa", [] { events::CodaStampa.Aggiungi("S"); }, {"StampaCodaEventi"}},
        {"eventi",
         [] {
             events::CodaEventi.Aggiungi("E1");
             events::CodaEventi.Aggiungi("E2");
         },
         {"PescaEvento", "PescaEvento", "UpdateShow"}},
        {"ack", [] { events::CodaAck.Aggiungi("A"); }, {"MostraFrmAck"}},
        {"valori analogici",
         [] { events::CodaValoriAnalogici.Aggiungi("001V"); },
         {"MostraFrmVA", "SetCurrentVA:001V"}},
        {"messaggi", [] { events::CodaMsgTerminali.Aggiungi("M"); }, {"MostraFrmMsgTerminali"}},
        {"richieste di accesso",
         [] { core::ScriviBufferTesti(links::CodaRichiesteAccesso, "001001"); },
         {"MostraPasswordServer"}},
        {"richiesta con la finestra aperta",
         [] {
             core::ScriviBufferTesti(links::CodaRichiesteAccesso, "001001");
             links::PasswordServerAperta = true;
         },
         {"FocusPasswordServer"}},
        {"nessuna coda", [] {}, {}},
    };
    for (const CasoCoda& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Has to come before the row's own preparation, since the reset would wipe out the queues
        // and flags the row sets.
        Prepara();
        caso.prepara();
        EXPECT_EQ(Tick(), caso.attese);
    }
    EXPECT_EQ(events::CodaValoriAnalogici.Conta(), 0); // the value was taken off
}

TEST_F(CicloPrincipaleTest, UnSoloCasoPerTickNellOrdineFisso) {
    RiempiTutteLeCode();
    EXPECT_EQ(Tick(), QStringList{"InviaCodaTerminali"});
    // The recorder only notes the call and takes nothing off, so the queue is emptied by hand;
    // otherwise the next Tick would serve the same case again.
    events::CodaTerminali.Svuota();
    EXPECT_EQ(Tick(), QStringList{"StampaCodaEventi"});
    events::CodaStampa.Svuota();
    EXPECT_EQ(Tick(), (QStringList{"PescaEvento", "UpdateShow"}));
    // No emptying was needed after the event case, because the fake PescaEvento really removes its
    // record. The acknowledgement is then the first case left.
    EXPECT_EQ(Tick(), QStringList{"MostraFrmAck"});
}

// Each row queues a record for a window that is already open, and the Tick must pass on to the
// next case instead of stopping there. With all three windows open and no access request, nothing
// is called.
TEST_F(CicloPrincipaleTest, FinestraGiaApertaSiProvaIlCasoSeguente) {
    const CasoCoda casi[] = {
        {"ack aperta: valori analogici",
         [] {
             events::CodaAck.Aggiungi("A");
             events::AckAperta = true;
             events::CodaValoriAnalogici.Aggiungi("002V");
         },
         {"MostraFrmVA", "SetCurrentVA:002V"}},
        {"frmVA aperta: messaggi",
         [] {
             events::CodaValoriAnalogici.Aggiungi("002V");
             archive::ValoriAnalogiciAperta = true;
             events::CodaMsgTerminali.Aggiungi("M");
         },
         {"MostraFrmMsgTerminali"}},
        {"messaggi aperta: richieste",
         [] {
             events::CodaMsgTerminali.Aggiungi("M");
             links::MsgTerminaliAperta = true;
             core::ScriviBufferTesti(links::CodaRichiesteAccesso, "001001");
         },
         {"MostraPasswordServer"}},
        {"tutte aperte",
         [] {
             events::CodaAck.Aggiungi("A");
             events::AckAperta = true;
             events::CodaValoriAnalogici.Aggiungi("002V");
             archive::ValoriAnalogiciAperta = true;
             events::CodaMsgTerminali.Aggiungi("M");
             links::MsgTerminaliAperta = true;
         },
         {}},
    };
    for (const CasoCoda& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Prepara();
        caso.prepara();
        EXPECT_EQ(Tick(), caso.attese);
    }
}

TEST_F(CicloPrincipaleTest, ElaborazioneLineaInCorsoNonFaNullaInQuelTick) {
    events::CodaEventi.Aggiungi("E");
    events::CodaAck.Aggiungi("A");
    panelcomm::ElaborazioneLinea = true;
    // Not even UpdateShow is called, and the event is still counted on the next line. Once the
    // flag drops, the event goes first and the acknowledgement keeps waiting.
    EXPECT_EQ(Tick(), QStringList{}); // the case applies: acknowledgements wait too
    EXPECT_EQ(events::CodaEventi.Conta(), 1);
    panelcomm::ElaborazioneLinea = false;
    EXPECT_EQ(Tick(), (QStringList{"PescaEvento", "UpdateShow"}));
}

TEST_F(CicloPrincipaleTest, StampanteNonProntaNonFermaLaCodaEventi) {
    stampantePronta = false;
    events::CodaStampa.Aggiungi("S");
    events::CodaEventi.Aggiungi("E");
    EXPECT_EQ(Tick(), (QStringList{"PescaEvento", "UpdateShow"}));
    events::CodaAck.Aggiungi("A");
    EXPECT_EQ(Tick(), QStringList{"MostraFrmAck"});
    EXPECT_EQ(events::CodaStampa.Conta(), 1); // kept for when the printer is back
    stampantePronta = true;
    // The acknowledgement is still queued, since the recorder does not remove it. Printing comes
    // earlier in the order, so it wins as soon as the printer answers ready.
    EXPECT_EQ(Tick(), QStringList{"StampaCodaEventi"});
}

TEST_F(CicloPrincipaleTest, PescaEventoGiaInCorsoNonBloccaIlTick) {
    events::CodaEventi.Aggiungi("E1");
    events::CodaEventi.Aggiungi("E2");
    pescaEventoOccupato = true;
    // Two records are waiting but only one attempt is made: a call that takes nothing ends the
    // taking for this Tick, and UpdateShow still follows.
    EXPECT_EQ(Tick(), (QStringList{"PescaEvento", "UpdateShow"}));
    EXPECT_EQ(events::CodaEventi.Conta(), 2);
    pescaEventoOccupato = false;
    EXPECT_EQ(Tick(), (QStringList{"PescaEvento", "PescaEvento", "UpdateShow"}));
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
}

// A burst in the event queue is taken to the Tick's time budget, the rest at the next Ticks, in
// order: each record costs 1 ms of a clock the test drives.
TEST_F(CicloPrincipaleTest, UnaRafficaSiPrendeAlBudgetDiTempoNeiTickSeguentiENellOrdine) {
    // With the test's clock the budget is measured on simulated time, so the result does not
    // depend on the speed of the machine.
    platform::Clock::ImpostaMonotono([this] { return orologioNs; });
    costoPescaNs = 1000000;
    constexpr int Totale = 10000;
    QStringList attesi;
    for (int i = 0; i < Totale; ++i) {
        attesi << QString::number(i);
        events::CodaEventi.Aggiungi(attesi.back());
    }
    int tick = 0;
    qint64 presaMassima = 0;
    // The second condition keeps the test from hanging: if Ticks stopped taking records, the loop
    // would end after 10000 turns and the count check below would fail.
    while (events::CodaEventi.Conta() > 0 && tick < Totale) {
        const qint64 inizio = orologioNs;
        app::TickPrincipale();
        presaMassima = qMax(presaMassima, orologioNs - inizio);
        ++tick;
    }
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
    EXPECT_EQ(presi, attesi);
    // At 1 ms a record, a Tick can take at most BudgetLavoroMs records, so 10000 records need at
    // least 10000 divided by that budget.
    EXPECT_GE(tick, Totale / platform::BudgetLavoroMs);
    EXPECT_LE(presaMassima, qint64(platform::BudgetLavoroMs) * 1000000);
    // A fixed ceiling beside the one tied to the constant: raising BudgetLavoroMs far enough for a
    // Tick to take 50 ms of records fails here, even though the line above would still pass.
    EXPECT_LT(presaMassima, qint64(50) * 1000000);
}

TEST_F(CicloPrincipaleTest, ContatoreCicloDa1a300ConPassiOgni10e20) {
    events::SirenaAttiva = true;
    int beep = 0, chiave = 0, barra = 0;
    for (int i = 1; i <= 300; ++i) {
        const QStringList c = Tick();
        ASSERT_EQ(app::ContatoreCiclo(), i);
        beep += c.count("Beep");
        chiave += c.count("ControllaChiave");
        barra += c.count("AggiornaBarraStato");
    }
    // Over 300 Ticks there are 30 multiples of 10 for the beep and 15 multiples of 20 for the key
    // check and the status bar.
    EXPECT_EQ(beep, 30);
    EXPECT_EQ(chiave, 15);
    EXPECT_EQ(barra, 15);
    Tick();
    EXPECT_EQ(app::ContatoreCiclo(), 1);

    operators::OperatoriAperta = true; // no key poll while the operator settings are open
    // The counter stands at 1 after the wrap, so this runs 18 Ticks and the next one is number 20,
    // where beep, key check and status bar would all fall due. With the siren off and the operator
    // window open, only the status bar is left.
    PortaCicloA(19);
    events::SirenaAttiva = false;
    EXPECT_EQ(Tick(), QStringList{"AggiornaBarraStato"});
}

TEST_F(CicloPrincipaleTest, StampaArchivioOgni100TickPrimaDelLavoroInAttesa) {
    for (int ciclo : {100, 200, 300}) {
        SCOPED_TRACE(ciclo);
        archive::StampaArchivioAttiva = false;
        PortaCicloA(ciclo - 1);
        archive::StampaArchivioAttiva = true;
        archive::ControlloArchiviazione = true;
        // At a multiple of 100 the key check and the status bar are due as well, being multiples
        // of 20. The filter keeps only names containing "Archivi", which both archive calls here
        // do.
        EXPECT_EQ(Tick().filter("Archivi"), QStringList{"StampaPaginaArchivio"});
        EXPECT_TRUE(archive::ControlloArchiviazione);
        // The check held back by the page print is served one Tick later, at 101, 201 or, after
        // the wrap, 1.
        EXPECT_EQ(Tick().filter("Archivi"), QStringList{"ControllaArchiviazione"});
        EXPECT_FALSE(archive::ControlloArchiviazione);
    }
}

TEST_F(CicloPrincipaleTest, UnLavoroDiArchivioPerTickESiSpegneIlSuoFlag) {
    // All three jobs are requested together; they are served one per Tick in the order check,
    // history, transfer, and the fourth Tick finds nothing to do.
    archive::ControlloArchiviazione = archive::ArchiviazioneInCorso = archive::TrasferimentoInCorso = true;
    EXPECT_EQ(Tick(), QStringList{"ControllaArchiviazione"});
    EXPECT_EQ(Tick(), QStringList{"CreaStoricoOra"});
    EXPECT_EQ(Tick(), QStringList{"TravasaEventiOra"});
    EXPECT_EQ(Tick(), QStringList{});
    EXPECT_FALSE(archive::ControlloArchiviazione || archive::ArchiviazioneInCorso ||
                 archive::TrasferimentoInCorso);
}

TEST_F(CicloPrincipaleTest, ContatoreArchivioOltre60000ChiedeIlControllo) {
    for (int i = 0; i < app::LimiteContatoreArchivio; ++i)
        app::TickPrincipale();
    // Reaching the limit is not enough: after 60000 Ticks the request is still off. The following
    // Tick goes past it, raises the request, serves it and restarts the counter from 0.
    EXPECT_EQ(app::ContatoreArchivio(), 60000);
    EXPECT_FALSE(archive::ControlloArchiviazione);
    EXPECT_TRUE(Tick().contains("ControllaArchiviazione")); // set and served in the same tick
    EXPECT_EQ(app::ContatoreArchivio(), 0);
    EXPECT_FALSE(archive::ControlloArchiviazione);
}

TEST_F(CicloPrincipaleTest, PassoDiChiusuraSoloDuranteLaChiusura) {
    EXPECT_FALSE(Tick().contains("PassoChiusura"));
    app::ChiusuraInCorso = true;
    EXPECT_TRUE(Tick().contains("PassoChiusura"));
    app::ImpostaServiziCiclo(nullptr); // the default does nothing: the wait has its own timer
    EXPECT_TRUE(app::AttesaChiusura());
}

TEST_F(CicloPrincipaleTest, UnPassoCheFallisceSiSegnalaUnaVoltaEGliAltriProseguono) {
    // The next Tick is number 20, so the queue case, the key check and the status bar all run in
    // it.
    PortaCicloA(19);
    guasti = QStringList{"InviaCodaTerminali", "AggiornaBarraStato"};
    events::CodaTerminali.Aggiungi("T");
    Tick();
    EXPECT_TRUE(chiamate.contains("ControllaChiave"));
    // Two steps threw in the same Tick, yet one report is expected. The key check above must have
    // run despite the failures.
    EXPECT_EQ(TestiLog().count("frmbase:Tick"), 1);
    events::CodaTerminali.Svuota();
    Tick(); // the next tick runs normally
    EXPECT_EQ(app::ContatoreCiclo(), 21);
    EXPECT_EQ(TestiLog().count("frmbase:Tick"), 1);
}

// The start timer gives the Tick its interval Parametri(8); 0 leaves it stopped for good.
class ServiziTimerTick : public app::ServiziAvvio {
public:
    explicit ServiziTimerTick(platform::Timer& tick) : tick_(tick) {}
    void ScalaFinestre() override {}
    void ImpostaIntervalloAttivaComandi(int) override {}
    int NumeroOperatori() override { return 0; }
    // The only service with an effect: it passes the interval to the timer under test. The others
    // do nothing, or report zero operators.
    void ImpostaIntervalloTick(int ms) override { tick_.SetInterval(ms); }

private:
    platform::Timer& tick_;
};

TEST_F(CicloPrincipaleTest, ConParametro8AZeroIlTickNonParteMai) {
    for (int parametro : {0, 200}) {
        SCOPED_TRACE(parametro);
        platform::Timer tick;
        tick.SetHandler(app::TickPrincipale);
        ServiziTimerTick servizi(tick);
        app::ImpostaServiziAvvio(&servizi);
        core::Parametri[8] = parametro;
        platform::Timer start;
        start.SetInterval(app::IntervalloStart);
        app::TimerStart(start);
        // Must come before the end of the loop body, where servizi is destroyed; otherwise the
        // registered pointer would outlive its object.
        app::ImpostaServiziAvvio(nullptr);
        // The test never starts the timer itself, so a non-zero interval is what sets it running:
        // 200 gives a running timer, 0 a stopped one.
        EXPECT_EQ(tick.Running(), parametro != 0);
        EXPECT_EQ(tick.Interval(), parametro);
    }
}

struct CasoInattivo {
    const char* nome;
    std::function<void()> prepara;
    // Expected answer of LineeInattive: true when no line has to be waited for.
    bool inattive;
};

TEST_F(CicloPrincipaleTest, LineeInattivePerTipoEComponenti) {
    const CasoInattivo casi[] = {
        {"nessun nodo", [] {}, true},
        {"RVX attiva",
         [] {
             links::AddNodoLinks("RVX");
             links::InitStatoLinks();
             links::StatoLinks[1].AttivitaLinea = true;
         },
         false},
        {"shell commands, relay card and tape device: no line to wait for",
         [] {
             for (const char* tipo : {"SHL", "REL", "CMD"})
                 links::AddNodoLinks(tipo);
             links::InitStatoLinks();
             for (int n = 1; n <= 3; ++n)
                 links::StatoLinks[n].AttivitaLinea = true;
         },
         true},
        {"TCP attiva ma la componente e' chiusa",
         [] {
             links::AddNodoLinks("tcp");
             links::InitStatoLinks();
             // The node is marked active, yet the expected answer is true: for a TCP line the
             // state of the component decides, not AttivitaLinea as for RVX.
             links::StatoLinks[1].AttivitaLinea = true;
             links::LinkRetePresente = true;
         },
         true},
        {"link TCP/IP non ancora chiusi",
         [this] {
             links::LinkRetePresente = true;
             componenti.linkChiusi = false;
         },
         false},
        {"driver ZNT non chiuso",
         [this] {
             // The driver is asked about only when this flag says a ZNT line exists; the next row
             // leaves the flag off and the same open driver no longer matters.
             links::LinkZntPresente = true;
             componenti.driverAperto = links::FamigliaDriver::ZNT;
         },
         false},
        {"driver ZNT non chiuso ma nessuna linea ZNT",
         [this] { componenti.driverAperto = links::FamigliaDriver::ZNT; }, true},
        {"il test fallisce",
         [this] {
             links::LinkRetePresente = true;
             // A closed test that throws counts as "not closed", so the lines are reported as
             // still active and the exception does not reach the caller.
             componenti.guasto = true;
         },
         false},
    };
    for (const CasoInattivo& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Prepara();
        caso.prepara();
        EXPECT_EQ(app::LineeInattive(), caso.inattive);
    }
}

} // namespace

// An alarm whose acknowledgement window cannot be shown stays queued, and every later case is
// still served in the same tick: analog values, station messages, server-access requests.
TEST_F(CicloPrincipaleTest, AWindowThatCannotBeShownDoesNotStarveTheCasesAfterIt) {
    ackNonMostrabile = true;
    msgNonMostrabile = true;
    events::CodaAck.Aggiungi("A");
    events::CodaValoriAnalogici.Aggiungi("002V");
    // The refused acknowledgement does not use up the Tick, so the analog value is served in it
    // and leaves its queue.
    EXPECT_EQ(Tick(), (QStringList{"MostraFrmAck", "MostraFrmVA", "SetCurrentVA:002V"}));
    events::CodaMsgTerminali.Aggiungi("M");
    core::ScriviBufferTesti(links::CodaRichiesteAccesso, "001001");
    // The analog queue is now empty. Acknowledgement and message windows are both tried and
    // refused, and the access request, last in the order, is still reached.
    EXPECT_EQ(Tick(), (QStringList{"MostraFrmAck", "MostraFrmMsgTerminali", "MostraPasswordServer"}));
    EXPECT_EQ(events::CodaAck.Conta(), 1);
}
