/*
 * Checks how a choice of language reaches the menu, the fonts, the dates and the help page, then
 * how the reception window is laid out, minimised and restored. The fixture writes small language
 * files into a directory of its own and loads them into the shared text store before a test body
 * runs. The store, the main window geometry, the parameters and the current layout are
 * process-wide, so everything is reset before and after a test. The layout tests replace the real
 * window and the settings store with recording doubles, and compare what was applied with
 * rectangles worked out from one fixed design.
 */
#include "app/finestre/FrmHelp.h"
#include "app/finestre/FrmInfo.h"
#include "app/finestre/LinguaFinestre.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "maps/GlobaliMappe.h"
#include "platform/LanguageTexts.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTextBrowser>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>

using namespace core;
using namespace app;

namespace {

// Opening with WriteOnly truncates, so a second call on the same path replaces the text. The QFile
// closes as it leaves scope, so the content is on disk when the caller goes on. A failed ASSERT
// ends this helper but not the test that called it.
void Scrivi(const QString& path, const QByteArray& testo) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

class LinguaTest : public ::testing::Test {
protected:
    // Installs languages 1, 2 and 9 with a gap between them, so tests can tell an absent language
    // from an installed one. The files must exist before Inizializza, which reads them from this
    // directory.
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        Scrivi(dir.File("lingua1.txt"),
               "#nome=Italiano\n1\tItaliano\n2\tEnglish\n18\tLingua 9\n19\tLingua 10\n");
        Scrivi(dir.File("lingua2.txt"), "#nome=English\n1\tItalian\n2\tEnglish\n18\tLanguage 9\n");
        Scrivi(dir.File("lingua9.txt"), "#nome=Nona\n1\tItaliano9\n2\tEnglish9\n18\tNona lingua\n");
        ASSERT_TRUE(platform::TestiLingua::Istanza().Inizializza(800, dir.Path()));
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // Looks the entry up by object name, since its caption changes with the language. Returns null
    // if no action bears that name.
    static QAction* Voce(QMenu& m, int k) {
        for (QAction* a : m.actions())
            if (a->objectName() == QStringLiteral("mnuLingua%1").arg(k)) return a;
        return nullptr;
    }

    // A new fixture object is built for each test, so pages or language files written by one test
    // are not there for the next.
    testsupport::TempDir dir;
};

// Entry 9 takes its caption from text 18, not text 9: language 9 defines 18 as "Nona lingua", and
// the caption must be exactly that.
TEST_F(LinguaTest, Language9ShowsText18AsItsEntryCaptionAfterTheRefresh) {
    QMenu menu;
    CreaMenuLingue(&menu);
    ASSERT_EQ(menu.actions().size(), NumVociLingua);

    ASSERT_TRUE(SelezionaLinguaMenu(9));
    // No main window exists here to apply the change, so the menu is refreshed by hand.
    AggiornaMenuLingue(&menu);

    EXPECT_EQ(platform::TestiLingua::Istanza().LinguaCorrente(), 9);
    EXPECT_EQ(Voce(menu, 9)->text(), "Nona lingua");
    EXPECT_EQ(Voce(menu, 1)->text(), "Italiano9");
    EXPECT_TRUE(Voce(menu, 9)->isChecked());
    EXPECT_FALSE(Voce(menu, 1)->isChecked());
    // only installed languages are offered
    for (int k = 1; k <= NumVociLingua; ++k)
        EXPECT_EQ(Voce(menu, k)->isVisible(), k == 1 || k == 2 || k == 9) << k;
}

// Here the refresh is not called: triggering the action must be enough to change the language, the
// captions and the font of the main window.
TEST_F(LinguaTest, MainWindowMenuFollowsTheLanguageChosen) {
    frmbase principale(false);
    QMenu* menu = principale.MenuLingue();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Voce(*menu, 9), nullptr);
    EXPECT_FALSE(Voce(*menu, 9)->text().isEmpty());

    Voce(*menu, 9)->trigger(); // the operator's choice
    EXPECT_EQ(platform::TestiLingua::Istanza().LinguaCorrente(), 9);
    EXPECT_EQ(Voce(*menu, 9)->text(), "Nona lingua");
    EXPECT_EQ(Voce(*menu, 2)->text(), "English9");
    EXPECT_EQ(principale.font().family(), QFont(platform::TestiLingua::Istanza().Font1()).family());
}

