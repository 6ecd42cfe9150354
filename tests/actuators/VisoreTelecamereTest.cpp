// The camera viewer against the stand-in camera program on loopback: snapshots asked again and an
// MJPEG stream both bring new frames within a second; a stopped or silent server gives "no picture"
// with its cause; frames are saved from the live picture. Then the assembled station: its tool bar
// has the camera buttons and opens the camera panel, whose double-click opens a window with the
// channel's live picture and the logged-in operator's name, and "no picture" once the server
// stops; closing all channels closes it. Screenshots of both states.
#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "actuators/finestre/FinestreVisori.h"
#include "actuators/finestre/FrmImpVideoCamera.h"
#include "actuators/finestre/FrmLVideoCamera.h"
#include "actuators/finestre/FrmPannelloTelecamere.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/frmFiles.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "events/ServiziEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "links/AccessiLink.h"
#include "links/CriptaTesto.h"
#include "links/DatoDownLoad.h"
#include "links/LetturaLink.h"
#include "links/Links.h"
#include "maps/ModelloMappe.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SessioneOperatore.h"
#include "operators/TrasferimentoOperatori.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"
#include "platform/finestre/FrmDiagnostica.h"
#include "platform/finestre/FrmVisoreTelecamera.h"
#include "platform/telecamere/VisoreSnapshotHttp.h"
#include "support/Foto.h"
#include "support/TempDir.h"
#include "tools/ProgrammiStazione.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testtools::ProcessoFiglio;

// The stand-in camera on a free port; its port, 0 when it did not start.
int AvviaCamera(ProcessoFiglio& camera, const QStringList& opzioni = {}) {
    const QString programma = testtools::Programma(QStringLiteral("tools/telecamera"), "corvel-telecamera");
    if (programma.isEmpty()) return 0;
    camera.p.start(programma, QStringList{"--port", "0"} + opzioni);
    QByteArray annuncio;
    for (const QDeadlineTimer fine(testtools::kAttesaMs); !annuncio.contains('\n') && !fine.hasExpired();) {
        camera.p.waitForReadyRead(100);
        annuncio += camera.p.readAllStandardError();
    }
    const auto m =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(annuncio));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void Ferma(ProcessoFiglio& camera) {
    camera.p.kill();
    camera.p.waitForFinished(5000);
}

using testsupport::Foto;

class VisoreTelecamereTest : public ::testing::Test {
protected:
    void SetUp() override {
        porta = AvviaCamera(camera);
        if (porta == 0) GTEST_SKIP() << "corvel-telecamera is built with the tests";
        visore.Inizializza(dir.Path(), 0, 0);
    }
    // Waits (at most `ms`) for the next frame of server 101 channel 1; the picture, null when none came.
    QImage Prossima(int ms) {
        QSignalSpy nuove(&visore, &platform::VisoreSnapshotHttp::NuovaImmagine);
        if (!nuove.wait(ms)) return {};
        return visore.Immagine(101, 1);
    }
    testsupport::TempDir dir;
    ProcessoFiglio camera;
    int porta = 0;
    platform::VisoreSnapshotHttp visore{1};
};

TEST_F(VisoreTelecamereTest, SnapshotsAndAStreamBothBringANewFrameWithinASecondAndAStoppedServerNoPicture) {
    struct Caso {
        const char* Percorso;
        bool Flusso;
    };
    for (const Caso& caso :
         {Caso{"snapshot.jpg?channel={canale}", false}, Caso{"video.mjpg?channel={canale}", true}}) {
        SCOPED_TRACE(caso.Percorso);
        visore.DefinisciServer(101, 1, "Magazzino",
                               QStringLiteral("http://127.0.0.1:%1/%2").arg(porta).arg(caso.Percorso), {}, {},
                               0, 0);
        ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
        const QImage prima = Prossima(2000);
        ASSERT_FALSE(prima.isNull()) << visore.Causa(101, 1).toStdString();
        EXPECT_EQ(visore.Flusso(101, 1), caso.Flusso);
        QImage dopo = Prossima(1000);
        ASSERT_FALSE(dopo.isNull()) << "a new frame within a second";
        EXPECT_NE(dopo, prima) << "the frame counter moves: the picture is live";
        visore.ChiudiCanale(101, 1);
        EXPECT_FALSE(visore.Aperto(101, 1));
        EXPECT_TRUE(visore.Immagine(101, 1).isNull());
    }

    // The stream's server stops: "no picture" at once, with the cause, and no picture kept.
    ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
    ASSERT_FALSE(Prossima(2000).isNull());
    QSignalSpy assenti(&visore, &platform::VisoreSnapshotHttp::ImmagineAssente);
    Ferma(camera);
    ASSERT_TRUE(assenti.wait(platform::VisoreSnapshotHttp::TimeoutImmagine + 1000));
    EXPECT_TRUE(visore.Immagine(101, 1).isNull());
    EXPECT_FALSE(visore.Causa(101, 1).isEmpty());
    visore.ChiudiCanale(101, 1);
}

