// The main window: every entry the logic names exists, captions in both shipped languages,
// the status panel click dispatch, the confirmation window and the backdrop.
#include "AvvioFixture.h"
#include "support/Foto.h"

#include "app/FinestreLinksShell.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmbase.h"
#include "links/finestre/FrmConnSER.h"
#include "links/finestre/PasswordServer.h"
#include "operators/DirittiOperatore.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

using namespace testavvio;

namespace {

// Adds to the shared start-up fixture what a real main window needs: the two language files in the
// test directory, a loaded text table and no main view registered. Each test then builds its own
// window as a local, so that window is already destroyed when TearDown runs.
class frmbaseTest : public AvvioTest {
protected:
    // The base SetUp has to come first, because the copies go into its directory and the text
    // table is loaded from there. A failed ASSERT here makes the test body be skipped, so no test
    // runs against missing captions.
    void SetUp() override {
        AvvioTest::SetUp();
        for (const char* f : {"lingua1.txt", "lingua2.txt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/") + f, dir.File(f)));
        ASSERT_TRUE(platform::TestiLingua::Istanza().Inizializza(800, dir.Path()));
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
    }
    void TearDown() override {
        // A test may end with the confirmation still open. It is deleted rather than closed:
        // closing counts as Cancel, which gives back a main window that no longer exists by now,
        // while a Qt destructor sends no close event.
        if (auto* c = app::FrmConferma::Istanza()) delete c;
        AvvioTest::TearDown();
    }
};

// Every caption of the menus, recursively, with the object name of its entry.
void RaccogliVoci(const QList<QAction*>& azioni, QList<QAction*>& out) {
    // Walks depth first and puts a submenu's own entry ahead of its children, so the captions of
    // the menus themselves are checked too.
    for (QAction* a : azioni) {
        // Separators carry no caption and would fail the text check.
        if (a->isSeparator()) continue;
        out << a;
        if (a->menu()) RaccogliVoci(a->menu()->actions(), out);
    }
}

// Rejects a blank caption and one that consists wholly of a bracketed number. The pattern is
// anchored at both ends, so "[12]" is refused while "Porta [12]" passes.
bool TestoValido(const QString& t) {
    static const QRegularExpression numero(QStringLiteral("^\\[\\d+\\]$"));
    return !t.trimmed().isEmpty() && !numero.match(t).hasMatch();
}

} // namespace

// Checks the names held in the program's own tables first, then a list of further names, so a menu
// entry renamed in the window alone shows up here as a null lookup.
TEST_F(frmbaseTest, EveryEntryTheLogicNamesExists) {
    app::frmbase w(false);
    for (int i = 0; i < operators::NumVociAccessi; ++i)
        EXPECT_NE(w.Voce(operators::VociAccessi[i].Voce), nullptr) << operators::VociAccessi[i].Voce;
    for (int i = 0; i < operators::NumVociTerminaleSenzaOperatore; ++i)
        EXPECT_NE(w.Voce(operators::VociTerminaleSenzaOperatore[i]), nullptr)
            << operators::VociTerminaleSenzaOperatore[i];
    for (const QString& v : app::VociNascosteTerminale())
        EXPECT_NE(w.Voce(v), nullptr) << v.toStdString();
    for (const char* v : {"mnuDebug", "mnuPassword", "mnuhelp", "mnuinfo", "LedMnu", "mnuCancellaEventi",
                          "MacroMnu", "CmdShellmnu", "mnuLingua1", "mnuLingua10", "Toolbar1:19"})
        EXPECT_NE(w.Voce(v), nullptr) << v;
    // Button numbers run from 1 to 19, so 20 is the first one past the end and must give null like
    // an unknown menu name.
    EXPECT_EQ(w.Voce("Toolbar1:20"), nullptr);
    EXPECT_EQ(w.Voce("mnuNessuna"), nullptr);
    w.ImpostaVoceVisibile("mnuNessuna", true); // unknown names are ignored
}

