/*
 * Checks that lengths are scaled by the stored main window geometry and that widgets are centred
 * on the primary screen or laid over the main window. That geometry is a global, so it is reset
 * around each test.
 */
#include "core/finestre/Finestre.h"
#include "core/GlobaliCore.h"
#include "support/ResetTotale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FinestreTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetTutto(); }
    void TearDown() override { testsupport::ResetTutto(); }
};

TEST_F(FinestreTest, ScalingRoundsTheProductThenDividesWholly) {
    core::GeometriaPrincipale = {1920, 1080, 0, 0};
    // The widths fit x * 1920 / 9600 cut towards zero: 4.9 gives 9408 / 9600 = 0, while 5 gives
    // 9600 / 9600 = 1.
    const std::tuple<float, float, float> casi[] = {
        {9600, 1920, 1416}, {4800, 960, 708}, {0, 0, 0}, {4.9f, 0, 0}, {5, 1, 0}, {-9600, -1920, -1416},
    };
    for (const auto& [x, larghezza, altezza] : casi) {
        EXPECT_EQ(core::ScalaLarghezza(x), larghezza) << x;
        EXPECT_EQ(core::ScalaAltezza(x), altezza) << x;
    }
}

TEST_F(FinestreTest, CentresAndFollowsTheMainWindow) {
    QWidget w;
    w.resize(200, 100);
    core::CentraForm(&w);
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.x(), schermo.x() + schermo.width() / 2 - w.frameGeometry().width() / 2);
    EXPECT_EQ(w.y(), schermo.y() + schermo.height() / 2 - w.frameGeometry().height() / 2);

    QWidget principale;
    principale.setGeometry(10, 20, 640, 480);
    // The saved geometry is what AdattaFormPrincipale applies, so saving comes first.
    core::SalvaGeometriaPrincipale(&principale);
    core::AdattaFormPrincipale(&w);
    EXPECT_EQ(w.pos(), principale.pos());
    EXPECT_EQ(w.size(), QSize(640, 480));
}

} // namespace
