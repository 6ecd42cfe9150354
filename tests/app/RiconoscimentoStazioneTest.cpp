// The demo station started in this process as the program starts it, its supervisor logged in,
// acknowledging the warehouse's zone alarms as the operator does: the waiting alarms follow one
// another in the one acknowledgement window, which stays mapped where it is, its Riconosci button
// disabled while a click would still be meant for the alarm before; and what an acknowledgement or
// the open-zones timer takes out of the lists leaves the reception window at once, with its status
// icon, without waiting for the next panel event.
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Riconoscimento.h"
#include "events/RigheEventi.h"
#include "events/StatiEvento.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/ModelloListaEventi.h"
#include "events/finestre/frmAck.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Smistamento.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "support/ElencoRicezione.h"
#include "support/StazioneDemo.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// On a real display (the run under Xvfb, with or without a window manager) the X server itself
// is asked whether the window is mapped and viewable.
bool DisplayVero() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}
bool VisibileSuX(WId id) {
    QProcess p;
    p.start("xwininfo", {"-id", QString::number(id)});
    return p.waitForFinished(5000) && p.readAllStandardOutput().contains("Map State: IsViewable");
}

// Counts the times a window is hidden (unmapped).
class Nascosta : public QObject {
public:
    explicit Nascosta(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) ++volte;
        return false;
    }
    int volte = 0;
};

class RiconoscimentoStazione : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
        platform::Clock::SetNow(QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));
        key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
        ASSERT_GT(key, 0);
    }
    // The main Tick until `fatto` (at most 20 ticks).
    bool Tick(const std::function<bool()>& fatto) {
        for (int n = 0; n < 20 && !fatto(); ++n)
            principale()->Tick().Fire();
        return fatto();
    }
    int RigheAck() {
        events::AttendiRigheEventi();
        auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("SELECT * FROM eventi WHERE TipoEvento = 38",
                                   platform::dao::RecordsetType::Snapshot);
        const int n = rs.IsOpen() ? rs.RecordCount() : -1;
        rs.Close();
        db.Close();
        return n;
    }
    // The guard after a change of alarm runs out: the window's timer enables the button again.
    static void FineGuardia(events::frmAck* a) {
        platform::Clock::Advance(events::GuardiaAckMs);
        a->TimerGuardia().Fire();
    }
    static int ZonaMostrata() { return events::RecordAck().CodiceElemento.right(5).toInt(); }
    // The rows of the reception window whose entry is still listed: every row it shows.
    static int RigheMostrate(const QAbstractItemModel* m) {
        int n = 0;
        for (int i = 0; i < m->rowCount(); ++i)
            if (events::EntrataDiId(m->index(i, 0).data(events::ModelloListaEventi::RuoloId).toULongLong()))
                ++n;
        EXPECT_EQ(n, m->rowCount()) << "a row whose entry left";
        return n;
    }
    int key = 0;
};

TEST_F(RiconoscimentoStazione, TheWaitingAlarmsFollowOneAnotherInOneWindowThatTakesNoClickDuringTheGuard) {
    panelcomm::EventoAllarme(QString(), key, 12, 3);
    panelcomm::EventoAllarme(QString(), key, 12, 4);
    ASSERT_TRUE(Tick([] { return events::frmAck::Aperta() && events::CodaAck.Conta() == 1; }));
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a));
    const Nascosta nascosta(a);
    const WId finestra = a->winId();
    QPushButton* riconosci = a->AckCommand();
    EXPECT_EQ(ZonaMostrata(), 3);

    // Each change of alarm (shown, cycled to, brought up by an acknowledgement) starts the guard:
    // the button is disabled and a click on it does nothing until the timer enables it again.
    struct Passo {
        const char* cosa;
        std::function<void()> azione;
        int zona, righe;
    };
    const Passo passi[] = {
        {"shown", [] {}, 3, 0},
        {"the light cycles to the next", [&] { QTest::mouseClick(a->IconeAck(), Qt::LeftButton); }, 4, 0},
        {"zone 4 acknowledged", [&] { QTest::mouseClick(riconosci, Qt::LeftButton); }, 3, 1},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.cosa);
        p.azione();
        QApplication::processEvents();
        ASSERT_EQ(events::frmAck::Aperta(), a);
        EXPECT_EQ(ZonaMostrata(), p.zona);
        EXPECT_EQ(RigheAck(), p.righe);
        EXPECT_FALSE(riconosci->isEnabled());
        QTest::mouseClick(riconosci, Qt::LeftButton); // a click meant for the alarm before
        EXPECT_EQ(RigheAck(), p.righe);
        principale()->Tick().Fire(); // the Tick opens no other window meanwhile
        if (DisplayVero()) {
            EXPECT_TRUE(VisibileSuX(finestra));
        }
        FineGuardia(a);
        EXPECT_TRUE(riconosci->isEnabled());
    }
    // One window all along, never unmapped; the one left waiting alarm shows no light.
    EXPECT_EQ(a->winId(), finestra);
    EXPECT_EQ(nascosta.volte, 0);
    EXPECT_FALSE(a->IconeAck()->isVisible());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->Label(2)->text().section(' ', -1), "3");

    // The last acknowledgement closes it.
    QTest::mouseClick(riconosci, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(events::frmAck::Aperta(), nullptr);
    EXPECT_FALSE(events::AckAperta);
    EXPECT_EQ(RigheAck(), 2);
}

