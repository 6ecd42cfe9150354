// The macro windows: the list of this station's macros, and the settings window putting items
// together step by step and storing them; one screenshot each.
#include "commands/AmbienteComandi.h"
#include "commands/EditorMacro.h"
#include "commands/finestre/FrmImpMacro.h"
#include "commands/finestre/FrmLMacro.h"
#include "links/Links.h"
#include "panels/Sensori.h"
#include "platform/LanguageTexts.h"
#include "support/Foto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

using namespace commands;
using testcomandi::AmbienteComandi;

namespace {

using testsupport::Foto;

// Finds the first entry whose text starts with the given words, or -1 when none does. Only the
// beginning is compared, so a caller can pass the bare text of a command without knowing its place
// in the list or what follows it on the row.
int Voce(QComboBox* c, const QString& inizio) {
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(inizio)) return i;
    return -1;
}

class FinestreMacro : public AmbienteComandi {
protected:
    void SetUp() override {
        AmbienteComandi::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("Macro.mdb"), SchemaMacro()));
        links::LinkRvxPresente = true;
        actuators::NumSchedeRelay = 1;
        actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(1);
        s.IdWks = 1;
        s.iddulvo = 1;
        s.NumRelayScheda = 2;
        // The relays count from 1, so two of them need three entries. Only relay 2 is enabled,
        // which is why the target list of the relay step later holds the single row "01-002 Yard
        // lights".
        s.Relays.resize(3);
        s.Relays[2].abilitato = true;
        s.Relays[2].Descrizione = QStringLiteral("Yard lights");
        const int p = Pannello(1, 0);
        panels::ListaPeriferiche[p].descrizione = QStringLiteral("Warehouse");
        panels::NewSensore(3, panels::ListaPeriferiche[p]);
        panels::ListaPeriferiche[p].Sensori[3].Descrizione = QStringLiteral("Side door");
        panels::ListaPeriferiche[p].Sensori[3].NTipo = 1;
        Key(p);
        for (const char* nome : {"Closing round", "Opening"}) {
            // Entry 0 of the list is unused: the second round raises NumMacro to 2, resizes the
            // list to 3 and fills index 2. On screen the rows count from 0, so macro 1 is row 0.
            ++NumMacro;
            ListaMacro.resize(NumMacro + 1);
            InitMacro(ListaMacro[NumMacro], NumMacro);
            ListaMacro[NumMacro].IdMacro = NumMacro;
            ListaMacro[NumMacro].Descrizione = QString::fromLatin1(nome);
        }
    }
    // Deleting a null pointer does nothing, so a window that is already gone needs no check here.
    // Both windows go before the base class tears down the state they work on.
    void TearDown() override {
        // The windows this test opened (deleting every top-level widget would reach their lists' pop-ups
        // twice).
        delete FrmImpMacro::Istanza();
        delete FrmLMacro::Istanza();
        AmbienteComandi::TearDown();
    }
};

TEST_F(FinestreMacro, ANewMacroIsPutTogetherStepByStepAndStored) {
    FrmLMacro* lista = FrmLMacro::Mostra();
    ASSERT_EQ(lista->Lista()->count(), 2);
    EXPECT_EQ(lista->Lista()->item(0)->text(), QStringLiteral("Closing round"));
    Foto(lista, "FrmLMacro_en.png");
    lista->ClickNuova();
    FrmImpMacro* f = FrmImpMacro::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(lista->isEnabled());
    // Without a name nor a command it would be a blank, useless line of the list: refused.
    f->Descrizione()->clear();
    // Saving checks the description first and the commands only once there is one. Each refusal
    // brings forward the tab where the missing part is entered: tab 0, then tab 1.
    f->ClickRegistra();
    EXPECT_EQ(FrmImpMacro::Istanza(), f) << "refused: the window stays";
    EXPECT_EQ(f->RigaMessaggio()->text(), QStringLiteral("Write a description"));
    EXPECT_EQ(f->Schede()->currentIndex(), 0);
    f->Descrizione()->setText(QStringLiteral("Night watch"));
    f->ClickRegistra();
    EXPECT_EQ(f->RigaMessaggio()->text(), QStringLiteral("Add at least one command"));
    EXPECT_EQ(f->Schede()->currentIndex(), 1);
    EXPECT_EQ(NumMacro, 2) << "nothing stored";
    f->Schede()->setCurrentIndex(1);

    // The relay, then the exclusion of a sensor.
    f->AggiungiItemMacro();
    f->ListaComandi()->setCurrentIndex(Voce(f->ListaComandi(), platform::TestiLingua::Istanza().Testo(203)));
    f->OkComandiMacro();
    ASSERT_EQ(f->ListaPeriferiche()->count(), 1);
    EXPECT_EQ(f->ListaPeriferiche()->itemText(0), QStringLiteral("01-002 Yard lights"));
    // A relay item is complete once its target is confirmed, while the exclusion further down
    // needs a third step for the sensor. No target is picked here: the only row is taken as it
    // stands.
    f->OkPerifericaMacro();
    f->AggiungiItemMacro();
    const int escludi = Voce(f->ListaComandi(), platform::TestiLingua::Istanza().Testo(665));
    ASSERT_GE(escludi, 0);
    f->ListaComandi()->setCurrentIndex(escludi);
    f->OkComandiMacro();
    ASSERT_EQ(f->ListaPeriferiche()->count(), 1);
    f->OkPerifericaMacro();
    ASSERT_EQ(f->ListaSensori()->count(), 1);
    f->OkSensoreMacro();
    ASSERT_EQ(f->Griglia()->rowCount(), 2);
    EXPECT_EQ(f->Griglia()->item(1, 3)->text(), f->ListaSensori()->itemText(0));
    Foto(f, "FrmImpMacro_en.png");

    f->ClickRegistra();
    QApplication::processEvents();
    ASSERT_EQ(NumMacro, 3);
    EXPECT_EQ(ListaMacro[3].Descrizione, QStringLiteral("Night watch"));
    EXPECT_EQ(ListaMacro[3].IdMacro, 3);
    ASSERT_EQ(ListaMacro[3].NumItem, 2);
    EXPECT_EQ(ListaMacro[3].Items[1].IdComando, 5);
    EXPECT_EQ(lista->Lista()->count(), 3);
    EXPECT_TRUE(lista->isEnabled());
}

TEST_F(FinestreMacro, AStepWithNothingChosenAddsNothing) {
    FrmImpMacro* f = FrmImpMacro::Mostra(1);
    f->Schede()->setCurrentIndex(1);
    f->AggiungiItemMacro();
    Foto(f, "FrmImpMacro_comando_en.png");
    // -1 clears the choice in the box, so confirming has no command to go on with: no item is
    // counted and the target group stays hidden.
    f->ListaComandi()->setCurrentIndex(-1);
    f->OkComandiMacro();
    EXPECT_EQ(NumItemInModifica, 0);
    // isVisibleTo tells whether the group would appear along with its window, so the check does
    // not depend on the window being on screen.
    EXPECT_FALSE(f->findChild<QGroupBox*>(QStringLiteral("FrmPeriferica"))->isVisibleTo(f));
}

} // namespace
