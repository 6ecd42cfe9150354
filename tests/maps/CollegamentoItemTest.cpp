// Items linked to the lists they point at, and to the online keys of their sectors.
#include "maps/AmbienteMappe.h"

#include "actuators/CmdShell.h"
#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "maps/CollegamentoItem.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// Items store the ids of what they point at, and these tests check how the ids become positions in
// the program's lists. The lists are filled by hand, the relinking functions run over the maps,
// and the positions they wrote into the items are compared, with 0 for a target not found and -1
// for no online key. Panels come first and keys second, because a key is looked up through the
// panel index already in the item. The last test removes list entries and checks that the items
// follow.
class CollegamentoItemTest : public AmbienteMappe {};

class MacroFinte : public ServiziItemMappe {
public:
    // Only macro 8 of station 1 exists, at position 3; 0 is the answer for not found.
    int IndiceMacro(int idWks, int idMacro) override { return idWks == 1 && idMacro == 8 ? 3 : 0; }
};

TEST_F(CollegamentoItemTest, EachKindFindsItsTargetOfTheSameStationById) {
    MacroFinte macro;
    ImpostaServiziItemMappe(&macro);
    // Lists with an entry of another station first, so the station is part of every match.
    actuators::NumCamere = 2;
    actuators::ListaCamere.resize(3);
    // Both entries carry id 4, so a search by id alone would stop at position 1; the right answer
    // is 2. The cards, shell commands, tapes and panels below are laid out the same way.
    actuators::ListaCamere[1].IdWks = 2, actuators::ListaCamere[1].idCamera = 4;
    actuators::ListaCamere[2].IdWks = 1, actuators::ListaCamere[2].idCamera = 4;
    actuators::NumSchedeRelay = 2;
    actuators::ListaSchedeRelay.resize(3);
    actuators::ListaSchedeRelay[1].IdWks = 2, actuators::ListaSchedeRelay[1].iddulvo = 1;
    actuators::ListaSchedeRelay[2].IdWks = 1, actuators::ListaSchedeRelay[2].iddulvo = 1;
    actuators::NumCmdShell = 2;
    actuators::ListaCmdShell.resize(3);
    actuators::ListaCmdShell[1].IdWks = 2, actuators::ListaCmdShell[1].IdShell = 6;
    actuators::ListaCmdShell[2].IdWks = 1, actuators::ListaCmdShell[2].IdShell = 6;
    actuators::NumTape = 2;
    actuators::ListaTape.resize(3);
    actuators::ListaTape[1].IdWks = 2, actuators::ListaTape[1].idTape = 3;
    actuators::ListaTape[2].IdWks = 1, actuators::ListaTape[2].idTape = 3;
    NuovaPeriferica(2, 12, 0);
    NuovaPeriferica(1, 12, 0);

    // The three maps take positions 1, 2 and 3; the second is map 1 of station 2, the target of
    // the kind 13 item.
    const int m = NuovaMappa(1, 1, 1);
    NuovaMappa(2, 1, 1);
    const int altra = NuovaMappa(1, 2, 1);
    // The field is set in the same statement that adds the item, before another append can move
    // the list under the reference.
    NuovoItem(m, 12).IdCamera = 4;
    NuovoItem(m, 12).IdCamera = 5;
    NuovoItem(m, 14).IdSchedaRelay = 1;
    NuovoItem(m, 15).IdShell = 6;
    NuovoItem(m, 16).IdTape = 3;
    NuovoItem(m, 18).IdMacro = 8;
    NuovoItem(m, 18).IdMacro = 9;
    NuovoItem(m, 11).IdMappaLink = 2;
    NuovoItem(m, 11).IdMappaLink = 7;
    NuovoItem(m, 9, 12, 1, "0900001");
    NuovoItem(m, 10, 12, 0);
    auto& remota = NuovoItem(m, 13);
    remota.IdWksMappa = 2, remota.IdMappaLink = 1;
    for (auto f : {RicollegaItemMappe, RicollegaItemTelecamere, RicollegaItemPeriferiche, RicollegaItemRelay,
                   RicollegaItemCmdShell, RicollegaItemVideoTape, RicollegaItemMacro})
        f(1);
    RicollegaItemMainMappe();
    // A reference to the live list, so the checks after the second relinking read the new values.
    const auto& it = TabMappe[m].Items;
    EXPECT_EQ(it[1].IdxCamera, 2);
    EXPECT_EQ(it[2].IdxCamera, 0) << "no such camera server";
    EXPECT_EQ(it[3].IdxSchedaRelay, 2);
    EXPECT_EQ(it[4].IdxCmdShell, 2);
    EXPECT_EQ(it[5].IdxTape, 2);
    EXPECT_EQ(it[6].IdxMacro, 3);
    EXPECT_EQ(it[7].IdxMacro, 0);
    EXPECT_EQ(it[8].IdxMappaLink, altra);
    // The item is marked in place, not taken out, so those after it keep their positions.
    EXPECT_EQ(it[9].TipoItem, ItemScartato) << "a map link to nothing is dropped";
    EXPECT_EQ(it[10].IdxPeriferica, 2);
    EXPECT_EQ(it[11].IdxPeriferica, 2);
    EXPECT_EQ(it[12].IdxMappaLink, 2) << "kind 13 names its station";

    // Once found, a panel that is gone keeps the item's index; a camera that is gone resets it.
    panels::ListaPeriferiche[2].CodPeriferica = 13;
    // Nothing has id 4 for station 1 any more, and the camera index must fall back to 0, unlike
    // the panel's.
    actuators::ListaCamere[2].idCamera = 9;
    RicollegaItemPeriferiche(1);
    RicollegaItemTelecamere(1);
    EXPECT_EQ(it[10].IdxPeriferica, 2);
    EXPECT_EQ(it[1].IdxCamera, 0);
}