// The window is never shown here. An action's visible flag is its own and does not depend on the
// window, so it can be read straight after construction.
TEST_F(frmbaseTest, InitialVisibilityAndToolBarKeys) {
    app::frmbase w(false);
    for (const char* nascosta : {"relaymnu", "VideoCameramnu", "VideoTapeMnu", "CmdShellmnu", "MacroMnu",
                                 "Mappamnu", "mnuTerminali", "LedMnu", "mnuPannello", "mnuCancellaEventi",
                                 "mnuPassword", "mnuhelp", "mnuDebug", "Toolbar1:13", "Toolbar1:19"})
        EXPECT_FALSE(w.Voce(nascosta)->isVisible()) << nascosta;
    EXPECT_FALSE(w.Voce("mnuCancellaEventi")->isEnabled());
    for (const char* visibile :
         {"mnuricezione", "mnuinfo", "mnuUscita", "mnuMappe", "Toolbar1:1", "Toolbar1:17"})
        EXPECT_TRUE(w.Voce(visibile)->isVisible()) << visibile;
    // One key per button, with an empty string for a button that has none. The list counts from 0
    // and the buttons from 1, so button 13 takes chiavi[12], "t", and button 19 takes chiavi[18],
    // "c". A change of NumPulsanti needs the same change here.
    const QStringList chiavi = {"a", "", "b", "", "d", "", "e", "", "f", "",
                                "",  "", "t", "", "",  "", "h", "", "c"};
    for (int i = 1; i <= app::frmbase::NumPulsanti; ++i)
        EXPECT_EQ(w.Voce(QString("Toolbar1:%1").arg(i))->data().toString(), chiavi[i - 1]) << i;
    w.ImpostaVoceVisibile("Toolbar1:3", false);
    EXPECT_FALSE(w.Voce("Toolbar1:3")->isVisible());
    w.ImpostaVoceAbilitata("mnuDebugTCPIP", false);
    EXPECT_FALSE(w.Voce("mnuDebugTCPIP")->isEnabled());
}

// Rendered offscreen in both shipped languages; no caption or tool tip may be empty or "[n]".
TEST_F(frmbaseTest, ScreenshotsInItalianAndEnglish) {
    app::frmbase w(false);
    w.resize(1024, 768);
    w.show();
    // English has to come last, since the two checks after the loop read the captions it leaves in
    // the window.
    for (int lingua : {1, 2}) {
        SCOPED_TRACE(lingua);
        ASSERT_TRUE(platform::TestiLingua::Istanza().SelezionaLingua(lingua));
        // Choosing a language changes the text table; the window takes over the new captions
        // through this call.
        w.RefreshTesti();
        QList<QAction*> voci;
        RaccogliVoci(w.menuBar()->actions(), voci);
        // Keeps the loop below from passing on an empty or half-built menu.
        EXPECT_GT(voci.size(), 50);
        for (QAction* a : voci) {
            if (a->objectName().startsWith("mnuLingua") && !a->isVisible()) continue; // not installed
            EXPECT_TRUE(TestoValido(a->text()))
                << a->objectName().toStdString() << ": " << a->text().toStdString();
        }
        for (QAction* a : w.Toolbar1()->actions()) {
            if (a->isSeparator()) continue;
            EXPECT_TRUE(TestoValido(a->toolTip())) << a->objectName().toStdString();
        }
        EXPECT_TRUE(w.windowTitle().startsWith("Corvel - "));

        const QString suffisso = lingua == 1 ? "it" : "en";
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(testsupport::CartellaFoto() + "frmbase_" + suffisso + ".png"));
        QMenu* impostazione = w.findChild<QMenu*>("mnuImpostazione");
        ASSERT_NE(impostazione, nullptr);
        // The menu has not been popped up, so it is given the size of its contents before it is
        // drawn.
        impostazione->adjustSize();
        EXPECT_TRUE(impostazione->grab().save(testsupport::CartellaFoto() + "frmbase_mnuImpostazione_" +
                                              suffisso + ".png"));
    }
    EXPECT_EQ(w.Voce("mnuImpostazione")->text(), "Settings");
    EXPECT_EQ(w.Voce("Toolbar1:7")->toolTip(), "Reception");
}

// Event rows held, the error log unwritable: shown at once, until cleared, and a menu the
// operator has open stays open with the focus where it was.
TEST_F(frmbaseTest, StandingWarningsShowWithoutTakingTheFocusOrClosingAMenu) {
    core::ImpostaAvviso(core::Avviso::Eventi, "No event is handled"); // before the window exists
    app::frmbase w(false);
    w.resize(1024, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The warning was set before the constructor ran, so the window must pick up the standing ones
    // itself and not rely on being told of changes.
    EXPECT_TRUE(w.TestoAvvisi()->isVisible());
    EXPECT_EQ(w.TestoAvvisi()->text(), "No event is handled");
    QMenu* menu = w.findChild<QMenu*>("mnuImpostazione");
    ASSERT_NE(menu, nullptr);
    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Taken with the menu already open, so the later comparison shows whether the new warning
    // moved the focus.
    QWidget* fuoco = QApplication::focusWidget();

    core::ImpostaAvviso(core::Avviso::RigheEventi,
                        "The event database does not take rows: 12 event rows held");
    QApplication::processEvents();
    // The warning set second is listed first: the order comes from the kind of warning, not from
    // when it was set. " | " separates the two.
    EXPECT_EQ(w.TestoAvvisi()->text(),
              "The event database does not take rows: 12 event rows held | No event is handled");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), fuoco);
    menu->hide();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(testsupport::CartellaFoto() + "frmbase_avvisi.png"));

    // An empty text withdraws a warning. The label disappears once both have been withdrawn.
    core::ImpostaAvviso(core::Avviso::RigheEventi, QString());
    core::ImpostaAvviso(core::Avviso::Eventi, QString());
    EXPECT_FALSE(w.TestoAvvisi()->isVisible());
}