TEST_F(VisoreTelecamereTest, FramesAreSavedFromTheLivePictureWithTheServersUserAndPassword) {
    Ferma(camera);
    porta = AvviaCamera(camera, {"--user", "admin", "--password", "segreta"});
    ASSERT_GT(porta, 0);
    const QString indirizzo = QStringLiteral("http://127.0.0.1:%1/snap?ch={canale}").arg(porta);
    visore.DefinisciServer(101, 1, "Magazzino", indirizzo, "admin", "sbagliata", 0, 0);
    QSignalSpy assenti(&visore, &platform::VisoreSnapshotHttp::ImmagineAssente);
    visore.ApriCanale(101, 1, 1);
    ASSERT_TRUE(assenti.wait(3000));
    EXPECT_TRUE(visore.Immagine(101, 1).isNull()) << "a wrong password gives no picture";
    visore.ChiudiCanale(101, 1);

    visore.DefinisciServer(101, 1, "Magazzino", indirizzo, "admin", "segreta", 0, 0);
    // A name with a folder writes nothing anywhere, and makes no folder.
    QSignalSpy salvati(&visore, &platform::VisoreSnapshotHttp::FrameSalvato);
    for (const QString& fuori : {QStringLiteral("frame/magazzino.jpg"), QStringLiteral("../magazzino.jpg"),
                                 dir.Path() + QStringLiteral("assoluto.jpg"), QStringLiteral("..")}) {
        visore.SalvataggioFrame(101, 1, true, fuori, 5);
        visore.ApriCanale(101, 1, 1);
        ASSERT_FALSE(Prossima(2000).isNull()) << fuori.toStdString();
        visore.SalvaFrame(101, 1);
        visore.ChiudiCanale(101, 1);
        EXPECT_EQ(salvati.count(), 0) << fuori.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.Path() + "frame")) << "no folder made";
    EXPECT_FALSE(QFileInfo::exists(dir.Path() + "assoluto.jpg"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir.Path()).absolutePath() + "/../magazzino.jpg"));

    visore.SalvataggioFrame(101, 1, true, "magazzino.jpg", 5);
    visore.ApriCanale(101, 1, 1);
    ASSERT_TRUE(salvati.wait(3000));
    QFile f(dir.Path() + "magazzino.jpg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == QByteArray("\xff\xd8", 2)) << "the camera's own JPEG";
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});
    EXPECT_EQ(visore.FrameSalvati(), 1) << "one frame at the opening, none after without automatic saving";
    EXPECT_EQ(platform::VisoreSnapshotHttp::UrlPreset("cam.local", 2, 5),
              "http://cam.local/preset?channel=2&preset=5");
    EXPECT_TRUE(platform::VisoreSnapshotHttp::UrlPreset(indirizzo, 2, 5).isEmpty());
    visore.ChiudiCanale(101, 1);
}

TEST_F(VisoreTelecamereTest, AServerThatSendsNothingGivesNoPictureAfterTheTimeout) {
    QTcpServer muto; // accepts and never answers
    ASSERT_TRUE(muto.listen(QHostAddress::LocalHost));
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    visore.DefinisciServer(101, 1, "Muto", QStringLiteral("127.0.0.1:%1").arg(muto.serverPort()), {}, {}, 0,
                           0);
    QSignalSpy assenti(&visore, &platform::VisoreSnapshotHttp::ImmagineAssente);
    visore.ApriCanale(101, 1, 2);
    visore.AggiornaImmagine(101, 1);
    EXPECT_EQ(assenti.size(), 0);
    platform::Clock::Advance(platform::VisoreSnapshotHttp::TimeoutImmagine);
    visore.AggiornaImmagine(101, 1);
    ASSERT_EQ(assenti.size(), 1);
    EXPECT_EQ(visore.Causa(101, 1), "no frame for 3 s");
    platform::Clock::UseSystem();
    visore.ChiudiCanale(101, 1);
}

QStringList g_stderr;
void Cattura(QtMsgType, const QMessageLogContext&, const QString& m) {
    g_stderr << m;
}

