// A Server and its Terminal end to end on loopback: the Server is the demo station (its panels on
// the panel simulator, two operators) made a Server with one Terminal connection and panel 1 in
// that Terminal's list, running as its own process; the Terminal runs in this process, started as
// the program starts it, on a station folder that reads the Server's panel database. While the
// Terminal is refused (a wrong password) an alarm on the Server's panel reaches it not at all; once
// admitted it receives the alarm with the current states and the live alarms after it, its
// operator acknowledges them, and a command it gives reaches the Server's panel, recorded there
// under the operator the Server admitted. A Terminal on a remote link (its own copy of the Server's
// panels) is aligned at its access, whether it never ran or a panel changed while it was off.
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/VideoTape.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/frmbase.h"
#include "app/finestre/frmstatus.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/VistaPrincipale.h"
#include "events/CodeComandi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Riconoscimento.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "links/AccessiLink.h"
#include "links/AccessoServer.h"
#include "links/CriptaTesto.h"
#include "links/Links.h"
#include "links/RicezioneTelecamere.h"
#include "links/StatoConnessioni.h"
#include "maps/ModelloMappe.h"
#include "maps/SchemiMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DatabaseStazione.h"
#include "support/ElencoRicezione.h"
#include "support/EseguiSql.h"
#include "support/PortaLibera.h"
#include "support/ResetTotale.h"
#include "support/RigheEventiFile.h"
#include "support/TempDir.h"
#include "tools/ProgrammiStazione.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <utility>

namespace {

using platform::dao::Database;
using testtools::ProcessoFiglio;

constexpr int kAttesa = 15000;
// The station's promises: an operator change at a Terminal, and the next alarm, within 2 s; a
// returning peer linked within 15 s. A sanitizer build runs several times slower and checks
// memory, not timing, so it gets three times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFattore = 3;
#else
constexpr int kFattore = 1;
#endif
constexpr int kEntroCambio = 2000 * kFattore, kEntroRitorno = 15000 * kFattore;
constexpr int kServer = 1, kTermId = 2;
const QString kChiaveSito = "Ab12Cd34"; // the site's own link key

int Offset() {
    return testsupport::PortaLibera() - (1500 + kTermId);
}

QString Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using testsupport::Esegui;

// Rows of the event table matching the condition.
int Righe(const QString& eqarn, const QString& dove, const QVariantList& valori) {
    return testsupport::RigheEventiFile(eqarn, dove, valori);
}

// The station's settings every station of this test shares: its port offset, quick reconnection.
void Impostazioni(const QString& cartella, int offset) {
    Esegui(cartella + "cfg.MDB", "UPDATE Parametri SET valore = 200 WHERE id = 13");
    Esegui(cartella + "cfg.MDB", "UPDATE Parametri SET valore = 1000 WHERE id = 9");
    QFile ini(cartella + "corvel.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
    ini.write(QStringLiteral("\n[tcp]\nportOffset=%1\n").arg(offset).toUtf8());
}

void Ruolo(const QString& cartella, int tipoWks, int idWks) {
    const QString links = cartella + "Links.mdb";
    Esegui(links, "DELETE FROM ConfigWks");
    Esegui(links, "INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (?, ?, 'prova', ?)",
           {tipoWks, idWks, links::CriptaTesto(kChiaveSito)});
}

// The one station connection of the test: a shared database (connessione 1, its folder dbPath) or
// a remote link (2, the station keeps its own copy of the Server's panels).
void Connessione(const QString& cartella, int tipo, int connessione, const QString& dbPath,
                 const QString& chiave = kChiaveSito) {
    Esegui(
        cartella + "Links.mdb",
        "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, DBPath, A0, A1, A2, A3, Timeout, "
        "MK) VALUES (?, ?, ?, ?, ?, 127, 0, 0, 1, 5, ?)",
        {tipo, kServer, kTermId, connessione, dbPath, links::CriptaTesto(chiave)});
}

class TerminaleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        corvel = testtools::Programma(QString(), "corvel");
        simulatore = testtools::Programma("tools/simpanel", "corvel-simpanel");
        if (corvel.isEmpty() || simulatore.isEmpty() || testtools::ProgrammaDemo().isEmpty())
            GTEST_SKIP() << "corvel, corvel-simpanel and corvel-demo are built with the tests";
        server = dir.Path() + "server/";
        terminale = dir.Path() + "terminale/";
    }
    // The Server: the demo station, a Server with Terminal 02 and `pannelli` in its list, on a link
    // of kind `connessione`. The Terminal: a new station that monitors Server 01 on that link,
    // reading the Server's database when it is shared. Then the simulator and the Server start.
    void Prepara(int connessione, const QList<int>& pannelli, const std::function<void()>& ritocca = {}) {
        offset = Offset();
        ASSERT_EQ(testtools::EseguiDemo(server).Codice, 0);
        ASSERT_TRUE(QFileInfo::exists(platform::dao::ResolveFileName(server + "dati/DBQarn01.mdb")));
        Ruolo(server, links::Server, kServer);
        Connessione(server, links::ConnTerminale, connessione, {});
        for (const int cod : pannelli)
            Esegui(
                server + "Links.mdb",
                "INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) VALUES (?, ?, ?, ?)",
                {links::ConnTerminale, kServer, kTermId, cod});
        Impostazioni(server, offset);
        for (const QString& riga : Leggi(server + "operatori-demo.txt").split('\n'))
            if (riga.startsWith("0001 "))
                password = riga.mid(5).trimmed();
            else if (riga.startsWith("0002 "))
                password2 = riga.mid(5).trimmed();
        ASSERT_FALSE(password.isEmpty());

        ASSERT_EQ(QProcess::execute(corvel, {"--create-station", terminale}), 0);
        Ruolo(terminale, links::Terminal, kTermId);
        Connessione(terminale, links::ConnMonitor, connessione,
                    connessione == 1 ? server + "dati/" : QString(), chiaveTerminale);
        Impostazioni(terminale, offset);
        if (perditaRapida) // the link is lost 2 s after the peer was last heard
            for (const QString& c : {server, terminale}) {
                Esegui(c + "cfg.MDB", "UPDATE Parametri SET valore = 500 WHERE id = 15");
                Esegui(c + "Links.mdb", "UPDATE ConnessioneSRVTRM SET Timeout = 2");
            }

        if (ritocca) ritocca();
        ASSERT_TRUE(testtools::AvviaSimulatore(sim, simulatore, server));
        AvviaServer();
    }
    void AvviaServer() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        stazione.p.setProcessEnvironment(env);
        stazione.p.setStandardOutputFile(QProcess::nullDevice());
        stazione.p.setStandardErrorFile(server + "stderr.txt", QIODevice::Append);
        stazione.p.start(corvel, {"--station", server});
        ASSERT_TRUE(stazione.p.waitForStarted(kAttesa));
    }
    // The Terminal, started as the program starts it; returns its MON node.
    int AvviaTerminale() {
        core::PathBase = terminale;
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
        EXPECT_EQ(links::WksLocale.TipoWKS, links::Terminal);
        int mon = 0;
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            if (links::TipoNodo(n) == links::TipoLink::MON) mon = n;
        return mon;
    }
    void TearDown() override { bianco.reset(); }

    // Runs this process's event loop (the Terminal's timers) until `fatto` or the time is up.
    bool Attendi(const std::function<bool()>& fatto) {
        return QTest::qWaitFor(
            [&] {
                registroSim += sim.p.readAllStandardError();
                return fatto();
            },
            kAttesa);
    }
    void Istruzione(const QString& testo) { sim.p.write((testo + "\n").toUtf8()); }
    int RigheServer(const QString& dove, const QVariantList& valori) {
        return Righe(server + "dati/eqarn.mdb", dove, valori);
    }
    // What the server access window does with the code and password its operator types.
    static void Accedi(int nodo, const QString& codice, const QString& pw) {
        while (links::CodaRichiesteAccesso.Conta > 0)
            core::LeggiBufferTesti(links::CodaRichiesteAccesso);
        links::SetAttesaPasswordLink(nodo, 1, 0);
        links::SetCodOperatoreLink(nodo, 1, codice);
        links::SetPasswordLink(nodo, 1, pw);
        links::RichiediAccessoServer(nodo, 1);
    }
    // The Terminal's reception list holds code `codice` of a key of panel `pannello` for zone `zona`.
    static bool InRicezione(int codice, int zona, int pannello = 1) {
        return InLista(codice, zona, pannello) > 0;
    }
    // How many entries of the Terminal's reception list hold that code and zone.
    static int InLista(int codice, int zona, int pannello) {
        int n = 0;
        for (const events::RigaListaEventi& r : events::ListaEventiRicezione()) {
            const panelcomm::RecordCentraleOnLine* k =
                r.Key > 0 && r.Key < panelcomm::ListaCentraliOnLine.size()
                    ? &panelcomm::ListaCentraliOnLine[r.Key]
                    : nullptr;
            if (k && k->ServId == kServer && k->CodPeriferica == pannello && r.Codice == codice &&
                r.CodiceElemento.right(5).toInt() == zona)
                ++n;
        }
        return n;
    }
    // The rows of the reception window's panel list, as its operator sees them.
    static QStringList ElencoPeriferiche() {
        QStringList v;
        const events::FrmRicezione* f = events::FrmRicezione::Aperta();
        const QAbstractItemModel* m = f ? f->ListaPeriferiche()->model() : nullptr;
        for (int i = 0; m && i < m->rowCount(); ++i)
            v << m->index(i, 0).data().toString();
        return v;
    }
    std::string Diagnosi() const {
        return ("--- server log\n" + Leggi(server + "dati/corvel.log") + "--- terminal log\n" +
                Leggi(terminale + "dati/corvel.log") + "--- simulator\n" +
                QString::fromUtf8(registroSim.right(1500)))
            .toStdString();
    }

    testsupport::TempDir dir;
    QString corvel, simulatore, server, terminale, password, password2;
    QString chiaveTerminale = kChiaveSito; // the link key of the Terminal's connection
    bool perditaRapida = false;            // a silent peer is taken as lost after 2 s
    int offset = 0;                        // of every link port
    ProcessoFiglio sim, stazione;
    QByteArray registroSim;
    std::unique_ptr<app::Bianco> bianco;
};

