// The map list and the map setup window: generation on first opening, the item grid, saving, and
// a screenshot of each.
#include "maps/AmbienteMappe.h"
#include "support/Foto.h"

#include "maps/DatabaseMappe.h"
#include "maps/finestre/EditorItemMappa.h"
#include "maps/finestre/FrmImpMappa.h"
#include "maps/finestre/FrmLMappe.h"
#include "maps/finestre/SceltaFileIcone.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

using testsupport::Foto;

// Takes the picker's place for map files: it counts the requests and accepts them. The tests
// answer through FileScelto or FileAnnullato on the setup window.
struct SceltaFile : ServiziSceltaIcone {
    bool ApriFilesMappa() override {
        ++chieste;
        return true;
    }
    int chieste = 0;
};

class FinestreImpMappeTest : public AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        CaricaNomiTipiItem();
        ImpostaServiziSceltaIcone(&scelta);
    }
    // The windows go before the base fixture is torn down, and deleting one already closed is
    // harmless because the pointer is null. The picker service is unset because it points to a
    // member of this fixture, which is about to disappear.
    void TearDown() override {
        delete FrmImpMappa::Aperta();
        delete FrmLMappe::Istanza();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostaServiziSceltaIcone(nullptr);
        AmbienteMappe::TearDown();
    }
    static QStringList Voci(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    SceltaFile scelta;
};

TEST_F(FinestreImpMappeTest, AStationWithoutMapsHasThemBuiltWhenTheListOpens) {
    const int p = NuovaPeriferica(1, 12, 1);
    panels::ListaPeriferiche[p].NumSensori = 1;
    // Place 0 is unused, as sensors are numbered from 1. The one sensor already has a place on a
    // picture, although the station has no map in its list yet.
    panels::ListaPeriferiche[p].Sensori.resize(2);
    panels::ListaPeriferiche[p].Sensori[1].Mappe[1] = {"piano.bmp", 10, 10};
    NuovaKey(p, 1);
    FrmLMappe* l = FrmLMappe::Mostra();
    EXPECT_EQ(Voci(l->ListaMappe()), (QStringList{"Maps 001", "Maps 002"}));
    EXPECT_EQ(NumMappe, 2);
    Foto(l, "FrmLMappe.png");

    // A new map from the list, saved as it comes: called text 122 and its three-digit id.
    l->ClickNuova();
    EXPECT_FALSE(l->isEnabled());
    FrmImpMappa* f = FrmImpMappa::Aperta();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Descrizione()->text(), "Maps 003");
    f->ClickRegistra();
    EXPECT_FALSE(FrmImpMappa::Aperta());
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(Voci(l->ListaMappe()), (QStringList{"Maps 001", "Maps 002", "Maps 003"}));
}

TEST_F(FinestreImpMappeTest, TheItemGridKeepsOneRowAndItsItemNumbers) {
    const int p = NuovaPeriferica(1, 12, 1);
    const int m = NuovaMappa(1, 1, 1);
    TabMappe[m].Descrizione = "Uffici";
    FrmLMappe* l = FrmLMappe::Mostra();
    // Open works on the current row, so a row has to be chosen first.
    l->ListaMappe()->setCurrentRow(0);
    l->ClickApri();
    FrmImpMappa* f = FrmImpMappa::Aperta();
    ASSERT_TRUE(f);
    // Visibility is asked relative to the tab page, so the answer does not depend on which tab is
    // in front.
    EXPECT_FALSE(f->GridItem()->isVisibleTo(f->Schede()->widget(1))) << "no item: the grid is hidden";

    NuovoItemMappa n;
    n.Tipo = 9;
    n.IdxPeriferica = p;
    n.Settore = 1;
    n.NumeroElemento = 3;
    EXPECT_TRUE(f->AddMItem("Zone", "Centrale 12", "3", n));
    // The same panel, kind and element a second time is refused and adds no row. Only the element
    // number has to change for the next call to succeed.
    EXPECT_FALSE(f->AddMItem("Zone", "Centrale 12", "3", n));
    n.NumeroElemento = 4;
    EXPECT_TRUE(f->AddMItem("Zone", "Centrale 12", "4", n));
    EXPECT_EQ(f->NumRigheGridItem(), 2);
    EXPECT_EQ(f->GridItem()->rowCount(), 2);

    // Remove acts on the row clicked last, so each removal in this test is preceded by a click.
    f->ClickRigaGrid(0);
    EXPECT_TRUE(f->TogliItemButton()->isEnabled());
    f->ClickTogliItem();
    // Removing marks the item and takes its row out of the grid. The others keep their numbers,
    // which is why the first row now shows item 2.
    EXPECT_EQ(MappaInModifica.Items[1].TipoItem, ItemScartato) << "the item keeps its place";
    EXPECT_EQ(f->GridItem()->item(0, 0)->text(), "2");
    f->ClickRigaGrid(0);
    f->ClickTogliItem();
    // This counts the rows in use. The table itself keeps one row even when empty, and the next
    // item added goes into that row instead of a second one.
    EXPECT_EQ(f->NumRigheGridItem(), 0);
    EXPECT_FALSE(f->TogliItemButton()->isEnabled());
    n.NumeroElemento = 5;
    EXPECT_TRUE(f->AddMItem("Zone", "Centrale 12", "5", n));
    EXPECT_EQ(f->GridItem()->rowCount(), 1) << "written into the first row again";
    // Items 1 and 2 are discarded but still hold their places in the array, so the new item is
    // number 3.
    EXPECT_EQ(f->GridItem()->item(0, 0)->text(), "3");

    f->Descrizione()->setText("Uffici nord");
    f->Schede()->setCurrentIndex(0);
    Foto(f, "FrmImpMappa.png");
    f->Schede()->setCurrentIndex(1);
    Foto(f, "FrmImpMappa_item.png");
    f->ClickRegistra();
    // In memory the map still has all three items, the two discarded ones included.
    ASSERT_EQ(TabMappe[m].NumItem, 3);
    // The model is emptied and loaded again so that the checks below see what was stored. The
    // remaining item comes back as number 1; its code begins with kind 09 and ends in element 5.
    ResetModelloMappe();
    LoadListaTotaleMappe();
    ASSERT_EQ(NumMappe, 1);
    EXPECT_EQ(TabMappe[1].Descrizione, "Uffici nord");
    ASSERT_EQ(TabMappe[1].NumItem, 1) << "only the item left is stored";
    EXPECT_EQ(TabMappe[1].Items[1].Elemento.Codice, "0900005");
}

