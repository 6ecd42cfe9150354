// The main window's panel entries open the panel list, the listing and the sensor types; the
// confirmation window deletes the chosen panel; the file picker gives a sensor type its picture.
#include "AvvioFixture.h"

#include "app/Avvio.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmFiles.h"
#include "app/finestre/frmbase.h"
#include "links/ModelloLinks.h"
#include "maps/IconeMappe.h"
#include "maps/SchemiIcone.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FrmElPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmTipiSensori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace testavvio;

namespace {

class MenuPeriferiche : public AvvioTest {
protected:
    // Leaves two panels in the list, with codes 4 and 6, so that a code cannot be mistaken for a
    // row or a list position.
    void SetUp() override {
        AvvioTest::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        for (int c : {4, 6}) {
            panels::RecordPeriferica p;
            // The record is cleared first and described afterwards, since clearing it later would
            // lose the description.
            panels::clearperiferica(links::WksLocale.IdWKS, c, p);
            p.descrizione = QString("Centrale %1").arg(c);
            panels::UpdateListaTotalePeriferiche(p, true);
        }
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the confirmation window open, and it
        // would then reach the next test.
        if (auto* c = app::FrmConferma::Istanza()) delete c;
        AvvioTest::TearDown();
    }
};

} // namespace

// Opens three windows in turn from one main window; each must disable it while open and enable it
// again on closing, or the next step would start from a blocked window.
TEST_F(MenuPeriferiche, EntriesOpenTheWindowsAndGiveTheMainWindowBack) {
    app::frmbase w(false);
    w.show();
    w.EseguiVoce("mnuImpostaPeriferiche");
    panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza();
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_FALSE(app::FinestraPrincipaleAttiva);
    ASSERT_EQ(l->Lista()->count(), 2);

    // Row 0 of the window stands for ListaPeriferiche[1]: rows count from 0, while the panels are
    // kept from position 1.
    l->Lista()->setCurrentRow(0);
    l->ClickCancella();
    app::FrmConferma* c = app::FrmConferma::Istanza();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(app::AzioneConferma, 1);
    c->ClickContinua();
    QApplication::processEvents();
    // Deleting marks the panel and leaves its record in ListaPeriferiche; the window skips marked
    // ones, so its count goes from 2 to 1.
    EXPECT_TRUE(panels::ListaPeriferiche[1].Cancellata);
    EXPECT_EQ(l->Lista()->count(), 1) << "the deleted panel leaves the list";
    EXPECT_TRUE(l->isEnabled());
    l->ClickChiudi();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);

    w.EseguiVoce("mnuElPerAlfabetico");
    panels::FrmElPeriferiche* e = panels::FrmElPeriferiche::Istanza();
    ASSERT_NE(e, nullptr);
    // The listing leaves the marked panel out too, so one of the two descriptions remains.
    EXPECT_EQ(e->Descrizioni()->count(), 1);
    EXPECT_FALSE(w.isEnabled());
    e->close();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());

    w.EseguiVoce("mnuImpostaSensori");
    ASSERT_NE(panels::FrmTipiSensori::Istanza(), nullptr);
    EXPECT_FALSE(w.isEnabled());
    panels::FrmTipiSensori::Istanza()->close();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());
}

namespace {

// Searches the visible top-level windows, so a picker already closed but not yet destroyed is
// passed over. Returns null when none is open. The pointer serves one opening only, hence the new
// call after every click on a picture.
app::frmFiles* PickerAperto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<app::frmFiles*>(w); f && f->isVisible()) return f;
    return nullptr;
}

} // namespace