TEST_F(LinguaTest, DatesInAWindowFollowTheLanguageChosen) {
    // These files replace the fixture's versions and add a locale line, so the store has to be
    // loaded again before the locale is applied.
    Scrivi(dir.File("lingua1.txt"), "#nome=Italiano\n#locale=it_IT\n1\tItaliano\n791\tInformazioni\n");
    Scrivi(dir.File("lingua2.txt"), "#nome=English\n#locale=en_GB\n1\tItalian\n791\tInformation\n");
    ASSERT_TRUE(platform::TestiLingua::Istanza().Inizializza(800, dir.Path()));
    ApplicaLocaleLingua();
    // The expected date is the modification day of the running test program, read at run time
    // because it changes with each build.
    const QDate data = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    for (const auto& [lingua, locale] : {std::pair{1, "it_IT"}, std::pair{2, "en_GB"}}) {
        ASSERT_TRUE(SelezionaLinguaMenu(lingua));
        // Built anew in each turn, after the language is selected, so this covers windows opened
        // after the change.
        FrmInfo info;
        EXPECT_EQ(info.Pannello(0)->text(),
                  QLocale(QString::fromLatin1(locale)).toString(data, QLocale::LongFormat))
            << "language " << lingua;
        EXPECT_EQ(QLocale().name(), QString::fromLatin1(locale)) << "dates of every window";
    }
    // Italian and English long dates differ in their month's name, so the window really followed.
    EXPECT_NE(QLocale(QStringLiteral("it_IT")).toString(QDate(2024, 1, 31), QLocale::LongFormat),
              QLocale(QStringLiteral("en_GB")).toString(QDate(2024, 1, 31), QLocale::LongFormat));
}

// Entries 1 to 8 use the text of the same number, while 9 and 10 jump to 18 and 19. The loop also
// tries 0 and 11, just outside the range, which must give 0.
TEST_F(LinguaTest, EntryCaptionNumbers) {
    const int attesi[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 18, 19, 0};
    for (int k = 0; k <= 11; ++k)
        EXPECT_EQ(TestoVoceLingua(k), attesi[k]) << k;
}

// No lingua4.txt was written, so the selection is refused and language 1, current since the load,
// stays.
TEST_F(LinguaTest, MenuEntryOfAMissingLanguageKeepsTheCurrentOne) {
    EXPECT_FALSE(SelezionaLinguaMenu(4));
    EXPECT_EQ(platform::TestiLingua::Istanza().LinguaCorrente(), 1);
}

// The pages are written after the first check, so the answer must follow what is on disk at each
// call. Language 9 has no page of its own and gets that of language 1, although language 2 was the
// one shown just before.
TEST_F(LinguaTest, HelpPageOfTheLanguageFallsBackToLanguage1) {
    EXPECT_EQ(FileHelp(), QString()); // no page at all
    Scrivi(dir.File("corvel1.html"), "<p>uno</p>");
    Scrivi(dir.File("corvel2.html"), "<p>two</p>");
    EXPECT_EQ(FileHelp(), dir.File("corvel1.html"));
    ASSERT_TRUE(SelezionaLinguaMenu(2));
    EXPECT_EQ(FileHelp(), dir.File("corvel2.html"));
    ASSERT_TRUE(SelezionaLinguaMenu(9));
    EXPECT_EQ(FileHelp(), dir.File("corvel1.html"));
}

TEST_F(LinguaTest, HelpWindowShowsTheShippedPageOfTheLanguage) {
    const QString help = QStringLiteral(CORVEL_SOURCE_DIR) + "/data/help/";
    // QFile::copy refuses to overwrite, which is no obstacle in a directory that has no pages yet.
    for (const char* nome : {"corvel1.html", "corvel2.html"})
        ASSERT_TRUE(QFile::copy(help + nome, dir.File(nome))) << nome;
    ASSERT_TRUE(SelezionaLinguaMenu(2));
    MostraHelp();
    FrmHelp* w = FrmHelp::Istanza();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Pagina(), dir.File("corvel2.html"));
    EXPECT_TRUE(w->Browser()->toPlainText().contains("Acknowledging an alarm"));

    frmbase principale(false);           // the main window applies a change of language
    ASSERT_TRUE(SelezionaLinguaMenu(1)); // the open window follows the language
    EXPECT_EQ(w->Pagina(), dir.File("corvel1.html"));
    EXPECT_TRUE(w->Browser()->toPlainText().contains("Riconoscere un allarme"));
    // The window is destroyed while the main window still exists and before TearDown resets the
    // shared state.
    delete w;
}

