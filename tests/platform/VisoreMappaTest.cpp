// The map surfaces: a bitmap sizes its viewer, a drawing lists its top-level groups as layouts
// and draws only the active one in its place; missing and unreadable files are told apart; the
// mouse reaches the window.
#include "platform/finestre/VisoreMappa.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::VisoreBitmap;
using platform::VisoreDisegno;
using platform::VisoreMappa;

namespace {

// Two floors side by side: red on the left, blue on the right, and a nested group that is no layout.
const char* const Piani = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     viewBox="0 0 200 100" width="200" height="100">
  <g id="terra" inkscape:label="Piano terra"><rect x="0" y="0" width="100" height="100" fill="#ff0000"/>
    <g id="dentro"><rect x="10" y="10" width="5" height="5" fill="#00ff00"/></g></g>
  <g id="primo"><rect x="100" y="0" width="100" height="100" fill="#0000ff"/></g>
  <rect id="fuori" x="0" y="0" width="1" height="1"/>
</svg>)";

// grab() renders the widget off screen, so a pixel can be read without calling show(); x and y are
// widget coordinates.
QColor Pixel(QWidget& w, int x, int y) {
    return w.grab().toImage().pixelColor(x, y);
}

TEST(VisoreMappa, ADrawingListsItsTopLevelGroupsAndDrawsOnlyTheActiveOne) {
    testsupport::TempDir dir;
    QFile f(dir.File("piani.svg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Piani);
    // Closed before the viewer opens it by name, so the buffered text is on disk by then.
    f.close();

    VisoreDisegno v;
    // The widget gets the viewBox's own size, so pixels and drawing units coincide: (50, 50) falls
    // on the red floor and (150, 50) on the blue one.
    v.resize(200, 100);
    ASSERT_TRUE(v.Apri(dir.File("piani.svg")));
    // The first group is listed by its label; the second has none and is listed by its id. The
    // nested group and the loose rectangle do not appear.
    EXPECT_EQ(v.Layouts(), QStringList({"Piano terra", "primo"}));
    EXPECT_EQ(v.AreaDisegno(), QRectF(0, 0, 200, 100));
    // With no layout chosen yet, both floors are drawn.
    EXPECT_EQ(Pixel(v, 50, 50), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(v, 150, 50), QColor(0, 0, 255));

    // Blanks around the name are ignored when it is matched.
    EXPECT_TRUE(v.ImpostaLayoutAttivo("  primo "));
    v.Ridisegna();
    EXPECT_EQ(Pixel(v, 50, 50), QColor(255, 255, 255)) << "the other floor is not drawn";
    EXPECT_EQ(Pixel(v, 150, 50), QColor(0, 0, 255)) << "the active floor stays in its place";

    EXPECT_TRUE(v.ImpostaLayoutAttivo("Piano terra")) << "a label names a layout too";
    EXPECT_EQ(v.LayoutAttivo(), "terra");
    // A refused name also clears the choice: "terra" was active before this call and nothing is
    // after it.
    EXPECT_FALSE(v.ImpostaLayoutAttivo("dentro")) << "a nested group is no layout";
    EXPECT_EQ(v.LayoutAttivo(), "");

    v.resize(400, 100);
    // The height limits the scale: min(400/200, 100/100) = 1, so the drawing stays 200 wide and
    // (400 - 200) / 2 = 100 is left on each side.
    EXPECT_EQ(v.AreaDisegno(), QRectF(100, 0, 200, 100)) << "proportions kept, centred";
    v.Pulisci();
    EXPECT_FALSE(v.Aperto());
    EXPECT_TRUE(v.Layouts().isEmpty());
}

TEST(VisoreMappa, MissingAndUnreadableFilesAreToldApart) {
    testsupport::TempDir dir;
    QFile f(dir.File("rotto.svg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Neither element is closed, so this is not well-formed XML.
    f.write("<svg><g id='a'>");
    f.close();
    QFile g(dir.File("rotto.bmp"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Starts with the bitmap signature, but no valid header follows.
    g.write("BM not a picture");
    g.close();

    VisoreDisegno d;
    VisoreBitmap b;
    struct Caso {
        VisoreMappa* v;
        QString file;
        int errore;
    };
    // An empty name and a folder count as not found, not as a bad format. The viewers are shared
    // between cases, so each failure must also replace the error left by the previous one.
    const Caso casi[] = {
        {&d, dir.File("manca.svg"), VisoreMappa::ErrFileNonTrovato},
        {&d, dir.File("rotto.svg"), VisoreMappa::ErrFormato},
        {&d, QString(), VisoreMappa::ErrFileNonTrovato},
        {&b, dir.File("manca.bmp"), VisoreMappa::ErrFileNonTrovato},
        {&b, dir.File("rotto.bmp"), VisoreMappa::ErrFormato},
        {&b, dir.Path(), VisoreMappa::ErrFileNonTrovato},
    };
    for (const Caso& c : casi) {
        EXPECT_FALSE(c.v->Apri(c.file)) << c.file.toStdString();
        EXPECT_EQ(c.v->UltimoErrore(), c.errore) << c.file.toStdString();
        EXPECT_FALSE(c.v->Aperto());
    }
}

TEST(VisoreMappa, ABitmapSizesItsViewerAndTheMouseIsReported) {
    testsupport::TempDir dir;
    for (const char* formato : {"BMP", "PNG", "JPEG"}) {
        QImage i(120, 80, QImage::Format_RGB32);
        i.fill(QColor(0, 128, 0));
        // The format name doubles as the extension; the mouse steps below reopen "pianta.PNG" from
        // this loop.
        const QString file = dir.File(QString("pianta.") + formato);
        ASSERT_TRUE(i.save(file, formato));
        VisoreBitmap v;
        ASSERT_TRUE(v.Apri(file)) << formato;
        // Nothing resized the viewer: opening the picture did.
        EXPECT_EQ(v.size(), QSize(120, 80)) << formato;
    }
    VisoreBitmap v;
    ASSERT_TRUE(v.Apri(dir.File("pianta.PNG")));
    v.show();
    QSignalSpy mosso(&v, &VisoreMappa::MouseMosso), premuto(&v, &VisoreMappa::MousePremuto),
        doppio(&v, &VisoreMappa::DoppioClick);
    QTest::mouseMove(&v, QPoint(10, 20));
    QTest::mousePress(&v, Qt::RightButton, {}, QPoint(30, 40));
    QTest::mouseDClick(&v, Qt::LeftButton, {}, QPoint(5, 5));
    // Only lower bounds, as the simulated double click sends presses of its own; the right-button
    // press came first, so first() is the one to check.
    ASSERT_GE(mosso.count(), 1);
    ASSERT_GE(premuto.count(), 1);
    EXPECT_EQ(premuto.first().at(0).toPoint(), QPoint(30, 40));
    EXPECT_EQ(premuto.first().at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(doppio.count(), 1);
}

} // namespace