TEST_F(TerminaleEndToEnd, AnAdmittedTerminalReceivesTheServersAlarmsAcknowledgesAndCommandsItsPanel) {
    Prepara(1, {1});
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);

    // The Server asks for a password; a wrong one is refused and the Terminal stays outside.
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", "sbagliata");
    ASSERT_TRUE(Attendi([&] { return Leggi(server + "dati/corvel.log").contains("wrong password"); }))
        << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    ASSERT_TRUE(Attendi([&] { return RigheServer("TipoEvento=4 AND CodPeriferica=1", {}) >= 1; }))
        << Diagnosi();
    Istruzione("alarm 1 3");
    ASSERT_TRUE(Attendi([&] {
        return RigheServer("TipoEvento=12 AND CodPeriferica=1 AND NumZona=3", {}) >= 1;
    })) << Diagnosi();
    QTest::qWait(500); // what the Server might still send on
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
    EXPECT_TRUE(events::ListaEventiRicezione().isEmpty());

    // Admitted: the alarm comes with the current states, a new one live.
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return InRicezione(12, 3); })) << Diagnosi();
    EXPECT_NE(links::GetAccessoConsentitoLink(mon, 1), 0);
    // The reception window's list of every panel holds the sectors of the Server's panel.
    EXPECT_EQ(ElencoPeriferiche(), QStringList({"Warehouse First floor", "Warehouse Ground floor"}));
    // The Server's cameras came with the access: their transfer gauge is gone again.
    EXPECT_FALSE(links::TelecamereRicevute().isEmpty());
    EXPECT_FALSE(app::frmstatus::Istanza().isVisible());
    Istruzione("alarm 1 4");
    ASSERT_TRUE(Attendi([&] { return InRicezione(12, 4); })) << Diagnosi();

    // The Terminal's operator acknowledges: the acknowledgement row is written at the Terminal.
    ASSERT_TRUE(Attendi([&] { return events::frmAck::Aperta() != nullptr; })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return events::frmAck::Aperta()->AckCommand()->isEnabled(); })); // read
    QTest::mouseClick(events::frmAck::Aperta()->AckCommand(), Qt::LeftButton);
    EXPECT_TRUE(Attendi([&] { return Righe(terminale + "dati/eqarn.mdb", "TipoEvento=38", {}) >= 1; }))
        << Diagnosi();

    // A command of the Terminal (disarm sector 1) reaches the panel; the Server records it under
    // the operator it admitted on the link and the link's origin.
    const int key = panelcomm::GetKeyCentrale(kServer, 1, 1);
    ASSERT_GT(key, 0);
    events::NuovoComandoInCoda(key, 1, 0, true, QStringLiteral("0000"), links::GetOrigineComando(key));
    EXPECT_TRUE(Attendi([&] { return registroSim.contains("panel 1 area 1 disarmed"); })) << Diagnosi();
    EXPECT_TRUE(Attendi([&] {
        return RigheServer("stato=2 AND CodPeriferica=1 AND OperatoreEvento=? AND Jolly=?", {"0001", 102}) >=
               1;
    })) << Diagnosi();
    EXPECT_FALSE(Leggi(server + "dati/corvel.log").contains("LeggiMessaggiTerminale")) << Diagnosi();
    EXPECT_EQ(stazione.p.state(), QProcess::Running);

    // The Server's relay card came with the access, read from its shared folder: the Terminal
    // switches its yard lights and the Server's state report shows them on.
    int card = 0;
    for (int i = actuators::NumSchedeRelayLocali + 1; i <= actuators::NumSchedeRelay; ++i)
        if (actuators::SchedaRelay(i)->IdWks == kServer) card = i;
    ASSERT_GT(card, 0) << Diagnosi();
    ASSERT_EQ(actuators::RelayDi(card, 2)->Descrizione, "Yard lights");
    EXPECT_FALSE(actuators::RelayDi(card, 2)->stato);
    EXPECT_TRUE(actuators::ComandaRelay(card, 2, true));
    EXPECT_TRUE(Attendi([&] { return actuators::RelayDi(card, 2)->stato; })) << Diagnosi();
    // and its tape device is listed for the operator's commands.
    EXPECT_EQ(actuators::NumTape, actuators::NumTapeLocali + 1);
    EXPECT_EQ(actuators::Tape(actuators::NumTape)->IdWks, kServer);
    const QString log = Leggi(terminale + "dati/corvel.log");
    for (const char* mai : {"Error loading", "RiceviMessaggioRelay", "shared folder"})
        EXPECT_FALSE(log.contains(mai)) << mai << "\n" << Diagnosi();
}

} // namespace

