// A Master and its Slave Server end to end on loopback, set up as an installer sets them up: the
// Slave Server is the demo station (its panels on the panel simulator's line), made Slave Server 01
// of pair 02 with panel 1 in its Master's list and no operators of its own, so its Master is
// admitted with the site's link key; the Master is a new station (corvel --create-station), Server
// 01 with the same panels in its own panel database (the Slave polls the Master's panels) and the
// Slave link of pair 02. The Slave runs as its own process. Two zone alarms are raised at the Slave;
// the Master's operator acknowledges one of them at the Master, which runs in this process as the
// program assembles it. Then the Master is killed (SIGKILL) and started again, stopped in order
// (SIGTERM) and started again, as its own process, and started once more in this process: every
// time the Slave sends its current states again, with the time each alarm was raised. The Master
// keeps one alarm row per alarm and the one acknowledgement row, asks for the acknowledged alarm no
// more and for the other once, and shows both as active. A Master numbered otherwise than its Slave
// takes none of the Slave's records and logs the panel they name.
#include "app/finestre/Bianco.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/RecordCodaEventi.h"
#include "events/Riconoscimento.h"
#include "events/RigheEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/ModelloListaEventi.h"
#include "events/finestre/frmAck.h"
#include "links/AccessiLink.h"
#include "links/CriptaTesto.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/dao/Dao.h"
#include "support/ElencoRicezione.h"
#include "support/EseguiSql.h"
#include "support/PortaLibera.h"
#include "support/ResetTotale.h"
#include "support/RigheEventiFile.h"
#include "support/TempDir.h"
#include "tools/ProgrammiStazione.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using platform::dao::Database;
using testtools::ProcessoFiglio;

constexpr int kAttesa = 20000;
// The Master and its Slave Server share the station number of their panels; the pair is numbered
// by the TermId both ends of the link hold.
constexpr int kStazione = 1, kCoppia = 2, kPannello = 1;
const QString kChiaveSito = "Ab12Cd34"; // the site's own link key

int Offset() {
    return testsupport::PortaLibera() - (1900 + kCoppia); // the Slave listens for its Master on 1900 + pair
}

QString Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using testsupport::Esegui;

int Righe(const QString& eqarn, const QString& dove) {
    return testsupport::RigheEventiFile(eqarn, dove);
}