// Opening a channel is routine news, and so is the recorded video this viewer does not show: logged
// as information, never marked as an error.
TEST_F(VisoreTelecamereTest, AnOpenedChannelAndRecordedVideoItCannotShowAreLoggedAsInformation) {
    visore.DefinisciServer(101, 1, "Ingresso", QStringLiteral("127.0.0.1:%1").arg(porta), {}, {}, 0, 0);
    g_stderr.clear();
    const QtMessageHandler prima = qInstallMessageHandler(Cattura);
    visore.ApriCanale(101, 1, 1);
    // Every alarm whose trigger asks for 30 s of recorded video, which this viewer cannot show: said
    // once for the channel, as what the viewer does.
    for (int allarme = 0; allarme < 3; ++allarme)
        EXPECT_EQ(visore.Preset(101, 1, -30), 0);
    qInstallMessageHandler(prima);
    visore.ChiudiCanale(101, 1);
    const QStringList aperto = g_stderr.filter(QStringLiteral("opened"));
    ASSERT_EQ(aperto.size(), 1) << g_stderr.join('\n').toStdString();
    EXPECT_TRUE(aperto[0].startsWith("corvel info: ")) << aperto[0].toStdString();
    EXPECT_TRUE(aperto[0].endsWith("\tcamera viewer 1: server 101 channel 1 opened (operator)"))
        << aperto[0].toStdString();
    const QStringList registrato = g_stderr.filter(QStringLiteral("recorded video"));
    ASSERT_EQ(registrato.size(), 1) << g_stderr.join('\n').toStdString();
    EXPECT_TRUE(registrato[0].startsWith("corvel info: ")) << registrato[0].toStdString();
    EXPECT_TRUE(
        registrato[0].endsWith("\tcamera viewer 1: server 101 channel 1: recorded video of 30 s asked; "
                               "this viewer shows live pictures only"))
        << registrato[0].toStdString();
}

// The demo station, run in this process as the program starts it, its camera server on the
// stand-in camera's MJPEG stream.
class VisoreStazioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testtools::ProgrammaDemo().isEmpty()) GTEST_SKIP() << "corvel-demo is built with the tests";
        porta = AvviaCamera(camera);
        ASSERT_GT(porta, 0);
        stazione = dir.Path() + "stazione/";
        ASSERT_EQ(testtools::EseguiDemo(stazione).Codice, 0);
        auto db = platform::dao::Database::Open(platform::dao::ResolveFileName(stazione + "VideoCamera.MDB"));
        ASSERT_TRUE(
            db.Execute("UPDATE Camera SET Indirizzo=?",
                       {QStringLiteral("http://127.0.0.1:%1/video.mjpg?channel={canale}").arg(porta)}));
        db.Close();
        auto op =
            platform::dao::Database::Open(platform::dao::ResolveFileName(stazione + "dati/operator.mdb"));
        ASSERT_TRUE(op.Execute("DELETE FROM operatori"));
        op.Close();
    }
    void TearDown() override { bianco.reset(); }
    static platform::FrmVisoreTelecamera* Finestra() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<platform::FrmVisoreTelecamera*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    testsupport::TempDir dir;
    ProcessoFiglio camera;
    int porta = 0;
    QString stazione;
    std::unique_ptr<app::Bianco> bianco;
};