TEST_F(CollegamentoItemTest, AnItemTakesTheKeyOfItsSector) {
    const int conSettori = NuovaPeriferica(1, 12, 1);   // type 1: sectors
    const int senzaSettori = NuovaPeriferica(1, 13, 3); // type 3: none
    const int altrove = NuovaPeriferica(2, 12, 1);
    // A cancelled key for sector 2 stands ahead of the live one: a search that overlooked
    // Cancellata would return it.
    const int cancellata = NuovaKey(conSettori, 2, true);
    const int s1 = NuovaKey(conSettori, 1);
    const int s2 = NuovaKey(conSettori, 2);
    const int k0 = NuovaKey(senzaSettori, 0);
    NuovaKey(altrove, 2);
    ASSERT_NE(cancellata, s2);

    struct Caso {
        int periferica, settore, key;
    };
    // Sector 0 on a panel with sectors takes the first live key, s1, passing over the cancelled
    // one before it. Sector 5 has no key, so -1. On a type 3 panel the sector is not compared, and
    // sector 4 still gets k0.
    const Caso casi[] = {
        {conSettori, 2, s2},       {conSettori, 1, s1},   {conSettori, 0, s1} /* sector 0: the first key */,
        {conSettori, 5, -1},       {senzaSettori, 4, k0}, {senzaSettori, 0, k0},
        {0, 0, -1} /* no panel */,
    };
    const int m = NuovaMappa(1, 1, 1);
    for (const Caso& c : casi)
        NuovoItem(m, 9, 0, c.settore).IdxPeriferica = c.periferica;
    NuovoItem(m, 12).IdxCentraleOnLine = 7; // not a panel item: none
    auto& scartato = NuovoItem(m, ItemScartato);
    scartato.IdxPeriferica = conSettori;
    // A value no lookup could give, so finding it afterwards shows that the item was skipped.
    scartato.IdxCentraleOnLine = 99;
    CollegaItemMappe();
    // Items count from 1, so case i is item i + 1; the seven cases fill items 1 to 7, the camera
    // is 8 and the dropped item 9.
    for (int i = 0; i < int(std::size(casi)); ++i)
        EXPECT_EQ(TabMappe[m].Items[i + 1].IdxCentraleOnLine, casi[i].key) << "case " << i;
    EXPECT_EQ(TabMappe[m].Items[8].IdxCentraleOnLine, -1);
    EXPECT_EQ(TabMappe[m].Items[9].IdxCentraleOnLine, 99) << "a dropped item is left alone";

    // A map of station 2 binds only to station 2's keys.
    const int m2 = NuovaMappa(2, 1, 1);
    // The panel index is station 1's while the map is station 2's: sector 2 has a live key there,
    // but it must not be taken.
    NuovoItem(m2, 9, 12, 2).IdxPeriferica = conSettori;
    NuovoItem(m2, 9, 12, 2).IdxPeriferica = altrove;
    CollegaItemMappa(m2);
    EXPECT_EQ(TabMappe[m2].Items[1].IdxCentraleOnLine, -1);
    // The fifth key made in this test, the one of station 2's panel.
    EXPECT_EQ(TabMappe[m2].Items[2].IdxCentraleOnLine, 4 + 1);
}

// The cards of another station go when its link is lost: an item on its map never keeps the
// position that now holds a card of a third station.
TEST_F(CollegamentoItemTest, ItemsFollowTheRelayCardsWhenTheListChanges) {
    actuators::ListaSchedeRelay.resize(4);
    for (int card : {1, 2, 3}) {
        // The three cards share iddulvo 1 and differ by station alone: 1, 5 and 6 at positions 1,
        // 2 and 3.
        actuators::ListaSchedeRelay[card].IdWks = card == 1 ? 1 : 3 + card; // 1, 5, 6
        actuators::ListaSchedeRelay[card].iddulvo = 1;
    }
    actuators::NumSchedeRelay = 3;
    actuators::NumSchedeRelayLocali = 1;
    const int m5 = NuovaMappa(5, 1, 1), m6 = NuovaMappa(6, 1, 1);
    NuovoItem(m5, 14).IdSchedaRelay = 1;
    NuovoItem(m6, 14).IdSchedaRelay = 1;
    RicollegaItemRelay(5);
    RicollegaItemRelay(6);
    ASSERT_EQ(TabMappe[m5].Items[1].IdxSchedaRelay, 2);
    ASSERT_EQ(TabMappe[m6].Items[1].IdxSchedaRelay, 3);
    // No relinking call follows: the removal itself has to bring the items up to date. Station 6's
    // card moves from position 3 to 2, and its item with it.
    actuators::TogliSchedeRelayRemote(5);
    EXPECT_EQ(TabMappe[m5].Items[1].IdxSchedaRelay, 0) << "not station 6's card now at position 2";
    EXPECT_EQ(TabMappe[m6].Items[1].IdxSchedaRelay, 2);
}

} // namespace