namespace {

// The remote Terminal's list is aligned: every panel's configuration arrived, the states were asked
// for and sent (122 closed the connection sequence).
bool Allineato(int mon) {
    return links::Links.Monitor[1].ListaAllineata && links::GetCollegamentoInCorso(mon, 1) == 0 &&
           links::GetAccessoConsentitoLink(mon, 1) != 0;
}

} // namespace

// A remote Terminal never started before knows none of the Server's panels: at its access it asks
// for them, then for the states, and an alarm raised afterwards on either panel reaches it.
// What this process writes to standard error while it lives.
struct StderrCatturato {
    static inline QStringList righe;
    static void Cattura(QtMsgType, const QMessageLogContext&, const QString& m) { righe << m; }
    QtMessageHandler prima;
    StderrCatturato() : prima(qInstallMessageHandler(Cattura)) { righe.clear(); }
    ~StderrCatturato() { qInstallMessageHandler(prima); }
};

TEST_F(TerminaleEndToEnd, AFreshRemoteTerminalGetsThePanelsAndTheAlarmsRaisedAfterItsAccess) {
    Prepara(2, {1, 2});
    StderrCatturato stderrTerminale;
    // The Server's maps as this Terminal keeps them, in its own data folder: its link reaches no
    // folder of the Server's.
    {
        static const platform::dao::Schema schema = maps::SchemaMappe();
        const platform::dao::DaoError e = platform::dao::InTransazioneDatabase(
            terminale + "dati/Mappe.mdb", &schema,
            [](platform::dao::Database& db, platform::dao::DaoError& err) {
                if (!db.Execute(
                        "INSERT INTO Mappe VALUES (1, -1, 'Warehouse plan', 0, -1, 'w.bmp', 'Model', -1)"))
                    err = db.LastError();
            });
        ASSERT_FALSE(e) << e.Description.toStdString();
    }
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_EQ(maps::NumMappe, 1) << Diagnosi();
    EXPECT_EQ(maps::TabMappe[1].IdWks, kServer);
    EXPECT_EQ(maps::TabMappe[1].Descrizione, "Warehouse plan");
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return Allineato(mon); })) << Diagnosi();
    EXPECT_FALSE(core::TestoAvvisi().contains("Server 01-02")) << core::TestoAvvisi().toStdString();
    // The reception window's list of every panel holds the Server's panels.
    QList<int> elencati;
    for (const int k : events::ListaPerifericheRicezione())
        if (panelcomm::IsKeyValida(k)) elencati << panelcomm::ListaCentraliOnLine[k].CodPeriferica;
    EXPECT_TRUE(elencati.contains(1) && elencati.contains(2)) << elencati.size();
    // and so does the reception window, under the names the configuration received gives them
    EXPECT_EQ(ElencoPeriferiche(),
              QStringList({"Offices Offices", "Warehouse First floor", "Warehouse Ground floor"}));
    for (const auto& [cod, nome] : {std::pair{1, "Warehouse"}, std::pair{2, "Offices"}}) {
        const int i = panels::IndicePeriferica(kServer, cod);
        ASSERT_GT(i, 0);
        EXPECT_EQ(panels::ListaPeriferiche[i].descrizione, nome);
    }
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 2 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("arm 2 1");
    Istruzione("alarm 1 3");
    Istruzione("alarm 2 5");
    EXPECT_TRUE(Attendi([&] { return InRicezione(12, 3, 1) && InRicezione(12, 5, 2); })) << Diagnosi();
    // Every text of the alignment was one its receiver takes.
    EXPECT_FALSE(Leggi(terminale + "dati/corvel.log").contains(" refused: ")) << Diagnosi();
    // The Server's relay card and tape device live in its own folder, which this Terminal does not
    // share: it lists neither, says so once, and takes the relay states in silence.
    EXPECT_EQ(actuators::NumSchedeRelay, actuators::NumSchedeRelayLocali);
    EXPECT_EQ(actuators::NumTape, actuators::NumTapeLocali);
    const QString log = Leggi(terminale + "dati/corvel.log");
    EXPECT_EQ(
        log.count("Station 01 is linked without a shared folder, so its Relay.MDB is not read: its relay "
                  "cards are not listed here and their states are ignored"),
        1)
        << Diagnosi();
    EXPECT_EQ(log.count("Station 01 is linked without a shared folder, so its VideoTape.MDB is not read"), 1);
    // What a fresh remote Terminal does at its access, as it is made to, is news, not an error.
    EXPECT_EQ(log.count("panel list of link 01-02 not aligned at access"), 1) << Diagnosi();
    for (const char* notizia : {"without a shared folder", "not aligned at access"}) {
        const QStringList righe = StderrCatturato::righe.filter(notizia);
        EXPECT_FALSE(righe.isEmpty()) << notizia;
        for (const QString& r : righe)
            EXPECT_TRUE(r.startsWith("corvel info: ")) << r.toStdString();
    }
    EXPECT_FALSE(log.contains("Error loading")) << Diagnosi();
    EXPECT_FALSE(log.contains("RiceviMessaggioRelay")) << Diagnosi();
}

