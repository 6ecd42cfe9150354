// Macro storage: the Dati text of each kind, a save and load round trip with removed items, the
// names and numbers of new macros, the links of items to panel sectors, deletion, and the items the
// editor may make.
#include "commands/AmbienteComandi.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"

using namespace commands;
using testcomandi::AmbienteComandi;

namespace {

class MacroTest : public AmbienteComandi {
protected:
    void SetUp() override {
        AmbienteComandi::SetUp();
        // The storage needs the file and its tables before a macro can be saved. The base SetUp
        // must have run by now, because dir belongs to it.
        ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("Macro.mdb"), SchemaMacro()));
    }
    // Makes an item with the kind and zone type the catalogue gives for the command, since the
    // coding of Dati depends on them. The catalogue entry is used without a check, so pass only
    // numbers it has; tests that need -1 set it afterwards.
    static RecordItemMacro Item(int idComando) {
        RecordItemMacro it;
        InitItemMacro(it);
        it.IdComando = idComando;
        it.TipoComando = ComandoCatalogo(idComando)->TipoComando;
        it.TipoZona = ComandoCatalogo(idComando)->TipoZona;
        return it;
    }
    // A new macro of this station at the end of the list.
    int Nuova(std::initializer_list<RecordItemMacro> items) {
        ++NumMacro;
        ListaMacro.resize(NumMacro + 1);
        RecordMacro& m = ListaMacro[NumMacro];
        // The new entry already counts in NumMacro when the next number is asked for, so it is
        // given its starting values first.
        InitMacro(m, 0);
        m.IdMacro = GetNuovoIdMacro();
        // Items[0] is a placeholder: the given items start at index 1, and NumItem leaves the
        // placeholder out.
        m.Items = {RecordItemMacro{}};
        m.Items.append(QList<RecordItemMacro>(items));
        m.NumItem = int(items.size());
        return NumMacro;
    }
    // Reads the stored rows straight from the file, past the loading code, as "IdMacro IdComando
    // Dati". If the query does not open, the loop ends at once and the empty result fails the
    // caller's comparison.
    QStringList Righe(const QString& sql) {
        QStringList r;
        auto db = platform::dao::Database::Open(dir.File("Macro.mdb"), true);
        auto rs = db.OpenRecordset(sql, platform::dao::RecordsetType::Snapshot);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1 %2 %3")
                     .arg(rs.Field("IdMacro").toInt())
                     .arg(rs.Field("IdComando").toInt())
                     .arg(rs.Field("Dati").toString());
        return r;
    }
};