TEST_F(VisoreStazioneTest, ThePanelsDoubleClickOpensAWindowWithTheLivePictureAndNoPictureWhenTheServerStops) {
    core::PathBase = stazione;
    bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    ASSERT_GE(actuators::NumCamere, 1);
    // The operator's login hands him to the camera components, whose windows show his name.
    operators::OperatoreCorrente.CodOperatore = "0007";
    operators::OperatoreCorrente.NomeCompleto = "Rossi Anna";
    operators::OperatoreCorrente.Livello.fill(1);
    operators::OperatoreCorrente.SoloConPassword.fill(0);
    operators::RegistraCambioOperatore();

    // The camera buttons of the tool bar are there with the cameras; "t" opens the camera panel.
    app::frmbase* principale = app::frmbase::Istanza();
    ASSERT_NE(principale, nullptr);
    ASSERT_TRUE(principale->Voce("Toolbar1:13")->isVisible());
    EXPECT_TRUE(principale->Voce("Toolbar1:14")->isVisible());
    principale->Voce("Toolbar1:13")->trigger();
    actuators::FrmPannelloTelecamere* pannello = actuators::FrmPannelloTelecamere::Istanza();
    ASSERT_NE(pannello, nullptr);
    ASSERT_GE(actuators::NumIconePannelloTelecamere, 1);
    pannello->DoppioClickIcona(1);
    platform::FrmVisoreTelecamera* f = Finestra();
    ASSERT_NE(f, nullptr) << "the channel's window is on screen";
    EXPECT_EQ(f->Didascalia(),
              actuators::EtichettaCanale(1, 1) + " " + actuators::CanaleCamera(1, 1)->Descrizione);
    EXPECT_EQ(f->Operatore(), "Operatore: Rossi Anna");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Viva(); }, 3000)) << f->Stato().toStdString();
    EXPECT_TRUE(f->Stato().startsWith("Ultima immagine: ")) << f->Stato().toStdString();
    Foto(f, "FrmVisoreTelecamera_live.png");

    // The hidden debug menu's entry of the camera's component shows what each channel does.
    const int componente = actuators::ListaCamere[1].TipoCamera == 0   ? 1
                           : actuators::ListaCamere[1].TipoCamera == 2 ? 2
                                                                       : 3;
    const char* const voci[] = {"", "mnuDebugKVR", "mnuDebugNewKVR", "mnuDebugPLUX"};
    const char* const titoli[] = {"", "KVR", "NewKVR", "PLUX"};
    principale->EseguiVoce(QString::fromLatin1(voci[componente]));
    platform::FrmDiagnostica* d = platform::FrmDiagnostica::Aperta(QString::fromLatin1(titoli[componente]));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Testo().contains(QStringLiteral("server %1 ").arg(actuators::ChiaveCamera(1))))
        << d->Testo().toStdString();
    EXPECT_TRUE(d->Testo().contains("channel 1 open, stream: 320 x 240, last frame"))
        << d->Testo().toStdString();
    EXPECT_FALSE(d->Testo().contains("channel={canale}")) << "no query, where a camera may keep a token";
    Foto(d, "FrmDiagnostica-camera.png");
    delete d;

    Ferma(camera);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !f->Viva(); }, platform::VisoreSnapshotHttp::TimeoutImmagine + 1000));
    EXPECT_TRUE(f->Stato().startsWith("Nessuna immagine: ")) << f->Stato().toStdString();
    Foto(f, "FrmVisoreTelecamera_nopicture.png");

    const QPointer<platform::FrmVisoreTelecamera> finestra = f;
    for (int v = 1; v <= 3; ++v)
        platform::visoreTelecamere(v).ChiudiTutto();
    QApplication::processEvents();
    EXPECT_TRUE(finestra.isNull() || !finestra->isVisible());
    pannello->close();
}

// The assembled station with its camera on a stream part that announces 1 GiB: the channel's
// window says why there is no picture, and the station holds no more than its limit.
TEST_F(VisoreStazioneTest, AHostileCameraGivesNoPictureWithItsCauseOnTheChannelsWindow) {
    auto db = platform::dao::Database::Open(platform::dao::ResolveFileName(stazione + "VideoCamera.MDB"));
    ASSERT_TRUE(db.Execute("UPDATE Camera SET Indirizzo=?",
                           {QStringLiteral("http://127.0.0.1:%1/broken/huge?channel={canale}").arg(porta)}));
    db.Close();
    core::PathBase = stazione;
    bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    ASSERT_GE(actuators::NumCamere, 1);
    app::frmbase::Istanza()->Voce("Toolbar1:13")->trigger();
    actuators::FrmPannelloTelecamere* pannello = actuators::FrmPannelloTelecamere::Istanza();
    ASSERT_NE(pannello, nullptr);
    pannello->DoppioClickIcona(1);
    platform::FrmVisoreTelecamera* f = Finestra();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f->Stato().contains("a picture is larger than 8388608 bytes"); }, 5000))
        << f->Stato().toStdString();
    EXPECT_FALSE(f->Viva());
    Foto(f, "FrmVisoreTelecamera_hostile.png");
    for (int v = 1; v <= 3; ++v)
        platform::visoreTelecamere(v).ChiudiTutto();
    pannello->close();
}

