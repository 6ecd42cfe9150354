// The item picker and the placement editors on a small site: zones of a panel chosen in the
// picker join the map being edited; the editors place their icons by dragging them with the
// mouse onto the map, onto another icon or off the map. Screenshots of the three windows.
#include "AmbienteMappe.h"
#include "support/Foto.h"

#include "maps/OpzioniMappe.h"
#include "maps/SceltaItem.h"
#include "maps/finestre/EditorItemMappa.h"
#include "maps/finestre/FrmImpItem.h"
#include "platform/finestre/VisoreMappa.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace maps;

namespace {

using testsupport::Foto;

// Paints a 640 x 360 floor plan and saves it in the format given by the file suffix. The folder
// must already exist, because QImage::save creates none. A failed ASSERT here returns from this
// function only, so the caller goes on after recording the failure.
void DisegnaPianta(const QString& file) {
    QImage i(640, 360, QImage::Format_RGB32);
    i.fill(QColor(250, 248, 240));
    QPainter p(&i);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    p.drawRect(20, 20, 600, 320);
    p.drawLine(300, 20, 300, 220);
    p.drawLine(20, 220, 620, 220);
    p.setPen(QColor(90, 90, 90));
    p.drawText(40, 50, "Ufficio");
    p.drawText(320, 50, "Magazzino");
    p.drawText(40, 250, "Corridoio");
    p.end();
    ASSERT_TRUE(i.save(file));
}

// One call of the picker's callback, kept by value: the three texts shown for the item and the
// item itself. The tests can then check them after the picker is gone.
struct Aggiunta {
    QString t1, t2, t3;
    RecordItemMappa item;
};

// Each test gets one panel with three sensors and an empty map 1 in MappaInModifica. That global
// is the map the picker adds to and the editors move icons in, so the tests read their results
// from it.
class FinestreEditItemTest : public testmappe::AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        CaricaNomiTipiItem();
        DimIcone = 0;
        // The folder comes first, since saving the plan into a folder that does not exist would
        // fail.
        QDir().mkpath(core::PathDati + "map");
        DisegnaPianta(core::PathDati + "map/piano terra.png");
        periferica = NuovaPeriferica(1, 7, 0);
        auto& p = panels::ListaPeriferiche[periferica];
        p.descrizione = "Magazzino nord";
        p.NumSensori = 3;
        // Sensors are numbered from 1, so three of them need four places. Place 0 stays unused,
        // and the empty first name in the table below only keeps the indexes aligned.
        p.Sensori.resize(4);
        const char* nomi[] = {"", "Porta ingresso", "Finestra ufficio", "Volumetrico"};
        for (int s = 1; s <= 3; ++s) {
            p.Sensori[s].NumSensore = s;
            p.Sensori[s].NTipo = 1;
            p.Sensori[s].Descrizione = nomi[s];
        }
        // The map is initialised before its own fields are filled in. The file name matches the
        // plan painted above, which lets the picture editor find it under the map folder.
        InitMappa(MappaInModifica, 1);
        MappaInModifica.IdWks = 1;
        MappaInModifica.Descrizione = "Piano terra";
        MappaInModifica.NomeFile = "piano terra.png";
    }
    void TearDown() override {
        // Deleting one window can delete another in the list. QPointer turns null when that
        // happens, and deleting a null pointer does nothing, so no window is deleted twice.
        QList<QPointer<QWidget>> finestre;
        for (QWidget* w : QApplication::topLevelWidgets())
            finestre << w;
        for (const QPointer<QWidget>& w : finestre)
            delete w.data();
        // The map being edited is global: without this reset its items would still be there for
        // the next test.
        MappaInModifica = RecordMappa{};
        AmbienteMappe::TearDown();
    }
    // Does one step of the picker: finds the entry whose value is the one asked for, makes it
    // current and presses OK. The value is a kind at the first step and a panel index at the
    // second, so a zone list takes Scegli(f, 9) and then Scegli(f, periferica).
    static void Scegli(FrmImpItem* f, int valoreOPeriferica) {
        QComboBox* c = f->ListaCombo();
        for (int i = 0; i < c->count(); ++i) {
            // The entries belong to the step the picker has reached, so they are worked out from
            // its current path. The combo's item data, not its row, is the index into them.
            const ListaSceltaItem lista = ListaPassoSceltaItem(f->Percorso());
            const DatoVoce d = lista.Voci[c->itemData(i).toInt()].Dato;
            if (d.Valore == valoreOPeriferica) {
                c->setCurrentIndex(i);
                QTest::mouseClick(f->OkCombo(), Qt::LeftButton);
                // The press on OK moves the picker to its next step and changes the combo, so the
                // loop must not go on reading it.
                return;
            }
        }
        // A failure that does not stop the test: the picker stays at the step where it was.
        ADD_FAILURE() << "no entry " << valoreOPeriferica;
    }
    // Appends a kind 9 item for the given sensor of the test panel to the map being edited. Left
    // and top are in twips, 15 to a pixel, so 1500 puts the icon at pixel 100. Items count from 1,
    // in the order of the calls.
    void ElementoInModifica(int sensore, float left, float top) {
        RecordItemMappa item;
        item.TipoItem = 9;
        item.IdxPeriferica = periferica;
        item.CodPeriferica = 7;
        panelcomm::IndirizzoElementoDaTipo(item.Elemento, 9, sensore);
        item.Left = left;
        item.Top = top;
        AppendiItem(MappaInModifica, item);
    }
    int periferica = 0;
};

