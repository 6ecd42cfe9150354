// The map model: the "Dati" text of every item kind, new map ids, and copies of maps.
#include "maps/AmbienteMappe.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// The tests feed hand-built records to the map model and compare the results with fixed
// expectations. An item's fields become its stored text through CodificaDatiItem and come back
// through DecodificaDatiItem; writing refuses what does not fit, while reading fills in what it
// can and returns false for a damaged text. Map ids come from the shared map table, so that test
// empties it between cases. Items are counted from 1 in a map's Items, slot 0 being unused, and
// the copy test depends on that numbering.
class ModelloMappeTest : public AmbienteMappe {};

// Every kind: the stored fields an item carries, the text they are written as, and the same
// fields read back from it.
TEST_F(ModelloMappeTest, EveryKindWritesItsDatiAndReadsItBack) {
    // The same campi function fills both the item that is written and the one that is expected, so
    // a case states its values once.
    struct Caso {
        int tipo;
        std::function<void(RecordItemMappa&)> campi;
        QString dati;
    };
    // The text is panel, sector and element code at fixed widths: 12 gives "012", 3 gives "03",
    // and the seven characters of the code follow, making "012030900017".
    const auto elemento = [](RecordItemMappa& i) {
        i.CodPeriferica = 12;
        i.Settore = 3;
        panelcomm::DecodificaIndirizzoElemento("0900017", i.Elemento);
    };
    std::vector<Caso> casi;
    for (int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 19})
        casi.push_back({tipo, elemento, "012030900017"});
    // Kind 10 stops after the sector: panel 7 in three digits and sector 12 in two give "00712".
    casi.push_back({10, [](RecordItemMappa& i) { i.CodPeriferica = 7, i.Settore = 12; }, "00712"});
    casi.push_back({11, [](RecordItemMappa& i) { i.IdMappaLink = 42; }, "042"});
    casi.push_back({12, [](RecordItemMappa& i) { i.IdCamera = 5, i.Canale = 16; }, "00516"});
    // Two three-digit numbers, station first: 2 and 301 give "002301". Kind 14 has the same shape,
    // with card 3 and relay 144.
    casi.push_back({13, [](RecordItemMappa& i) { i.IdWksMappa = 2, i.IdMappaLink = 301; }, "002301"});
    casi.push_back({14, [](RecordItemMappa& i) { i.IdSchedaRelay = 3, i.NumeroRelay = 144; }, "003144"});
    casi.push_back({15, [](RecordItemMappa& i) { i.IdShell = 1234; }, "1234"});
    casi.push_back({16, [](RecordItemMappa& i) { i.IdTape = 9, i.ComandoTape = 25; }, "00925"});
    casi.push_back({18, [](RecordItemMappa& i) { i.IdMacro = 77; }, "0077"});
    // Kinds 0 and 20 store nothing. Their text is empty but present, which differs from the
    // missing value returned on a refusal, and reading that empty text succeeds.
    casi.push_back({0, [](RecordItemMappa&) {}, ""});
    casi.push_back({20, [](RecordItemMappa&) {}, ""});
    for (const Caso& c : casi) {
        RecordItemMappa scritto;
        scritto.TipoItem = c.tipo;
        c.campi(scritto);
        const auto dati = CodificaDatiItem(scritto);
        // An assertion that stops the test, because the next line dereferences the optional.
        ASSERT_TRUE(dati.has_value()) << "kind " << c.tipo;
        EXPECT_EQ(*dati, c.dati) << "kind " << c.tipo;

        RecordItemMappa letto;
        letto.TipoItem = c.tipo;
        EXPECT_TRUE(DecodificaDatiItem(letto, *dati)) << "kind " << c.tipo;
        // The expected item starts from defaults, so a field that the kind does not store must
        // still hold its default after reading.
        RecordItemMappa atteso;
        atteso.TipoItem = c.tipo;
        c.campi(atteso);
        EXPECT_EQ(letto.CodPeriferica, atteso.CodPeriferica) << "kind " << c.tipo;
        EXPECT_EQ(letto.Settore, atteso.Settore) << "kind " << c.tipo;
        EXPECT_EQ(letto.Elemento, atteso.Elemento) << "kind " << c.tipo;
        // Walking the fields through member pointers also catches a number that was decoded into
        // the wrong field.
        for (int RecordItemMappa::*campo :
             {&RecordItemMappa::IdMappaLink, &RecordItemMappa::IdCamera, &RecordItemMappa::Canale,
              &RecordItemMappa::IdWksMappa, &RecordItemMappa::IdSchedaRelay, &RecordItemMappa::NumeroRelay,
              &RecordItemMappa::IdShell, &RecordItemMappa::IdTape, &RecordItemMappa::ComandoTape,
              &RecordItemMappa::IdMacro})
            EXPECT_EQ(letto.*campo, atteso.*campo) << "kind " << c.tipo;
    }
}

