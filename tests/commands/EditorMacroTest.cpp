// The macro being edited: a new macro's number and name, items added from the lists' choices,
// removed items that keep their numbers and are not stored, and the grid's texts.
#include "commands/EditorMacro.h"
#include "commands/AmbienteComandi.h"
#include "platform/LanguageTexts.h"

using namespace commands;
using testcomandi::AmbienteComandi;

namespace {

// Takes a macro through its edit buffer: it is loaded, filled with items, stored and read back
// from the database. An item is added in two steps, first the catalogue position in
// ComandoMacroScelto and then a target value passed to AddItemMacro, so the global must be set
// before the call. Macros and edited items count from 1.
class EditorMacroTest : public AmbienteComandi {
protected:
    void SetUp() override {
        AmbienteComandi::SetUp();
        ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("Macro.mdb"), SchemaMacro()));
        panels::ListaPeriferiche.resize(1);
        pannello = Pannello(12, 0);
        panels::ListaPeriferiche[pannello].descrizione = QStringLiteral("Magazzino");
        Key(pannello);
        actuators::NumCmdShell = 0;
        shell = actuators::AggiungiCmdShell(7);
        actuators::ListaCmdShell[shell].Descrizione = QStringLiteral("Avvisa");
    }
    int pannello = 0, shell = 0;
};

TEST_F(EditorMacroTest, ANewMacroTakesTheFirstFreeNumber) {
    // With numbers 1 and 2 taken, the first free one is 3, which the default name pads to three
    // digits.
    for (int id : {1, 2}) {
        ++NumMacro;
        ListaMacro.resize(NumMacro + 1);
        InitMacro(ListaMacro[NumMacro], id);
        ListaMacro[NumMacro].IdMacro = id;
    }
    CaricaMacroInModifica(0);
    EXPECT_EQ(MacroInModifica.IdMacro, 3);
    EXPECT_EQ(MacroInModifica.Descrizione,
              platform::TestiLingua::Istanza().Testo(735) + QStringLiteral(" 003"));
    EXPECT_EQ(NumItemInModifica, 0);
}

TEST_F(EditorMacroTest, ARemovedItemKeepsTheNumbersAndIsNotStored) {
    CaricaMacroInModifica(0);
    ComandoMacroScelto = 9; // command 1000 on a panel
    ASSERT_TRUE(AddItemMacro(pannello * 100));
    ComandoMacroScelto = 8; // the shell command
    ASSERT_TRUE(AddItemMacro(shell));
    ComandoMacroScelto = 12; // command 1003
    ASSERT_TRUE(AddItemMacro(pannello * 100));
    ComandoMacroScelto = 9;
    // A panel's target value is its index in ListaPeriferiche times 100, so this one names index
    // 55; the refusal leaves the count at 3.
    EXPECT_FALSE(AddItemMacro(55 * 100)) << "no such panel";
    EXPECT_EQ(NumItemInModifica, 3);
    EXPECT_EQ(GetRigaItemMacro(2).mid(1), (QStringList{"0007 Avvisa", "", ""}));
    EXPECT_EQ(GetRigaItemMacro(3)[1], QStringLiteral("012 Magazzino"));
    TogliItemMacro(2);
    EXPECT_EQ(NumItemInModifica, 3) << "item 3 keeps its number";
    const int indice = RegistraMacroInModifica(0, QStringLiteral("Ronda"), true, 2, QString());
    // The lists in memory are emptied first, so what the checks below find has to come from the
    // load.
    ResetMacro();
    LoadListaTotaleMacro();
    ASSERT_EQ(NumMacro, 1);
    EXPECT_EQ(ListaMacro[indice].Descrizione, QStringLiteral("Ronda"));
    // Storing closes the gap: edited items 1 and 3 come back as items 1 and 2.
    ASSERT_EQ(ListaMacro[1].NumItem, 2);
    EXPECT_EQ(ListaMacro[1].Items[1].IdComando, 9);
    EXPECT_EQ(ListaMacro[1].Items[2].IdComando, 12);
    // A target that is gone shows text 736.
    CaricaMacroInModifica(1);
    ItemInModifica[1].IdxPeriferica = 0;
    EXPECT_EQ(GetRigaItemMacro(1)[1], platform::TestiLingua::Istanza().Testo(736));
}

} // namespace
