// The common dialogs: message box countdown and icon, information window, progress
// window placement, archive picker and map / icon file picker.
#include "app/Avvio.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/FrmInfo.h"
#include "app/finestre/SelArchivio.h"
#include "app/finestre/frmFiles.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "app/finestre/frmstatus.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/finestre/IconeStato.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace core;
using namespace app;

namespace {

// Leaves an empty file at the path, closed when the local QFile goes out of scope. The ASSERT
// returns from this helper only: a failure marks the test as failed, but the caller carries on.
void Tocca(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Base of the dialog tests. The windows are driven through program-wide state, so each test is
// reset before and after, and beeps and boxes go to the scripted dialogs, where a test can count
// them.
class DialoghiTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        // The program keeps a pointer to this fixture member, so it must not be used once the
        // fixture is gone.
        platform::ImpostaDialoghi(&dialoghi);
    }
    void TearDown() override {
        // A test may leave the message window open or have seen it close by itself; deleting a
        // null pointer does nothing, so both cases end here.
        delete frmMsg::Aperta();
        testsupport::ResetTutto();
    }
    platform::DialoghiScriptati dialoghi;
};

// The timer is stepped by hand, so nothing waits. The new text after the first tick restarts the
// count: without that, the tick that follows would be the second one and would close the window.
TEST_F(DialoghiTest, MessageBoxStaysOpenUntilTwoTicksAfterTheLastMessage) {
    frmMsg& msg = frmMsg::Istanza();
    // The window deletes itself, which leaves the reference msg dangling; only the QPointer can
    // tell afterwards whether it still exists.
    QPointer<frmMsg> aperta(&msg);
    msg.SetLabel1("Allarme zona 1");
    msg.show();
    EXPECT_EQ(msg.Timer1().Interval(), frmMsg::IntervalloTimer1);

    msg.TickTimer1();                // 1.5 s
    msg.SetLabel1("Allarme zona 2"); // the second message, a second after the first
    msg.TickTimer1();                // one tick after the second message
    ASSERT_TRUE(aperta);
    EXPECT_TRUE(msg.isVisible());
    EXPECT_EQ(msg.Label1(), "Allarme zona 2");

    msg.TickTimer1(); // the second tick after it
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta);
    EXPECT_EQ(frmMsg::Aperta(), nullptr);
}

TEST_F(DialoghiTest, AckIconComesFromTheCodeOrItsGroupEvent) {
    // Eleven entries make the codes 0 to 10 addressable, so 11 is the first code out of range,
    // both when asked for directly and as the linked code of entry 7.
    events::CodiciEvento.resize(11);
    events::MaxCodEvento = 10;
    auto& c = events::CodiciEvento;
    c[1].IconaEvento = 3;
    c[2].IconaEvento = -1, c[2].EventodiGruppo = 4, c[4].IconaEvento = 5;  // linked code with icon 5
    c[3].IconaEvento = -1, c[3].EventodiGruppo = 0;                        // linked code 0
    c[5].IconaEvento = -1, c[5].EventodiGruppo = 6, c[6].IconaEvento = -1; // linked code without icon
    c[7].IconaEvento = -1, c[7].EventodiGruppo = 11;                       // linked code out of range
    // Icon 0 is a real icon, not a missing one: only -1 sends the lookup on to the linked code.
    c[8].IconaEvento = 0;
    struct Caso {
        int codice, icona;
    };
    // Code 2 has no icon of its own, follows its link to code 4 and gets 5. The link is followed
    // once and must lead to a valid code with an icon; codes 3, 5 and 7 each miss that in a
    // different way and give -1, as do the codes 0, 11 and -2 asked for directly.
    for (const Caso& k : {Caso{1, 3}, Caso{2, 5}, Caso{3, -1}, Caso{5, -1}, Caso{7, -1}, Caso{8, 0},
                          Caso{0, -1}, Caso{11, -1}, Caso{-2, -1}})
        EXPECT_EQ(frmMsg::IndiceIconaAck(k.codice), k.icona) << k.codice;

    // The message the event consumer shows through the main window's message view carries the
    // icon of its event, from the icon store.
    frmbase principale(false);
    ASSERT_NE(core::vistaMessaggio(), nullptr);
    // Looks the open window up at each call and compares as QImage, which compares the picture's
    // content; QPixmap offers no such comparison.
    const auto immagine = [] { return frmMsg::Aperta()->Image1()->pixmap().toImage(); };
    core::vistaMessaggio()->Mostra("ALLARME", "Zona 3", 2);
    EXPECT_EQ(frmMsg::Istanza().IconaMostrata(), 5);
    EXPECT_EQ(immagine(), events::PixmapIconaStato(5, 44).toImage());
    core::vistaMessaggio()->Mostra("ALLARME", "Zona 4", 1);
    EXPECT_EQ(immagine(), events::PixmapIconaStato(3, 44).toImage());
    // Shows that the two icons really differ, without which the equalities above would prove
    // little.
    EXPECT_NE(immagine(), events::PixmapIconaStato(5, 44).toImage());
    core::vistaMessaggio()->Mostra("GUASTO", "", 3); // no icon: the one shown stays
    EXPECT_EQ(frmMsg::Istanza().IconaMostrata(), 3);
    EXPECT_EQ(immagine(), events::PixmapIconaStato(3, 44).toImage());
    // Closed while the main window still stands; TearDown then has no message window left to
    // delete.
    delete frmMsg::Aperta();
}

