// The hidden communication window: the line tick by kind code, the family pollers and the
// command timers.
#include "core/AmbienteCore.h"

#include "app/Avvio.h"
#include "app/FrmComm.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "panelcomm/Simulazione.h"

#include <QMap>
#include <QQueue>
#include <stdexcept>

namespace {

// Runs the ticks of FrmComm against recorders, so a test can compare the exact calls and their
// order with an expected list. The recorders read their switches and texts from the fixture, which
// lets a test change their behaviour between two ticks.
class FrmCommTest : public testcore::AmbienteCore {
protected:
    // Kept apart from Prepara because the table test calls Prepara again for each row.
    void SetUp() override { Prepara(); }
    // Everything reset as at the start of a test, the line services replaced by recorders.
    void Prepara() {
        AmbienteCore::SetUp();
        chiamate.clear();
        testiDriver.clear();
        app::ImpostaServiziFrmComm(&linee);
        links::ImpostaServiziComponentiLinea(&componenti);
    }

    // The line and command ticks' calls, recorded by name and node.
    class LineeRegistrate : public app::ServiziFrmComm {
    public:
        explicit LineeRegistrate(FrmCommTest& t) : t_(t) {}
        void GestioneLineaSeriale(int i) override { Registra("GestioneLineaSeriale", i); }
        void LeggiLinkTCP(int i) override { Registra("LeggiLinkTCP", i); }
        void ElaboraBufferLinea(int i) override { Registra("ElaboraBufferLinea", i); }
        void AzzeraAttivitaLinea(int i) override { Registra("AzzeraAttivitaLinea", i); }
        void SimulaEvento() override { t_.chiamate << "SimulaEvento"; }
        // As the real ones: each call takes at most one command off its queue.
        void PescaComando(int i) override {
            // Recorded before the queue is touched, so a call that takes nothing still shows in
            // chiamate.
            Registra("PescaComando", i);
            if (!t_.pescaBloccato) core::LeggiBufferTesti(links::StatoLinks[i].CodaComandi);
        }
        void PescaComandoRitardato(int i) override {
            Registra("PescaComandoRitardato", i);
            if (!t_.pescaBloccato) core::LeggiBufferTesti(links::StatoLinks[i].CodaComandiRitardati);
        }

    private:
        void Registra(const char* nome, int i) {
            // Throws before recording, so the failing call leaves no entry in chiamate.
            if (t_.guasto == QLatin1String(nome)) throw std::runtime_error("guasto");
            t_.chiamate << QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i);
        }
        FrmCommTest& t_;
    };
    // The family drivers hand out the fixture's texts, one per call.
    class DriverRegistrati : public links::ServiziComponentiLinea {
    public:
        explicit DriverRegistrati(FrmCommTest& t) : t_(t) {}
        QString LeggiTesto(links::FamigliaDriver f, int nodo) override {
            t_.chiamate << QStringLiteral("LeggiTesto%1(%2)").arg(static_cast<int>(f)).arg(nodo);
            // An empty string tells the poller that the driver has nothing more to give.
            return t_.testiDriver.isEmpty() ? QString() : t_.testiDriver.dequeue();
        }

    private:
        FrmCommTest& t_;
    };

    // One started node of that kind; returns its index.
    static int Nodo(const QString& tipo, bool avviato = true) {
        const int n = links::AddNodoLinks(tipo);
        links::InitStatoLinks();
        // Nodes count from 1. The newest takes the avviato flag and the earlier ones are set as
        // started: with n = 2 and avviato false, node 1 is started and node 2 is not. A test that
        // wants several nodes stopped must therefore clear their flags after its last call to
        // Nodo.
        for (int i = 1; i <= links::NumNodiLinks; ++i)
            links::StatoLinks[i].Avviato = avviato || i < n;
        app::FrmComm::Istanza().CreaTimerNodi(links::NumNodiLinks);
        return n;
    }
    QStringList TickLinea(int i) {
        // Cleared first, so the returned list holds the calls of this tick alone.
        chiamate.clear();
        app::FrmComm::Istanza().TickLinea(i);
        return chiamate;
    }

