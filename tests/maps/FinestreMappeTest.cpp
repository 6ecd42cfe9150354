// The live map windows on a small site: a floor plan with its panel's zones, one in alarm; the
// alarm's icon blinks, the legend shows the alarm, a click opens the zone's pop-up; a drawing map
// replaces the bitmap window and shows its layout. Screenshots of both, and of two blink steps.
#include "AmbienteMappe.h"
#include "support/Foto.h"

#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "maps/ClickMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/IconeMappe.h"
#include "maps/finestre/frmMappaBmp.h"
#include "maps/finestre/frmMappaDwg.h"
#include "platform/Timer.h"
#include "platform/finestre/VisoreMappa.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>

using namespace maps;

namespace {

using testsupport::Foto;

// Replaces the services the windows call, so that a test can see the calls. Two of them leave an
// entry in chiamate, in call order; MostraMappa passes the request on to the real function, so a
// map change asked for by a window does take place.
struct FinestreRegistrate : ServiziFinestreMappe {
    void DisabilitaMappa() override { chiamate << "disabilita"; }
    bool MostraFrmClickSensore() override {
        chiamate << QString("sensore %1").arg(DispositivoClick);
        return true;
    }
    // The maps:: prefix is needed: the plain name would find this member first and call itself
    // without end.
    bool MostraMappa(int indice, int priorita) override { return maps::MostraMappa(indice, priorita); }
    QStringList chiamate;
};

// A ground floor: rooms and doors, as a site plan would show them.
void DisegnaPianta(const QString& file) {
    QImage i(720, 420, QImage::Format_RGB32);
    i.fill(QColor(250, 248, 240));
    QPainter p(&i);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    p.drawRect(20, 20, 680, 380);
    p.drawLine(300, 20, 300, 260);
    p.drawLine(20, 260, 520, 260);
    p.drawLine(520, 20, 520, 400);
    // The doors are drawn over the finished walls in the background colour; at 8 pixels the pen is
    // wider than the walls' 6, so no edge of the wall is left in the gap.
    p.setPen(QPen(QColor(250, 248, 240), 8));
    p.drawLine(300, 200, 300, 240); // doors
    p.drawLine(400, 260, 450, 260);
    p.setPen(QColor(90, 90, 90));
    QFont f = p.font();
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(40, 50, "Ufficio");
    p.drawText(320, 50, "Magazzino");
    p.drawText(540, 50, "Uscita");
    p.drawText(40, 290, "Corridoio");
    p.end();
    ASSERT_TRUE(i.save(file));
}

class FinestreMappeTest : public testmappe::AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        ImpostaServiziFinestreMappe(&finestre);
        core::Parametri[21] = 1;
        core::Parametri[22] = 1; // the bitmap window keeps the size it is given
        QDir().mkpath(core::PathDati + "map");
        DisegnaPianta(core::PathDati + "map/piano terra.png");

        // code 1: a zone alarm with state icon 0, listed under reception icon 0
        events::MaxCodEvento = 5;
        // A table indexed by event code needs one place more than the highest code: 6 places for
        // codes up to 5. StatoEvento below is sized the same way.
        events::CodiciEvento.resize(6);
        events::CodiciEvento[1].CodEvento = 1;
        events::CodiciEvento[1].IconaEvento = 0;
        events::CodiciEvento[1].IconaRicezione = 0;
        events::CodiciEvento[1].EventodiZona = true;
        events::CodiciEvento[1].EventoinRicezione = true;

        periferica = NuovaPeriferica(1, 7, 0);
        key = NuovaKey(periferica, 0);
        panelcomm::ListaCentraliOnLine[key].StatoEvento.resize(6);

        bmp = NuovaMappa(1, 1, 0);
        TabMappe[bmp].Descrizione = "Piano terra";
        TabMappe[bmp].NomeFile = "piano terra.png";
        // Positions in pixels, stored as twips at 15 to the pixel: zone 2 at (400, 140) becomes
        // Left 6000 and Top 2100, and the window must turn that back into (400, 140).
        const int posti[][2] = {{120, 140}, {400, 140}, {600, 200}, {200, 320}, {440, 330}};
        // Zones are added in order to an empty map, so zone z is item z, and the tests use one
        // number for both.
        for (int z = 1; z <= 5; ++z) {
            RecordItemMappa& item = NuovoItem(bmp, 7, 7, 0);
            item.IdxPeriferica = periferica;
            panelcomm::IndirizzoElementoDaTipo(item.Elemento, 7, z);
            item.Left = float(posti[z - 1][0] * 15);
            item.Top = float(posti[z - 1][1] * 15);
        }
    }
    void TearDown() override {
        // a top-level window may own others (its menus): each is deleted once
        QList<QPointer<QWidget>> finestre;
        // QPointer turns null when its widget is destroyed. If deleting one window also destroys
        // another one in the list, the later delete gets a null pointer and does nothing; with
        // plain pointers it would be deleted twice. The local list hides the member finestre.
        for (QWidget* w : QApplication::topLevelWidgets())
            finestre << w;
        for (const QPointer<QWidget>& w : finestre)
            delete w.data();
        AmbienteMappe::TearDown();
    }
    // The alarm on zone z: the sector's state and the reception window's row.
    void Allarme(int z) {
        // Index 1 is the event code, the same one that goes into the row. With a window already
        // open, call AggiornaStatoMappa afterwards, as the list test does.
        panelcomm::ListaCentraliOnLine[key].StatoEvento[1] = true;
        panels::IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaTipo(a, 7, z);
        events::AddEventoInLista(QString(), key, 1, a);
    }
    // An image, because QImage compares pixel by pixel and QPixmap has no such comparison.
    QImage Icona(FinestraMappa& f, int i) { return f.ImgSensMappa(i)->pixmap().toImage(); }

    FinestreRegistrate finestre;
    int periferica = 0, key = 0, bmp = 0;
};