// The role, the one station connection and the link settings of a station folder.
void Configura(const QString& cartella, int tipoWks, int idWks, int tipoConnessione, int servId,
               int connessione, int offset) {
    const QString links = cartella + "Links.mdb";
    Esegui(links, "DELETE FROM ConfigWks");
    Esegui(links, "INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (?, ?, 'prova', ?)",
           {tipoWks, idWks, links::CriptaTesto(kChiaveSito)});
    Esegui(links, "DELETE FROM ConnessioneSRVTRM");
    Esegui(links,
           "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, A0, A1, A2, A3, Timeout, MK) "
           "VALUES (?, ?, ?, ?, 127, 0, 0, 1, 5, ?)",
           {tipoConnessione, servId, kCoppia, connessione, links::CriptaTesto(kChiaveSito)});
    // Quick reconnection: first retry after 200 ms, never more than 1 s apart.
    Esegui(cartella + "cfg.MDB", "UPDATE Parametri SET valore = 200 WHERE id = 13");
    Esegui(cartella + "cfg.MDB", "UPDATE Parametri SET valore = 1000 WHERE id = 9");
    QFile ini(cartella + "corvel.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
    ini.write(QStringLiteral("\n[tcp]\nportOffset=%1\n").arg(offset).toUtf8());
}

// The Master's entry of code 12 for zone `zona` of the panel, when it holds exactly one.
const events::RigaListaEventi* UnicaVoce(int zona) {
    const events::RigaListaEventi* trovata = nullptr;
    int n = 0;
    events::PerOgniRiga([&](const events::RigaListaEventi& r) {
        const panelcomm::RecordCentraleOnLine* k =
            panelcomm::IsKeyValida(r.Key) ? &panelcomm::ListaCentraliOnLine[r.Key] : nullptr;
        if (k && k->CodPeriferica == kPannello && r.Codice == 12 &&
            r.CodiceElemento.right(5).toInt() == zona) {
            ++n;
            trovata = events::EntrataDiId(r.Id);
        }
    });
    return n == 1 ? trovata : nullptr;
}

// The zones whose alarms wait for the Master's operator: those queued (read and put back in
// order) and the one the window shows.
QList<int> ZoneInAttesaAck() {
    QList<int> zone;
    for (int i = 0, n = events::CodaAck.Conta(); i < n; ++i) {
        const QString v = events::CodaAck.Preleva();
        events::RecordCodaEventi r;
        events::LeggiRecordCodaEventi(v, r);
        zone << r.CodiceElemento.right(5).toInt();
        events::CodaAck.Aggiungi(v);
    }
    if (!events::RecordAckCorrente.isEmpty()) zone << events::RecordAck().CodiceElemento.right(5).toInt();
    std::sort(zone.begin(), zone.end());
    return zone;
}

std::string Elenco() {
    return testsupport::ElencoRicezione();
}

class MasterESlave : public ::testing::Test {
protected:
    // The two station folders; the simulator and the Slave started. `connessione` 1: a local link,
    // 2: a remote one; `idMaster` the Master's own number.
    void Prepara(int connessione, int idMaster = kStazione, QList<int> pannelli = {kPannello}) {
        corvel = testtools::Programma(QString(), "corvel");
        simulatore = testtools::Programma("tools/simpanel", "corvel-simpanel");
        if (corvel.isEmpty() || simulatore.isEmpty() || testtools::ProgrammaDemo().isEmpty())
            GTEST_SKIP() << "corvel, corvel-simpanel and corvel-demo are built with the tests";
        slave = dir.Path() + "slave/";
        master = dir.Path() + "master/";
        numeroMaster = idMaster;
        const int offset = Offset();

        ASSERT_EQ(testtools::EseguiDemo(slave).Codice, 0);
        ASSERT_NO_FATAL_FAILURE(Configura(slave, links::SlaveServer, kStazione, links::ConnMaster, idMaster,
                                          connessione, offset));
        for (const int pannello : pannelli)
            Esegui(
                slave + "Links.mdb",
                "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (?, ?, ?, ?)",
                {links::ConnMaster, idMaster, kCoppia, pannello});
        Esegui(slave + "dati/operator.mdb", "DELETE FROM operatori");

        ASSERT_EQ(QProcess::execute(corvel, {"--create-station", master}), 0);
        ASSERT_NO_FATAL_FAILURE(
            Configura(master, links::Server, idMaster, links::ConnSlave, kStazione, connessione, offset));
        // The panels the Slave polls are the Master's own: its panel database holds them.
        for (const char* f : {"dati/DBQarn01.mdb", "dati/Modifica.mdb"}) {
            const QString copia = platform::dao::ResolveFileName(master + f);
            QFile::remove(copia);
            ASSERT_TRUE(QFile::copy(platform::dao::ResolveFileName(slave + f), copia)) << f;
        }
        eqarn = master + "dati/eqarn.mdb";

        ASSERT_TRUE(testtools::AvviaSimulatore(sim, simulatore, slave));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (ProcessoFiglio* p : {&stazioneSlave, &stazioneMaster}) {
            p->p.setProcessEnvironment(env);
            p->p.setStandardOutputFile(QProcess::nullDevice());
        }
        stazioneSlave.p.setStandardErrorFile(slave + "stderr.txt", QIODevice::Append);
        stazioneMaster.p.setStandardErrorFile(master + "stderr.txt", QIODevice::Append);
        stazioneSlave.p.start(corvel, {"--station", slave});
        ASSERT_TRUE(stazioneSlave.p.waitForStarted(kAttesa));
    }
    void TearDown() override {
        bianco.reset();
        testsupport::ResetTutto();
    }

    // The Master in this process, started as the program starts it; returns its Slave link's node.
    int AvviaMasterQui() {
        testsupport::ResetTutto();
        core::PathBase = master;
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
        EXPECT_EQ(links::WksLocale.TipoWKS, links::Server);
        int slv = 0;
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            if (links::TipoNodo(n) == links::TipoLink::SLV) slv = n;
        return slv;
    }
    void FermaMasterQui() {
        bianco.reset();
        testsupport::ResetTutto();
    }
    // The Master as its own process, until it has been admitted by its Slave and has its states.
    void AvviaMasterProcesso() {
        const int prima = Allineamenti();
        stazioneMaster.p.start(corvel, {"--station", master});
        ASSERT_TRUE(stazioneMaster.p.waitForStarted(kAttesa));
        ASSERT_TRUE(Attendi([&] { return Allineamenti() > prima; })) << Diagnosi();
    }
    // The connection sequences the Master's log shows ended with the states (text 543 and the pair,
    // which on the Master's side is its own number and the pair's).
    int Allineamenti() const {
        const QString log = Leggi(master + "dati/corvel.log");
        const QString coppia = QStringLiteral(" %1-%2")
                                   .arg(numeroMaster, 2, 10, QLatin1Char('0'))
                                   .arg(kCoppia, 2, 10, QLatin1Char('0'));
        return int(log.count("Connected to the Server" + coppia) + log.count("Collegato al Server" + coppia));
    }
    // The Slave link is admitted and its states came (122 closed the connection sequence).
    static bool Allineato(int slv) {
        return links::GetAccessoConsentitoLink(slv, 1) != 0 && links::GetCollegamentoInCorso(slv, 1) == 0 &&
               links::Links.Slave[1].ListaAllineata;
    }
    // Runs this process's event loop until `fatto` or `ms` are up, reading the simulator's log
    // meanwhile (a full pipe would stop the simulator).
    bool Attendi(const std::function<bool()>& fatto, int ms = kAttesa) {
        return QTest::qWaitFor(
            [&] {
                registroSim += sim.p.readAllStandardError();
                return fatto();
            },
            ms);
    }
    void Istruzione(const QString& testo) { sim.p.write((testo + "\n").toUtf8()); }
    int RigheAllarme(int zona) const {
        return Righe(eqarn, QStringLiteral("TipoEvento=12 AND EvAck=0 AND CodPeriferica=%1 AND NumZona=%2")
                                .arg(kPannello)
                                .arg(zona));
    }
    int RigheAck(int zona) const {
        return Righe(eqarn, QStringLiteral("TipoEvento=38 AND EvAck=12 AND CodPeriferica=%1 AND NumZona=%2")
                                .arg(kPannello)
                                .arg(zona));
    }
    // After a return: one alarm row per alarm of one time, the one acknowledgement row. The Master
    // in this process has its rows committed first; the Master as its own process decodes the
    // states after it logs the connection, and is given a while in which a second row would show.
    void UnaRigaPerAllarme(const char* quando) {
        if (bianco)
            events::AttendiRigheEventi();
        else
            Attendi([] { return false; }, 1500);
        for (const int z : {3, 4})
            EXPECT_EQ(RigheAllarme(z), 1) << quando << ": zone " << z << "\n" << Diagnosi();
        EXPECT_EQ(RigheAck(3), 1) << quando << "\n" << Diagnosi();
        EXPECT_EQ(RigheAck(4), 0) << quando << "\n" << Diagnosi();
    }
    std::string Diagnosi() const {
        return ("--- master log\n" + Leggi(master + "dati/corvel.log").right(4000) + "--- slave log\n" +
                Leggi(slave + "dati/corvel.log").right(3000) + "--- simulator\n" +
                QString::fromUtf8(registroSim.right(1500)))
            .toStdString();
    }

    testsupport::TempDir dir;
    QString corvel, simulatore, slave, master, eqarn;
    int numeroMaster = kStazione;
    ProcessoFiglio sim, stazioneSlave, stazioneMaster;
    QByteArray registroSim;
    std::unique_ptr<app::Bianco> bianco;
};

class MasterEndToEnd : public MasterESlave, public ::testing::WithParamInterface<int> {};

TEST_P(MasterEndToEnd, AMasterBackTwiceKeepsOneRowPerAlarmOfItsSlaveAndAsksOnlyForTheUnacknowledged) {
    ASSERT_NO_FATAL_FAILURE(Prepara(GetParam()));
    if (IsSkipped()) return;
    // The Master's operator sees both alarms of the Slave's panel and acknowledges zone 3's.
    int slv = AvviaMasterQui();
    ASSERT_GT(slv, 0);
    ASSERT_TRUE(Attendi([&] { return Allineato(slv); })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("alarm 1 3");
    Istruzione("alarm 1 4");
    ASSERT_TRUE(Attendi([&] { return RigheAllarme(3) == 1 && RigheAllarme(4) == 1; })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return UnicaVoce(3) && UnicaVoce(4) && ZoneInAttesaAck().size() == 2; }))
        << Elenco() << Diagnosi();
    const QString ora3 = UnicaVoce(3)->OraeData, ora4 = UnicaVoce(4)->OraeData;
    ASSERT_TRUE(Attendi([&] {
        events::frmAck* f = events::frmAck::Aperta();
        if (!f || !f->AckCommand()->isEnabled()) return false; // the guard is over
        if (events::RecordAck().CodiceElemento.right(5).toInt() == 3) return true;
        QTest::mouseClick(f->IconeAck(), Qt::LeftButton); // the operator brings zone 3's alarm up
        return false;
    })) << Diagnosi();
    QTest::mouseClick(events::frmAck::Aperta()->AckCommand(), Qt::LeftButton);
    ASSERT_TRUE(Attendi([&] { return RigheAck(3) == 1; })) << Diagnosi();
    ASSERT_EQ(ZoneInAttesaAck(), QList<int>{4}) << Elenco();
    FermaMasterQui();

    // The Master as its own process: back, then killed.
    ASSERT_NO_FATAL_FAILURE(AvviaMasterProcesso());
    UnaRigaPerAllarme("back the first time");
    stazioneMaster.p.kill();
    ASSERT_TRUE(stazioneMaster.p.waitForFinished(kAttesa));

    // Back after the kill, then stopped in order.
    ASSERT_NO_FATAL_FAILURE(AvviaMasterProcesso());
    UnaRigaPerAllarme("back after SIGKILL");
    stazioneMaster.p.terminate();
    ASSERT_TRUE(stazioneMaster.p.waitForFinished(kAttesa));
    EXPECT_EQ(stazioneMaster.p.exitStatus(), QProcess::NormalExit);

    // Back after the orderly stop, where its operator can be seen to.
    slv = AvviaMasterQui();
    ASSERT_GT(slv, 0);
    ASSERT_TRUE(Attendi([&] { return Allineato(slv); })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return UnicaVoce(3) && UnicaVoce(4); })) << Elenco() << Diagnosi();
    UnaRigaPerAllarme("back after SIGTERM");
    // Both active; zone 3 stays acknowledged, zone 4 is asked for once.
    const events::RigaListaEventi* z3 = UnicaVoce(3);
    const events::RigaListaEventi* z4 = UnicaVoce(4);
    ASSERT_TRUE(z3 && z4) << Elenco();
    EXPECT_FALSE(z3->Ripristinata) << Elenco();
    EXPECT_FALSE(z4->Ripristinata) << Elenco();
    EXPECT_EQ(z3->OraeData, ora3); // listed under the time each was raised
    EXPECT_EQ(z4->OraeData, ora4);
    EXPECT_FALSE(z3->AttesaAck) << Elenco();
    EXPECT_TRUE(z4->AttesaAck) << Elenco();
    EXPECT_EQ(ZoneInAttesaAck(), QList<int>{4}) << Elenco();
    EXPECT_EQ(stazioneSlave.p.state(), QProcess::Running);
    EXPECT_FALSE(Leggi(master + "dati/corvel.log").contains("does not hold; dropped")) << Diagnosi();

    // What the pair does as designed is news, never an error: the Slave's operator, cameras, relay
    // cards and tapes the Master does not take (said once a run), the files a remote link cannot read.
    const char* routine[] = {"refused: not taken on a SLV link",
                             "LoadSchedeRelayRemote",
                             "LoadVideoTapeRemoti",
                             "RiceviMessaggioTelecamera",
                             "RiceviMessaggioRelay",
                             "without a shared folder",
                             "not aligned at access"};
    for (const QString& file : {master + "stderr.txt", slave + "stderr.txt"})
        for (const QString& riga : Leggi(file).split('\n'))
            for (const char* r : routine)
                EXPECT_FALSE(riga.startsWith("corvel error:") && riga.contains(r)) << riga.toStdString();
    const QStringList notizie =
        Leggi(master + "stderr.txt").split('\n').filter("Slave Server 01-02 (node 1 leaf 1)");
    EXPECT_EQ(notizie.size(), 2)
        << notizie.join('\n').toStdString(); // the Master ran twice as its own process
    for (const QString& riga : notizie)
        EXPECT_TRUE(riga.startsWith("corvel info:")) << riga.toStdString();
}

