// The icon windows driven as an operator would: a click asks the picker for its slot, the
// answer shows in the window and only Save stores it; the icon size is stored at Save. One
// offscreen screenshot each.
#include "core/AmbienteCore.h"
#include "support/Foto.h"

#include "core/SchemiCore.h"
#include "maps/IconeMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/SchemiIcone.h"
#include "maps/finestre/FrIconeRelay.h"
#include "maps/finestre/IconeDimensione.h"
#include "maps/finestre/IconeMappa.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace maps;

namespace {

using testsupport::Foto;

// Takes the picker's place: it notes each request as kind/slot and accepts it without opening a
// window. The tests then give the answer themselves by calling Scelto or Predefinito on the icon
// window.
struct SceltaRegistrata : ServiziSceltaIcone {
    bool ApriFiles(int tipo, int slot) override {
        chiesti << QString("%1/%2").arg(tipo).arg(slot);
        return true;
    }
    QStringList chiesti;
};

class FinestreIconeTest : public testcore::AmbienteCore {
protected:
    void SetUp() override {
        AmbienteCore::SetUp();
        for (const auto& s : core::SchemiCore())
            ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + s.FileName, s));
        // The icon table has to exist before LoadIcone reads the set at the end of this setup.
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "cfgico.mdb", SchemaIcone()));
        QDir().mkpath(core::PathDati + "icons");
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        ImpostaServiziSceltaIcone(&scelta);
        LoadIcone();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        AmbienteCore::TearDown();
    }
    SceltaRegistrata scelta;
};

TEST_F(FinestreIconeTest, APickedFileShowsAtOnceAndIsStoredOnlyBySave) {
    // A plain blue picture, so that one pixel is enough to recognise it. The format is given
    // explicitly because the file holds PNG data under an ico name.
    QImage i(20, 20, QImage::Format_RGB32);
    i.fill(Qt::blue);
    ASSERT_TRUE(i.save(core::PathDati + "icons/blu.ico", "PNG"));

    auto* w = IconeMappa::Mostra();
    // isVisibleTo asks about the slot itself within the window, whether or not the window is on
    // screen.
    EXPECT_FALSE(w->Img(9)->isVisibleTo(w)) << "slots 9, 10 and 11 are not offered";
    EXPECT_FALSE(w->Img(11)->isVisibleTo(w));
    EXPECT_TRUE(w->Img(12)->isVisibleTo(w));
    EXPECT_EQ(w->LabelIcone(0)->text(), "Alarm");

    w->ClickImg(2);
    // Kind 3 is the set of this window and 2 is the slot clicked.
    EXPECT_EQ(scelta.chiesti, QStringList{"3/2"});
    EXPECT_FALSE(w->isEnabled()) << "the window waits for the picker";
    // The picker's answer, given by hand. It fills in the name and the picture and enables the
    // window again, while the stored set is left alone.
    w->Scelto(2, "blu.ico");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->FileImgSensore(2)->text(), "blu.ico");
    EXPECT_EQ(w->Img(2)->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(IconeStato[2].FileIcone, "") << "nothing is stored before Save";
    Foto(w, "IconeMappa_en.png");

    w->findChild<QPushButton*>("ImpIconeButton")->click();
    EXPECT_EQ(IconeStato[2].FileIcone, "blu.ico");
    EXPECT_EQ(IconeStato[0].Descrizione, "Alarm");
    // The set in memory is emptied first, so the name found after loading can only come from the
    // database.
    IconeStato = {};
    LoadIcone();
    EXPECT_EQ(IconeStato[2].FileIcone, "blu.ico") << "stored in cfgico.mdb";
    EXPECT_EQ(Icons().iGenerale[2].toImage().pixelColor(3, 3), QColor(Qt::blue));
}

TEST_F(FinestreIconeTest, TheDefaultAnswerEmptiesTheNameAndCancelKeepsTheSet) {
    // The old name is put into the set before the window opens, because the window fills its
    // fields from the set at that moment.
    IconeRelay[0].FileIcone = "vecchio.ico";
    auto* w = FrIconeRelay::Mostra();
    EXPECT_EQ(w->LabelIcone(0)->text(), "Relay on");
    EXPECT_EQ(w->FileImgSensore(0)->text(), "vecchio.ico");
    w->ClickImg(0);
    // The answer for slot 0 is built-in picture 15. A slot that uses a built-in picture has no
    // file name, so the old name disappears from the field.
    w->Predefinito(0, 15);
    EXPECT_EQ(w->FileImgSensore(0)->text(), "");
    // The images are compared pixel by pixel, so the expected one must be scaled exactly as the
    // window does it.
    EXPECT_EQ(w->Img(0)->pixmap().toImage(),
              Icons().Img[15].scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
    Foto(w, "FrIconeRelay_en.png");
    w->findChild<QPushButton*>("AnnullaIconeButton")->click();
    EXPECT_EQ(IconeRelay[0].FileIcone, "vecchio.ico");
}

TEST_F(FinestreIconeTest, TheIconSizeIsPreviewedAndStoredAtSave) {
    DimIcone = 1;
    auto* w = IconeDimensione::Mostra();
    EXPECT_TRUE(w->DimensioneIco(1)->isChecked());
    // Size 1 is 400 twips, and the whole division by 15 gives 26 pixels. Size 3 below gives 16, or
    // 240 twips.
    EXPECT_EQ(w->Img()->width(), 400 / 15);
    w->DimensioneIco(3)->click();
    EXPECT_EQ(w->Img()->width(), 16);
    EXPECT_EQ(DimIcone, 1) << "only Save changes the size";
    Foto(w, "IconeDimensione_en.png");
    w->findChild<QPushButton*>("ImpIconeButton")->click();
    EXPECT_EQ(DimIcone, 3);
    // Clearing the value first proves that the 3 is read back from the stored settings.
    DimIcone = 0;
    LoadCfgDimIcone();
    EXPECT_EQ(DimIcone, 3);
}

} // namespace