TEST_F(FinestreMappeTest, AnAlarmBlinksOnItsZoneAndAClickOpensTheZonePopup) {
    Allarme(2);
    ASSERT_TRUE(MostraMappa(bmp, 0));
    frmMappaBmp* f = frmMappaBmp::Aperta();
    ASSERT_NE(f, nullptr);
    f->resize(760, 620);
    f->show();
    EXPECT_TRUE(MappaBmpAperta);
    EXPECT_EQ(IdxMappaAperta, bmp);
    EXPECT_EQ(f->windowTitle(), "Piano terra");
    ASSERT_EQ(f->NumIcone(), 5);
    EXPECT_EQ(f->ImgSensMappa(2)->pos(), QPoint(400, 140));
    EXPECT_EQ(f->ImgSensMappa(2)->width(), 32) << "icon size 0: 480 twips";
    EXPECT_TRUE(f->Img(0)->isVisibleTo(f)) << "the legend shows the alarm";
    EXPECT_FALSE(f->Img(1)->isVisibleTo(f));
    EXPECT_EQ(f->ListaEventi()->count(), 1);
    EXPECT_EQ(f->ListaEventi()->currentRow(), 0) << "the newest event is selected";
    EXPECT_FALSE(f->MnuMainMappa()->isVisible()) << "the main map itself";
    EXPECT_EQ(f->Timer1()->Interval(), 500);

    const QImage quieta = Icona(*f, 1);
    QImage passi[4];
    // The blink handler is called directly and no event loop runs in between, so the real timer of
    // 500 ms cannot slip in a step.
    for (QImage& p : passi) {
        f->Timer1Tick();
        p = Icona(*f, 2);
        EXPECT_EQ(Icona(*f, 1), quieta) << "a zone without events does not blink";
    }
    const QImage allarme = PixmapIcona({InsiemeIcone::Generale, 0}).scaled(32, 32).toImage();
    int conAllarme = 0, senza = 0;
    // The order of the steps is left open: of four, at least one must equal the alarm picture and
    // at least one must differ. The reference is scaled to 32 by 32 because the icon is that size.
    for (const QImage& p : passi)
        (p.size() == allarme.size() && p == allarme ? conAllarme : senza)++;
    EXPECT_GE(conAllarme, 1) << "the alarm picture is one of the steps";
    EXPECT_GE(senza, 1) << "and the zone's own picture another";
    Foto(f, "frmMappaBmp_en.png");
    f->Timer1Tick();
    Foto(f, "frmMappaBmp_passo_en.png");

    QMouseEvent movimento(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the label can be checked on the next line
    // without waiting.
    QApplication::sendEvent(f->ImgSensMappa(3), &movimento);
    EXPECT_TRUE(f->Frame1()->isVisible()) << "the hover label";
    EXPECT_EQ(UltimaEtichetta, 3);
    EXPECT_FALSE(f->LblMappa()->text().isEmpty());
    Foto(f, "frmMappaBmp_etichetta_en.png");

    QTest::mouseClick(f->ImgSensMappa(2), Qt::RightButton);
    // The whole list is compared: the map is disabled first, then the pop-up for device 2 is
    // requested, and nothing else may have been recorded before.
    EXPECT_EQ(finestre.chiamate, QStringList({"disabilita", "sensore 2"}));
    EXPECT_EQ(SelezioneCorrente.IdxCentraleSelezionata, key);
}

TEST_F(FinestreMappeTest, ADrawingMapReplacesTheBitmapWindowAndShowsItsLayout) {
    QFile svg(core::PathDati + "map/primo.svg");
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    // The group ids become the layout names, in file order. The viewBox is 800 wide, the number
    // the position check below divides by.
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 400">
  <g id="muri"><rect x="10" y="10" width="780" height="380" fill="none" stroke="#333" stroke-width="6"/>
    <line x1="400" y1="10" x2="400" y2="390" stroke="#333" stroke-width="4"/></g>
  <g id="arredi"><rect x="60" y="60" width="120" height="60" fill="#c8a060"/></g>
</svg>)");
    svg.close();
    const int dwg = NuovaMappa(1, 2, 1);
    TabMappe[dwg].Descrizione = "Primo piano";
    TabMappe[dwg].NomeFile = "primo.svg";
    TabMappe[dwg].Bmp = false;
    // The stored name has a space on each side, yet the active layout must come out as "muri".
    TabMappe[dwg].Layout = " muri ";
    RecordItemMappa& item = NuovoItem(dwg, 7, 7, 0);
    item.IdxPeriferica = periferica;
    panelcomm::IndirizzoElementoDaTipo(item.Elemento, 7, 4);
    item.Left = 3000;
    item.Top = 3000;

    IdxMainMappaLocale = bmp;
    ASSERT_TRUE(MostraMappa(bmp, 0));
    QPointer<frmMappaBmp> prima(frmMappaBmp::Aperta());
    ASSERT_TRUE(MostraMappa(dwg, 0));
    // A window closed through deleteLater is destroyed when its deferred delete is handled; no
    // event loop runs here, so the test has those events delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prima.isNull()) << "the bitmap window closes first";
    EXPECT_FALSE(MappaBmpAperta);
    frmMappaDwg* d = frmMappaDwg::Aperta();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized) << "a drawing map is always maximised";
    d->resize(900, 600);
    d->show();
    EXPECT_TRUE(MappaDwgAperta);
    auto* visore = static_cast<platform::VisoreDisegno*>(d->PictMappa());
    EXPECT_EQ(visore->Layouts(), QStringList({"muri", "arredi"}));
    EXPECT_EQ(visore->LayoutAttivo(), "muri");
    EXPECT_TRUE(d->MnuMainMappa()->isVisible()) << "a level-1 map offers its station's main map";
    EXPECT_EQ(d->MnuMainMappa()->text(), "Main map Piano terra");
    // the drawing-map icon lets white through
    EXPECT_EQ(d->ImgSensMappa(1)->pixmap().toImage().pixelColor(0, 0).alpha(), 0);
    Foto(d, "frmMappaDwg_en.png");
    // the item sits at its point (200, 200) of the drawing, however large the drawing is shown
    for (const QSize dimensione : {QSize(900, 600), QSize(640, 420)}) {
        d->resize(dimensione);
        QApplication::processEvents();
        const QRectF area = visore->AreaDisegno();
        // Left and Top of 3000 twips are 200 units. With the drawing shown 600 pixels wide the
        // factor is 600 / 800 = 0.75, so the icon is expected 150 pixels right of and below the
        // drawing's corner. One factor serves both axes, and 2 pixels are allowed for rounding.
        const QPointF atteso = area.topLeft() + QPointF(200, 200) * (area.width() / 800);
        EXPECT_LE((d->ImgSensMappa(1)->pos() - atteso.toPoint()).manhattanLength(), 2)
            << dimensione.width() << " " << d->ImgSensMappa(1)->pos().x() << ","
            << d->ImgSensMappa(1)->pos().y();
    }

    d->ChiudiMappaAttiva();
    EXPECT_EQ(IdxMappaAperta, -1);
    EXPECT_FALSE(MappaDwgAperta);
}