// Nodes are numbered from 1 in the order they are added, so the clicks on 1, 2 and 3 reach SHL,
// ter and RVX. This needs an empty node list at the start.
TEST_F(frmbaseTest, StatusPanelClickDispatchByKind) {
    app::frmbase w(false);
    links::AddNodoLinks("SHL");
    const int ter = links::AddNodoLinks("ter");
    links::NodiLinks[ter].NumFoglie = 3;
    links::AddNodoLinks("RVX");

    w.ClickRicevitore(1); // SHL: nothing opens, the main window stays usable
    EXPECT_EQ(app::NodoCorrente, 1);
    EXPECT_TRUE(w.isEnabled());

    w.ClickRicevitore(2); // a Terminal node with three leaves shows them
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.PanelTerminali()->isHidden());
    // Three leaves mean that icons 1 to 3 are shown and 4 to 8 hidden. isHidden is used because
    // the window itself is never shown, and isVisible would be false for every child.
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(w.ImgTerminale(j)->isHidden(), j > 3) << j;

    w.ClickRicevitore(3); // a node that is not running opens no window: the main window stays usable
    EXPECT_TRUE(w.isEnabled());
    // Choosing another node also puts away the leaves of the Terminal node clicked before.
    EXPECT_TRUE(w.PanelTerminali()->isHidden());
    EXPECT_TRUE(w.LblRic()->isHidden());

    w.ClickTerminale(2);
    EXPECT_EQ(app::FogliaCorrente, 2);
    EXPECT_TRUE(w.isEnabled());
    w.ClickRicevitore(42); // no such node
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(frmbaseTest, ARunningNodesIconOpensItsConnectionWindowWhichGivesTheMainWindowBack) {
    app::frmbase w(false);
    // A node counts as running only with this preparation: a serial record, a node whose Id points
    // to it (1, for Seriali[1]) and then InitStatoLinks, called once both are in place. The RVX
    // node of the previous test had none of it and opened nothing.
    links::Links.Seriali.append(links::RecordSeriale{});
    links::Links.NumSeriali = 1;
    links::Links.Seriali[1].Tipo = "RVX";
    const int n = links::AddNodoLinks("RVX");
    links::NodiLinks[n].Id = 1;
    links::InitStatoLinks();
    w.ClickRicevitore(n);
    links::FrmConnSER* f = links::FrmConnSER::Aperta();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Nodo(), n);
    // The main window is disabled for as long as the connection window is open, and closing that
    // window enables it again.
    EXPECT_FALSE(w.isEnabled());
    f->close();
    EXPECT_TRUE(w.isEnabled());
    // A key inserted with no server access request waiting opens nothing.
    app::CheckKeyServer(12345);
    EXPECT_FALSE(links::PasswordServer::Aperta());
}

// The menu entry only records the pending action, 7, and opens the confirmation. Nothing reaches
// the services until the operator answers, which the empty call list after Cancel shows.
TEST_F(frmbaseTest, ExitAsksAndCancelGivesTheWindowBack) {
    app::frmbase w(false);
    w.show();
    w.EseguiVoce("mnuUscita");
    app::FrmConferma* c = app::FrmConferma::Istanza();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(app::AzioneConferma, 7);
    EXPECT_EQ(c->LabelMessaggio()->text(), platform::TestiLingua::Istanza().Testo(10));
    EXPECT_EQ(c->ContinuaButton()->text(), "Continua");
    EXPECT_EQ(c->AnnullaButton()->text(), "Annulla");
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(c->isEnabled()); // not a child of the disabled main window
    EXPECT_FALSE(app::FinestraPrincipaleAttiva);
    QApplication::processEvents();
    EXPECT_TRUE(c->grab().save(testsupport::CartellaFoto() + "FrmConferma_it.png"));

    c->ClickAnnulla();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);
    EXPECT_EQ(app::FrmConferma::Istanza(), nullptr);
    EXPECT_TRUE(servizi.Chiamate.isEmpty());

    // Closed by the window manager: as Cancel.
    app::FrmConferma::Mostra(7, "?", QString(), &w);
    // No button is clicked here, so the main window must be given back by the close itself.
    app::FrmConferma::Istanza()->close();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(servizi.Chiamate.isEmpty());
}

