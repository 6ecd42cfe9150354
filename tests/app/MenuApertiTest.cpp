// What an event does on the screen (the message window, the event printer) never closes the menu
// or the dialog the operator is using, nor takes the input from it.
#include "AvvioFixture.h"

#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "core/VistaMessaggio.h"
#include "platform/Printing.h"
#include "platform/PrintingCapture.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace testavvio;

namespace {

class MenuApertiTest : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        cattura = &platform::BackendCattura::Installa();
        principale = std::make_unique<app::frmbase>(false);
        principale->setGeometry(0, 0, 1024, 768);
        principale->show();
        principale->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    }
    void TearDown() override {
        if (auto* c = app::FrmConferma::Istanza()) delete c;
        delete app::frmMsg::Aperta();
        principale.reset();
        AvvioTest::TearDown();
    }

    // A burst of events as the station handles them: each one's message and printed line, the
    // message window's own timer closing it between bursts, the event loop running on.
    void RafficaDiEventi(int quanti) {
        for (int n = 1; n <= quanti; ++n) {
            core::MostraMessaggio(QStringLiteral("Allarme zona %1").arg(n), QStringLiteral("Centrale 1"), 0);
            platform::Stampa& s = platform::Stampa::Istanza();
            s.ApriCanale(1);
            s.StampaAColonna(1, 0, QStringLiteral("%1 Allarme zona").arg(n), true);
            s.ChiudiCanale(1);
            QCoreApplication::processEvents();
            if (n % 5 == 0)
                if (app::frmMsg* m = app::frmMsg::Aperta()) {
                    m->TickTimer1();
                    m->TickTimer1(); // closes it; the next event opens it again
                }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<app::frmbase> principale;
    platform::BackendCattura* cattura = nullptr;
};

TEST_F(MenuApertiTest, AMenuStaysOpenWhileABurstOfEventsIsHandled) {
    QMenu* impostazione = principale->findChild<QMenu*>(QStringLiteral("mnuImpostazione"));
    ASSERT_NE(impostazione, nullptr);
    principale->menuBar()->setActiveAction(impostazione->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == impostazione; }));

    RafficaDiEventi(22);
    EXPECT_EQ(QApplication::activePopupWidget(), impostazione) << "the menu was closed by an event";
    EXPECT_TRUE(impostazione->isVisible());
    EXPECT_EQ(cattura->Lavori().size(), 22) << "the events were printed";
    ASSERT_NE(app::frmMsg::Aperta(), nullptr);
    EXPECT_TRUE(app::frmMsg::Aperta()->isVisible()) << "and shown";
    EXPECT_FALSE(app::frmMsg::Aperta()->isActiveWindow()) << "without taking the input";
    impostazione->close();
}

TEST_F(MenuApertiTest, TheOperatorsDialogKeepsTheInputWhileEventsComeIn) {
    app::FrmConferma* conferma =
        app::FrmConferma::Mostra(7, QStringLiteral("Uscire?"), QString(), principale.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(conferma));
    RafficaDiEventi(12);
    EXPECT_EQ(QApplication::activeWindow(), conferma)
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    EXPECT_TRUE(conferma->isVisible());
    EXPECT_FALSE(principale->isEnabled()) << "the caller waits for the answer";
}

} // namespace
