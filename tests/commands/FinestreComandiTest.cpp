// The command windows driven as an operator would: the command window opening the zone window,
// the slot-panel window, the telecommand window; one offscreen screenshot each.
#include "AmbienteComandiManuali.h"
#include "support/Foto.h"

#include "app/RicezioneStazione.h"
#include "events/Ricezione.h"

#include "commands/finestre/FinestreComandi.h"
#include "commands/finestre/FrmComandi.h"
#include "commands/finestre/FrmEsclusione.h"
#include "commands/finestre/FrmPEsclusione.h"
#include "commands/finestre/FrmTelecomandi.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace commands;
using testcomandi::AmbienteComandiManuali;

namespace {

using testsupport::Foto;

// Drives the command windows through their buttons and lists and then reads the panel's queue to
// see what was sent. SetUp installs the windows so that the Mostra functions and the reception
// buttons can open them; TearDown removes them and deletes every top-level widget, since a window
// may only be hidden and would otherwise reach the next test. Each window class keeps its open
// instance, which Aperta returns, or null once it is closed. The panel a window works on is held
// in a global key.
class FinestreComandi : public AmbienteComandiManuali {
protected:
    void SetUp() override {
        AmbienteComandiManuali::SetUp();
        InstallaFinestreComandi();
    }
    void TearDown() override {
        TogliFinestreComandi();
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        AmbienteComandiManuali::TearDown();
    }
};

TEST_F(FinestreComandi, TheCommandWindowOpensTheZoneWindowWhichExcludesTheSelectedZones) {
    // The last argument gives the panel 12 zones, the number of rows expected in the zone window.
    const int key = Pannello(1, 5, 1, 12);
    panelcomm::ListaCentraliOnLine[key].Descrizione = "Bank Uffici";
    PerKey(key).AbilitaReleCentrale1 = true;
    Attiva(key, {2}); // not ready to arm
    MostraFrmComandi(key);
    FrmComandi* f = FrmComandi::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->SSPanel1()->text(), "Commands Bank Uffici");
    EXPECT_TRUE(f->ComandoButton(0)->isVisible());
    EXPECT_TRUE(f->ComandoButton(0)->isEnabled());
    EXPECT_FALSE(f->ComandoButton(1)->isEnabled()) << "not ready: no arming";
    EXPECT_TRUE(f->ComandoButton(13)->isVisible());
    EXPECT_TRUE(f->ComandoButton(11)->isHidden());
    Foto(f, "FrmComandi_en.png");

    f->ComandoButton(5)->click();
    EXPECT_FALSE(f->isVisible()) << "the window hides and stays loaded";
    FrmEsclusione* e = FrmEsclusione::Aperta();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->ListaZone()->count(), 12);
    EXPECT_EQ(e->ListaZone()->item(11)->text(), " 12 Zone 12");
    // Rows count from 0 and zones from 1, so rows 3 and 11 are zones 4 and 12. Row 0 is deselected
    // to keep zone 1 out of the queue.
    e->ListaZone()->item(0)->setSelected(false);
    e->ListaZone()->item(3)->setSelected(true);
    e->ListaZone()->item(11)->setSelected(true);
    Foto(e, "FrmEsclusione_en.png");
    e->EscludiButton()->click();
    // Runs the events still pending after the click before checking that the window is gone.
    QApplication::processEvents();
    EXPECT_EQ(FrmEsclusione::Aperta(), nullptr);
    // The queue starts with 060000, then holds one entry per selected zone: zone 4 as 060040 and
    // zone 12 as 060120.
    EXPECT_EQ(Coda(key),
              (QStringList{"C" + K(key) + "060000", "C" + K(key) + "060040", "C" + K(key) + "060120"}));

    // Opened again on a Zentar panel: the buttons are those of that panel only.
    const int zentar = Pannello(7, 9);
    MostraFrmComandi(zentar);
    // The pointer taken earlier is still valid, because the same hidden window is shown again for
    // the new panel.
    EXPECT_TRUE(f->ComandoButton(0)->isHidden());
    EXPECT_TRUE(f->ComandoButton(19)->isVisible());
    EXPECT_FALSE(f->ComandoButton(25)->isEnabled());
    f->ChiudiComandiButton()->click();
    EXPECT_FALSE(ComandiAperta);
}