TEST_F(FinestreImpMappeTest, SwitchingPictureAndDrawingAsksForAFileAndCancelKeepsTheOldOne) {
    const int m = NuovaMappa(1, 1, 1);
    TabMappe[m].NomeFile = "piano.bmp";
    TabMappe[m].Layout = "Piano2";
    FrmLMappe* l = FrmLMappe::Mostra();
    l->ListaMappe()->setCurrentRow(0);
    l->ClickApri();
    FrmImpMappa* f = FrmImpMappa::Aperta();
    ASSERT_TRUE(f);
    // Setting the option while the window loads must not count as a click by the user, or the
    // picker would open at once.
    EXPECT_EQ(scelta.chieste, 0) << "loading the window asks for nothing";
    // Option 1 is the drawing and 0 the picture. The switch holds only once a file has been
    // chosen, and until then the window waits, disabled.
    f->ClickBmp(1);
    EXPECT_EQ(scelta.chieste, 1);
    EXPECT_FALSE(f->isEnabled());
    f->FileAnnullato();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->BmpSelezionato()) << "the option follows the file kept";
    EXPECT_EQ(f->NomeFile()->text(), "piano.bmp");
    f->ClickBmp(1);
    f->FileScelto("piano.dwg");
    EXPECT_EQ(f->NomeFile()->text(), "piano.dwg");
    EXPECT_EQ(f->Layout()->itemText(0), "MODEL");
    // The map was stored with layout Piano2, which the new drawing does not offer, so nothing is
    // selected. Saving in that state stores Model, as checked below.
    EXPECT_EQ(f->Layout()->currentIndex(), -1) << "the stored layout is not in the drawing";
    f->ClickRegistra();
    EXPECT_EQ(TabMappe[1].Layout, "Model");
    EXPECT_FALSE(TabMappe[1].Bmp);
}

// The placement editor is the one of the option on screen, not of the map as stored; it goes
// with its setup window, so it never moves the items of a map opened after it.
TEST_F(FinestreImpMappeTest, ThePlacementEditorFollowsTheOptionAndClosesWithItsSetupWindow) {
    QDir().mkpath(core::PathDati + "map");
    QImage pianta(320, 200, QImage::Format_RGB32);
    pianta.fill(Qt::white);
    ASSERT_TRUE(pianta.save(core::PathDati + "map/piano.png"));
    QFile svg(core::PathDati + "map/piano.svg");
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 200"><rect x="5" y="5" )"
              R"(width="390" height="190" fill="none" stroke="#333"/></svg>)");
    svg.close();
    const int a = NuovaMappa(1, 1, 0);
    TabMappe[a].NomeFile = "piano.svg";
    TabMappe[a].Bmp = false; // stored as a drawing
    // Three zones side by side at Left 1500, 3000 and 4500. Map b gets a single one, so the item
    // counts tell the two maps apart.
    for (int i = 0; i < 3; ++i)
        NuovoItem(a, 9, 7, 0, QStringLiteral("090000%1").arg(i + 1)).Left = 1500.0f * float(i + 1);
    const int b = NuovaMappa(1, 2, 1);
    TabMappe[b].NomeFile = "piano.png";
    NuovoItem(b, 9, 7, 0, "0900001");

    FrmImpMappa* f = FrmImpMappa::Mostra(a);
    ASSERT_TRUE(f);
    ASSERT_FALSE(f->BmpSelezionato());
    // The option on screen now says picture, while the stored map is still a drawing because
    // nothing has been saved.
    f->ClickBmp(0);
    f->FileScelto("piano.png");
    ASSERT_TRUE(f->BmpSelezionato());
    f->ClickApriMappa();
    QApplication::processEvents();
    frmMappaEditItem* e = frmMappaEditItem::Aperta();
    ASSERT_NE(e, nullptr) << "a picture on screen opens the picture editor";
    EXPECT_EQ(frmMappaDwgEditItem::Aperta(), nullptr);
    ASSERT_EQ(e->NumIcone(), 3);

    f->ClickBmp(1);
    f->FileScelto("piano.svg");
    f->ClickApriMappa();
    QApplication::processEvents();
    EXPECT_NE(frmMappaDwgEditItem::Aperta(), nullptr) << "and back to the drawing, the drawing editor";

    // The setup window closes: its editor goes with it. The next map's items stay where they are.
    f->ClickChiudi();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMappaEditItem::Aperta(), nullptr);
    EXPECT_EQ(frmMappaDwgEditItem::Aperta(), nullptr);
    FrmImpMappa* g = FrmImpMappa::Mostra(b);
    ASSERT_TRUE(g);
    EXPECT_EQ(frmMappaEditItem::Aperta(), nullptr);
    // One item: map b has replaced map a, with its three, as the map being edited.
    EXPECT_EQ(MappaInModifica.NumItem, 1);
    delete g;
}

} // namespace