// Side by side the panel list is on the left, the event list on the right.
DesignRicezione Progetto() {
    // Rectangles are left, top, width, height. The panel frame ends at 120 + 3200 = 3320 and the
    // event frame starts 120 further on, at 3440, ending at 9440. Together they span 9320, the
    // width both frames take when stacked.
    DesignRicezione d;
    d.frmperiferiche = {120, 600, 3200, 5000};
    d.FrmEventi = {3440, 600, 6000, 5000};
    d.ListaEventiLeft = 120;
    d.ListaEventiTop = 240;
    return d;
}

// The reception window: the design it reads, the layouts applied and the scalings, recorded.
struct RicezioneFinta : VistaRicezione {
    // Left changeable so that a test can move the frames after the first reading and see whether
    // the design is read again.
    DesignRicezione design = Progetto();
    QList<LayoutRicezione> applicati;
    int scalature = 0;
    DesignRicezione LeggiDesign() override { return design; }
    void ScalaControlli() override { ++scalature; }
    void ApplicaLayout(const LayoutRicezione& l) override { applicati << l; }
    void RefreshLingua() override {}
    void ImpostaIconeRicezione() override {}
};

// The maps' store of the layout, counted.
struct SalvataggiLayout : ServiziLingua {
    int salvataggi = 0;
    void SalvaLayoutRicezione() override { ++salvataggi; }
};

// Suffix E marks what CalcolaLayoutRicezioneEventi must return, suffix P what
// CalcolaLayoutRicezionePeriferiche must return, for one size of the main window.
struct CasoLayout {
    float larghezza, altezza;                            // main window
    Rettangolo eventiE, perifericheE, listaEventiE;      // layout side by side
    Rettangolo perifericheP, eventiP, listaPerifericheP; // layout panels above
};

// Stacked at design size, the 5000 of height is split 2000 to 3000 and each part loses 50: panels
// run from 600 to 2550, events from 2650 to 5600, the old bottom edge. A list loses its left
// margin twice in width and 240 + 120 in height, so the panel list is 1950 - 360 = 1590 high. At
// twice the size the margins and gaps double too.
TEST_F(LinguaTest, ReceptionLayoutsFollowTheirFormulas) {
    const CasoLayout casi[] = {
        // design size: the scaling changes nothing, the numbers are the formulas' own
        {9600,
         7320,
         {3440, 600, 6000, 5000},
         {120, 600, 3200, 5000},
         {120, 240, 6000 - 240, 5000 - 240 - 120},
         {120, 600, 9320, 2000 - 50},
         {120, 600 + 1950 + 100, 9320, 3000 - 50},
         {120, 240, 9320 - 240, 1950 - 360}},
        // twice the design size
        {19200,
         14640,
         {6880, 1200, 12000, 10000},
         {240, 1200, 6400, 10000},
         {240, 480, 12000 - 480, 10000 - 480 - 240},
         {240, 1200, 18640, 4000 - 100},
         {240, 1200 + 3900 + 200, 18640, 6000 - 100},
         {240, 480, 18640 - 480, 3900 - 720}},
    };
    for (const CasoLayout& c : casi) {
        // The calculations take the window size from this global, so it is set before either is
        // called.
        GeometriaPrincipale.Width = c.larghezza;
        GeometriaPrincipale.Height = c.altezza;
        const LayoutRicezione e = CalcolaLayoutRicezioneEventi(Progetto());
        EXPECT_EQ(e.FrmEventi, c.eventiE) << c.larghezza;
        EXPECT_EQ(e.frmperiferiche, c.perifericheE) << c.larghezza;
        // The camera list shares the place of the panel list in both layouts.
        EXPECT_EQ(e.FrmListaTelecamere, e.frmperiferiche);
        EXPECT_EQ(e.ListaEventi, c.listaEventiE) << c.larghezza;

        const LayoutRicezione p = CalcolaLayoutRicezionePeriferiche(Progetto());
        EXPECT_EQ(p.frmperiferiche, c.perifericheP) << c.larghezza;
        EXPECT_EQ(p.FrmEventi, c.eventiP) << c.larghezza;
        EXPECT_EQ(p.FrmListaTelecamere, p.frmperiferiche);
        EXPECT_EQ(p.ListaPeriferiche, c.listaPerifericheP) << c.larghezza;
        EXPECT_EQ(p.ListaTelecamere, p.ListaPeriferiche);
    }
}

