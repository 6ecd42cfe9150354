// The event windows stack in the bottom right corner without overlapping, and a login or
// password window centred beside their column is never under them, on the screens of the site.
#include "core/PosizioneFinestre.h"

#include <gtest/gtest.h>

namespace {

struct Schermo {
    QRect area;
    QSize login;
};

TEST(PosizioneFinestre, EventWindowsStackInTheCornerAndTheLoginStaysBesideThem) {
    const QSize ack(core::LarghezzaFinestraEvento, 230), msg(core::LarghezzaFinestraEvento, 90);
    const QSize verbale(core::LarghezzaFinestraEvento, 440); // the acknowledgement with a report open
    for (const Schermo& s :
         {Schermo{QRect(0, 0, 1024, 740), QSize(340, 190)}, Schermo{QRect(0, 0, 1920, 1050), QSize(340, 190)},
          Schermo{QRect(1920, 0, 1280, 1024), QSize(360, 200)}}) {
        for (const QSize& primo : {ack, verbale}) {
            const QVector<QPoint> p = core::PilaFinestreEvento(s.area, {primo, msg});
            ASSERT_EQ(p.size(), 2);
            const QRect a(p[0], primo), m(p[1], msg);
            EXPECT_TRUE(s.area.contains(a) && s.area.contains(m));
            EXPECT_FALSE(a.intersects(m));
            EXPECT_EQ(a.bottom(), s.area.bottom() - core::MargineEventi) << "the first sits in the corner";
            EXPECT_EQ(a.right(), s.area.right() - core::MargineEventi);
            EXPECT_LT(m.bottom(), a.top()) << "the next one above it";
            const QRect colonna = core::ColonnaEventi(s.area);
            EXPECT_TRUE(colonna.contains(a) && colonna.contains(m));
            const QRect l(core::PosizioneFuoriColonna(s.area, colonna, s.login), s.login);
            EXPECT_TRUE(s.area.contains(l));
            EXPECT_FALSE(l.intersects(a) || l.intersects(m)) << s.area.width();
            EXPECT_FALSE(l.intersects(colonna)) << "an alarm that comes later does not cover it either";
        }
    }
}

TEST(PosizioneFinestre, WhatDoesNotFitStaysOnTheScreen) {
    const QRect area(0, 0, 800, 300);
    // a stack taller than the screen goes on from its top edge, never above it
    const QVector<QPoint> p = core::PilaFinestreEvento(area, {QSize(480, 200), QSize(480, 200)});
    EXPECT_EQ(p[1].y(), 0);
    // wider than the room left of the column: at the left edge; wider than the screen: centred
    const QRect colonna = core::ColonnaEventi(area);
    EXPECT_EQ(core::PosizioneFuoriColonna(area, colonna, QSize(600, 100)).x(), 0);
    EXPECT_EQ(core::PosizioneFuoriColonna(area, colonna, QSize(1000, 100)).x(), -100);
    EXPECT_EQ(core::ColonnaEventi(QRect(0, 0, 300, 300)).width(), 300);
}

} // namespace