TEST_F(DialoghiTest, InformationWindowShowsReleaseAndProgramDate) {
    const QStringList parti = QStringLiteral(CORVEL_VERSION).split('.');
    // A version of only two parts gets a third: 3.1 would read "Rel. 3.1.0".
    EXPECT_EQ(FrmInfo::TestoVersione(),
              "Rel. " + parti.value(0) + "." + parti.value(1) + "." + parti.value(2, "0"));
    FrmInfo info;
    EXPECT_EQ(info.Pannello(1)->text(), FrmInfo::TestoVersione());
    EXPECT_FALSE(info.Pannello(0)->text().isEmpty()); // the test program's own file
    EXPECT_EQ(info.Label1()->text(), "CORVEL");
}

TEST_F(DialoghiTest, ProgressWindowCoversTheBottomOfTheMainWindow) {
    // At this size the strip has its full measures: 700 high along the bottom edge, with a status
    // bar 500 narrower than the window.
    GeometriaPrincipale = {9600, 7320, 0, 0};
    frmstatus::Dimensioni d = frmstatus::CalcolaInitDim();
    EXPECT_EQ(d.Finestra, QRect(0, 7320 - 700, 9600, 700));
    EXPECT_EQ(d.LarghezzaStatus, 9600 - 500);

    GeometriaPrincipale = {1920, 1080, 0, 0};
    d = frmstatus::CalcolaInitDim();
    // Both measures shrink with the main window. The height is 700 * 1080 / 7320 = 103.3, and the
    // division between integers drops the fraction to 103; the margin is 500 * 1920 / 9600 = 100.
    const int h = qRound64(700.0 * 1080) / 7320; // 103
    EXPECT_EQ(d.Finestra, QRect(0, 1080 - h, 1920, h));
    EXPECT_EQ(d.LarghezzaStatus, 1920 - 100);
}