// A remote Terminal that comes back after a panel changed at the Server while it was off: the
// changed panel is asked for at its access, and the alarms of every panel reach it.
TEST_F(TerminaleEndToEnd, ARemoteTerminalBackAfterAPanelChangedGetsTheAlarmsOfEveryPanel) {
    Prepara(2, {1, 2});
    // Its copy of the Server's panels, made when it last ran, with panel 2 as it was before the change.
    for (const char* f : {"dati/DBQarn01.mdb", "dati/Modifica.mdb"}) {
        const QString copia = platform::dao::ResolveFileName(terminale + f);
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(platform::dao::ResolveFileName(server + f), copia)) << f;
    }
    Esegui(terminale + "dati/Modifica.mdb",
           "UPDATE Periferiche SET UltimaModifica = '08:00:0001012026' WHERE codPeriferica = 2");
    Esegui(terminale + "dati/DBQarn01.mdb", "UPDATE Periferiche SET descrizione = 'Old offices' WHERE "
                                            "codPeriferica = 2");
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return Allineato(mon); })) << Diagnosi();
    EXPECT_EQ(panels::ListaPeriferiche[panels::IndicePeriferica(kServer, 2)].descrizione, "Offices");
    EXPECT_EQ(ElencoPeriferiche(),
              QStringList({"Offices Offices", "Warehouse First floor", "Warehouse Ground floor"}));
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 2 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("arm 2 1");
    Istruzione("alarm 1 3");
    Istruzione("alarm 2 5");
    EXPECT_TRUE(Attendi([&] { return InRicezione(12, 3, 1) && InRicezione(12, 5, 2); })) << Diagnosi();
}

// An alarm the Server keeps listed only for its acknowledgement (the zone back at rest, the area
// disarmed) is no alarm for a Terminal admitted afterwards; a live alarm of the other sector is.
TEST_F(TerminaleEndToEnd, AnAlarmRestoredOnTheServerIsNotSentToTheTerminalAsActive) {
    Prepara(1, {1});
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 2");
    Istruzione("alarm 1 6");
    ASSERT_TRUE(Attendi([&] {
        return RigheServer("TipoEvento=12 AND CodPeriferica=1 AND NumZona=6", {}) >= 1;
    })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("alarm 1 3");
    ASSERT_TRUE(Attendi([&] {
        return RigheServer("TipoEvento=12 AND CodPeriferica=1 AND NumZona=3", {}) >= 1;
    })) << Diagnosi();
    Istruzione("restore 1 3");
    Istruzione("disarm 1 1");
    ASSERT_TRUE(Attendi([&] { return RigheServer("TipoEvento=20 AND CodPeriferica=1", {}) >= 1; }))
        << Diagnosi();
    // A few more answers of the panel after its disarming, so the Server has ended the zone's alarm
    // however loaded the machine is.
    const qsizetype interrogazioni = registroSim.count("panel 1 poll");
    ASSERT_TRUE(Attendi([&] { return registroSim.count("panel 1 poll") >= interrogazioni + 5; }))
        << Diagnosi();

    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    // the second sector's entries come after the first's
    ASSERT_TRUE(Attendi([&] { return InRicezione(12, 6); })) << Diagnosi();
    QTest::qWait(500);
    EXPECT_FALSE(InRicezione(12, 3)) << Diagnosi();
}

// A Terminal whose link key is not the Server's is refused before any text: its operator reads why
// on its main window, and its log says it once.
TEST_F(TerminaleEndToEnd, ATerminalWithAnotherLinkKeyShowsWhyItIsNotLinked) {
    chiaveTerminale = "11111111";
    Prepara(2, {1});
    ASSERT_GT(AvviaTerminale(), 0);
    const QString perche = "Server 01-02: link not opened: the Server does not take this station's link key";
    ASSERT_TRUE(Attendi([&] { return core::TestoAvvisi().contains(perche); })) << Diagnosi();
    QTest::qWait(1500); // a few more attempts
    EXPECT_EQ(Leggi(terminale + "dati/corvel.log").count(perche), 1) << Diagnosi();
    EXPECT_TRUE(core::TestoAvvisi().contains(perche));
    EXPECT_FALSE(Leggi(terminale + "dati/corvel.log").contains("11111111"));
}

// A Terminal that had been linked, whose Server comes back with another link key: its operator
// reads why it is not linked, and its log says it once, not as a lost link's quiet attempts.
TEST_F(TerminaleEndToEnd, ALinkedTerminalWhoseKeyTheServerNoLongerTakesShowsWhy) {
    Prepara(2, {1});
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return Allineato(mon); })) << Diagnosi();
    stazione.p.terminate();
    ASSERT_TRUE(stazione.p.waitForFinished(kAttesa));
    Esegui(server + "Links.mdb", "UPDATE ConfigWks SET MK = ?", {links::CriptaTesto("Zz98Yy76")});
    AvviaServer();
    const QString perche = "Server 01-02: link not opened: the Server does not take this station's link key";
    ASSERT_TRUE(Attendi([&] { return core::TestoAvvisi().contains(perche); })) << Diagnosi();
    QTest::qWait(1500); // a few more attempts
    EXPECT_EQ(Leggi(terminale + "dati/corvel.log").count(perche), 1) << Diagnosi();
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
}

