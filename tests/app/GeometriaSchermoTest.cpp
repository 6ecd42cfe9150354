// Every window of the shell lies whole on the screen, at 1024x768 and 1920x1080, with no window
// manager to place it: the test program runs itself again on an offscreen screen of each size.
#include "AvvioFixture.h"

#include "app/finestre/FrmConferma.h"
#include "app/finestre/FrmHelp.h"
#include "app/finestre/FrmInfo.h"
#include "app/finestre/SelArchivio.h"
#include "app/finestre/frmFiles.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "app/finestre/frmstatus.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace testavvio;

namespace {

// Its presence separates the two roles of the test program: empty or unset, the test only starts
// the child runs; holding a size such as "1024x768", it checks the windows against that size.
const char* const VariabileSchermo = "CORVEL_TEST_SCHERMO";

// The test program again on an offscreen screen of each size, for the windows' part below.
void SuOgniSchermo() {
    testsupport::TempDir dir;
    // Each size gets its own config file, named by width alone: schermo1024.json and
    // schermo1920.json. Two sizes of equal width would share one file.
    for (const QSize& dimensione : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString config = dir.File(QStringLiteral("schermo%1.json").arg(dimensione.width()));
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"screens": [{"name": "Schermo", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(dimensione.width())
                    .arg(dimensione.height())
                    .toUtf8());
        // Closed before the child starts, so the whole JSON is on disk when its platform plugin
        // reads it.
        f.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Qt picks the platform while QApplication is built, so the screen has to reach the child
        // through its environment; this process keeps its own screen.
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        ambiente.insert(QString::fromLatin1(VariabileSchermo),
                        QStringLiteral("%1x%2").arg(dimensione.width()).arg(dimensione.height()));
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The filter limits the child to this suite, and the variable set above makes it check
        // windows instead of starting children of its own.
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=GeometriaSchermo.*")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray uscita = p.readAll();
        EXPECT_EQ(p.exitCode(), 0) << dimensione.width() << "x" << dimensione.height() << "\n"
                                   << uscita.toStdString();
        // Exit code 0 is not enough: googletest also returns it when the filter matches no test.
        // The output has to say that one test passed.
        EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
    }
}

class GeometriaSchermo : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        // The texts are copied before Inizializza is given the folder. QFile::copy never
        // overwrites, so a file already there fails the set-up.
        for (const char* f : {"lingua1.txt", "lingua2.txt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/") + f, dir.File(f)));
        ASSERT_TRUE(platform::TestiLingua::Istanza().Inizializza(800, dir.Path()));
        core::ImpostaVistaPrincipale(nullptr);
    }

    // The window's frame inside the screen's free area, once shown.
    static void SulloSchermo(QWidget* w, const char* nome) {
        // A failed ASSERT leaves this helper only, so the test goes on to the next window and one
        // run can report several of them.
        ASSERT_NE(w, nullptr) << nome;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << nome;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect r = w->frameGeometry();
        // The frame counts, title bar and borders included. On a free area of 1024x768 at 0,0, a
        // frame 1000 wide at x 30 fails, as it would end at 1030.
        EXPECT_TRUE(area.contains(r)) << nome << ": " << r.x() << "," << r.y() << " " << r.width() << "x"
                                      << r.height() << " on " << area.width() << "x" << area.height();
    }
};

TEST_F(GeometriaSchermo, EveryWindowOfTheShellIsOnTheScreenAt1024x768And1920x1080) {
    if (qEnvironmentVariableIsEmpty(VariabileSchermo)) {
        SuOgniSchermo();
        return;
    }
    const QStringList atteso = qEnvironmentVariable(VariabileSchermo).split(QLatin1Char('x'));
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    // Proves the child really runs on the requested screen before any window is judged. A value
    // without the "x" gives a height of 0 and fails here.
    ASSERT_EQ(schermo.size(), QSize(atteso.value(0).toInt(), atteso.value(1).toInt()));

    auto principale = std::make_unique<app::frmbase>(false);
    core::MostraMassimizzata(principale.get());
    SulloSchermo(principale.get(), "frmbase");
    // Stricter than SulloSchermo, which a smaller window would also pass: the frame must equal the
    // free area.
    EXPECT_EQ(principale->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry())
        << "the main window fills the screen";
    // Every entry of the menu bar, Exit the last, is on the bar, not behind an overflow button.
    for (QAction* voce : principale->menuBar()->actions()) {
        if (!voce->isVisible()) continue;
        const QRect g = principale->menuBar()->actionGeometry(voce);
        EXPECT_TRUE(!g.isEmpty() && principale->menuBar()->rect().contains(g))
            << voce->objectName().toStdString();
    }
    principale->SalvaGeometria();

    SulloSchermo(
        app::FrmConferma::Mostra(7, QStringLiteral("Uscire dal programma?"), QString(), principale.get()),
        "FrmConferma");
    // Each single-instance window is deleted before the next is shown, so it does not outlive its
    // check.
    delete app::FrmConferma::Istanza();
    app::FrmInfo::Mostra();
    SulloSchermo(app::FrmInfo::Istanza(), "FrmInfo");
    delete app::FrmInfo::Istanza();
    core::MostraMessaggio(QStringLiteral("Allarme zona"), QStringLiteral("Centrale 1"), 0);
    SulloSchermo(app::frmMsg::Aperta(), "frmMsg");
    delete app::frmMsg::Aperta();
    // From here the windows belong to unique_ptr and are destroyed before the main window, which
    // was declared first.
    std::unique_ptr<app::SelArchivio> archivio(app::SelArchivio::Apri({}, dir.Path()));
    SulloSchermo(archivio.get(), "SelArchivio");
    std::unique_ptr<app::frmFiles> file(app::frmFiles::Apri());
    SulloSchermo(file.get(), "frmFiles");
    app::frmstatus& stato = app::frmstatus::Istanza();
    stato.InitDim();
    stato.show();
    SulloSchermo(&stato, "frmstatus");
    // Istanza gives a reference to a shared object, so the status window is hidden and not
    // deleted.
    stato.hide();
}

} // namespace