// The link as local (the stations share their folders) and as remote.
INSTANTIATE_TEST_SUITE_P(LocaleERemoto, MasterEndToEnd, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 1 ? "LocalLink" : "RemoteLink");
                         });

// The Master's operator acknowledges an alarm of its Slave's panel: the row of the Master's
// reception window loses its bold at once and keeps it off while the Slave's link is quiet, as a
// plain Server's own alarm does (the panel's line there is heard all the time; this link is not).
TEST_F(MasterESlave, TheMastersAcknowledgementOfItsSlavesAlarmTakesTheBoldOffItsRowAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Prepara(1));
    if (IsSkipped()) return;
    const int slv = AvviaMasterQui();
    ASSERT_GT(slv, 0);
    ASSERT_TRUE(Attendi([&] { return Allineato(slv); })) << Diagnosi();
    bianco->Principale()->EseguiVoce("mnuricezione");
    const events::FrmRicezione* finestra = events::FrmRicezione::Aperta();
    ASSERT_NE(finestra, nullptr);
    // The font of zone 3's row as the window shows it; -1 no such row, 0 plain, 1 bold.
    const auto grassetto = [finestra] {
        const QAbstractItemModel* m = finestra->ListaEventi()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            const QModelIndex x = m->index(i, 0);
            const events::RigaListaEventi* r =
                events::EntrataDiId(x.data(events::ModelloListaEventi::RuoloId).toULongLong());
            if (r && r->Codice == 12 && r->CodiceElemento.right(5).toInt() == 3)
                return x.data(Qt::FontRole).value<QFont>().bold() ? 1 : 0;
        }
        return -1;
    };
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("alarm 1 3");
    ASSERT_TRUE(Attendi([&] {
        const events::frmAck* f = events::frmAck::Aperta();
        return grassetto() == 1 && f && f->AckCommand()->isEnabled();
    })) << Elenco()
        << Diagnosi();
    QTest::mouseClick(events::frmAck::Aperta()->AckCommand(), Qt::LeftButton);
    EXPECT_EQ(grassetto(), 0) << Elenco();
    ASSERT_TRUE(Attendi([&] { return RigheAck(3) == 1; })) << Diagnosi();
    Attendi([] { return false; }, 3000); // the Slave's link has nothing more to say
    EXPECT_EQ(grassetto(), 0) << Elenco();
    EXPECT_EQ(events::frmAck::Aperta(), nullptr);
}