// The reception window's camera icon lists the usable channels; a double-click opens one only for
// an operator who may view it, and without the right neither opens nor asks anything.
// A Terminal of one Server on a remote link: its operator is the one the Server admitted and sent
// over the link (items 302..303), and its camera windows name him.
TEST_F(VisoreStazioneTest, ARemoteTerminalsCameraWindowNamesTheOperatorItsServerSent) {
    {
        auto db = platform::dao::Database::Open(platform::dao::ResolveFileName(stazione + "Links.mdb"));
        ASSERT_TRUE(db.Execute("DELETE FROM ConfigWks"));
        ASSERT_TRUE(db.Execute(
            "INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (?, 2, 'terminale', ?)",
            {links::Terminal, links::CriptaTesto("Ab12Cd34")}));
        ASSERT_TRUE(
            db.Execute("INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, DBPath, A0, A1, "
                       "A2, A3, Timeout, MK) VALUES (?, 1, 2, 2, '', 127, 0, 0, 1, 5, ?)",
                       {links::ConnMonitor, links::CriptaTesto("Ab12Cd34")}));
        db.Close();
    }
    core::PathBase = stazione;
    bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    ASSERT_EQ(links::WksLocale.TipoWKS, links::Terminal);
    ASSERT_GE(actuators::NumCamere, 1);
    int mon = 0;
    for (int n = 1; n <= links::NumNodiLinks; ++n)
        if (links::TipoNodo(n) == links::TipoLink::MON) mon = n;
    ASSERT_GT(mon, 0);
    // The Server admitted operator 0001 and sends him while the connection is being made.
    links::SetCodOperatoreLink(mon, 1, "0001");
    links::SetCollegamentoInCorso(mon, 1, -1);
    operators::RecordOperatore op;
    op.CodOperatore = "0001";
    op.NomeCompleto = "Rossi Anna";
    op.Livello.fill(1);
    op.SoloConPassword.fill(0);
    const QStringList testi = operators::TestiOperatoreLink(links::ChiaveDownLoadLink(mon, 1, 0, 0), op);
    ASSERT_FALSE(testi.isEmpty());
    for (const QString& t : testi)
        links::ComunicazioneDiServizio(mon, 1, t);
    ASSERT_EQ(operators::OperatoreCorrente.NomeCompleto, "Rossi Anna");

    app::frmbase::Istanza()->Voce("Toolbar1:13")->trigger();
    actuators::FrmPannelloTelecamere* pannello = actuators::FrmPannelloTelecamere::Istanza();
    ASSERT_NE(pannello, nullptr);
    pannello->DoppioClickIcona(1);
    platform::FrmVisoreTelecamera* f = Finestra();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Operatore(), "Operatore: Rossi Anna");
}

TEST_F(VisoreStazioneTest, TheReceptionWindowListsTheCamerasAndADoubleClickOpensOnlyWhatTheOperatorMayView) {
    core::PathBase = stazione;
    bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    ASSERT_TRUE(events::MostraFrmRicezione());
    events::FrmRicezione& r = events::FrmRicezione::Istanza();
    r.Aggiorna();
    ASSERT_TRUE(r.Img(17)->isVisible()) << "the camera icon lights when cameras are known";
    r.ClickIcona(17);
    EXPECT_FALSE(r.Img(17)->isVisible());
    QAbstractItemModel* lista = r.ListaTelecamere()->model();
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->index(0, 0).data().toString(), "01-01 Loading bay");
    EXPECT_EQ(lista->index(0, 0).data(Qt::UserRole).toInt(), 101);
    Foto(&r, "FrmRicezione_telecamere.png");

    operators::OperatoreCorrente.Livello.fill(0);
    operators::AzioneComando = 0;
    r.DoppioClickTelecamera(0);
    QApplication::processEvents();
    EXPECT_EQ(Finestra(), nullptr) << "no viewing right: nothing opens";
    EXPECT_EQ(operators::AzioneComando, 0) << "and no password is asked";

    operators::OperatoreCorrente.Livello[6] = 1;
    r.DoppioClickTelecamera(0);
    EXPECT_NE(Finestra(), nullptr);
    for (int v = 1; v <= 3; ++v)
        platform::visoreTelecamere(v).ChiudiTutto();

    // Another row clicked hides the list and forgets the camera.
    r.ClickEvento(0);
    EXPECT_FALSE(r.ListaTelecamere()->isVisibleTo(&r));
    EXPECT_TRUE(r.Img(17)->isVisible());
}

