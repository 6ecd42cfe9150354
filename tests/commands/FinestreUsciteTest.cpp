// The output and telecommand editors driven from the panel settings window's copy: the lists,
// the settings windows with their tabs by role, save against close; one screenshot each.
#include "commands/EditorUscite.h"
#include "commands/finestre/FinestreComandi.h"
#include "commands/finestre/FrmImpRele.h"
#include "commands/finestre/FrmLRele.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/UsciteCentrale.h"
#include "platform/DialoghiScriptati.h"
#include "platform/LanguageTexts.h"
#include "support/Foto.h"
#include "support/ResetTotale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace commands;

namespace {

using testsupport::Foto;

class FinestreUscite : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        platform::ImpostaDialoghi(&dialoghi);
        chiamante = new QWidget;
    }
    // The caller window has no parent, so it is one of the top-level widgets and goes with this
    // loop. The dialogs are detached only after the windows are gone, and before the member they
    // point to is destroyed.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        platform::ImpostaDialoghi(nullptr);
        testsupport::ResetTutto();
    }
    // Prepares the settings window's copy as panel 7. The order matters: clearing comes first,
    // then the type, then the sizing of the lists that depends on it, and last each output from 1
    // on gets its starting values.
    static void Edita(int tipo) {
        panels::ClearPerEdit(7);
        panels::PerEdit.tipo = tipo;
        panels::PerEdit.descrizione = "Magazzino";
        panels::DimensionaPeriferica(panels::PerEdit);
        for (int i = 1; i < panels::PerEdit.ListaRele.size(); ++i)
            panels::InitRele(panels::PerEdit.ListaRele[i], i);
    }
    // Counts the beeps since the start of the test, so a second check in the same test would have
    // to allow for the earlier ones.
    int Beep() const { return dialoghi.Chiamate(platform::DialoghiScriptati::Tipo::Beep).size(); }

    platform::DialoghiScriptati dialoghi;
    QWidget* chiamante = nullptr;
};

TEST_F(FinestreUscite, TheOutputListOpensTheSettingsWhichWriteBackOnlyOnSave) {
    Edita(8); // Zentar: 256 outputs with their address
    panels::PerEdit.ListaRele[2].Descrizione = "Sirena esterna";
    panels::RecordAutomatico t;
    t.TipoEvento = 12;
    // Entry 0 is already there, so the append lands on index 1, the place read back after the
    // save. NumAutomatici does not follow by itself and is set by hand.
    panels::PerEdit.ListaRele[2].Automatici.append(t);
    panels::PerEdit.ListaRele[2].NumAutomatici = 1;
    // The first argument picks the window: 0 opens the list of outputs, 1 the list of
    // telecommands, and 2 goes straight to the settings of an actuation element. The second is the
    // window disabled meanwhile.
    MostraFinestraUscite(0, chiamante);
    FrmLRele* lista = FrmLRele::Istanza();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(chiamante->isEnabled()) << "the settings window waits";
    ASSERT_EQ(lista->ListaReles()->count(), 256);
    // Rows count from 0 and outputs from 1, so row 1 shows output 2: its number in three digits,
    // its address, then its description.
    EXPECT_EQ(lista->ListaReles()->item(1)->text(), "002-1002 Sirena esterna");
    lista->ClickApri();
    EXPECT_EQ(Beep(), 1) << "nothing selected";
    EXPECT_EQ(FrmImpRele::Istanza(), nullptr);
    Foto(lista, "FrmLRele_en.png");

    lista->ListaReles()->setCurrentRow(1);
    lista->ClickApri();
    FrmImpRele* f = FrmImpRele::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_TRUE(f->FrmPolarita()->isVisibleTo(f)) << "a Zentar output has its polarity";
    EXPECT_TRUE(f->SSTab1()->isTabVisible(1));
    EXPECT_FALSE(f->SSTab1()->isTabVisible(2)) << "no map tab while maps are in use";
    EXPECT_EQ(f->Automatici()->NumRigheGridAuto(), 1);
    // The box starts with "Default" at index 0, and the chosen index is what gets stored: picking
    // 5 here reads back as TipoIcone 5 after the save.
    EXPECT_EQ(f->TipoSensore()->count(), 64);
    EXPECT_EQ(f->TipoSensore()->itemText(0), "Default");
    f->Descrizione()->setText("Lampeggiante");
    f->TipoSensore()->setCurrentIndex(5);
    Foto(f, "FrmImpRele_en.png");
    // Closing drops the edits made in the controls; PerEdit still has the old description, and the
    // row stays current so the list can open the same output again.
    f->ClickChiudi();
    QApplication::processEvents();
    EXPECT_EQ(panels::PerEdit.ListaRele[2].Descrizione, "Sirena esterna") << "closed without saving";

    lista->ClickApri();
    // The earlier window has been closed, so its pointer is no longer good and the new instance
    // must be fetched.
    f = FrmImpRele::Istanza();
    ASSERT_NE(f, nullptr);
    f->Descrizione()->setText("Lampeggiante");
    f->TipoSensore()->setCurrentIndex(5);
    f->Polarita()->setChecked(true);
    // Grid row 0 is Automatici[1]. Removing it leaves the entry in place with TipoEvento -1 and
    // the count at 1, so the indexes of other triggers would not shift.
    f->Automatici()->SelezionaRigaAutomatico(0);
    f->Automatici()->TogliAutomatico();
    f->ClickRegistra();
    QApplication::processEvents();
    const panels::RecordRele& r = panels::PerEdit.ListaRele[2];
    EXPECT_EQ(r.Descrizione, "Lampeggiante");
    EXPECT_EQ(r.TipoIcone, 5);
    EXPECT_TRUE(r.Polarita);
    ASSERT_EQ(r.NumAutomatici, 1);
    EXPECT_EQ(r.Automatici[1].TipoEvento, -1) << "the removed trigger is marked, the savers skip it";
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->ListaReles()->item(1)->text(), "002-1002 Lampeggiante") << "the list is filled again";
    // Each window disables the one it was opened from: the settings lock the list and the list
    // locks the caller. Closing them in turn frees each again.
    lista->close();
    EXPECT_TRUE(chiamante->isEnabled());
    EXPECT_FALSE(panels::ReleDaTrasmDevice);
}