TEST_F(FinestreComandi, TheSlotPanelWindowListsLinesAndModules) {
    const int key = Pannello(3, 7);
    panelcomm::ListaCentraliOnLine[key].Descrizione = "Magazzino";
    panels::RecordPeriferica& p = PerKey(key);
    p.NumSlot = 2;
    p.Slot[1].Tipo = 1;
    p.Slot[1].CodEprom = "E21";
    p.Slot[1].descrizione = "Capannone";
    p.Slot[2].Tipo = 1;
    p.Slot[2].CodEprom = "E22";
    panels::RecordModulo& m = p.Slot[1].Linee[1].Moduli[1];
    // Sensors count from 1, so six of them need seven entries.
    m.Sensori.resize(7);
    m.NumSensori = 6;
    for (int i = 1; i <= 6; ++i) {
        m.Sensori[i].NTipo = 0;
        m.Sensori[i].Descrizione = QStringLiteral("Sensore %1").arg(i);
    }
    // Must be set before the window is shown, because Mostra is not given the panel.
    KeyPEsclusione = key;
    FrmPEsclusione* f = FrmPEsclusione::Mostra(false);
    EXPECT_EQ(f->ListaSlot()->count(), 2);
    EXPECT_EQ(f->ListaLinee()->count(), 2);
    EXPECT_TRUE(f->ZMS(1)->isChecked());
    ASSERT_EQ(f->ListaZone()->count(), 6);
    f->ListaZone()->item(0)->setSelected(false);
    f->ListaZone()->item(2)->setSelected(true);
    Foto(f, "FrmPEsclusione_en.png");
    // The other mode fills the list anew with 99 rows, so the choice made among the six sensors is
    // dropped.
    f->ZMS(0)->setChecked(true);
    EXPECT_EQ(f->ListaZone()->count(), 99);
    f->ListaZone()->item(4)->setSelected(true);
    f->PEscludiButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(FrmPEsclusione::Aperta(), nullptr);
    // Only row 4 of the new list, number 05 at the end of the entry, is sent; row 2 of the earlier
    // list adds nothing.
    EXPECT_EQ(Coda(key), QStringList{"H" + K(key) + "2611205" + Op(key)});
}

TEST_F(FinestreComandi, TheTelecommandWindowPulsesTheSelectedTelecommand) {
    const int key = Pannello(1, 5);
    panelcomm::ListaCentraliOnLine[key].Descrizione = "Bank Uffici";
    PerKey(key).ListaTelecomandi[1].Descrizione = "Sirena esterna";
    PerKey(key).ListaTelecomandi[2].Descrizione = "Cancello";
    MostraFrmTelecomandi(key);
    FrmTelecomandi* f = FrmTelecomandi::Aperta();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListaTelecomandi()->count(), 5);
    EXPECT_EQ(f->ListaTelecomandi()->item(1)->text(), "Cancello");
    // With nothing selected the click only beeps; the window stays open and is used again below.
    f->ComandoButton(2)->click();
    EXPECT_EQ(dialoghi.Beep_, 1) << "no telecommand selected";
    f->ListaTelecomandi()->setCurrentRow(1);
    f->NumIstanti()->setText("");
    // Typed key by key so that the field's own limit acts as it would for an operator: 300 is cut
    // to 253.
    QTest::keyClicks(f->NumIstanti(), "300");
    EXPECT_EQ(f->NumIstanti()->text(), "253");
    Foto(f, "FrmTelecomandi_en.png");
    f->ComandoButton(2)->click();
    QApplication::processEvents();
    EXPECT_EQ(FrmTelecomandi::Aperta(), nullptr);
    // The entry carries the time 253 as limited by the field, followed by 002 for telecommand 2,
    // which is row 1 of the list.
    EXPECT_EQ(Coda(key), QStringList{"T" + K(key) + "066253002003" + "0042" + O(key)});
}

// The reception window's buttons reach these windows through the station's services.
TEST_F(FinestreComandi, TheReceptionButtonsOpenTheCommandAndTelecommandWindows) {
    const int key = Pannello(1, 5);
    app::InstallaRicezione();
    // Chooses the panel for both buttons, which take no key themselves; the services must already
    // be installed for them to reach the windows.
    events::ClickListaPeriferiche(key);
    ASSERT_TRUE(events::ComandiButton());
    ASSERT_NE(FrmComandi::Aperta(), nullptr);
    EXPECT_TRUE(FrmComandi::Aperta()->isVisible());
    EXPECT_EQ(KeyComandi, key);
    ASSERT_TRUE(events::TelecomandiButton());
    ASSERT_NE(FrmTelecomandi::Aperta(), nullptr);
    EXPECT_EQ(KeyTelecomandi, key);
    app::TogliRicezione();
}

} // namespace