TEST_F(LinguaTest, SwitchingLayoutsUsesTheDesignRecordedOnceAndSavesEachChange) {
    GeometriaPrincipale.Width = 9600;
    GeometriaPrincipale.Height = 7320;
    RicezioneFinta r;
    SalvataggiLayout s;
    // Both doubles are registered by address, so they must outlive the layout calls below.
    ImpostaVistaRicezione(&r);
    ImpostaServiziLingua(&s);
    DesignRicezione& attuale = r.design;
    const QList<LayoutRicezione>& applicati = r.applicati;
    const int& salvataggi = s.salvataggi;
    const int& scalature = r.scalature;

    // The first scaling applies the current layout, events on the right, without saving it: only a
    // switch of layout is a change to store.
    ScalaFinestre();
    ASSERT_EQ(applicati.size(), 1);
    EXPECT_EQ(applicati[0].FrmEventi, Progetto().FrmEventi);
    EXPECT_EQ(salvataggi, 0);
    EXPECT_EQ(scalature, 1);

    attuale.FrmEventi = {1, 2, 3, 4}; // the frames have moved since: not a design any more
    LayoutRicezionePeriferiche();     // a double click on a frame
    EXPECT_EQ(core::LayoutPeriferiche, 1);
    EXPECT_EQ(salvataggi, 1);
    LayoutRicezioneEventi();
    EXPECT_EQ(core::LayoutPeriferiche, 0);
    EXPECT_EQ(salvataggi, 2);
    ScalaFinestre();
    ASSERT_EQ(applicati.size(), 4);
    // Compared with a fresh calculation from Progetto(), not from the moved frames: had the design
    // been read again, the 1, 2, 3, 4 rectangle would show up here.
    EXPECT_EQ(applicati[1].frmperiferiche, CalcolaLayoutRicezionePeriferiche(Progetto()).frmperiferiche);
    EXPECT_EQ(applicati[2].FrmEventi, applicati[0].FrmEventi);
    EXPECT_EQ(applicati[3].FrmEventi, applicati[0].FrmEventi);
    // The second scaling applied a layout, the fourth in the list, yet the count stays at the two
    // switches.
    EXPECT_EQ(salvataggi, 2);
}

TEST_F(LinguaTest, ScalingStartsWithTheLayoutLoadedFromTheSettings) {
    GeometriaPrincipale.Width = 9600;
    GeometriaPrincipale.Height = 7320;
    // Set before the first scaling, as if loaded from the settings: that scaling must apply the
    // stacked layout directly and save nothing.
    core::LayoutPeriferiche = 1;
    RicezioneFinta r;
    SalvataggiLayout s;
    ImpostaVistaRicezione(&r);
    ImpostaServiziLingua(&s);
    ScalaFinestre();
    ASSERT_EQ(r.applicati.size(), 1);
    EXPECT_EQ(r.applicati[0].frmperiferiche, CalcolaLayoutRicezionePeriferiche(Progetto()).frmperiferiche);
    EXPECT_EQ(s.salvataggi, 0);
}

TEST_F(LinguaTest, MinimiseAndRestoreOnlyWithParameter22) {
    QWidget ricezione;
    ricezione.showMaximized();
    // The window is supplied through a function that captures a local by reference, so it is valid
    // only while this test runs.
    RegistraFinestraMonitor(FinestraMonitor::Ricezione, [&] { return &ricezione; });

    Parametri[22] = 0;
    MinimizzaFinestre();
    EXPECT_TRUE(ricezione.isVisible());
    EXPECT_TRUE(ricezione.isMaximized());

    Parametri[22] = 1;
    MinimizzaFinestre();
    EXPECT_FALSE(ricezione.isVisible());
    EXPECT_TRUE(ricezione.isMinimized());

    // Restoring depends on the parameter as well: with 0 the minimised window stays hidden, and
    // with 1 it comes back maximised, as it was before.
    Parametri[22] = 0;
    RipristinaFinestre();
    EXPECT_FALSE(ricezione.isVisible());

    Parametri[22] = 1;
    RipristinaFinestre();
    EXPECT_TRUE(ricezione.isVisible());
    EXPECT_TRUE(ricezione.isMaximized());
}

} // namespace