// An installer places a channel on a map from its settings window: the map file picker adds the
// picture, saving stores the place and the map shows the channel's icon; four places at most.
TEST_F(VisoreStazioneTest, AChannelPlacedOnAMapFromItsSettingsIsStoredAndShownOnThatMap) {
    core::PathBase = stazione;
    bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    app::frmbase::Istanza()->Voce("VideoCameramnu")->trigger();
    actuators::FrmLVideoCamera* lista = actuators::FrmLVideoCamera::Istanza();
    ASSERT_NE(lista, nullptr);
    lista->Lista()->setCurrentRow(0);
    lista->ClickApri();
    actuators::FrmImpVideoCamera* f = actuators::FrmImpVideoCamera::Istanza();
    ASSERT_NE(f, nullptr);
    QTabWidget* schede = f->findChild<QTabWidget*>();
    ASSERT_TRUE(schede->isTabVisible(2)) << "maps are in use: the maps tab is there";
    EXPECT_EQ(f->TipoSensore()->count(), 64);
    EXPECT_EQ(f->TipoSensore()->itemText(0), "Default");
    EXPECT_NE(f->TipoSensore()->itemText(1), "Sensor 1");
    schede->setCurrentIndex(2);
    const int prima = f->ListaMappe()->count();

    auto* aggiungi = f->findChild<QPushButton*>("AggiungiMappaButton");
    aggiungi->click();
    EXPECT_FALSE(f->isEnabled()) << "the window waits for the picker";
    app::frmFiles* picker = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<app::frmFiles*>(w); p && p->isVisible()) picker = p;
    ASSERT_NE(picker, nullptr);
    const auto righe = picker->Lista()->findItems("demo-piano.png", Qt::MatchExactly);
    ASSERT_EQ(righe.size(), 1);
    picker->Lista()->setCurrentItem(righe[0]);
    picker->ClickSeleziona();
    EXPECT_TRUE(f->isEnabled());
    ASSERT_EQ(f->ListaMappe()->count(), prima + 1);
    EXPECT_EQ(f->ListaMappe()->item(prima)->text(), "demo-piano.png");
    Foto(f, "FrmImpVideoCamera_mappe.png");
    // A frame file that names a folder: the save is refused on the settings tab, saying why,
    // until the name is a plain picture name.
    f->FileName()->setText("frame/loading-bay.jpg");
    f->ClickRegistra();
    ASSERT_EQ(actuators::FrmImpVideoCamera::Istanza(), f);
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_EQ(f->FileName()->text(), "frame/loading-bay.jpg");
    EXPECT_EQ(f->RigaMessaggio()->text(),
              platform::TestiLingua::Istanza().Testo(actuators::TestoNomeFileFrame));
    Foto(f, "FrmImpVideoCamera_nome_rifiutato.png");
    f->FileName()->setText("loading-bay.jpg");
    f->ClickRegistra();

    auto db =
        platform::dao::Database::Open(platform::dao::ResolveFileName(stazione + "VideoCamera.MDB"), true);
    auto rs = db.OpenRecordset("SELECT * FROM Mappa WHERE idCamera=1 AND NumVideoCamera=1",
                               platform::dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.RecordCount(), prima + 1) << "the place is stored";
    rs.Close();
    db.Close();
    int mappa = 0, icone = 0;
    for (int m = 1; m <= maps::NumMappe; ++m)
        if (maps::TabMappe[m].NomeFile == "demo-piano.png") mappa = m;
    ASSERT_GT(mappa, 0);
    for (int i = 1; i <= maps::TabMappe[mappa].NumItem; ++i) {
        const maps::RecordItemMappa& it = maps::TabMappe[mappa].Items[i];
        if (it.TipoItem == 12 && it.IdCamera == 1 && it.Canale == 1) {
            ++icone;
            EXPECT_EQ(it.IdxCamera, 1) << "linked to the camera server";
        }
    }
    EXPECT_EQ(icone, 1) << "the map shows the channel once";

    // Four places at most.
    ASSERT_TRUE(actuators::FrmImpVideoCamera::Mostra(1, 1));
    f = actuators::FrmImpVideoCamera::Istanza();
    for (int n = f->ListaMappe()->count(); n < 4; ++n)
        f->MappaScelta("demo-piano.png", true, n + 1);
    EXPECT_EQ(f->ListaMappe()->count(), 4);
    EXPECT_FALSE(f->findChild<QPushButton*>("AggiungiMappaButton")->isEnabled());
    f->MappaScelta("demo-piano.png", true, 5);
    EXPECT_EQ(f->ListaMappe()->count(), 4);
    f->close();
}

} // namespace