// Fields are found by position, so one digit too many would shift those after it. CodificaDatiItem
// therefore returns no text at all instead of cutting the number.
TEST_F(ModelloMappeTest, ANumberThatDoesNotFitItsDigitsIsNotWritten) {
    struct Caso {
        int tipo;
        std::function<void(RecordItemMappa&)> campi;
    };
    // The values sit just past their widths: 1000 for three digits, 10000 for four, 100 for two. A
    // negative sector is refused as well.
    const Caso casi[] = {
        {9, [](RecordItemMappa& i) { i.CodPeriferica = 1000; }},
        {9, [](RecordItemMappa& i) { i.Settore = -1; }},
        {11, [](RecordItemMappa& i) { i.IdMappaLink = 1000; }},
        {13, [](RecordItemMappa& i) { i.IdWksMappa = 1000; }},
        {15, [](RecordItemMappa& i) { i.IdShell = 10000; }},
        {16, [](RecordItemMappa& i) { i.ComandoTape = 100; }},
    };
    for (const Caso& c : casi) {
        RecordItemMappa item;
        item.TipoItem = c.tipo;
        c.campi(item);
        EXPECT_FALSE(CodificaDatiItem(item).has_value()) << "kind " << c.tipo;
    }
}

// Read as the stored text gives it: short and damaged texts read what their digits say, 0
// where there are none, and are told apart so the loader can report them.
TEST_F(ModelloMappeTest, AShortOrDamagedDatiReadsZeroWhereDigitsAreMissing) {
    struct Caso {
        int tipo;
        QString dati;
        bool leggibile;
        int RecordItemMappa::*campo;
        int valore;
    };
    // A false result does not mean an untouched field: "01" still gives panel 1 and "7" gives map
    // 7. In "0120x0900017" the sector's two characters are "0x" and read 0, and "-03" at the start
    // of kind 14 reads 0, not -3.
    const Caso casi[] = {
        {9, "012030900017", true, &RecordItemMappa::CodPeriferica, 12},
        {9, "", false, &RecordItemMappa::CodPeriferica, 0},
        {9, "01", false, &RecordItemMappa::CodPeriferica, 1},
        {9, "0120x0900017", false, &RecordItemMappa::Settore, 0},
        {11, "7", false, &RecordItemMappa::IdMappaLink, 7},
        {11, "", false, &RecordItemMappa::IdMappaLink, 0},
        {12, "005", false, &RecordItemMappa::Canale, 0},
        {12, "00507", true, &RecordItemMappa::Canale, 7} /* written with two digits */,
        {12, "005123", true, &RecordItemMappa::Canale, 123} /* read from positions 4 to 6 */,
        {12, "0051", false, &RecordItemMappa::Canale, 1},
        {16, "009123", true, &RecordItemMappa::ComandoTape, 12} /* a tape command: 4 and 5 only */,
        {13, "002", false, &RecordItemMappa::IdMappaLink, 0},
        {14, "-03001", false, &RecordItemMappa::IdSchedaRelay, 0},
        {18, " 077", false, &RecordItemMappa::IdMacro, 77},
    };
    for (const Caso& c : casi) {
        RecordItemMappa item;
        item.TipoItem = c.tipo;
        EXPECT_EQ(DecodificaDatiItem(item, c.dati), c.leggibile)
            << "kind " << c.tipo << " " << c.dati.toStdString();
        EXPECT_EQ(item.*c.campo, c.valore) << "kind " << c.tipo << " " << c.dati.toStdString();
    }
    RecordItemMappa item;
    item.TipoItem = 9;
    // The length is right, but the seven code characters are " 900017". The element is left with
    // type -1 instead of a partly read address.
    EXPECT_FALSE(DecodificaDatiItem(item, "01203 900017")) << "an element code with a blank names nothing";
    EXPECT_EQ(item.Elemento.Tipo, -1);
}