TEST_F(MacroTest, TheDatiTextOfEachKind) {
    const auto conValori = [](int idComando, std::function<void(RecordItemMacro&)> imposta) {
        RecordItemMacro it = MacroTest::Item(idComando);
        imposta(it);
        return it;
    };
    // The fields of Dati have fixed widths, padded with zeros. Camera 4, channel 12, parameter 30
    // give 004, 12 and 030, so "00412030"; relay 123 of IdDulvo 7 gives 007 and 123. A value that
    // is negative or too wide for its field, such as parameter 1000 or channel 100, refuses the
    // whole item, because cutting it would name another target.
    const struct {
        RecordItemMacro item;
        const char* dati; // nullptr: refused
    } casi[] = {
        {conValori(3, [](RecordItemMacro& i) { i.IdCamera = 4, i.Canale = 12, i.Parametro = 30; }),
         "00412030"},
        {conValori(3, [](RecordItemMacro& i) { i.IdCamera = 4, i.Canale = 12, i.Parametro = 1000; }),
         nullptr},
        {conValori(3, [](RecordItemMacro& i) { i.IdCamera = 4, i.Canale = 100; }), nullptr},
        {conValori(5, [](RecordItemMacro& i) { i.IdDulvo = 7, i.NumRelay = 123; }), "007123"},
        {conValori(5, [](RecordItemMacro& i) { i.IdDulvo = -1, i.NumRelay = 1; }), nullptr},
        {conValori(7, [](RecordItemMacro& i) { i.IdTape = 2, i.ComandoTape = 25; }), "00225"},
        {conValori(8, [](RecordItemMacro& i) { i.IdShell = 9876; }), "9876"},
        {conValori(8, [](RecordItemMacro& i) { i.IdShell = 10000; }), nullptr},
        {conValori(10, [](RecordItemMacro& i) { i.CodPeriferica = 345, i.Settore = 32; }), "34532"},
        {conValori(10, [](RecordItemMacro& i) { i.CodPeriferica = 1000; }), nullptr},
        {conValori(25,
                   [](RecordItemMacro& i) {
                       i.CodPeriferica = 12, i.Settore = 3;
                       // The element takes seven characters after panel 012 and sector 03. The
                       // last row of the table puts a blank inside such a code, and that is
                       // refused.
                       panelcomm::DecodificaIndirizzoElemento(QStringLiteral("0900017"), i.Elemento);
                   }),
         "012030900017"},
        {conValori(25, [](RecordItemMacro& i) { i.Elemento.Codice = QStringLiteral("09 0017"); }), nullptr},
    };
    for (const auto& c : casi) {
        const std::optional<QString> d = CodificaDatiItem(c.item);
        if (!c.dati) {
            EXPECT_FALSE(d) << c.item.IdComando << " " << d.value_or(QString()).toStdString();
            // A refused item has no text, so there is nothing to read back.
            continue;
        }
        ASSERT_TRUE(d) << c.dati;
        EXPECT_EQ(*d, QString::fromLatin1(c.dati));
        // The text does not say which kind it is, so the reading item must start from the same
        // command. Coding it again and comparing the texts covers all the stored fields without
        // listing them for each kind.
        RecordItemMacro letto = Item(c.item.IdComando);
        DecodificaDatiItem(*d, letto);
        EXPECT_EQ(CodificaDatiItem(letto), d) << "read back";
    }
    // A short or damaged text names no target: its fields read 0.
    RecordItemMacro relay = Item(5);
    // The first three digits, 007, are complete and give 7. What is left, "1", is too short for
    // the relay's three digits, so that field reads 0.
    DecodificaDatiItem(QStringLiteral("0071"), relay);
    EXPECT_EQ(relay.IdDulvo, 7);
    EXPECT_EQ(relay.NumRelay, 0);
    RecordItemMacro pannello = Item(10);
    // Each field is judged by itself: "1a2" is no number and gives 0, while the following "03" is
    // still read as sector 3.
    DecodificaDatiItem(QStringLiteral("1a203"), pannello);
    EXPECT_EQ(pannello.CodPeriferica, 0);
    EXPECT_EQ(pannello.Settore, 3);
}