// A Server just made by --create-station, without operators and with the link password every
// installation ships with, and its Terminal alike: the link opens, but nothing proves who the
// Terminal is and no operator's password can. Both logs say that the link password must be set at
// both stations and where; the Terminal's operator reads it and is asked for no password.
TEST_F(TerminaleEndToEnd, ANewServerWithTheShippedLinkKeySaysAtBothStationsThatTheKeyMustBeSet) {
    chiaveTerminale = QString(); // the installation's default
    Prepara(2, {1}, [&] {
        Esegui(server + "Links.mdb", "UPDATE ConfigWks SET MK = ''");
        Esegui(server + "Links.mdb", "UPDATE ConnessioneSRVTRM SET MK = ''");
        Esegui(server + "dati/operator.mdb", "DELETE FROM operatori");
    });
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    const QString alTerminale =
        "Server 01-02 does not admit this station: it has no operators and its link password is the one "
        "every "
        "installation ships with; set the same link password at both stations (column MK of ConfigWks in "
        "Links.mdb, or links/passwordPredefinita in corvel.ini), or define operators there";
    const QString alServer =
        "TER 01-02 not admitted: this station has no operators and its link password is the one every "
        "installation ships with, which proves nothing about the peer; set the same link password at both "
        "stations (column MK of ConfigWks in Links.mdb, or links/passwordPredefinita in corvel.ini), or "
        "define "
        "operators here";
    ASSERT_TRUE(Attendi([&] { return core::TestoAvvisi().contains(alTerminale); })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return Leggi(server + "dati/corvel.log").contains(alServer); })) << Diagnosi();
    EXPECT_TRUE(Leggi(terminale + "dati/corvel.log").contains(alTerminale)) << Diagnosi();
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
    EXPECT_FALSE(Leggi(server + "dati/corvel.log").contains("no such operator")) << Diagnosi();
    // Someone must act: an error at both stations.
    const QStringList riga = Leggi(server + "stderr.txt").split('\n').filter(alServer);
    ASSERT_EQ(riga.size(), 1) << Diagnosi();
    EXPECT_TRUE(riga[0].startsWith("corvel error: ")) << riga[0].toStdString();
}

// Three wrong passwords in a row hold the Server's access for 30 s. The right password typed
// meanwhile is not checked, and the Terminal says so, with the wait, instead of "wrong password":
// its operator is asked again, for when the wait is over.
TEST_F(TerminaleEndToEnd, TheRightPasswordWhileAccessIsHeldIsToldAsHeldNotAsWrong) {
    Prepara(2, {1});
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    for (int i = 1; i <= links::TentativiAccessoPrimaDellAttesa; ++i) {
        ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
        Accedi(mon, "0001", "sbagliata");
        ASSERT_TRUE(Attendi([&] {
            return Leggi(server + "dati/corvel.log")
                .contains(QStringLiteral("wrong password (%1 in a row)").arg(i));
        })) << Diagnosi();
    }
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    // Text 545 in either language.
    const QRegularExpression sbagliata(
        "Wrong password, access to the Server|Password errata, accesso al Server");
    const int sbagliate = int(Leggi(terminale + "dati/corvel.log").count(sbagliata));
    Accedi(mon, "0001", password);
    const QString trattenuto = "access to Server 01-02 is held for ";
    ASSERT_TRUE(Attendi([&] { return core::TestoAvvisi().contains(trattenuto); })) << Diagnosi();
    const QString log = Leggi(terminale + "dati/corvel.log");
    EXPECT_TRUE(
        log.contains(QRegularExpression("access to Server 01-02 is held for (29|30) s after failed tries")))
        << Diagnosi();
    EXPECT_EQ(int(log.count(sbagliata)), sbagliate) << Diagnosi();
    EXPECT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
}

// A Terminal whose operator ended its connection (113) stays out, also once its Server stopped
// in order and started again: only its operator links it again.
TEST_F(TerminaleEndToEnd, ATerminalThatLeftStaysOutAcrossItsServersRestart) {
    Prepara(2, {1});
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return Allineato(mon); })) << Diagnosi();
    links::TerminaConnessioneTerminale(mon, 1);
    ASSERT_TRUE(Attendi([&] {
        const QString log = Leggi(server + "dati/corvel.log");
        return log.contains("Terminal disconnected 01-02") || log.contains("Terminale scollegato 01-02");
    })) << Diagnosi();
    stazione.p.terminate();
    ASSERT_TRUE(stazione.p.waitForFinished(kAttesa));
    AvviaServer();
    // The Server listens again: a Terminal that had not left would be linked within a few seconds.
    ASSERT_TRUE(Attendi([&] {
        QTcpSocket prova;
        prova.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(1500 + kTermId + offset));
        return prova.waitForConnected(200);
    })) << Diagnosi();
    QTest::qWait(4000);
    EXPECT_EQ(links::GetConnessoLink(mon, 1), 0);
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
}

// A Terminal run as its own process, stopped in order (SIGTERM, as its confirmed Exit) and started
// again: its Server, which has no operators, admits it again by itself and it is linked within 15 s.
TEST_F(TerminaleEndToEnd, ATerminalStoppedInOrderAndStartedAgainIsLinkedAgain) {
    Prepara(2, {1}, [&] { Esegui(server + "dati/operator.mdb", "DELETE FROM operatori"); });
    ProcessoFiglio t;
    const auto avvia = [&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        t.p.setProcessEnvironment(env);
        t.p.setStandardOutputFile(QProcess::nullDevice());
        t.p.setStandardErrorFile(terminale + "stderr.txt", QIODevice::Append);
        t.p.start(corvel, {"--station", terminale});
        return t.p.waitForStarted(kAttesa);
    };
    const auto collegato = [&] {
        const QString log = Leggi(terminale + "dati/corvel.log");
        return log.count("Connected to the Server 01-02") + log.count("Collegato al Server 01-02");
    };
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(Attendi([&] { return collegato() >= 1; })) << Diagnosi();
    t.p.terminate();
    ASSERT_TRUE(t.p.waitForFinished(kAttesa));
    EXPECT_EQ(t.p.exitCode(), 0);
    QElapsedTimer tempo;
    tempo.start();
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(Attendi([&] { return collegato() >= 2; })) << Diagnosi();
    EXPECT_LT(tempo.elapsed(), kEntroRitorno);
    EXPECT_EQ(stazione.p.state(), QProcess::Running);
    // At the Server the Terminal left in order: no link error.
    const QString log = Leggi(server + "dati/corvel.log");
    EXPECT_TRUE(log.contains("Terminal disconnected 01-02") || log.contains("Terminale scollegato 01-02"))
        << Diagnosi();
    EXPECT_FALSE(log.contains("Link error towards the Terminal 01-02") ||
                 log.contains("Errore collegamento a Terminale 01-02"))
        << Diagnosi();
}