    QStringList chiamate;
    QQueue<QString> testiDriver;
    // When true, the recorders log the command calls but leave the queues as they are, like a take
    // that fetches nothing.
    bool pescaBloccato = false;
    QString guasto; // the call of that name throws
    // The fixture is still being built here, so the recorder constructors just store the reference
    // and must not use its members.
    LineeRegistrate linee{*this};
    DriverRegistrati componenti{*this};
};

// The entry DriverRegistrati records for a read on node 1; it must keep the same format as
// LeggiTesto there.
QString Leggi(links::FamigliaDriver f) {
    return QStringLiteral("LeggiTesto%1(1)").arg(static_cast<int>(f));
}

TEST_F(FrmCommTest, TickDiLineaPerCodiceDiTipo) {
    using links::FamigliaDriver;
    // The polled kinds expect a lone read: the driver has no text and the buffer is empty, so no
    // processing call follows. An empty list means that the tick makes no recorded call for that
    // kind.
    const struct {
        const char* tipo;
        QStringList attese;
    } casi[] = {
        {"RVX", {"GestioneLineaSeriale(1)"}},
        {"rvx", {"GestioneLineaSeriale(1)"}}, // kind codes are compared without case
        {"TCP", {"LeggiLinkTCP(1)"}},
        {"TER", {"LeggiLinkTCP(1)"}},
        {"MON", {"LeggiLinkTCP(1)"}},
        {"TTV", {"LeggiLinkTCP(1)"}},
        {"TZN", {"LeggiLinkTCP(1)"}},
        {"TVD", {"LeggiLinkTCP(1)"}},
        {"Trf", {"LeggiLinkTCP(1)"}},
        {"TVC", {Leggi(FamigliaDriver::TVC)}},
        {"ZNT", {Leggi(FamigliaDriver::ZNT)}},
        {"RFT", {Leggi(FamigliaDriver::RFT)}},
        {"vds", {Leggi(FamigliaDriver::VDS)}},
        {"SLV", {"LeggiLinkTCP(1)"}},
        {"TLV", {"LeggiLinkTCP(1)"}},
        {"REL", {}},
        {"TLC", {}},
        {"CMD", {}},
        {"SHL", {}},
        {"DIR", {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        // A fresh start for each row makes the new node number 1 again, which the expected strings
        // rely on.
        Prepara();
        Nodo(caso.tipo);
        EXPECT_EQ(TickLinea(1), caso.attese);
    }
}

TEST_F(FrmCommTest, TickDiLineaChiusuraNonAvviataESimulazione) {
    Nodo("RVX");
    EXPECT_EQ(TickLinea(0), QStringList{}); // the design-time element
    app::ChiusuraInCorso = true;
    // During closing the activity is zeroed first and a started line is still served afterwards.
    EXPECT_EQ(TickLinea(1), (QStringList{"AzzeraAttivitaLinea(1)", "GestioneLineaSeriale(1)"}));
    app::ChiusuraInCorso = false;
    panelcomm::SimulazioneAttiva = true;
    // Simulation takes the place of the serial call instead of adding to it.
    EXPECT_EQ(TickLinea(1), QStringList{"SimulaEvento"});
    links::StatoLinks[1].Avviato = false;
    // A line that is not started gets no simulated event either.
    EXPECT_EQ(TickLinea(1), QStringList{});
    app::ChiusuraInCorso = true;
    // Zeroing does not depend on the started flag: simulation is still on and the line still
    // stopped, yet this one call remains.
    EXPECT_EQ(TickLinea(1), QStringList{"AzzeraAttivitaLinea(1)"});
}

// A ZNT line marked not started by the report of its lost panel link is read on: the report of
// the link's return reaches the decoder. Another kind of line is not.
TEST_F(FrmCommTest, UnaLineaZntCheHaPersoLaCentraleVieneLettaAncora) {
    const int znt = Nodo("ZNT");
    const int tvc = Nodo("TVC");
    // Both flags are cleared after the second node exists, since Nodo sets the earlier nodes as
    // started.
    links::StatoLinks[znt].Avviato = links::StatoLinks[tvc].Avviato = false;
    testiDriver.enqueue(QStringLiteral("Z045R02199000"));
    // Looks for the read among the calls instead of comparing the whole list, because a text that
    // was read also leads to a processing call.
    EXPECT_TRUE(TickLinea(znt).contains(
        QStringLiteral("LeggiTesto%1(%2)").arg(static_cast<int>(links::FamigliaDriver::ZNT)).arg(znt)));
    EXPECT_EQ(TickLinea(tvc), QStringList{});
}

TEST_F(FrmCommTest, IlTimerDelNodoChiamaIlSuoTick) {
    Nodo("TCP");
    Nodo("RVX");
    chiamate.clear();
    // Fire runs the handler without waiting for the interval. Node 1 is TCP and node 2 is RVX, so
    // both the call's name and its index show that the timer serves its own node.
    app::FrmComm::Istanza().TimerNodo(2).Fire();
    EXPECT_EQ(chiamate, QStringList{"GestioneLineaSeriale(2)"});
}

TEST_F(FrmCommTest, UnErroreNelTickSiSegnalaENonEsce) {
    Nodo("RVX");
    guasto = "GestioneLineaSeriale";
    // The exception must be caught inside the tick and end up as a single log entry; otherwise it
    // would escape through the timer's handler.
    EXPECT_NO_THROW(app::FrmComm::Istanza().TickLinea(1));
    EXPECT_EQ(TestiLog(), QStringList{"error FrmComm:Tick"});
}

// Nothing new is written into the buffer; a text a drain left there (at its time budget) is
// drained again.
TEST_F(FrmCommTest, PollerConTestoVuotoNonToccaIlBuffer) {
    Nodo("ZNT");
    EXPECT_EQ(TickLinea(1), QStringList{Leggi(links::FamigliaDriver::ZNT)});
    core::ScriviBufferTesti(links::StatoLinks[1].BufferLinea, "vecchio");
    EXPECT_EQ(TickLinea(1), (QStringList{Leggi(links::FamigliaDriver::ZNT), "ElaboraBufferLinea(1)"}));
    // The recorder of ElaboraBufferLinea drains nothing, so the old text is still the one entry:
    // the empty read added none.
    EXPECT_EQ(links::StatoLinks[1].BufferLinea.Conta, 1);
}

TEST_F(FrmCommTest, PollerPortaOgniTestoNelBufferEPoiElaboraUnaVolta) {
    Nodo("TVC");
    testiDriver << "A"
                << "B"
                << "C";
    const QStringList c = TickLinea(1);
    // The whole batch goes into the buffer before the one processing call, which closes the tick;
    // the reads below then check that the texts kept their arrival order.
    EXPECT_EQ(c.count("ElaboraBufferLinea(1)"), 1);
    EXPECT_EQ(c.last(), "ElaboraBufferLinea(1)");
    core::BufferTesti& b = links::StatoLinks[1].BufferLinea;
    EXPECT_EQ(core::LeggiBufferTesti(b), "A");
    EXPECT_EQ(core::LeggiBufferTesti(b), "B");
    EXPECT_EQ(core::LeggiBufferTesti(b), "C");
    EXPECT_EQ(b.Conta, 0);
}

TEST_F(FrmCommTest, PollerSiFermaABufferPienoSenzaPerdereTesti) {
    Nodo("RFT");
    core::BufferTesti& b = links::StatoLinks[1].BufferLinea;
    // Leaves room for exactly one more text, so the first new one fills the buffer and the second
    // must not be fetched.
    for (int i = 0; i < links::DimensioneBufferLinea - 1; ++i)
        core::ScriviBufferTesti(b, "vecchio");
    testiDriver << "nuovo1"
                << "nuovo2";
    // The poller is called directly, without the choice by kind that TickLinea makes.
    app::FrmComm::Istanza().RF_handler(1);
    EXPECT_EQ(b.Conta, links::DimensioneBufferLinea);
    EXPECT_EQ(core::LeggiBufferTesti(b), "vecchio");            // nothing overwritten
    EXPECT_EQ(QStringList(testiDriver), QStringList{"nuovo2"}); // left with the driver for the next tick
    EXPECT_TRUE(TestiLog().isEmpty());
}

TEST_F(FrmCommTest, AttivaComandiUnoPerTickSuRvxEDirTuttiSugliAltri) {
    const int rvx = Nodo("RVX");
    const int dir = Nodo("DIR");
    const int znt = Nodo("ZNT");
    const int mon = Nodo("MON");
    const int slv = Nodo("SLV");
    // Two commands for each node tell the three behaviours apart after one tick: 1 left means one
    // taken, 0 means the queue was emptied, 2 means it was not touched.
    for (int n : {rvx, dir, znt, mon, slv}) {
        core::ScriviBufferTesti(links::StatoLinks[n].CodaComandi, "C1");
        core::ScriviBufferTesti(links::StatoLinks[n].CodaComandi, "C2");
    }
    app::FrmComm::Istanza().AttivaComandi().Fire();
    EXPECT_EQ(links::StatoLinks[rvx].CodaComandi.Conta, 1);
    EXPECT_EQ(links::StatoLinks[dir].CodaComandi.Conta, 1);
    EXPECT_EQ(links::StatoLinks[znt].CodaComandi.Conta, 0);
    EXPECT_EQ(links::StatoLinks[mon].CodaComandi.Conta, 0);
    EXPECT_EQ(links::StatoLinks[slv].CodaComandi.Conta, 2);
    // The second tick takes the last command of RVX and DIR, going from 1 to 0.
    app::FrmComm::Istanza().TickAttivaComandi();
    EXPECT_EQ(links::StatoLinks[rvx].CodaComandi.Conta, 0);
    EXPECT_EQ(links::StatoLinks[dir].CodaComandi.Conta, 0);
}

TEST_F(FrmCommTest, ComandiRitardatiZntInUnTickRvxInDueEPoiIlTimerSiFerma) {
    const int znt = Nodo("ZNT");
    const int rvx = Nodo("RVX");
    for (int n : {znt, rvx}) {
        core::ScriviBufferTesti(links::StatoLinks[n].CodaComandiRitardati, "G1");
        core::ScriviBufferTesti(links::StatoLinks[n].CodaComandiRitardati, "G2");
    }
    app::FrmComm& comm = app::FrmComm::Istanza();
    // A non-zero interval stands for a running timer here, and 0 for a stopped one.
    comm.AttivaComandiRitardati().SetInterval(5000);
    comm.TickAttivaComandiRitardati();
    EXPECT_EQ(links::StatoLinks[znt].CodaComandiRitardati.Conta, 0);
    EXPECT_EQ(links::StatoLinks[rvx].CodaComandiRitardati.Conta, 1);
    comm.TickAttivaComandiRitardati();
    EXPECT_EQ(links::StatoLinks[rvx].CodaComandiRitardati.Conta, 0);
    // This second walk emptied the last queue but did send a command, so the timer keeps its
    // interval until a walk finds nothing to send.
    EXPECT_EQ(comm.AttivaComandiRitardati().Interval(), 5000);
    comm.TickAttivaComandiRitardati(); // a walk that sends nothing stops the timer
    EXPECT_EQ(comm.AttivaComandiRitardati().Interval(), 0);
}

TEST_F(FrmCommTest, PescaComandoCheNonPrendeNullaNonBloccaIlTimer) {
    const int znt = Nodo("ZNT");
    core::ScriviBufferTesti(links::StatoLinks[znt].CodaComandiRitardati, "G1");
    core::ScriviBufferTesti(links::StatoLinks[znt].CodaComandi, "G1");
    // From here a take leaves the count unchanged, so a loop that waited for an empty ZNT queue
    // would never end.
    pescaBloccato = true;
    app::FrmComm& comm = app::FrmComm::Istanza();
    comm.AttivaComandiRitardati().SetInterval(8000);
    comm.TickAttivaComandi();
    comm.TickAttivaComandiRitardati();
    // One attempt for each queue: the walk gives up on a node as soon as a take brings nothing.
    EXPECT_EQ(chiamate, (QStringList{"PescaComando(1)", "PescaComandoRitardato(1)"}));
    // the walk ends although nothing was taken; the waiting entry keeps the timer for a later try
    EXPECT_NE(comm.AttivaComandiRitardati().Interval(), 0);
    EXPECT_EQ(links::StatoLinks[znt].CodaComandiRitardati.Conta, 1); // kept, not lost
    // Initialising the buffer again empties it, which removes the entry that was keeping the timer
    // alive.
    core::InitBufferTesti(links::StatoLinks[znt].CodaComandiRitardati, 500);
    comm.TickAttivaComandiRitardati(); // nothing waits any more: the timer stops
    EXPECT_EQ(comm.AttivaComandiRitardati().Interval(), 0);
}

} // namespace