TEST_F(MacroTest, SavedMacrosLoadBackWithTheirItemsInOrder) {
    const int p = Pannello(12, 1);
    const int s2 = Key(p, 2);
    RecordItemMacro arma = Item(10);
    arma.CodPeriferica = 12;
    arma.Settore = 2;
    RecordItemMacro tolto = Item(5);
    // -1 marks an item as removed. It stays in the list in memory, but no row is written for it.
    tolto.IdComando = -1;
    RecordItemMacro escludi = Item(25);
    escludi.CodPeriferica = 12;
    escludi.Settore = 0;
    panelcomm::DecodificaIndirizzoElemento(QStringLiteral("0900017"), escludi.Elemento);
    RecordItemMacro camera = Item(4);
    camera.IdCamera = 3;
    camera.Canale = 2;
    camera.Parametro = 45;
    const int a = Nuova({arma, tolto, escludi, camera});
    ListaMacro[a].Descrizione = QStringLiteral("Chiusura serale");
    ListaMacro[a].Abilitato = -1;
    ListaMacro[a].TipoIcona = 5;
    ListaMacro[a].Note = QStringLiteral("ogni sera");
    SaveMacro(a);
    // A macro without items stores no Item row, yet it must load back, with NumItem 0 and just the
    // placeholder in Items.
    const int b = Nuova({});
    SaveMacro(b);
    // Three rows for four items, in their order in the macro. The second splits into panel 012,
    // sector 00 and element 0900017, the third into camera 003, channel 02 and parameter 045.
    EXPECT_EQ(Righe(QStringLiteral("SELECT * FROM Item")),
              (QStringList{"1 10 01202", "1 25 012000900017", "1 4 00302045"}));
    // Saving again replaces the items.
    ListaMacro[a].Items[3].IdComando = -1;
    // Saving did not close the gap left by the removed item, so index 3 is still the exclusion and
    // 4 the camera. Only the first and the last item are written now.
    SaveMacro(a);
    EXPECT_EQ(Righe(QStringLiteral("SELECT * FROM Item")), (QStringList{"1 10 01202", "1 4 00302045"}));

    // Empties the memory, so what is compared from here on can only come from the file.
    ResetMacro();
    LoadListaTotaleMacro();
    ASSERT_EQ(NumMacro, 2);
    const RecordMacro& m = ListaMacro[1];
    EXPECT_EQ(m.IdMacro, 1);
    EXPECT_EQ(m.IdWks, 1);
    EXPECT_EQ(m.Descrizione, QStringLiteral("Chiusura serale"));
    EXPECT_EQ(m.Abilitato, -1);
    EXPECT_EQ(m.TipoIcona, 5);
    EXPECT_EQ(m.Note, QStringLiteral("ogni sera"));
    ASSERT_EQ(m.NumItem, 2);
    EXPECT_EQ(m.Items[1].TipoComando, ComandoPeriferica);
    // The file holds the panel's code 12. Loading turns it into the position in the panel list,
    // and sector 2 into the key made for it at the start.
    EXPECT_EQ(m.Items[1].IdxPeriferica, p);
    EXPECT_EQ(m.Items[1].IdxCentraleOnLine, s2);
    EXPECT_EQ(m.Items[2].TipoComando, ComandoTelecamera);
    EXPECT_EQ(m.Items[2].Parametro, 45);
    EXPECT_EQ(ListaMacro[2].NumItem, 0);
    EXPECT_EQ(ListaMacro[2].Items.size(), 1);
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

TEST_F(MacroTest, ANullNameAndCommandsTheCatalogueLacks) {
    {
        // The block closes the database before the macros are loaded. The macro row has no
        // description, and command 500 is not in the catalogue.
        auto db = platform::dao::Database::Open(dir.File("Macro.mdb"));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Macro (IdMacro, Abilitato) VALUES (3, 0)")));
        ASSERT_TRUE(db.Execute(
            QStringLiteral("INSERT INTO Item (IdMacro, IdComando, Dati) VALUES (3, 500, '007001')")));
        ASSERT_TRUE(db.Execute(
            QStringLiteral("INSERT INTO Item (IdMacro, IdComando, Dati) VALUES (3, 5, '007001')")));
        db.Close();
    }
    LoadListaTotaleMacro();
    ASSERT_EQ(NumMacro, 1);
    // A missing name is replaced by the standard text and the macro's number in three digits.
    EXPECT_EQ(ListaMacro[1].Descrizione,
              platform::TestiLingua::Istanza().Testo(735) + QStringLiteral(" 003"));
    ASSERT_EQ(ListaMacro[1].NumItem, 2);
    EXPECT_EQ(ListaMacro[1].Items[1].TipoComando, -1) << "beyond the catalogue: never run";
    // The unknown command does not stop the loading: it keeps its place as item 1, and the item
    // after it is read in full.
    EXPECT_EQ(ListaMacro[1].Items[2].IdDulvo, 7);
    EXPECT_TRUE(Log().contains(QStringLiteral("Error loading Item list"))) << Log().toStdString();
    // Saved again with its number and no target.
    SaveMacro(1);
    // The unknown command keeps its number 500, but its Dati is now empty: the text it came with
    // is not carried through loading and saving.
    EXPECT_EQ(Righe(QStringLiteral("SELECT * FROM Item")), (QStringList{"3 500 ", "3 5 007001"}));
}

TEST_F(MacroTest, NewNumbersAndNamesCountOnlyThisStationsMacros) {
    for (const auto& [wks, id] : {std::pair{1, 1}, {1, 2}, {2, 3}, {1, 4}}) {
        ++NumMacro;
        ListaMacro.resize(NumMacro + 1);
        InitMacro(ListaMacro[NumMacro], id);
        // The station is set after InitMacro, so that it replaces the one given there.
        ListaMacro[NumMacro].IdWks = wks;
        ListaMacro[NumMacro].IdMacro = id;
    }
    // This station has 1, 2 and 4, so the lowest free number is 3, although another station's
    // macro already uses it.
    EXPECT_EQ(GetNuovoIdMacro(), 3);
    EXPECT_EQ(ListaMacro[4].Descrizione,
              platform::TestiLingua::Istanza().Testo(735) + QStringLiteral(" 004"));
    ResetMacro();
    EXPECT_EQ(GetNuovoIdMacro(), 1);
}

TEST_F(MacroTest, ItemsFollowTheSectorKeysOfTheirPanel) {
    // The third panel has the same code 20 but belongs to station 2, to show that a key of another
    // station's panel is not taken.
    const int conSettori = Pannello(20, 1), senza = Pannello(21, 0), altra = Pannello(20, 1, 2);
    const int k1 = Key(conSettori, 1), k3 = Key(conSettori, 3), k0 = Key(senza, 0);
    Key(altra, 3);
    const auto item = [](int idx, int settore) {
        RecordItemMacro it = MacroTest::Item(10);
        it.IdxPeriferica = idx;
        it.Settore = settore;
        return it;
    };
    const int m = Nuova({item(conSettori, 3), item(conSettori, 0), item(conSettori, 5), item(senza, 7),
                         item(altra, 3), item(0, 0)});
    CollegaItemMacroStati(ListaMacro[m]);
    QList<int> chiavi;
    for (int i = 1; i <= ListaMacro[m].NumItem; ++i)
        chiavi << ListaMacro[m].Items[i].IdxCentraleOnLine;
    // Sector 3 finds its own key; sector 0 of a panel with sectors takes the key of sector 1;
    // sector 5 has no key and gives -1. The panel without sectors gives its one key even for
    // sector 7. The other station's panel and position 0 give -1.
    EXPECT_EQ(chiavi, (QList<int>{k3, k1, -1, k0, -1, -1}));
    // A cancelled key stays in the list, so its index is still valid; linking again must pass over
    // it and withdraw the link that item 1 had.
    panelcomm::ListaCentraliOnLine[k3].Cancellata = true;
    CollegaTutteMacroStati();
    EXPECT_EQ(ListaMacro[m].Items[1].IdxCentraleOnLine, -1);
}

TEST_F(MacroTest, DeletingAMacroReloadsTheListAndAFailureKeepsIt) {
    const int a = Nuova({Item(8)});
    SaveMacro(a);
    const int b = Nuova({Item(8)});
    SaveMacro(b);
    DelMacro(1);
    ASSERT_EQ(NumMacro, 1);
    EXPECT_EQ(ListaMacro[1].IdMacro, 2);
    // The items of the deleted macro are gone with it. The remaining row has four zeros because
    // its IdShell was left at 0.
    EXPECT_EQ(Righe(QStringLiteral("SELECT * FROM Item")), QStringList{"2 8 0000"});
    // Without the file the deletion fails. The list in memory must then stay as it was, and the
    // failure goes to the log.
    QFile::remove(dir.File("Macro.mdb"));
    DelMacro(2);
    EXPECT_EQ(NumMacro, 1);
    EXPECT_TRUE(Log().contains(QStringLiteral("Error DelMacro"))) << Log().toStdString();
}

TEST_F(MacroTest, TheEditorMakesOnlyItemsWhoseValuesFitTheirFields) {
    // The second panel has a code of four digits, one more than Dati has room for.
    const int p = Pannello(345, 1), grande = Pannello(1000, 0), altra = Pannello(7, 0, 2);
    actuators::NumCamere = 1;
    actuators::Camera(1)->IdWks = 1;
    actuators::Camera(1)->idCamera = 4;
    actuators::Camera(1)->NumCanali = 4;
    actuators::Camera(1)->Canali.resize(5);
    // A target is the position in its list times 100, plus the sector or channel. 102 is camera
    // position 1, channel 2, and becomes "00402" because the text holds the camera's number 4; 105
    // asks for channel 5 of a camera with four.
    const struct {
        int idComando, destinazione, parametro, elemento;
        const char* dati; // nullptr: refused
    } casi[] = {
        {10, p * 100 + 2, 0, 0, "34502"},  {25, p * 100 + 2, 0, 17, "345020900017"},
        {3, 102, 999, 0, "00402999"},      {3, 102, 1000, 0, nullptr}, // the preset does not fit three digits
        {3, 105, 1, 0, nullptr},                                       // no such channel
        {10, grande * 100, 0, 0, nullptr}, {10, altra * 100, 0, 0, nullptr}, // another station's panel
        {25, p * 100 + 2, 0, 0, nullptr},                                    // no element
        {500, p * 100, 0, 0, nullptr},
    };
    for (const auto& c : casi) {
        const std::optional<RecordItemMacro> it =
            CreaItemMacro(c.idComando, c.destinazione, c.parametro, c.elemento);
        if (!c.dati) {
            EXPECT_FALSE(it) << c.idComando << " " << c.destinazione;
            continue;
        }
        ASSERT_TRUE(it) << c.dati;
        EXPECT_EQ(CodificaDatiItem(*it), QString::fromLatin1(c.dati));
    }
    EXPECT_TRUE(Log().contains(QStringLiteral("does not fit"))) << Log().toStdString();
}

} // namespace
