// The relay windows driven as an operator would: list, settings (seconds that are no number are
// refused), panel (states from the driver, switching, rights), pop-up; one offscreen screenshot each.
#include "AmbienteAttuatori.h"
#include "support/Foto.h"

#include "actuators/PannelloIcone.h"
#include "actuators/finestre/FrmClickReleDulvo.h"
#include "actuators/finestre/FrmImpRelay.h"
#include "actuators/finestre/FrmLRelay.h"
#include "actuators/finestre/FrmPannelloRelay.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "core/GlobaliCore.h"
#include "core/finestre/Controlli.h"
#include "events/GlobaliEventi.h"
#include "maps/OpzioniMappe.h"
#include "operators/GlobaliOperatori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace actuators;
using panels::RecordAutomatico;
using testattuatori::AmbienteAttuatori;

namespace {

using testsupport::Foto;

// Drives the windows through their click methods and checks the effect in three places: the relay
// record in memory, the output byte of the simulated card and Relay.MDB. SetUp prepares one card
// whose relays are partly disabled and gives the operator the relay right, so a test that needs a
// refusal has to take it away. Windows close through the Qt event loop, which is why the tests
// process events before they check that one is gone.
class FinestreRelayTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        card = NuovaScheda(2, 1);
        // Every third relay is off, which leaves 30 - 10 = 20 enabled ones; the panel tests count
        // on this number.
        for (int n = 1; n <= 30; ++n)
            RelayDi(card, n)->abilitato = n % 3 != 0;
        RelayDi(card, 1)->Descrizione = "Sirena esterna";
        // Entry 13 holds the relay right: -1 grants it and 0 refuses it, as the pop-up test shows.
        operators::OperatoreCorrente.Accessi[13] = -1;
    }
    void TearDown() override {
        // Windows still open are deleted before the base fixture ends, while the cards and the
        // driver they work on exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        AmbienteAttuatori::TearDown();
    }
    int card = 0;
};

TEST_F(FinestreRelayTest, AnotherRelaysSettingsTakeThePlaceOfTheOpenOnes) {
    // The QPointer turns null when its window is destroyed, so it can tell a deleted window from a
    // hidden one.
    QPointer<FrmImpRelay> primo = FrmImpRelay::Mostra(card, 1);
    ASSERT_FALSE(primo.isNull());
    FrmImpRelay* secondo = FrmImpRelay::Mostra(card, 2);
    ASSERT_NE(secondo, nullptr);
    EXPECT_TRUE(primo.isNull()) << "one settings window at a time";
    EXPECT_EQ(FrmImpRelay::Istanza(), secondo);
    // The relay must be looked up before the open window is closed, otherwise a wrong number would
    // cost the operator that window.
    EXPECT_EQ(FrmImpRelay::Mostra(card, 99), nullptr) << "no such relay";
    EXPECT_EQ(FrmImpRelay::Istanza(), secondo) << "the open window stays";
    secondo->ClickChiudi();
    QApplication::processEvents();
    EXPECT_EQ(FrmImpRelay::Istanza(), nullptr);
}