// A misbehaving camera: the stand-in's /broken/ cases against the real viewer. Whatever comes,
// the viewer holds no more than its limits, closes the connection with one log line naming the
// camera and why, and asks again only after its wait; a redirect elsewhere gets no credentials.
class VisoreOstileTest : public VisoreTelecamereTest {
protected:
    void SetUp() override {
        VisoreTelecamereTest::SetUp();
        if (IsSkipped()) return;
        platform::ErrorLog::SetFile(dir.Path() + "corvel.log");
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    }
    void TearDown() override {
        platform::Clock::UseSystem();
        platform::ErrorLog::Reset();
    }
    static int Righe(const QString& testo) {
        QFile f(platform::ErrorLog::File());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return int(QString::fromUtf8(f.readAll()).count(testo));
    }
    static long long RssKb() {
        QFile f(QStringLiteral("/proc/self/statm"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return f.readAll().split(' ').value(1).toLongLong() * 4;
    }
    QString Url(const QString& caso) const {
        return QStringLiteral("http://127.0.0.1:%1/broken/%2?channel={canale}").arg(porta).arg(caso);
    }
    // Waits (at most `ms`) until the channel shows no picture for a cause that contains `causa`.
    bool AttendiCausa(const QString& causa, int ms) {
        return QTest::qWaitFor([&] { return visore.Causa(101, 1).contains(causa); }, ms);
    }
};

TEST_F(VisoreOstileTest, EachHostileAnswerIsDroppedWithinTheLimitsWithOneLogLineAndAskedAgainOnlyLater) {
    struct Caso {
        const char* Percorso;
        const char* Causa;
    };
    const Caso casi[] = {
        {"huge", "a picture is larger than 8388608 bytes"},
        {"bigsnapshot", "the picture is larger than 8388608 bytes"},
        {"noboundary", "no part boundary in"},
        {"header", "the answer's header is longer than 16384 bytes"},
        {"partheader", "the headers of a part are longer than 16384 bytes"},
        {"html", "the server's answer is not a picture"},
        {"htmlparts", "the server's answer is not a picture"},
        {"wide", "the picture is larger than 8192 x 8192 pixels"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.Percorso);
        const long long prima = RssKb();
        const QString riga = QStringLiteral("server 101 channel 1: %1").arg(caso.Causa);
        const int gia = Righe(riga);
        visore.DefinisciServer(101, 1, "Ostile", Url(caso.Percorso), {}, {}, 0, 0);
        ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
        ASSERT_TRUE(AttendiCausa(caso.Causa, 10000)) << visore.Causa(101, 1).toStdString();
        EXPECT_TRUE(visore.Immagine(101, 1).isNull());
        EXPECT_EQ(Righe(riga), gia + 1);
        EXPECT_LT(RssKb() - prima, 48 * 1024) << "kB grown while the camera sent";
        // The camera is not asked again until the wait is over: mended meanwhile, it shows its
        // picture only then.
        visore.DefinisciServer(101, 1, "Ostile", QStringLiteral("http://127.0.0.1:%1/video.mjpg").arg(porta),
                               {}, {}, 0, 0);
        visore.AggiornaImmagine(101, 1);
        EXPECT_TRUE(Prossima(300).isNull());
        platform::Clock::Advance(platform::VisoreSnapshotHttp::AttesaRiprova);
        visore.AggiornaImmagine(101, 1);
        EXPECT_FALSE(Prossima(3000).isNull()) << visore.Causa(101, 1).toStdString();
        EXPECT_EQ(Righe(riga), gia + 1);
        visore.ChiudiCanale(101, 1);
    }
}

TEST_F(VisoreOstileTest, WrongContentLengthsEitherWayStillGiveWholePictures) {
    for (const char* caso : {"short", "long"}) {
        SCOPED_TRACE(caso);
        visore.DefinisciServer(101, 1, "Ostile", Url(QString::fromLatin1(caso)), {}, {}, 0, 0);
        ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
        const QImage prima = Prossima(3000);
        ASSERT_FALSE(prima.isNull()) << visore.Causa(101, 1).toStdString();
        EXPECT_EQ(prima.size(), QSize(320, 240));
        const QImage dopo = Prossima(3000);
        ASSERT_FALSE(dopo.isNull()) << visore.Causa(101, 1).toStdString();
        EXPECT_NE(dopo, prima);
        visore.ChiudiCanale(101, 1);
    }
}

// A picture larger than any window is decoded to fit one, never at its full size.
TEST_F(VisoreOstileTest, ALargePictureIsDecodedToFitTheWindow) {
    visore.DefinisciServer(101, 1, "Grande", Url("big"), {}, {}, 0, 0);
    ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
    const QImage i = Prossima(5000);
    ASSERT_FALSE(i.isNull()) << visore.Causa(101, 1).toStdString();
    EXPECT_EQ(i.size(), QSize(1280, 960));
    visore.ChiudiCanale(101, 1);
}

TEST_F(VisoreOstileTest, OneByteEvery100MsIsGivenUpAfterTheTimeout) {
    const long long prima = RssKb();
    visore.DefinisciServer(101, 1, "Ostile", Url("drip"), {}, {}, 0, 0);
    ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
    QTest::qWait(800);
    EXPECT_TRUE(visore.Immagine(101, 1).isNull());
    platform::Clock::Advance(platform::VisoreSnapshotHttp::TimeoutImmagine);
    visore.AggiornaImmagine(101, 1);
    EXPECT_EQ(visore.Causa(101, 1), "no frame for 3 s");
    EXPECT_LT(RssKb() - prima, 48 * 1024);
    visore.ChiudiCanale(101, 1);
}

// A redirect to another port is refused, logged once, and that port never hears the credentials;
// one to the camera's own address is followed.
TEST_F(VisoreOstileTest, ARedirectElsewhereIsRefusedAndNeverGetsTheCredentials) {
    QTcpServer altro;
    ASSERT_TRUE(altro.listen(QHostAddress::LocalHost));
    QByteArray ricevuto;
    QObject::connect(&altro, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = altro.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, s, [&ricevuto, s] { ricevuto += s->readAll(); });
    });
    visore.DefinisciServer(101, 1, "Ostile",
                           QStringLiteral("http://127.0.0.1:%1/broken/redirect?to=%2&channel={canale}")
                               .arg(porta)
                               .arg(altro.serverPort()),
                           "admin", "segreta", 0, 0);
    ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
    ASSERT_TRUE(AttendiCausa("redirect to another address refused", 5000))
        << visore.Causa(101, 1).toStdString();
    platform::Clock::Advance(platform::VisoreSnapshotHttp::AttesaRiprova);
    visore.AggiornaImmagine(101, 1);
    QTest::qWait(300);
    EXPECT_TRUE(visore.Causa(101, 1).contains("redirect"));
    EXPECT_EQ(
        Righe(QStringLiteral("redirect to http://127.0.0.1:%1/snapshot.jpg refused").arg(altro.serverPort())),
        1);
    EXPECT_FALSE(ricevuto.contains("Authorization")) << ricevuto.toStdString();
    EXPECT_FALSE(ricevuto.contains(QByteArray("admin:segreta").toBase64()));
    visore.ChiudiCanale(101, 1);