TEST_F(FinestreUscite, DevicesAndActuationElementsShowOnlyTheirSettings) {
    Edita(11);
    // With this flag the same window 0 works on ListaTrasmDevice in place of ListaRele, so it must
    // be set before the window opens. The list then has 99 rows, and saving row 0 writes entry 1
    // of that list.
    panels::ReleDaTrasmDevice = true;
    MostraFinestraUscite(0, chiamante);
    FrmLRele* lista = FrmLRele::Istanza();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->ListaReles()->count(), 99);
    lista->ListaReles()->setCurrentRow(0);
    lista->ClickApri();
    FrmImpRele* f = FrmImpRele::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->SSTab1()->isTabVisible(1));
    EXPECT_FALSE(f->FrmPolarita()->isVisibleTo(f));
    f->Descrizione()->setText("Combinatore");
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(panels::PerEdit.ListaTrasmDevice[1].Descrizione, "Combinatore");
    lista->close();

    // An actuation element straight from the panel settings window.
    panels::PerEdit.Attuazioni.resize(2);
    panels::PerEdit.NumAttuazioni = 1;
    // The reference stays good to the end of the test because Attuazioni is not resized after this
    // point.
    panels::RecordAttuazione& a = panels::PerEdit.Attuazioni[1];
    // The number 4 differs from the index 1 on purpose of the check below: the heading must show
    // the number.
    a.IdAttuazione = 4;
    a.Elementi.resize(2);
    a.NumElementi = 1;
    panels::InitRele(a.Elementi[1], 1);
    // Window 2 has no list to choose from, so this flag and the two indexes after it must name the
    // element before the call.
    panels::ReleDaAttuazione = true;
    panels::ElementoInModifica = 1;
    panels::NumSensoreCorrente = 1;
    MostraFinestraUscite(2, chiamante);
    f = FrmImpRele::Istanza();
    ASSERT_NE(f, nullptr);
    // The heading is put together from panel 7 in three digits, actuation 4, element 1, and the
    // element's name.
    EXPECT_EQ(f->PanelReles()->text(), " 007: 4-1 Output 1");
    f->Descrizione()->setText("Luci cortile");
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(a.Elementi[1].Descrizione, "Luci cortile");
    EXPECT_FALSE(a.Elementi[1].Vuoto);
    // No list stands between here, so saving the settings frees the caller directly.
    EXPECT_TRUE(chiamante->isEnabled());
}

TEST_F(FinestreUscite, TheTelecommandListAndSettings) {
    Edita(1);
    panels::PerEdit.ListaTelecomandi[1].Descrizione = "Apertura cancello";
    MostraFinestraUscite(1, chiamante);
    FrmLTelecom* lista = FrmLTelecom::Istanza();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->ListaTelecoms()->count(), 5);
    EXPECT_EQ(lista->ListaTelecoms()->item(0)->text(), "01 Apertura cancello");
    Foto(lista, "FrmLTelecom_en.png");
    lista->ListaTelecoms()->setCurrentRow(0);
    lista->ClickApri();
    FrmImpTelecom* f = FrmImpTelecom::Istanza();
    ASSERT_NE(f, nullptr);
    f->Abilitato()->setChecked(true);
    f->DisAuto()->setChecked(true);
    f->SSTab1()->setCurrentIndex(1);
    Foto(f, "FrmImpTelecom_en.png");
    // The description was not touched, so the save has to keep it while it stores the two boxes;
    // the row text below checks that.
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_TRUE(panels::PerEdit.ListaTelecomandi[1].Abilitato);
    EXPECT_TRUE(panels::PerEdit.ListaTelecomandi[1].DisAuto);
    EXPECT_EQ(lista->ListaTelecoms()->item(0)->text(), "01 Apertura cancello");
}

} // namespace