TEST_F(FinestreEditItemTest, PickerAddsEachSelectedZoneWithItsTexts) {
    // The callback fills this list by reference, so the list has to outlive the picker.
    QVector<Aggiunta> aggiunte;
    ASSERT_TRUE(
        MostraFrmImpItem([&](const QString& a, const QString& b, const QString& c, const RecordItemMappa& i) {
            aggiunte.append({a, b, c, i});
        }));
    // A QPointer turns null when the picker is deleted, which is how its closing is checked
    // further down.
    QPointer<FrmImpItem> f = FrmImpItem::Aperta();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->FrmListaCombo()->isVisible());
    EXPECT_FALSE(f->FrmMulti()->isVisible());
    // The kinds with something to place only, in English, under the picker's own caption: a type 0
    // panel has sensors (kind 9) and outputs (5), not zone elements (19), nor are there cameras.
    EXPECT_EQ(f->windowTitle(), "Map items");
    QStringList tipi;
    for (int i = 0; i < f->ListaCombo()->count(); ++i)
        tipi << f->ListaCombo()->itemText(i);
    EXPECT_TRUE(tipi.contains(NomiTipiItem[9])) << tipi.join(", ").toStdString();
    EXPECT_TRUE(tipi.contains("Panel")) << tipi.join(", ").toStdString();
    EXPECT_FALSE(tipi.contains(NomiTipiItem[19])) << tipi.join(", ").toStdString();
    EXPECT_FALSE(tipi.contains(NomiTipiItem[12])) << tipi.join(", ").toStdString();
    // Fewer entries than there are kinds: the list has been filtered, not just sorted or renamed.
    EXPECT_LT(f->ListaCombo()->count(), NumTipiItem);
    Foto(f, "FrmImpItem_en.png");

    Scegli(f, 9);
    EXPECT_EQ(f->LblItem(0)->text(), NomiTipiItem[9]);
    // The dots mark a step not chosen yet: the kind is fixed, the panel still open.
    EXPECT_EQ(f->LblItem(1)->text(), "...");
    Scegli(f, periferica);
    // With kind and panel chosen, the multiple choice list takes over from the combo, with one row
    // for each of the panel's three sensors.
    ASSERT_TRUE(f->FrmMulti()->isVisible());
    ASSERT_EQ(f->ListaMulti()->count(), 3);
    // Rows 0 and 2 are selected and row 1 is left out, so the two additions must be the first and
    // third zones, not simply the first two.
    f->ListaMulti()->setCurrentRow(0);
    f->ListaMulti()->item(0)->setSelected(true);
    f->ListaMulti()->item(2)->setSelected(true);
    Foto(f, "FrmImpItem_elementi_en.png");
    // The texts are copied before OK is pressed, because the list goes away together with the
    // picker.
    const QString primo = f->ListaMulti()->item(0)->text(), terzo = f->ListaMulti()->item(2)->text();
    QTest::mouseClick(f->OkMultiButton(), Qt::LeftButton);
    // The picker is deleted by a posted event, and no event loop is running in the test. Without
    // this delivery the pointer would still be set at the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull()) << "the picker closes after adding";
    ASSERT_EQ(aggiunte.size(), 2);
    EXPECT_EQ(aggiunte[0].t1, NomiTipiItem[9]);
    // The panel's text is its code filled up to three digits, then its description: code 7 gives
    // 007.
    EXPECT_EQ(aggiunte[0].t2, "007 Magazzino nord");
    EXPECT_EQ(aggiunte[0].t3, primo);
    EXPECT_EQ(aggiunte[1].t3, terzo);
    for (const Aggiunta& a : aggiunte) {
        EXPECT_EQ(a.item.TipoItem, 9);
        EXPECT_EQ(a.item.IdxPeriferica, periferica);
        EXPECT_EQ(a.item.CodPeriferica, 7);
    }
    EXPECT_NE(aggiunte[0].item.Elemento.Numero, aggiunte[1].item.Elemento.Numero);
}