    // The same address: followed, and the picture comes.
    visore.DefinisciServer(
        101, 1, "Ostile",
        QStringLiteral("http://127.0.0.1:%1/broken/redirect?to=%1&channel={canale}").arg(porta), {}, {}, 0,
        0);
    ASSERT_EQ(visore.ApriCanale(101, 1, 2), 0);
    EXPECT_FALSE(Prossima(3000).isNull()) << visore.Causa(101, 1).toStdString();
    visore.ChiudiCanale(101, 1);
}

// The channel's preset settings: the closing preset goes to the camera when the channel closes,
// and a channel moved to another preset returns to its own after its minutes (the return timer's
// handler is called here instead of waiting).
TEST_F(VisoreTelecamereTest, TheClosingPresetAndTheReturnAfterItsMinutesGoToTheCamera) {
    visore.DefinisciServer(101, 1, "Magazzino", QStringLiteral("127.0.0.1:%1").arg(porta), {}, {}, 0, 0);
    QSignalSpy inviati(&visore, &platform::VisoreSnapshotHttp::PresetInviato);
    const auto Ultimo = [&] { return inviati.isEmpty() ? -1 : inviati.last().at(2).toInt(); };

    // Without the settings: no preset on closing, no return.
    visore.ApriCanale(101, 1, 2);
    visore.Preset(101, 1, 8);
    EXPECT_EQ(Ultimo(), 8);
    visore.RitornoPreset(101, 1);
    visore.ChiudiCanale(101, 1);
    EXPECT_EQ(inviati.size(), 1);

    visore.ImpostaPreset(101, 1, true, 5);
    visore.ImpostaPreset(101, 1, true, -2);
    visore.ApriCanale(101, 1, 2);
    visore.Preset(101, 1, 8);
    EXPECT_EQ(Ultimo(), 8);
    visore.RitornoPreset(101, 1);
    EXPECT_EQ(Ultimo(), 5) << "back to its preset after its minutes";
    EXPECT_EQ(inviati.size(), 3);
    visore.ChiudiCanale(101, 1);
    EXPECT_EQ(inviati.size(), 4);
    EXPECT_EQ(Ultimo(), 5) << "the closing preset";
    EXPECT_EQ(inviati.last().at(1).toInt(), 1);
    visore.RitornoPreset(101, 1); // closed: nothing
    EXPECT_EQ(inviati.size(), 4);
}