TEST_F(FinestreMappeTest, AMapAnEventBringsUpLeavesTheOperatorsFocus) {
    QWidget operatore;
    operatore.show();
    operatore.activateWindow();
    // The test does not call show() on the map: this call itself has to make the window visible,
    // and the attribute checked below tells Qt not to activate it.
    ASSERT_TRUE(MostraMappaDiscreta(bmp, 0));
    frmMappaBmp* f = frmMappaBmp::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(f->windowState() & Qt::WindowMaximized) << "parameter 22 is 1";
}

// The list mirrors the reception window's rows in their order and stands on the last one, also
// after a new event refreshes it.
TEST_F(FinestreMappeTest, TheEventListStandsOnItsLastEntry) {
    Allarme(2);
    Allarme(4);
    ASSERT_TRUE(MostraMappa(bmp, 0));
    frmMappaBmp* f = frmMappaBmp::Aperta();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListaEventi()->count(), 2);
    EXPECT_EQ(f->ListaEventi()->currentRow(), 1);
    // Moving off the last entry gives the check below its meaning: the refresh must bring the row
    // from 0 to 2.
    f->ListaEventi()->setCurrentRow(0); // the operator looks at the older one
    Allarme(5);
    f->AggiornaStatoMappa();
    ASSERT_EQ(f->ListaEventi()->count(), 3);
    EXPECT_EQ(f->ListaEventi()->currentRow(), 2);
    // Current row and selection are separate in a QListWidget, so both are checked.
    EXPECT_TRUE(f->ListaEventi()->item(2)->isSelected());
}

TEST_F(FinestreMappeTest, AMissingPictureIsReportedAndTheIconsStay) {
    TabMappe[bmp].NomeFile = "manca.png";
    // A missing picture does not make the call fail: it still returns true, logs the error and
    // places the five icons.
    ASSERT_TRUE(MostraMappa(bmp, 0));
    EXPECT_TRUE(LogContiene("File not found!")) << Log().toStdString();
    EXPECT_EQ(frmMappaBmp::Aperta()->NumIcone(), 5);
}

} // namespace