// The Server's installer takes the relay right from operator 0001 while he is admitted at the
// Terminal; at his next login there (the same code) the Server applies his record as it is now and
// refuses his relay command, which it carried out before.
TEST_F(TerminaleEndToEnd, TheSameOperatorLoggingInAgainHasTheRightsTheServerGivesHimNow) {
    Prepara(1, {1});
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return links::GetAccessoConsentitoLink(mon, 1) != 0; })) << Diagnosi();
    int card = 0;
    ASSERT_TRUE(Attendi([&] {
        for (int i = actuators::NumSchedeRelayLocali + 1; i <= actuators::NumSchedeRelay; ++i)
            if (actuators::SchedaRelay(i)->IdWks == kServer) card = i;
        return card > 0;
    })) << Diagnosi();
    EXPECT_TRUE(actuators::ComandaRelay(card, 2, true));
    ASSERT_TRUE(Attendi([&] { return actuators::RelayDi(card, 2)->stato; })) << Diagnosi();

    // Right 13 (relays) taken from 0001 at the Server.
    Esegui(server + "dati/operator.mdb",
           "UPDATE operatori SET Accessi = substr(Accessi, 1, 13) || '0' || substr(Accessi, 15) "
           "WHERE codOperatore = '0001'");
    while (links::CodaRichiesteAccesso.Conta > 0)
        core::LeggiBufferTesti(links::CodaRichiesteAccesso);
    links::SetAttesaPasswordLink(mon, 1, 0);
    QAction* menu = bianco->Principale()->findChild<QAction*>(QStringLiteral("mnuPassword"));
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return links::GetAccessoConsentitoLink(mon, 1) != 0; })) << Diagnosi();
    EXPECT_TRUE(actuators::ComandaRelay(card, 2, false));
    ASSERT_TRUE(Attendi([&] {
        return Leggi(server + "dati/corvel.log").contains("the link operator lacks the relay right");
    })) << Diagnosi();
    EXPECT_TRUE(actuators::RelayDi(card, 2)->stato) << "still on: the command was refused";
}

// The Password menu of the Terminal hands over the shift: the Server's access is asked again and
// the Server admits the next operator, whose name it logs, no longer the previous one.
TEST_F(TerminaleEndToEnd, ThePasswordMenuOfTheTerminalAsksTheServerForTheNextOperator) {
    Prepara(1, {1});
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return links::GetAccessoConsentitoLink(mon, 1) != 0; })) << Diagnosi();
    while (links::CodaRichiesteAccesso.Conta > 0)
        core::LeggiBufferTesti(links::CodaRichiesteAccesso);
    links::SetAttesaPasswordLink(mon, 1, 0);

    QAction* menu = bianco->Principale()->findChild<QAction*>(QStringLiteral("mnuPassword"));
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
    EXPECT_EQ(links::GetCodOperatoreLink(mon, 1), QStringLiteral("0000"));
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();

    Accedi(mon, "0002", password2);
    ASSERT_TRUE(Attendi([&] { return Leggi(server + "dati/corvel.log").contains("Operator Shift"); }))
        << Diagnosi();
    EXPECT_EQ(links::GetCodOperatoreLink(mon, 1), QStringLiteral("0002"));
}

// An operator change at a remote Terminal, with operators at the Server (the next operator gives
// his password) and without (the Server admits the link again at once): the Terminal stays
// admitted, the next alarm reaches it within 2 s, and the Server takes its commands, recorded
// under the operator the Server now holds for the link.
namespace {
std::string Elenco(); // the Terminal's reception list, for a failure's message
} // namespace

class CambioOperatore : public TerminaleEndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(CambioOperatore, AnOperatorChangeAtARemoteTerminalKeepsItAdmittedUnderTheNewOperator) {
    const bool operatori = GetParam();
    Prepara(2, {1}, [&] {
        if (!operatori) Esegui(server + "dati/operator.mdb", "DELETE FROM operatori");
    });
    const int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    if (operatori) {
        ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
        Accedi(mon, "0001", password);
    }
    ASSERT_TRUE(Attendi([&] { return Allineato(mon); })) << Diagnosi();
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("arm 1 2");
    Istruzione("alarm 1 3");
    ASSERT_TRUE(Attendi([&] { return InRicezione(12, 3); })) << Diagnosi();

    // The operator logs out (the Password menu); the next one logs in.
    QAction* menu = bianco->Principale()->findChild<QAction*>(QStringLiteral("mnuPassword"));
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    EXPECT_EQ(links::GetAccessoConsentitoLink(mon, 1), 0);
    if (operatori) {
        ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
        // An alarm while nobody is admitted at the Terminal: it reaches the Terminal once the next
        // operator is.
        Istruzione("alarm 1 6");
        ASSERT_TRUE(Attendi([&] {
            return RigheServer("TipoEvento=12 AND CodPeriferica=1 AND NumZona=6", {}) >= 1;
        })) << Diagnosi();
        QTest::qWait(300); // what the Server might send on
        EXPECT_FALSE(InRicezione(12, 6));
        Accedi(mon, "0002", password2);
        ASSERT_TRUE(Attendi([&] { return InRicezione(12, 6); })) << Diagnosi() << Elenco();
    }
    QElapsedTimer cambio;
    cambio.start();
    ASSERT_TRUE(Attendi([&] { return links::GetAccessoConsentitoLink(mon, 1) != 0; })) << Diagnosi();
    EXPECT_LT(cambio.elapsed(), kEntroCambio);
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
    EXPECT_EQ(links::GetConnessoLink(mon, 1), -1);
    if (operatori) {
        ASSERT_TRUE(Attendi([&] { return Leggi(server + "dati/corvel.log").contains("Operator Shift"); }))
            << Diagnosi();
    }

    // The next alarm reaches the Terminal within 2 s of the Server's row.
    Istruzione("alarm 1 4");
    ASSERT_TRUE(Attendi([&] {
        return RigheServer("TipoEvento=12 AND CodPeriferica=1 AND NumZona=4", {}) >= 1;
    })) << Diagnosi();
    QElapsedTimer allarme;
    allarme.start();
    ASSERT_TRUE(Attendi([&] { return InRicezione(12, 4); })) << Diagnosi();
    EXPECT_LT(allarme.elapsed(), kEntroCambio);
    EXPECT_EQ(InLista(12, 3, 1), 1) << Elenco(); // what it held is one entry still
    EXPECT_EQ(InLista(12, 4, 1), 1) << Elenco();