TEST_F(FinestreRelayTest, TheListOpensTheSettingsWhichRefuseSecondsThatAreNoNumber) {
    FrmLRelay* lista = FrmLRelay::Mostra();
    ASSERT_EQ(lista->ListaRelays()->count(), 48);
    EXPECT_EQ(lista->ListaRelays()->item(0)->text(), "01-001 Sirena esterna");
    lista->ClickApri();
    EXPECT_EQ(FrmImpRelay::Istanza(), nullptr) << "no row selected: only a beep";
    Foto(lista, "FrmLRelay_en.png");

    // Rows count from 0 and relays from 1, so row 4 is relay 5.
    lista->ListaRelays()->setCurrentRow(4);
    lista->ClickApri();
    FrmImpRelay* f = FrmImpRelay::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(lista->isEnabled());
    // The second choice makes the relay a timed one and brings up the seconds field; once saved it
    // is read back as TLed.
    f->Led(2)->setChecked(true);
    EXPECT_FALSE(f->Secondi()->isHidden());
    f->Secondi()->setText("dieci");
    f->Descrizione()->setText("Cancello");
    Foto(f, "FrmImpRelay_en.png");
    f->ClickRegistra();
    ASSERT_EQ(FrmImpRelay::Istanza(), f) << "refused: the window stays open";
    EXPECT_EQ(f->RigaMessaggio()->text(), "A number from 1 to 99999") << "and says why";
    // Without an active window no widget can have the focus, so the check lets that case pass.
    EXPECT_TRUE(f->Secondi()->hasFocus() || !QApplication::activeWindow());
    f->Secondi()->clear();
    // Real key presses are used because setText would get past an input filter; this way the test
    // sees that the x is not swallowed, which would leave a valid 2.
    QTest::keyClicks(f->Secondi(), "x2");
    EXPECT_EQ(f->Secondi()->text(), "x2") << "what is typed stays as typed";
    EXPECT_TRUE(core::CampoSegnalato(f->Secondi())) << "and the field says it is refused";
    f->ClickRegistra();
    ASSERT_EQ(FrmImpRelay::Istanza(), f) << "x2 is not stored as 2";
    // A refused save must leave the whole relay as it was: the seconds keep their default 10, and
    // the valid new name is not stored either.
    EXPECT_EQ(RelayDi(card, 5)->SLed, 10);
    EXPECT_NE(RelayDi(card, 5)->Descrizione, "Cancello");

    f->Secondi()->setText("25");
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(FrmImpRelay::Istanza(), nullptr);
    EXPECT_TRUE(RelayDi(card, 5)->TLed);
    EXPECT_EQ(RelayDi(card, 5)->SLed, 25);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->ListaRelays()->item(4)->text(), "01-005 Cancello");
}

TEST_F(FinestreRelayTest, ThePanelShowsEnabledRelaysWithTheirStatesAndSwitchesThem) {
    FrmPannelloRelay* p = FrmPannelloRelay::Mostra();
    EXPECT_TRUE(PannelloRelayAperto);
    EXPECT_EQ(NumIconePannelloRelay, 20) << "the enabled relays only";
    EXPECT_TRUE(p->AccendiButton()->isHidden());
    // Icons count from 1 and cover only the enabled relays. The first is relay 1, but icon 3
    // cannot be relay 3, as that one is disabled.
    p->ClickIcona(1);
    EXPECT_EQ(p->CurrentRelay()->text(), "Sirena esterna");
    EXPECT_FALSE(p->AccendiButton()->isHidden());
    p->ClickAccendi();
    EXPECT_TRUE(RelayDi(card, 1)->stato);
    // Relay 1 is the lowest bit of the card's first byte, so the byte reads 1.
    EXPECT_EQ(driver.Byte(2, 768, 0), 1) << "the output of the simulated card is on";
    p->ClickIcona(3);
    p->ClickAccendi();
    p->TimerRelayTick();
    Foto(p, "FrmPannelloRelay_en.png");
    // Icon 3 is the current one here, yet relay 1 goes off too and the byte returns to 0: the
    // reset is not limited to the selected relay.
    p->ClickReset();
    EXPECT_FALSE(RelayDi(card, 1)->stato);
    EXPECT_EQ(driver.Byte(2, 768, 0), 0);
    FrmPannelloRelay::ChiudiPannelloRelay();
    QApplication::processEvents();
    EXPECT_FALSE(PannelloRelayAperto);
    EXPECT_EQ(NumIconePannelloRelay, 0);
}

// The icons take the maps' icon size, and their grid fills the main window's width: the panel is
// maximised over it, whatever size the panel has while it loads.
TEST_F(FinestreRelayTest, ThePanelsIconsFollowTheIconSizeAndTheMainWindowsWidth) {
    struct Caso {
        int DimIcone, Larghezza, Lato;
        bool UnaRiga;
    };
    // Twenty icons of 32 pixels fit side by side in 1600, and so do those of 16. At 400 or 300
    // wide even the smaller icons need a further row.
    for (const Caso& c : {Caso{0, 1600, 32, true}, Caso{2, 1600, 16, true}, Caso{2, 400, 16, false},
                          Caso{3, 300, 10, false}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.DimIcone << " width " << c.Larghezza);
        // Size and width are set before the panel opens, because it places its icons while
        // loading; each round therefore closes it and opens a new one.
        maps::DimIcone = c.DimIcone;
        core::GeometriaPrincipale.Width = float(c.Larghezza);
        core::GeometriaPrincipale.Height = 900;
        FrmPannelloRelay* p = FrmPannelloRelay::Mostra();
        ASSERT_EQ(NumIconePannelloRelay, 20);
        EXPECT_EQ(p->ImgRelay(1)->width(), c.Lato);
        EXPECT_EQ(IconePannelloRelay[20].Top == IconePannelloRelay[1].Top, c.UnaRiga);
        for (int i = 1; i <= 20; ++i)
            EXPECT_LT(IconePannelloRelay[i].Left / 15.0 + c.Lato, c.Larghezza) << i;
        FrmPannelloRelay::ChiudiPannelloRelay();
        QApplication::processEvents();
    }
}