// Follows a picture from the picker to the sensor window, then to the icons in memory and finally
// to the database, checking each stage before the next.
TEST_F(MenuPeriferiche, TheFilePickerGivesASensorTypeItsPicture) {
#if defined(__SANITIZE_ADDRESS__)
    // At this program's exit LeakSanitizer's tracer crashes on a dynamic TLS block of a library the
    // pictures load, after every check here has passed; the test runs in the plain build.
    GTEST_SKIP() << "LeakSanitizer cannot scan this program's exit";
#endif
    QDir().mkpath(core::PathDati + "map");
    QDir().mkpath(core::PathDati + "icons");
    // One solid colour lets a single pixel tell later whether this picture was loaded.
    QImage verde(8, 8, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(core::PathDati + "map/porta.png"));
    ASSERT_TRUE(verde.save(core::PathDati + "map/finestra.jpg"));
    ASSERT_TRUE(verde.save(core::PathDati + "icons/sirena.ico"));
    ASSERT_TRUE(verde.save(core::PathDati + "icons/schema.png")) << "not where a stored name is looked for";
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "cfgico.mdb", maps::SchemaIcone()));
    // Type 4 starts with a picture, set before the window opens, so that the default button has
    // something to take away.
    maps::IconeSensori[4].FileIcone = "sirena.ico";

    app::frmbase w(false);
    w.show();
    w.EseguiVoce("mnuImpostaSensori");
    panels::FrmTipiSensori* t = panels::FrmTipiSensori::Istanza();
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->Img(3), Qt::LeftButton);
    app::frmFiles* f = PickerAperto();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(t->isEnabled());
    QStringList righe;
    for (int i = 0; i < f->Lista()->count(); ++i)
        righe << f->Lista()->item(i)->text();
    // Both folders are merged into one list in name order: two files from map and sirena.ico from
    // icons. The png placed in icons is left out.
    EXPECT_EQ(righe, (QStringList{"finestra.jpg", "porta.png", "sirena.ico"}));
    // Row 1 is porta.png, between finestra.jpg at 0 and sirena.ico at 2.
    f->Lista()->setCurrentRow(1);
    EXPECT_FALSE(f->ImageIcon()->pixmap().isNull()) << "the preview";
    f->ClickSeleziona();
    QApplication::processEvents();
    EXPECT_TRUE(t->isEnabled());
    // So far the choice is checked in the sensor window alone; maps::IconeSensori is looked at
    // after ImpTipiSensButton.
    EXPECT_EQ(t->FileImgSensore(3)->text(), "porta.png");
    EXPECT_FALSE(t->Img(3)->pixmap().isNull());

    // The default button takes the picture away, cancel changes nothing.
    QTest::mouseClick(t->Img(4), Qt::LeftButton);
    ASSERT_NE(PickerAperto(), nullptr);
    PickerAperto()->ClickDefault();
    QApplication::processEvents();
    EXPECT_EQ(t->FileImgSensore(4)->text(), "");
    // Type 3 already holds porta.png, so a cancel that cleared or replaced the name would show.
    QTest::mouseClick(t->Img(3), Qt::LeftButton);
    ASSERT_NE(PickerAperto(), nullptr);
    PickerAperto()->ClickAnnulla();
    QApplication::processEvents();
    EXPECT_TRUE(t->isEnabled());
    EXPECT_EQ(t->FileImgSensore(3)->text(), "porta.png");

    // One click applies both pending changes, the new picture of type 3 and the removed one of
    // type 4.
    QTest::mouseClick(t->findChild<QPushButton*>("ImpTipiSensButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(maps::IconeSensori[3].FileIcone, "porta.png");
    // The exact colour can be expected because PNG is lossless; the jpg might come back slightly
    // changed.
    EXPECT_EQ(maps::ImmagineSensore(3).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(maps::IconeSensori[4].FileIcone, "");
    // An empty file name falls back to the default picture.
    EXPECT_EQ(maps::ImmagineSensore(4), maps::ImmagineDefault());
    // The icons in memory are cleared before loading; otherwise porta.png would still be there and
    // the check would prove nothing about the database.
    maps::clearicons(maps::TipoIconeSensori);
    maps::LoadIcone();
    EXPECT_EQ(maps::IconeSensori[3].FileIcone, "porta.png") << "stored in the icon database";
    // No close was called on the sensor window: applying the changes is enough to give the main
    // window back.
    EXPECT_TRUE(w.isEnabled());
}