    // A command of the new operator reaches the panel, recorded at the Server under him.
    const int key = panelcomm::GetKeyCentrale(kServer, 1, 1);
    ASSERT_GT(key, 0);
    events::NuovoComandoInCoda(key, 1, 0, true, QStringLiteral("0000"), links::GetOrigineComando(key));
    EXPECT_TRUE(Attendi([&] { return registroSim.contains("panel 1 area 1 disarmed"); })) << Diagnosi();
    EXPECT_TRUE(Attendi([&] {
        return RigheServer("stato=2 AND CodPeriferica=1 AND OperatoreEvento=? AND Jolly=?",
                           {operatori ? "0002" : "0000", 102}) >= 1;
    })) << Diagnosi();
    EXPECT_FALSE(Leggi(server + "dati/corvel.log").contains("not admitted")) << Diagnosi();
}

INSTANTIATE_TEST_SUITE_P(ServerConESenzaOperatori, CambioOperatore, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "WithOperatorsAtTheServer"
                                                        : "WithoutOperatorsAtTheServer");
                         });

namespace {

// The Terminal's entry of code 12 for zone `zona` of panel 1, when it holds exactly one.
const events::RigaListaEventi* UnicaVoce(int zona) {
    const events::RigaListaEventi* trovata = nullptr;
    int n = 0;
    events::PerOgniRiga([&](const events::RigaListaEventi& r) {
        const panelcomm::RecordCentraleOnLine* k =
            panelcomm::IsKeyValida(r.Key) ? &panelcomm::ListaCentraliOnLine[r.Key] : nullptr;
        if (k && k->ServId == kServer && k->CodPeriferica == 1 && r.Codice == 12 &&
            r.CodiceElemento.right(5).toInt() == zona) {
            ++n;
            trovata = events::EntrataDiId(r.Id);
        }
    });
    return n == 1 ? trovata : nullptr;
}

// Alarms waiting for the Terminal's operator: those on CodaAck and the one the window shows.
int AckInAttesa() {
    return events::CodaAck.Conta() + (events::RecordAckCorrente.isEmpty() ? 0 : 1);
}

std::string Elenco() {
    return testsupport::ElencoRicezione();
}

} // namespace

// A Server link lost and found again under active alarms. Zones 3 and 4 (area 1) and 6 and 7
// (area 2) are in alarm; the Terminal's operator acknowledged 3 and 6. While the link is down,
// zones 6 and 7 come back and area 2 is disarmed. Once the Terminal is admitted again its states
// leave one entry per alarm still active, acknowledged as it was and not marked restored, and show
// the restored alarms so: 6, acknowledged, gone; 7, still to be acknowledged, marked restored.
class AllarmiDopoInterruzione : public TerminaleEndToEnd {
protected:
    void Esegui(const std::function<void()>& interrompi) {
        perditaRapida = true;
        Prepara(connessione, {1});
        ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
        Istruzione("arm 1 1");
        Istruzione("arm 1 2");
        for (const int z : {3, 4, 6, 7})
            Istruzione(QStringLiteral("alarm 1 %1").arg(z));
        ASSERT_TRUE(Attendi([&] { return RigheServer("TipoEvento=12 AND CodPeriferica=1", {}) >= 4; }))
            << Diagnosi();

        const int mon = AvviaTerminale();
        ASSERT_GT(mon, 0);
        ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
        Accedi(mon, "0001", password);
        ASSERT_TRUE(Attendi([&] {
            return UnicaVoce(3) && UnicaVoce(4) && UnicaVoce(6) && UnicaVoce(7) && AckInAttesa() == 4;
        })) << Diagnosi()
            << Elenco();
        for (const int z : {3, 6}) {
            // the operator brings zone z's alarm up and acknowledges it
            ASSERT_TRUE(Attendi([&] {
                events::frmAck* f = events::frmAck::Aperta();
                if (!f || !f->AckCommand()->isEnabled()) return false; // the guard is over
                if (events::RecordAck().CodiceElemento.right(5).toInt() == z) return true;
                QTest::mouseClick(f->IconeAck(), Qt::LeftButton);
                return false;
            })) << Diagnosi();
            QTest::mouseClick(events::frmAck::Aperta()->AckCommand(), Qt::LeftButton);
            ASSERT_TRUE(Attendi([&] { return UnicaVoce(z) && !UnicaVoce(z)->AttesaAck; }))
                << Elenco() << Diagnosi();
        }
        ASSERT_EQ(AckInAttesa(), 2) << Elenco();

        const int righe = RigheServer("TipoEvento=12 AND CodPeriferica=1", {});
        interrompi();
        Istruzione("restore 1 6");
        Istruzione("restore 1 7");
        Istruzione("disarm 1 2");
        ASSERT_TRUE(Attendi([&] { return links::GetConnessoLink(mon, 1) == 0; })) << Diagnosi();
        // The operator sees the panel is no longer heard; its alarms stay as they were.
        EXPECT_TRUE(Attendi([&] { return InLista(21, 0, 1) >= 1; })) << Elenco();
        for (const int z : {3, 4, 6, 7}) {
            const events::RigaListaEventi* r = UnicaVoce(z);
            ASSERT_NE(r, nullptr) << z << "\n" << Elenco();
            EXPECT_FALSE(r->Ripristinata) << z;
            EXPECT_EQ(r->AttesaAck, z == 4 || z == 7) << z;
        }
        const qsizetype interrogazioni = registroSim.count("panel 1 poll");
        QElapsedTimer ripreso;
        ripreso.start();
        riprendi();
        // The Server has read the panel again before the Terminal is let in again: a restarted one
        // has raised the alarms still active anew.
        ASSERT_TRUE(Attendi([&] {
            return registroSim.count("panel 1 poll") >= interrogazioni + 8 &&
                   RigheServer("TipoEvento=12 AND CodPeriferica=1", {}) >= righe + (riavviato ? 2 : 0);
        })) << Diagnosi();
        // The Terminal is admitted again by itself, under the operator it had: nobody is asked.
        ASSERT_TRUE(Attendi([&] {
            return links::GetAccessoConsentitoLink(mon, 1) != 0 && links::GetCollegamentoInCorso(mon, 1) == 0;
        })) << Diagnosi();
        EXPECT_LT(ripreso.elapsed(), kEntroRitorno);
        EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
        EXPECT_EQ(links::GetCodOperatoreLink(mon, 1), QStringLiteral("0001"));
        QTest::qWait(1000); // what the Server might still send on
        EXPECT_TRUE(Attendi([&] { return UnicaVoce(3) && UnicaVoce(4) && UnicaVoce(7) && !UnicaVoce(6); }))
            << Elenco() << Diagnosi();
        if (const events::RigaListaEventi* r = UnicaVoce(3)) {
            EXPECT_FALSE(r->AttesaAck || r->Ripristinata);
        }
        if (const events::RigaListaEventi* r = UnicaVoce(4)) {
            EXPECT_TRUE(r->AttesaAck && !r->Ripristinata);
        }
        if (const events::RigaListaEventi* r = UnicaVoce(7)) {
            EXPECT_TRUE(r->AttesaAck && r->Ripristinata);
        }
        EXPECT_EQ(InLista(12, 6, 1), 0) << Elenco();
        EXPECT_EQ(InLista(21, 0, 1), 0) << Elenco(); // heard again
        EXPECT_EQ(AckInAttesa(), 2) << Elenco();
    }
    std::function<void()> riprendi = [] {};
    bool riavviato = false;
    int connessione = 1; // 2: a remote Terminal
};