TEST_F(frmbaseTest, ExitConfirmedEndsInOrder) {
    app::frmbase w(false);
    w.EseguiVoce("mnuUscita");
    app::FrmConferma::Istanza()->ClickContinua();
    // Comparing the whole list checks the order and also that no other call was made: the
    // operator's session is closed before the program is ended with code 0.
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiSessioneOperatore", "FineProgramma(0)"}));
    EXPECT_FALSE(w.isEnabled()); // stays disabled while the program ends
}

TEST_F(frmbaseTest, TerminalStartUpHidesTheConfigurationEntries) {
    CreaEqarn();
    // The role must be set before the window is built, because constructing it with true already
    // carries out the start-up that depends on it.
    servizi.Ruolo = links::Terminal;
    app::frmbase w(true);
    EXPECT_EQ(w.TimerStart().Interval(), app::IntervalloStart);
    for (const QString& v : app::VociNascosteTerminale())
        EXPECT_FALSE(w.Voce(v)->isVisible()) << v.toStdString();
    EXPECT_TRUE(w.Voce("mnuEventi")->isVisible());
    EXPECT_EQ(w.windowTitle(), "Corvel - Stazione 01");
    // The database file was created above, yet a terminal leaves it unopened.
    EXPECT_FALSE(events::DbEventi.IsOpen());

    // Runs the timer's action at once instead of waiting. An interval of 0 afterwards means it has
    // stopped, so the start step happens once.
    w.TimerStart().Fire();
    EXPECT_EQ(w.TimerStart().Interval(), 0);
    EXPECT_EQ(servizi.Conta("MostraLogin"), 0);
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);
}

TEST_F(frmbaseTest, BackdropShowsTheMainWindowAlsoWithoutTheEventDatabase) {
    CreaEqarn();
    {
        app::Bianco b;
        b.Carica();
        ASSERT_NE(b.Principale(), nullptr);
        EXPECT_EQ(app::frmbase::Istanza(), b.Principale());
        EXPECT_FALSE(b.isEnabled());
        EXPECT_TRUE(b.Principale()->isVisible());
        EXPECT_TRUE(b.Principale()->isEnabled());
        EXPECT_EQ(servizi.Conta("SetConnessioniLinks"), 1);
    }
    // The backdrop owns the main window: leaving the block destroys both, and the window's
    // registrations must go with it.
    EXPECT_EQ(app::frmbase::Istanza(), nullptr);
    EXPECT_EQ(core::vistaPrincipale(), nullptr);

    // Without its event database the station starts all the same and says so on the main window.
    QFile::remove(Eqarn());
    // The second start runs in the same process, so the start-up globals are reset and the
    // recorded calls cleared. The count of 1 below then belongs to this start alone.
    app::ResetGlobaliAvvio();
    servizi.Ruolo = links::Server;
    servizi.Chiamate.clear();
    app::Bianco b;
    b.Carica();
    // The missing database must not stop an unattended start with a message box; the warning goes
    // to the main window's label instead.
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty()) << dialoghi.Messaggi().join('|').toStdString();
    EXPECT_TRUE(b.Principale()->isVisible());
    EXPECT_NE(b.Principale()->TimerStart().Interval(), 0);
    EXPECT_EQ(servizi.Conta("SetConnessioniLinks"), 1);
    EXPECT_TRUE(b.Principale()->TestoAvvisi()->isVisibleTo(b.Principale()));
    EXPECT_TRUE(b.Principale()->TestoAvvisi()->text().contains("The event database " + Eqarn()))
        << b.Principale()->TestoAvvisi()->text().toStdString();
}

TEST_F(frmbaseTest, ParameterTwentyTwoRulesMaximisingAndDoubleClick) {
    app::frmbase w(false);
    w.showMaximized();
    // Window state changes arrive as events, so they are processed before each check of the state.
    QApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    QTest::mouseDClick(w.centralWidget(), Qt::LeftButton); // parameter 22 = 0: nothing
    EXPECT_TRUE(w.isMaximized());
    w.showNormal(); // forced back to maximised
    QApplication::processEvents();
    EXPECT_TRUE(w.isMaximized());

    // Changed while the window exists: the parameter is read at each double click, not just at
    // construction. With 1 the same gesture minimises the window.
    core::Parametri[22] = 1;
    QTest::mouseDClick(w.centralWidget(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w.isMinimized());
}