// Only ids of the local station, here 1, count as taken. With (1,1), (2,2), (1,3) the answer is 2,
// since that id belongs to another station, and the order of the maps does not matter.
TEST_F(ModelloMappeTest, ANewMapIdIsTheLowestFreeOneOfThisStation) {
    struct Caso {
        std::vector<std::pair<int, int>> mappe; // station, id
        int atteso;
    };
    const Caso casi[] = {
        {{}, 1},
        {{{1, 1}, {1, 2}, {1, 4}}, 3},
        {{{1, 4}, {1, 2}, {1, 1}}, 3},
        {{{2, 1}, {2, 2}}, 1},
        {{{1, 2}, {2, 1}}, 1},
        {{{1, 1}, {2, 2}, {1, 3}}, 2},
        {{{1, 1}, {1, 2}, {1, 3}}, 4},
    };
    for (const Caso& c : casi) {
        // Without this the maps of the previous case would still occupy their ids.
        ResetModelloMappe();
        for (const auto& [stazione, id] : c.mappe)
            NuovaMappa(stazione, id, 1);
        EXPECT_EQ(NuovoIdMappa(), c.atteso);
    }
}

TEST_F(ModelloMappeTest, ANewMapAndANewItemStartFromTheirDefaults) {
    // Station 4 shows that InitMappa takes the owner from the local station's settings.
    links::WksLocale.IdWKS = 4;
    RecordMappa m;
    // A leftover count, to show that InitMappa clears a used record.
    m.NumAllarmi = 3;
    InitMappa(m, 7);
    EXPECT_EQ(m.Descrizione, platform::TestiLingua::Istanza().Testo(122) + " 007");
    EXPECT_EQ(m.IdWks, 4);
    EXPECT_EQ(m.Livello, 1);
    EXPECT_FALSE(m.Abilitato || m.Main);
    EXPECT_TRUE(m.Bmp);
    EXPECT_EQ(m.NomeFile, "Map.bmp");
    EXPECT_EQ(m.Layout, "Model");
    EXPECT_EQ(m.NumAllarmi, 0);
    EXPECT_EQ(m.NumItem, 0);
    EXPECT_EQ(m.Items.size(), 1) << "one slot even without items";

    RecordItemMappa i;
    // InitItemMappa must discard this kind: an initialised item counts as discarded until a kind
    // is set.
    i.TipoItem = 9;
    i.IdxCentraleOnLine = 5;
    InitItemMappa(i);
    EXPECT_EQ(i.TipoItem, ItemScartato);
    EXPECT_EQ(i.Left, 100);
    EXPECT_EQ(i.Top, 100);
    EXPECT_EQ(i.Elemento.Codice, "0000000");
}

// CopiaMappa takes the map's data and items from the source, but the active states, blink phase
// and icon type stay with the destination's slot. They follow the slot number, not the item: slot
// 1 changes from kind 10 to kind 9 and keeps them.
TEST_F(ModelloMappeTest, ACopyKeepsTheDestinationsBlinkState) {
    RecordMappa sorgente;
    InitMappa(sorgente, 1);
    sorgente.IdMappa = 9;
    sorgente.NumAllarmi = 2;
    for (int k = 0; k < 3; ++k) {
        RecordItemMappa item;
        item.TipoItem = 9;
        item.IdxCentraleOnLine = 10 + k;
        item.StatiAttivi[0] = true;
        item.FaseLampeggio = 3;
        item.TipoIconaElemento = 8;
        AppendiItem(sorgente, item);
    }
    // With one item here against three in the source, slot 1 tests what is kept and slot 3 tests
    // what a newly created slot receives.
    RecordMappa destinazione;
    RecordItemMappa vecchio;
    vecchio.TipoItem = 10;
    vecchio.StatiAttivi[4] = true;
    vecchio.FaseLampeggio = -2;
    vecchio.TipoIconaElemento = 2;
    AppendiItem(destinazione, vecchio);
    CopiaMappa(destinazione, sorgente);
    EXPECT_EQ(destinazione.IdMappa, 9);
    EXPECT_EQ(destinazione.NumAllarmi, 2);
    ASSERT_EQ(destinazione.NumItem, 3);
    EXPECT_EQ(destinazione.Items[1].TipoItem, 9);
    EXPECT_EQ(destinazione.Items[1].IdxCentraleOnLine, 10);
    EXPECT_TRUE(destinazione.Items[1].StatiAttivi[4] && !destinazione.Items[1].StatiAttivi[0]);
    EXPECT_EQ(destinazione.Items[1].FaseLampeggio, -2);
    EXPECT_EQ(destinazione.Items[1].TipoIconaElemento, 2);
    // The source item had state 0 set and phase 3; neither reaches the new slot, whose phase is
    // -1. Its panel index is copied: 10 + 2 = 12.
    EXPECT_FALSE(destinazione.Items[3].StatiAttivi[0]) << "a new item starts without states";
    EXPECT_EQ(destinazione.Items[3].FaseLampeggio, -1);
    EXPECT_EQ(destinazione.Items[3].IdxCentraleOnLine, 12);
}

} // namespace