// A Server killed and started again: its Terminal links it again by itself.
TEST_F(AllarmiDopoInterruzione, AServerRestartedLeavesOneEntryPerAlarmItsAcknowledgementKept) {
    riavviato = true;
    riprendi = [&] { AvviaServer(); };
    Esegui([&] {
        stazione.p.kill();
        ASSERT_TRUE(stazione.p.waitForFinished(kAttesa));
    });
}

// A Server that stops in order (as its confirmed Exit does) ends its connection with a goodbye;
// its Terminal links it again by itself once it is back.
TEST_F(AllarmiDopoInterruzione, AServerStoppedAndStartedAgainLeavesOneEntryPerAlarm) {
    riavviato = true;
    riprendi = [&] { AvviaServer(); };
    Esegui([&] {
        stazione.p.terminate();
        ASSERT_TRUE(stazione.p.waitForFinished(kAttesa));
    });
}

TEST_F(AllarmiDopoInterruzione, AServerFrozenPastTheLinkTimeoutLeavesOneEntryPerAlarm) {
    riprendi = [&] { ::kill(pid_t(stazione.p.processId()), SIGCONT); };
    Esegui([&] { ::kill(pid_t(stazione.p.processId()), SIGSTOP); });
}

// A remote Terminal (its own copy of the Server's panels) whose Server stops in order and starts
// again: it is admitted again by itself, its alarms as they were.
TEST_F(AllarmiDopoInterruzione, ARemoteTerminalIsAdmittedAgainAfterItsServerStoppedInOrder) {
    connessione = 2;
    riavviato = true;
    riprendi = [&] { AvviaServer(); };
    Esegui([&] {
        stazione.p.terminate();
        ASSERT_TRUE(stazione.p.waitForFinished(kAttesa));
    });
}

// A Terminal whose operator acknowledged zone 3's alarm and not zone 4's is stopped and started
// again: the Server sends both again with the time each was raised. The Terminal finds the
// acknowledgement it wrote for zone 3's and asks for zone 4's alone, once; both are listed active.
TEST_F(TerminaleEndToEnd, ATerminalStartedAgainAsksOnlyForTheAlarmItsOperatorHadNotAcknowledged) {
    Prepara(1, {1});
    int mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return links::GetAccessoConsentitoLink(mon, 1) != 0; })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione("arm 1 1");
    Istruzione("alarm 1 3");
    Istruzione("alarm 1 4");
    ASSERT_TRUE(Attendi([&] { return UnicaVoce(3) && UnicaVoce(4) && AckInAttesa() == 2; }))
        << Elenco() << Diagnosi();
    const QString ora3 = UnicaVoce(3)->OraeData, ora4 = UnicaVoce(4)->OraeData;
    ASSERT_TRUE(Attendi([&] {
        events::frmAck* f = events::frmAck::Aperta();
        if (!f || !f->AckCommand()->isEnabled()) return false; // the guard is over
        if (events::RecordAck().CodiceElemento.right(5).toInt() == 3) return true;
        QTest::mouseClick(f->IconeAck(), Qt::LeftButton);
        return false;
    })) << Diagnosi();
    QTest::mouseClick(events::frmAck::Aperta()->AckCommand(), Qt::LeftButton);
    const QString eqarn = terminale + "dati/eqarn.mdb";
    const QString ack3 = "TipoEvento=38 AND EvAck=12 AND CodPeriferica=1 AND NumZona=3";
    ASSERT_TRUE(Attendi([&] { return Righe(eqarn, ack3, {}) == 1; })) << Diagnosi();
    ASSERT_EQ(AckInAttesa(), 1);

    // Stopped and started again, with empty lists.
    bianco.reset();
    testsupport::ResetTutto();
    mon = AvviaTerminale();
    ASSERT_GT(mon, 0);
    ASSERT_TRUE(Attendi([&] { return links::CodaRichiesteAccesso.Conta > 0; })) << Diagnosi();
    Accedi(mon, "0001", password);
    ASSERT_TRUE(Attendi([&] { return UnicaVoce(3) && UnicaVoce(4); })) << Elenco() << Diagnosi();
    QTest::qWait(1000); // what the Server might still send on
    const events::RigaListaEventi* z3 = UnicaVoce(3);
    const events::RigaListaEventi* z4 = UnicaVoce(4);
    ASSERT_TRUE(z3 && z4) << Elenco();
    EXPECT_EQ(z3->OraeData, ora3);
    EXPECT_EQ(z4->OraeData, ora4);
    EXPECT_FALSE(z3->Ripristinata || z4->Ripristinata) << Elenco();
    EXPECT_FALSE(z3->AttesaAck) << Elenco();
    EXPECT_TRUE(z4->AttesaAck) << Elenco();
    EXPECT_EQ(AckInAttesa(), 1) << Elenco();
    ASSERT_TRUE(Attendi([] { return events::frmAck::Aperta() != nullptr; }));
    EXPECT_EQ(events::RecordAck().CodiceElemento.right(5).toInt(), 4);
    EXPECT_EQ(Righe(eqarn, ack3, {}), 1);
    EXPECT_EQ(Righe(eqarn, "TipoEvento=12", {}), 0); // the Server keeps the alarm rows
}