TEST_F(RiconoscimentoStazione,
       WhatAnAcknowledgementOrTheOpenZonesTimerTakesOutLeavesTheReceptionWindowAtOnce) {
    principale()->EseguiVoce("mnuricezione");
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    const QAbstractItemModel* m = r->ListaEventi()->model();
    const int icona12 = events::CodiciEvento[12].IconaRicezione;
    const int icona3 = events::CodiciEvento[3].IconaRicezione;
    ASSERT_GE(icona12, 0);
    ASSERT_TRUE(events::CodiciEvento[3].EventoinRicezione && events::CodiciEvento[3].EventodiZona);
    ASSERT_EQ(panelcomm::ListaCentraliOnLine[key].TipoLinea, links::TipoLink::RVX);

    // The start-up's own events stay listed throughout.
    const int prima = RigheMostrate(m);
    ASSERT_EQ(prima, events::NumRigheListaEventi());
    ASSERT_FALSE(r->Img(icona12)->isVisibleTo(r));

    // Zone 3's alarm, restored before its acknowledgement: listed, marked restored, still lit.
    panelcomm::EventoAllarme(QString(), key, 12, 3);
    ASSERT_TRUE(Tick([] { return events::frmAck::Aperta() != nullptr; }));
    ASSERT_EQ(RigheMostrate(m), prima + 1);
    EXPECT_TRUE(m->index(prima, 0).data(Qt::FontRole).value<QFont>().bold());
    panelcomm::EventoRipristino(QString(), key, 12, 3);
    ASSERT_TRUE(Tick([] { return events::CodaEventi.Conta() == 0; }));
    ASSERT_EQ(RigheMostrate(m), prima + 1);
    EXPECT_TRUE(r->Img(icona12)->isVisibleTo(r));
    r->ClickEvento(prima);
    EXPECT_EQ(events::RigaSelezionata(), prima);

    // The acknowledgement takes it out of the window and puts the icon out, with no panel event
    // and no Tick after it; no blank row is left for a click to select.
    events::frmAck* a = events::frmAck::Aperta();
    FineGuardia(a);
    QTest::mouseClick(a->AckCommand(), Qt::LeftButton);
    EXPECT_EQ(events::NumRigheListaEventi(), prima);
    EXPECT_EQ(RigheMostrate(m), prima);
    EXPECT_FALSE(r->Img(icona12)->isVisibleTo(r));
    EXPECT_EQ(r->ListaEventi()->selectionModel()->selectedIndexes().size(), prima > 0 ? 1 : 0);

    // An open zone (code 3) the panel left listed and lit; minutes later the timer resets it, and
    // the window shows it gone at once.
    events::AttivaEventoZona(QString(), key, 3, 2); // as the line's status decoding raises it
    principale()->Tick().Fire();
    ASSERT_EQ(RigheMostrate(m), prima + 1) << testsupport::ElencoRicezione();
    if (icona3 >= 0) {
        EXPECT_TRUE(r->Img(icona3)->isVisibleTo(r));
    }
    platform::Clock::Advance(3 * 60 * 1000);
    r->TimerZoneAperte().Fire();
    r->TimerZoneAperte().Fire(); // the work is done on every second tick
    EXPECT_EQ(events::NumRigheListaEventi(), prima);
    EXPECT_EQ(RigheMostrate(m), prima);
    if (icona3 >= 0) {
        EXPECT_FALSE(r->Img(icona3)->isVisibleTo(r));
    }
}

} // namespace