TEST_F(FinestreEditItemTest, PickerCancelsBackToKindsAndACurrentEntryAloneAddsNothing) {
    ASSERT_TRUE(MostraFrmImpItem());
    QPointer<FrmImpItem> f = FrmImpItem::Aperta();
    Scegli(f, 9);
    Scegli(f, periferica);
    // Cancel in the zone list does not close the picker. It goes back to the very first step, with
    // no kind chosen, and not just one step back to the panels.
    QTest::mouseClick(f->AnnullaMultiButton(), Qt::LeftButton);
    EXPECT_EQ(f->PassiFatti(), 0);
    EXPECT_EQ(f->Percorso().Tipo(), -1);
    EXPECT_EQ(f->Percorso().Modo, 2);
    EXPECT_EQ(f->LblItem(0)->text(), "...");
    EXPECT_TRUE(f->FrmListaCombo()->isVisible());

    Scegli(f, 9);
    Scegli(f, periferica);
    // NoUpdate makes row 1 current without selecting it, and the selection is then emptied. OK
    // must go by the selected rows: a row that is merely current adds nothing, though the picker
    // still closes.
    f->ListaMulti()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    f->ListaMulti()->clearSelection();
    QTest::mouseClick(f->OkMultiButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    // This picker was opened without a callback, so anything added would have gone straight into
    // the map being edited.
    EXPECT_EQ(MappaInModifica.NumItem, 0);
}

TEST_F(FinestreEditItemTest, PickerWithoutCallerAddsToTheMapOnceOnly) {
    // Both rounds choose the same zone. The second addition is refused because the map already
    // holds that zone, and the count stays at 1.
    for (int volta = 0; volta < 2; ++volta) {
        ASSERT_TRUE(MostraFrmImpItem());
        FrmImpItem* f = FrmImpItem::Aperta();
        Scegli(f, 9);
        Scegli(f, periferica);
        // Unlike the call with NoUpdate in the test above, the plain setCurrentRow also selects
        // the row, so OK has something to add.
        f->ListaMulti()->setCurrentRow(1);
        QTest::mouseClick(f->OkMultiButton(), Qt::LeftButton);
        // The first picker must be really gone before the next round opens a new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(MappaInModifica.NumItem, 1);
    EXPECT_EQ(MappaInModifica.Items[1].Left, 100);
}

// New items do not stand on one spot: each goes one icon side further, ten to a row.
TEST_F(FinestreEditItemTest, NewItemsArePlacedApartFromEachOther) {
    ASSERT_TRUE(MostraFrmImpItem());
    FrmImpItem* f = FrmImpItem::Aperta();
    Scegli(f, 9);
    Scegli(f, periferica);
    f->ListaMulti()->setCurrentRow(0);
    for (int r = 0; r < f->ListaMulti()->count(); ++r)
        f->ListaMulti()->item(r)->setSelected(true);
    QTest::mouseClick(f->OkMultiButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(MappaInModifica.NumItem, 3);
    // The expected places depend on the icon size in force. With a side of 480 twips the three
    // items stand at 100, 580 and 1060, all on the same line.
    const float lato = float(LatoIconaTwips(DimIcone));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(MappaInModifica.Items[i].Left, 100 + lato * float(i - 1)) << i;
        EXPECT_EQ(MappaInModifica.Items[i].Top, 100) << i;
    }
    // Ten to a row, then the next row; a removed item leaves its place free.
    RecordMappa m;
    RecordItemMappa item;
    item.TipoItem = 9;
    item.Left = item.Top = 100;
    // Each place is worked out from the items already in the map, so the search has to run again
    // before every append. Ten items fill the row, and the eleventh goes back to Left 100, one
    // side lower.
    for (int n = 0; n < 11; ++n)
        AppendiItem(m, PosizioneLibera(m, item));
    EXPECT_EQ(m.Items[11].Left, 100);
    EXPECT_EQ(m.Items[11].Top, 100 + lato);
    // Marking item 3 as discarded leaves it in the array, but its place, two sides from the start,
    // is the first free one again.
    m.Items[3].TipoItem = ItemScartato;
    EXPECT_EQ(PosizioneLibera(m, item).Left, 100 + 2 * lato);
}

// Icons are placed by a press on the icon and a release where it goes.
TEST_F(FinestreEditItemTest, PictureEditorPlacesIconsByDragAndDrop) {
    ElementoInModifica(1, 1500, 1500);
    ElementoInModifica(2, 4500, 1500);
    ElementoInModifica(3, 6000, 3000);
    // The third item is discarded but not erased, so that the editor has to deal with a gap in the
    // numbering.
    MappaInModifica.Items[3].TipoItem = ItemScartato;
    ASSERT_TRUE(MostraFrmMappaEditItem());
    frmMappaEditItem* f = frmMappaEditItem::Aperta();
    ASSERT_NE(f, nullptr);
    f->resize(900, 520);
    // The resize takes effect through events, so they are handled before sizes and positions are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QString());
    EXPECT_EQ(f->LatoIcona(), 480);
    // There is an icon for discarded items too, which keeps the icon index equal to the item
    // number. The side of 480 twips is 32 pixels.
    ASSERT_EQ(f->NumIcone(), 3);
    EXPECT_FALSE(f->ImgSensMappa(3)->isVisible()) << "a removed item keeps a hidden icon";
    EXPECT_EQ(f->ImgSensMappa(1)->pos(), QPoint(100, 100));
    EXPECT_EQ(f->ImgSensMappa(1)->size(), QSize(32, 32));

    // onto the map at its point (200, 150): 3000 - 240, 2250 - 240 twips
    QTest::mousePress(f->ImgSensMappa(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f->Trascinando());
    EXPECT_EQ(f->SensoreSelezionato()->text(), MappaInModifica.Items[1].Etichetta);
    QTest::mousePress(f->ImgSensMappa(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->ItemTrascinato(), 1) << "a second press while dragging does nothing";
    QTest::mouseRelease(f->PictMappa(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_FALSE(f->Trascinando());
    EXPECT_EQ(MappaInModifica.Items[1].Left, 2760);
    EXPECT_EQ(MappaInModifica.Items[1].Top, 2010);
    EXPECT_EQ(f->ImgSensMappa(1)->pos(), QPoint(184, 134));

    // onto icon 2 at its point (10, 4)
    QTest::mousePress(f->ImgSensMappa(1), Qt::LeftButton, {}, QPoint(5, 5));
    // The point is relative to icon 2, so that icon's own place is added: 4500 + 10 * 15 - 240 =
    // 4410 and 1500 + 4 * 15 - 240 = 1320.
    QTest::mouseRelease(f->ImgSensMappa(2), Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_EQ(MappaInModifica.Items[1].Left, 4500 + 150 - 240);
    EXPECT_EQ(MappaInModifica.Items[1].Top, 1500 + 60 - 240);

    // onto the caption: cancelled, the item stays
    QTest::mousePress(f->ImgSensMappa(2), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(f->ImgSensMappa(2), QPoint(30, 30));
    QTest::mouseRelease(f->SensoreSelezionato(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(f->Trascinando());
    EXPECT_EQ(MappaInModifica.Items[2].Left, 4500);
    // The cancelled drag also puts the icon back where its item is: 4500 / 15 = 300 and 1500 / 15
    // = 100.
    EXPECT_EQ(f->ImgSensMappa(2)->pos(), QPoint(300, 100));

    // off the map, onto the window: cancelled too, and the icon size is read again
    DimIcone = 3;
    QTest::mousePress(f->ImgSensMappa(2), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f->centralWidget(), Qt::LeftButton, {},
                        QPoint(20, f->centralWidget()->height() - 10));
    EXPECT_FALSE(f->Trascinando());
    EXPECT_EQ(MappaInModifica.Items[2].Left, 4500);
    EXPECT_EQ(f->LatoIcona(), 240);

    // a removed item cannot be dragged
    QTest::mousePress(f->ImgSensMappa(3), Qt::LeftButton);
    EXPECT_FALSE(f->Trascinando());
    Foto(f, "frmMappaEditItem_en.png");

    QTest::mouseClick(f->ChiudiMappaButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMappaEditItem::Aperta(), nullptr);
    // 4410 comes from the drop onto icon 2. Closing the editor does not undo the moves, because
    // they were written straight into the map being edited.
    EXPECT_EQ(MappaInModifica.Items[1].Left, 4410) << "the positions stay with the map";
}

// Without its picture the map is an empty surface below the caption: the icons stand at their
// places there and are placed as on a picture.
TEST_F(FinestreEditItemTest, PictureEditorWithoutItsPictureStillPlacesIcons) {
    // No file of this name is created in the map folder, so the viewer has nothing to open.
    MappaInModifica.NomeFile = "manca.png";
    ElementoInModifica(1, 1500, 1500);
    ElementoInModifica(2, 9000, 4500);
    ASSERT_TRUE(MostraFrmMappaEditItem());
    frmMappaEditItem* f = frmMappaEditItem::Aperta();
    ASSERT_NE(f, nullptr);
    f->resize(900, 520);
    QApplication::processEvents();
    EXPECT_FALSE(f->PictMappa()->Aperto());
    const QRect superficie = f->PictMappa()->geometry();
    EXPECT_EQ(superficie.width(), f->centralWidget()->width());
    // QRect::bottom is the last row inside the rectangle, hence the 1 taken from the height: the
    // surface reaches the lower edge exactly.
    EXPECT_EQ(superficie.bottom(), f->centralWidget()->height() - 1);
    EXPECT_FALSE(superficie.intersects(f->ChiudiMappaButton()->geometry())) << "the button stays clear";
    EXPECT_EQ(f->ImgSensMappa(1)->pos(), QPoint(100, 100));
    EXPECT_EQ(f->ImgSensMappa(2)->pos(), QPoint(600, 300));
    EXPECT_TRUE(f->ImgSensMappa(2)->isVisible());

    QTest::mousePress(f->ImgSensMappa(1), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f->PictMappa(), Qt::LeftButton, {}, QPoint(300, 200));
    // The same sum as on a picture: 300 * 15 - 240 = 4260, which is pixel 284, and 200 * 15 - 240
    // = 2760, which is pixel 184.
    EXPECT_EQ(MappaInModifica.Items[1].Left, 4500 - 240);
    EXPECT_EQ(MappaInModifica.Items[1].Top, 3000 - 240);
    EXPECT_EQ(f->ImgSensMappa(1)->pos(), QPoint(284, 184));
    QTest::mousePress(f->ImgSensMappa(1), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f->ChiudiMappaButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(MappaInModifica.Items[1].Left, 4500 - 240) << "a drop on the button is cancelled";
}

TEST_F(FinestreEditItemTest, DrawingEditorShowsTheLayoutAndPlacesIcons) {
    // A drawing of 800 x 400 units with two named groups. The group names are what the viewer
    // offers as layouts, so the map can ask for the walls alone.
    QFile svg(core::PathDati + "map/primo.svg");
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 400">
  <g id="muri"><rect x="10" y="10" width="780" height="380" fill="none" stroke="#333" stroke-width="6"/>
    <line x1="400" y1="10" x2="400" y2="390" stroke="#333" stroke-width="4"/></g>
  <g id="arredi"><rect x="60" y="60" width="120" height="60" fill="#c8a060"/></g>
</svg>)");
    // Closing writes out the buffered bytes. The editor opens the file by name and could otherwise
    // find it incomplete.
    svg.close();
    MappaInModifica.NomeFile = "primo.svg";
    // This flag, together with the drawing's file name, makes the map a drawing. The same opening
    // call then shows the other editor.
    MappaInModifica.Bmp = false;
    MappaInModifica.Descrizione = "Primo piano";
    // The spaces around the name are deliberate: the viewer must still find the layout and report
    // it without them.
    MappaInModifica.Layout = " muri ";
    ElementoInModifica(1, 3000, 3000);
    ElementoInModifica(2, 6000, 3000);
    ASSERT_TRUE(MostraFrmMappaEditItem()) << "a drawing opens the drawing editor";
    frmMappaDwgEditItem* f = frmMappaDwgEditItem::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(frmMappaEditItem::Aperta(), nullptr);
    f->resize(900, 560);
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "Primo piano");
    EXPECT_EQ(f->ImageDwg()->LayoutAttivo(), "muri");
    EXPECT_FALSE(f->ChiudiMappaButton()->isVisible());
    EXPECT_EQ(f->ImgSensMappa(1)->pixmap().toImage().pixelColor(0, 0).alpha(), 0) << "white lets through";

    // A move with no button held, built by hand and sent directly to the icon: hovering alone must
    // show the frame with the item's label.
    QMouseEvent movimento(QEvent::MouseMove, QPointF(4, 4), f->ImgSensMappa(2)->mapToGlobal(QPointF(4, 4)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->ImgSensMappa(2), &movimento);
    EXPECT_TRUE(f->Frame1()->isVisible());
    EXPECT_EQ(f->Lbl()->text(), MappaInModifica.Items[2].Etichetta);
    Foto(f, "frmMappaDwgEditItem_en.png");

    // The drawing is fitted to the viewer: an icon dropped at a point of the drawing keeps that
    // point of the drawing when the window changes size.
    const QRectF area = f->ImageDwg()->AreaDisegno();
    ASSERT_GT(area.width(), 400);
    // Half the width and three quarters of the height of the shown drawing, that is the point
    // (400, 300) in its own units.
    const QPoint punto = (area.topLeft() + QPointF(area.width() / 2, area.height() * 3 / 4)).toPoint();
    QTest::mousePress(f->ImgSensMappa(1), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f->ImageDwg(), Qt::LeftButton, {}, punto);
    EXPECT_FALSE(f->Frame1()->isVisible());
    // The icon is 32 pixels wide, so its corner lies 16 pixels up and left of the drop point. One
    // pixel of rounding is allowed.
    const QPoint angolo = punto - QPoint(16, 16);
    EXPECT_LE((f->ImgSensMappa(1)->pos() - angolo).manhattanLength(), 1);
    // on the drawing's own scale (800 x 400): the half and three quarters, less the half icon
    const double fattore = area.width() / 800;
    EXPECT_NEAR(MappaInModifica.Items[1].Left, (400 - 16 / fattore) * 15, 30);
    EXPECT_NEAR(MappaInModifica.Items[1].Top, (300 - 16 / fattore) * 15, 30);
    f->showNormal();
    f->resize(600, 400);
    QApplication::processEvents();
    const QRectF piccola = f->ImageDwg()->AreaDisegno();
    ASSERT_LT(piccola.width(), area.width());
    // The way back from the stored position: twips / 15 gives drawing units, and the new width /
    // 800 turns them into pixels. Width serves for both axes because the drawing keeps its
    // proportions.
    const QPointF atteso =
        piccola.topLeft() + QPointF(MappaInModifica.Items[1].Left / 15 * piccola.width() / 800,
                                    MappaInModifica.Items[1].Top / 15 * piccola.width() / 800);
    EXPECT_LE((f->ImgSensMappa(1)->pos() - atteso.toPoint()).manhattanLength(), 2);

    // The close button is hidden in this editor, so the menu entry closes it.
    f->MnuChiudi()->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMappaDwgEditItem::Aperta(), nullptr);
}

} // namespace