// The alarms of a Slave's panel the Master's operator acknowledges, each case in its own pair of
// stations: an area other than the first, a panel without areas, a panel with three-digit zones,
// two zones of one area in alarm (the panel reports them in turn), the alarm restored (the zone
// back, the area disarmed) before the acknowledgement or after it, and raised again after that.
// Each time the Master's row loses its bold at once, or goes when the alarm was restored, and
// nothing waits for the operator afterwards: no window, no queued alarm, no row left bold.
struct CasoAck {
    const char* Nome;
    int Pannello, Area;
    QList<int> Zone;
    enum { Attivo, RipristinatoPrima, RipristinatoDopo, DiNuovo, SlaveRiavviato } Ripristino;
};

class AckDelloSlave : public MasterESlave, public ::testing::WithParamInterface<CasoAck> {};

TEST_P(AckDelloSlave, TheMastersAcknowledgementEndsTheWaitOfItsRow) {
    const CasoAck c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepara(1, kStazione, {c.Pannello}));
    if (IsSkipped()) return;
    const int slv = AvviaMasterQui();
    ASSERT_GT(slv, 0);
    ASSERT_TRUE(Attendi([&] { return Allineato(slv); })) << Diagnosi();
    bianco->Principale()->EseguiVoce("mnuricezione");
    const events::FrmRicezione* finestra = events::FrmRicezione::Aperta();
    ASSERT_NE(finestra, nullptr);
    const auto delPannello = [&](const events::RigaListaEventi& r) {
        return panelcomm::IsKeyValida(r.Key) &&
               panelcomm::ListaCentraliOnLine[r.Key].CodPeriferica == c.Pannello;
    };
    // The rows the window shows for the alarm of zone `z`: -1 bold, 0 plain, 1 restored.
    const auto righe = [&](int z) {
        QList<int> v;
        const QAbstractItemModel* m = finestra->ListaEventi()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            const QModelIndex x = m->index(i, 0);
            const events::RigaListaEventi* r =
                events::EntrataDiId(x.data(events::ModelloListaEventi::RuoloId).toULongLong());
            if (r && delPannello(*r) && r->Codice == 12 && r->CodiceElemento.right(5).toInt() == z)
                v << (r->Ripristinata ? 1 : x.data(Qt::FontRole).value<QFont>().bold() ? -1 : 0);
        }
        return v;
    };
    const auto tutte = [&](const QList<int>& attese) {
        for (const int z : c.Zone)
            if (righe(z) != attese) return false;
        return true;
    };
    const auto inAttesa = [&] {
        int n = 0;
        events::PerOgniRiga([&](const events::RigaListaEventi& r) { n += delPannello(r) && r.AttesaAck; });
        return n;
    };
    const auto finestraPronta = [] {
        const events::frmAck* f = events::frmAck::Aperta();
        return f && f->AckCommand()->isEnabled();
    };
    const auto righeAck = [&](int z) {
        return Righe(eqarn, QStringLiteral("TipoEvento=38 AND EvAck=12 AND CodPeriferica=%1 AND NumZona=%2")
                                .arg(c.Pannello)
                                .arg(z));
    };
    const auto ripristina = [&] {
        for (const int z : c.Zone)
            Istruzione(QStringLiteral("restore %1 %2").arg(c.Pannello).arg(z));
        Istruzione(QStringLiteral("disarm %1 %2").arg(c.Pannello).arg(c.Area));
    };
    const auto allarme = [&] {
        Istruzione(QStringLiteral("arm %1 %2").arg(c.Pannello).arg(c.Area));
        for (const int z : c.Zone)
            Istruzione(QStringLiteral("alarm %1 %2").arg(c.Pannello).arg(z));
    };
    // Every zone's alarm acknowledged in the window, as it shows them; each row changes at once.
    const auto riconosci = [&](const QList<int>& dopo, int volte) {
        for (qsizetype i = 0; i < c.Zone.size(); ++i) {
            ASSERT_TRUE(Attendi(finestraPronta)) << Elenco() << Diagnosi();
            const int z = events::RecordAck().CodiceElemento.right(5).toInt();
            ASSERT_TRUE(c.Zone.contains(z)) << z;
            QTest::mouseClick(events::frmAck::Aperta()->AckCommand(), Qt::LeftButton);
            EXPECT_EQ(righe(z), dopo) << "zone " << z << "\n" << Elenco();
        }
        for (const int z : c.Zone)
            EXPECT_TRUE(Attendi([&] { return righeAck(z) == volte; })) << "zone " << z << "\n" << Diagnosi();
    };

    ASSERT_TRUE(Attendi([&] {
        return registroSim.contains(QStringLiteral("panel %1 poll").arg(c.Pannello).toUtf8());
    })) << Diagnosi();
    allarme();
    ASSERT_TRUE(Attendi([&] {
        return tutte({-1}) && finestraPronta() && events::CodaAck.Conta() + 1 == c.Zone.size();
    })) << Elenco()
        << Diagnosi();
    if (c.Ripristino == CasoAck::SlaveRiavviato) {
        // The Slave stops and comes back: it sends its current states again, this alarm with them.
        const int prima = Allineamenti();
        stazioneSlave.p.kill();
        ASSERT_TRUE(stazioneSlave.p.waitForFinished(kAttesa));
        stazioneSlave.p.start(corvel, {"--station", slave});
        ASSERT_TRUE(stazioneSlave.p.waitForStarted(kAttesa));
        ASSERT_TRUE(Attendi([&] { return Allineamenti() > prima && Allineato(slv); }, 2 * kAttesa))
            << Diagnosi();
        Attendi([] { return false; }, 1500); // the states it sends
    }
    if (c.Ripristino == CasoAck::RipristinatoPrima) {
        ripristina();
        ASSERT_TRUE(Attendi([&] { return tutte({1}); })) << Elenco() << Diagnosi();
    }
    ASSERT_NO_FATAL_FAILURE(
        riconosci(c.Ripristino == CasoAck::RipristinatoPrima ? QList<int>{} : QList<int>{0}, 1));
    if (c.Ripristino == CasoAck::RipristinatoDopo || c.Ripristino == CasoAck::DiNuovo) {
        ripristina();
        ASSERT_TRUE(Attendi([&] { return tutte({}); })) << Elenco() << Diagnosi();
    }
    if (c.Ripristino == CasoAck::DiNuovo) {
        allarme();
        ASSERT_TRUE(Attendi([&] { return tutte({-1}) && finestraPronta(); })) << Elenco() << Diagnosi();
        ASSERT_NO_FATAL_FAILURE(riconosci({0}, 2));
    }
    Attendi([] { return false; }, 3000); // what the Slave still sends
    const bool attivo = c.Ripristino == CasoAck::Attivo || c.Ripristino == CasoAck::DiNuovo ||
                        c.Ripristino == CasoAck::SlaveRiavviato;
    EXPECT_TRUE(tutte(attivo ? QList<int>{0} : QList<int>{})) << Elenco();
    EXPECT_EQ(inAttesa(), 0) << Elenco();
    EXPECT_EQ(events::frmAck::Aperta(), nullptr);
    EXPECT_EQ(events::CodaAck.Conta(), 0);
    for (const int z : c.Zone)
        EXPECT_EQ(righeAck(z), c.Ripristino == CasoAck::DiNuovo ? 2 : 1) << "zone " << z << "\n"
                                                                         << Diagnosi();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, AckDelloSlave,
    ::testing::Values(CasoAck{"SecondArea", 1, 2, {5}, CasoAck::Attivo},
                      CasoAck{"PanelWithoutAreas", 3, 1, {2}, CasoAck::Attivo},
                      CasoAck{"ThreeDigitZones", 2, 1, {2}, CasoAck::Attivo},
                      CasoAck{"TwoZonesOfOneArea", 1, 1, {3, 4}, CasoAck::Attivo},
                      CasoAck{"RestoredBefore", 1, 1, {3}, CasoAck::RipristinatoPrima},
                      CasoAck{"RestoredAfter", 1, 2, {6}, CasoAck::RipristinatoDopo},
                      CasoAck{"RaisedAgainAfterItsRestore", 1, 1, {3, 4}, CasoAck::DiNuovo},
                      CasoAck{"SlaveBackBeforeTheAcknowledgement", 1, 1, {3}, CasoAck::SlaveRiavviato}),
    [](const ::testing::TestParamInfo<CasoAck>& i) { return std::string(i.param.Nome); });

// A Master given a number of its own while its Slave Server kept another: the Slave's records
// name the panels by the Slave's number, which names no panel of the Master. Its alarms cannot be
// taken for the Master's panels, and the Master's log says which panel its Slave names, so the
// installer sees why nothing comes in.
TEST_F(MasterESlave, AMasterNumberedOtherwiseThanItsSlaveSaysWhichPanelItCannotTake) {
    ASSERT_NO_FATAL_FAILURE(Prepara(1, 3));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(AvviaMasterProcesso());
    // The states the Slave sends at the access already name the panel the Master does not hold.
    EXPECT_TRUE(Attendi([&] {
        return Leggi(master + "dati/corvel.log")
            .contains(
                "error DecodificaEventoMonitor: a record of node 1 (SLV) leaf 1 names panel 01-001 sector");
    })) << Diagnosi();
    // Nor is an alarm of it taken for another panel.
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("alarm 1 3");
    Attendi([] { return false; }, 3000); // what the Slave sends on
    EXPECT_EQ(Righe(eqarn, "TipoEvento=12"), 0) << Diagnosi();
}

} // namespace