// Needs a file system that tells upper from lower case: otherwise the first two files would be one
// and the list would hold a single row.
TEST_F(DialoghiTest, ArchivePickerBeepsForUpperCaseMdbAndAcceptsLowerCase) {
    testsupport::TempDir dir;
    Tocca(dir.File("storico.mdb"));
    Tocca(dir.File("STORICO.MDB"));
    Tocca(dir.File("note.txt"));
    QStringList aperti;
    int abilitazioni = 0;
    // The opener is two callbacks, one that takes the chosen path and one that enables the opener
    // again. They hold references to locals, so the picker must be done with them before the test
    // returns.
    SelArchivio::Chiamante chiamante{[&](const QString& n) { aperti << n; }, [&] { ++abilitazioni; }};
    QPointer<SelArchivio> w(SelArchivio::Apri(chiamante, dir.Path()));

    QStringList elenco;
    for (int i = 0; i < w->ListaFile()->count(); ++i)
        elenco << w->ListaFile()->item(i)->text();
    EXPECT_EQ(elenco.size(), 2); // the .mdb files, either case, as the list pattern gives
    EXPECT_FALSE(elenco.contains("note.txt"));

    // The refused name is still shown in the name field, but choosing it only beeps: neither
    // callback runs and the window stays open for another choice.
    w->ClickFile("STORICO.MDB");
    EXPECT_EQ(w->NomeFile()->text(), QDir(dir.Path()).filePath("STORICO.MDB"));
    w->ClickSeleziona();
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(abilitazioni, 0);
    ASSERT_TRUE(w);

    // The accepted name reaches the opener as a full path, the opener is enabled once, the beep
    // count stays at 1 and the window goes away.
    w->ClickFile("storico.mdb");
    w->ClickSeleziona();
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    EXPECT_EQ(aperti, QStringList{QDir(dir.Path()).filePath("storico.mdb")});
    EXPECT_EQ(abilitazioni, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST_F(DialoghiTest, ArchiveNameRule) {
    struct Caso {
        const char* nome;
        bool valido;
    };
    // The rule looks at the last three letters, in lower case, and wants something before them. No
    // dot is needed, so "xmdb" passes while "mdb" alone does not, and an ending after it, as in
    // "x.mdb.bak", fails.
    for (const Caso& c : {Caso{"a.mdb", true}, Caso{"xmdb", true}, Caso{"mdb", false}, Caso{"a.MDB", false},
                          Caso{"a.Mdb", false}, Caso{"", false}, Caso{"/dati/x.mdb.bak", false}})
        EXPECT_EQ(SelArchivio::NomeArchivioValido(c.nome), c.valido) << c.nome;
}

TEST_F(DialoghiTest, ArchivePickerCancelOnlyEnablesTheOpener) {
    testsupport::TempDir dir;
    QStringList aperti;
    int abilitazioni = 0;
    QPointer<SelArchivio> w(
        SelArchivio::Apri({[&](const QString& n) { aperti << n; }, [&] { ++abilitazioni; }}, dir.Path()));
    w->ClickAnnulla();
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(abilitazioni, 1);
}

// Every window that takes the input from its caller closes with Esc as with its own button, and
// gives its caller the input back.
TEST_F(DialoghiTest, EscClosesEveryModalWindowAsItsCancelOrCloseButton) {
    testsupport::TempDir dir;
    core::PathDati = dir.Path();
    QWidget chiamante;
    chiamante.show();
    int abilitazioni = 0;
    // Waits for the window to be active before sending the key, since Qt matches shortcuts only in
    // the active window. The checks after each call accept a window already deleted, whose
    // QPointer is null, as well as one only hidden.
    const auto esc = [](QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::processEvents();
    };

    QPointer<QWidget> w = FrmConferma::Mostra(7, QStringLiteral("Uscire?"), QString(), &chiamante);
    esc(w);
    EXPECT_TRUE(!w || !w->isVisible()) << "FrmConferma";
    EXPECT_TRUE(chiamante.isEnabled()) << "Esc is Cancel: the caller has its input back";
    // Cancelling leaves the requested action number as it was, so this alone does not tell a
    // confirmation from a refusal; the closing flag below does.
    EXPECT_EQ(app::AzioneConferma, 7);
    EXPECT_FALSE(app::ChiusuraInCorso) << "and nothing was confirmed";

    FrmInfo::Mostra();
    w = FrmInfo::Istanza();
    esc(w);
    EXPECT_TRUE(!w || !w->isVisible()) << "FrmInfo";

    w = SelArchivio::Apri({[](const QString&) {}, [&] { ++abilitazioni; }}, dir.Path());
    esc(w);
    EXPECT_TRUE(!w || !w->isVisible()) << "SelArchivio";
    // Esc has to take the same way out as the cancel button, which enables the opener exactly
    // once.
    EXPECT_EQ(abilitazioni, 1);

    w = frmFiles::Apri();
    esc(w);
    EXPECT_TRUE(!w || !w->isVisible()) << "frmFiles";
    // Deletes the closed windows now, while the caller widget, the folder and the counter they may
    // refer to still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Adds a data folder with maps and icons. The mix is deliberate: an extension in upper case,
// pictures beside drawings, and files that no list may show.
class FilePickerTest : public DialoghiTest {
protected:
    void SetUp() override {
        DialoghiTest::SetUp();
        // Set after the base SetUp, which resets the program's state.
        core::PathDati = dir.Path();
        QDir(dir.Path()).mkpath("map");
        QDir(dir.Path()).mkpath("icons");
        Tocca(dir.File("map/piano1.bmp"));
        Tocca(dir.File("map/piano2.BMP"));
        Tocca(dir.File("map/edificio.svg"));
        Tocca(dir.File("map/vecchio.dwg"));
        Tocca(dir.File("map/facciata.png"));
        Tocca(dir.File("icons/porta.ico"));
        Tocca(dir.File("icons/leggimi.txt"));
    }
    // The rows in the order shown, so that comparing them checks the sorting as well as the
    // filter.
    static QStringList Righe(frmFiles* w) {
        QStringList r;
        for (int i = 0; i < w->Lista()->count(); ++i)
            r << w->Lista()->item(i)->text();
        return r;
    }
    testsupport::TempDir dir;
};

TEST_F(FilePickerTest, MapModeListsTheMapsAndHandsTheChoiceToItsOpener) {
    QList<SceltaFile> scelte;
    int annullati = 0;
    ChiamanteFilesHook sensore;
    sensore.Seleziona = [&](const SceltaFile& s) { scelte << s; };
    sensore.Annulla = [&] { ++annullati; };
    // The picker finds its opener by number: the hook is registered under 1 and ChiamanteFiles
    // names it. These globals are the picker's input and must be set before it opens.
    RegistraChiamanteMappe(1, sensore);
    ChiamanteFiles = 1;
    FilesCambiaMappa = true;
    IndiceMappaScelta = 2;

    QPointer<frmFiles> w(frmFiles::Apri());
    EXPECT_EQ(Righe(w), (QStringList{"facciata.png", "piano1.bmp", "piano2.BMP"}));
    EXPECT_TRUE(w->ImageIcon()->isHidden());
    EXPECT_TRUE(w->DefaultButton()->isHidden());
    EXPECT_FALSE(w->SelezionaButton()->isEnabled());
    // Row 2 is piano2.BMP. Until a row is current the select button stays disabled, so an empty
    // choice cannot be handed over.
    w->Lista()->setCurrentRow(2);
    EXPECT_TRUE(w->SelezionaButton()->isEnabled());
    w->ClickSeleziona();

    ASSERT_EQ(scelte.size(), 1);
    EXPECT_EQ(scelte[0].Nome, "piano2.BMP");
    // The choice carries the change flag and the map index set before opening, while the global
    // flags are cleared, so the next opening does not inherit them.
    EXPECT_TRUE(scelte[0].Cambia);
    EXPECT_FALSE(scelte[0].Aggiungi);
    EXPECT_EQ(scelte[0].IndiceMappa, 2);
    EXPECT_FALSE(FilesCambiaMappa);
    EXPECT_FALSE(FilesAggiungiMappa);
    EXPECT_EQ(annullati, 0);
}

TEST_F(FilePickerTest, DrawingMapsWhenTheMapSettingsAskForThem) {
    ChiamanteFilesHook impMappa;
    // The opener itself says which kind of map it wants: false switches the list from pictures to
    // drawings. The .dwg file is left out and only the .svg remains.
    impMappa.MappaBitmap = [] { return false; };
    RegistraChiamanteMappe(11, impMappa);
    ChiamanteFiles = 11;
    FilesAggiungiMappa = true;
    // Built directly rather than through Apri, so the test owns the window and deletes it.
    std::unique_ptr<frmFiles> w(new frmFiles());
    EXPECT_EQ(Righe(w.get()), QStringList{"edificio.svg"})
        << "a drawing this station cannot show is not offered";
    EXPECT_TRUE(w->CartellaVuota()->text().isEmpty());
}

// A picker with nothing to list says which folder it looked in.
TEST_F(FilePickerTest, AnEmptyListSaysWhichFolderItLists) {
    platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
    // The expected sentence below is the one in this language.
    platform::TestiLingua::Istanza().SelezionaLingua(2);
    // The folder itself is not empty: the pictures and the .dwg file are still there, but none of
    // them is listed for drawings.
    QFile::remove(dir.File("map/edificio.svg"));
    ChiamanteFilesHook impMappa;
    impMappa.MappaBitmap = [] { return false; };
    RegistraChiamanteMappe(11, impMappa);
    ChiamanteFiles = 11;
    FilesAggiungiMappa = true;
    std::unique_ptr<frmFiles> w(new frmFiles());
    EXPECT_EQ(w->Lista()->count(), 0);
    // Brought to the form in which the window shows it, with a clean path and the platform's
    // separators.
    const QString cartella = QDir::toNativeSeparators(QDir::cleanPath(dir.File("map")));
    EXPECT_TRUE(w->CartellaVuota()->text().contains(cartella)) << w->CartellaVuota()->text().toStdString();
    EXPECT_EQ(w->CartellaVuota()->text(), "No file in " + cartella);
}

TEST_F(FilePickerTest, IconModeListsIconsAndCancelEnablesItsOpener) {
    int annullati = 0;
    QList<SceltaFile> scelte;
    ChiamanteFilesHook relay;
    relay.Annulla = [&] { ++annullati; };
    relay.Seleziona = [&](const SceltaFile& s) { scelte << s; };
    RegistraChiamanteIcone(6, relay);
    // Icon openers have a register of their own, chosen by this type number instead of
    // ChiamanteFiles.
    TipoIconeScelta = 6;
    IndiceIconaScelta = 1;

    QPointer<frmFiles> w(frmFiles::Apri());
    EXPECT_EQ(Righe(w), QStringList{"porta.ico"});
    EXPECT_FALSE(w->DefaultButton()->isHidden());
    w->ClickAnnulla();
    EXPECT_EQ(annullati, 1);
    EXPECT_TRUE(scelte.isEmpty());
}

TEST_F(FilePickerTest, DefaultButtonGivesTheSlotItsBuiltInImage) {
    struct Caso {
        int tipo, slot, immagine;
    };
    // Type 3 mostly maps a slot to the same image number, but 11, 13 and 14 are exchanged: 11
    // gives 14, 14 gives 13 and 13 gives 11. Type 6 starts at 15, so slot 1 gives 16. Type 2 has
    // no built-in image and gives -1.
    for (const Caso& c : {Caso{3, 0, 0}, Caso{3, 5, 5}, Caso{3, 11, 14}, Caso{3, 14, 13}, Caso{3, 13, 11},
                          Caso{3, 12, 12}, Caso{6, 0, 15}, Caso{6, 1, 16}, Caso{2, 7, -1}})
        EXPECT_EQ(frmFiles::ImmaginePredefinita(c.tipo, c.slot), c.immagine) << c.tipo << "/" << c.slot;

    QList<std::pair<int, int>> date;
    ChiamanteFilesHook tipi;
    tipi.Predefinita = [&](int slot, int immagine) { date << std::pair{slot, immagine}; };
    RegistraChiamanteIcone(2, tipi);
    TipoIconeScelta = 2;
    // For type 2 the slot handed back is the chosen sensor type, 9, and not the icon index, 4; the
    // different values show which one is used.
    IndiceTipoSensoreScelto = 9;
    IndiceIconaScelta = 4;
    QPointer<frmFiles> w(frmFiles::Apri());
    w->ClickDefault();
    EXPECT_EQ(date, (QList<std::pair<int, int>>{{9, -1}}));
}

} // namespace