TEST_F(FinestreRelayTest, ThePopUpSwitchesOnlyForAnOperatorWithTheRelayRight) {
    operators::OperatoreCorrente.Accessi[13] = 0;
    FrmClickReleDulvo* f = FrmClickReleDulvo::Mostra(card, 2, "Luce scale");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ClickSchedaReleAperta);
    EXPECT_FALSE(f->AttivaButton()->isEnabled());
    EXPECT_FALSE(f->ResetButton()->isEnabled());
    FrmClickReleDulvo::ChiudiReleClickAttiva();
    QApplication::processEvents();
    EXPECT_FALSE(ClickSchedaReleAperta);

    operators::OperatoreCorrente.Accessi[13] = -1;
    // The right is changed while no pop-up is open and checked on a new one, whose buttons are now
    // enabled.
    f = FrmClickReleDulvo::Mostra(card, 2, "Luce scale");
    EXPECT_TRUE(f->AttivaButton()->isEnabled());
    Foto(f, "FrmClickReleDulvo_en.png");
    f->ClickAttiva();
    EXPECT_TRUE(RelayDi(card, 2)->stato);
}

TEST_F(FinestreRelayTest, ATriggerAddedInTheSettingsIsStoredOnlyWhenTheRelayIsSaved) {
    events::MaxCodEvento = 5;
    // Six entries give the indexes 0 to 5 that MaxCodEvento promises. Only code 2 can activate
    // something.
    events::CodiciEvento = QVector<events::RecordCodEvento>(6);
    events::CodiciEvento[2].CodEvento = 2;
    events::CodiciEvento[2].NumLang = 601;
    events::CodiciEvento[2].EventoinAttivazione = true;
    RecordAutomatico vecchio;
    vecchio.TipoEvento = 2;
    vecchio.CodPeriferica = 9;
    // The old trigger goes into slot 1, behind the empty slot 0. Its panel 9 is not known here,
    // hence "009 Not found" in the grid.
    RelayDi(card, 4)->Automatici = {RecordAutomatico{}, vecchio};
    RelayDi(card, 4)->NumAutomatici = 1;

    FrmImpRelay* f = FrmImpRelay::Mostra(card, 4);
    ASSERT_NE(f, nullptr);
    commands::SchedaAutomatici* a = f->Automatici();
    f->SSTab1()->setCurrentIndex(1);
    ASSERT_EQ(a->GridAuto()->rowCount(), 1);
    EXPECT_EQ(a->GridAuto()->item(0, 5)->text(), "009 Not found");
    a->AggiungiAutomatico();
    a->OkEventiAutomatico();
    Foto(f, "FrmImpRelay_automatici_en.png");
    // Confirmed without choosing a panel, so the new trigger keeps panel 0.
    a->OkPerifericaAutomatico(); // any panel
    // Row 0 is the old trigger and the new one stands below it; after the removal only the new one
    // is left in the grid.
    a->SelezionaRigaAutomatico(0);
    a->TogliAutomatico();
    ASSERT_EQ(a->GridAuto()->rowCount(), 1);
    EXPECT_EQ(RelayDi(card, 4)->Automatici[1].CodPeriferica, 9) << "nothing stored before the save";

    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(FrmImpRelay::Istanza(), nullptr);
    auto db = platform::dao::Database::Open(core::PathBase + "Relay.MDB", true);
    // Relay is the table of the triggers, while Relays holds the relays themselves. Reading the
    // file shows that the one row left is the new trigger, with panel 0 instead of 9.
    auto rs = db.OpenRecordset("SELECT * FROM Relay", platform::dao::RecordsetType::Snapshot);
    ASSERT_EQ(rs.RecordCount(), 1) << "the removed trigger is not written";
    EXPECT_EQ(rs.Field("CodPeriferica").toInt(), 0);
    EXPECT_EQ(rs.Field("NumRelay").toInt(), 4);
}

} // namespace
