// The icons of a live map: states from the pending events, the blink sequence, pictures,
// visibility, labels, the legend and the analog pointer.
#include "maps/AmbienteMappe.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;
using I = InsiemeIcone;

// Each test runs on one map holding one key of a zone-list panel, with an event-code table where
// no code has an icon yet. A test gives codes their icons with Codice, places items with Item,
// makes codes pending with Attivo or by setting the key's flags directly, and then calls Calcola.
// Calcola turns the pending events into the items' StatiAttivi, and the pictures are read back
// step by step through LampeggiaIcone. The members periferica, key and mappa are the indices that
// the helpers work on, so a test that needs another panel or map must reassign them before it
// calls a helper.
class IconeItemTest : public AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        // The tests use codes up to 119, and 130 leaves room above them. The table has one entry
        // more because codes index it directly from 1.
        events::MaxCodEvento = 130;
        events::CodiciEvento.resize(events::MaxCodEvento + 1);
        // Every code starts with -1 for both icons, so a test sees only the effect of the codes it
        // sets up itself.
        for (int k = 1; k <= events::MaxCodEvento; ++k) {
            events::CodiciEvento[k] = {};
            events::CodiciEvento[k].CodEvento = k;
            events::CodiciEvento[k].IconaEvento = -1;
            events::CodiciEvento[k].IconaRicezione = -1;
        }
        periferica = NuovaPeriferica(1, 12, 11); // a zone-list panel
        key = NuovaKey(periferica, 0);
        // Filling with a size also sizes the flags, so that code 130 is a valid index. Later calls
        // of fill(false) without a size clear the flags and keep that length.
        panelcomm::ListaCentraliOnLine[key].StatoEvento.fill(false, events::MaxCodEvento + 1);
        mappa = NuovaMappa(1, 1, 1);
    }
    // Code k with state icon `stato`, a zone event when `zona`.
    static void Codice(int k, int stato, bool zona, int ricezione = -1) {
        events::CodiciEvento[k].IconaEvento = stato;
        events::CodiciEvento[k].EventodiZona = zona;
        events::CodiciEvento[k].IconaRicezione = ricezione;
    }
    // Code k active on the key, listed with element `codice`.
    void Attivo(int k, const QString& codice = "0000000") {
        // An active code needs two records: the key's flag, which is enough to light a panel item,
        // and the list entry, which carries the element that zone and sensor items are matched
        // against.
        panelcomm::ListaCentraliOnLine[key].StatoEvento[k] = true;
        panels::IndirizzoElemento a;
        panelcomm::DecodificaIndirizzoElemento(codice, a);
        events::AddEventoInLista({}, key, k, a);
    }
    // Items are numbered from 1 in the order they are added. The callers finish with the returned
    // reference before adding the next item, because a container that grows may move its entries.
    RecordItemMappa& Item(int tipo, const QString& codice = "0000000") {
        RecordItemMappa& i = NuovoItem(mappa, tipo, 12, 0, codice);
        i.IdxPeriferica = periferica;
        i.IdxCentraleOnLine = key;
        return i;
    }
    // The event rows are loaded again on every call, so events added since the last call count.
    // The call also starts the blink sequence afresh, which is why the blink test repeats it
    // before looking at the next item.
    void Calcola() { CalcolaStatiItem(TabMappe[mappa], CaricaEventiMappa(TabMappe[mappa])); }
    // The pictures item i shows over n blink steps ("S3" state 3, "N" its normal picture, "-" none).
    QStringList Passi(int item, int n) {
        QStringList visti;
        // Taken with the same bitmap-map flag as the blink steps below, otherwise the comparison
        // with the normal picture could not match.
        const RifIcona normale = IconaItem(TabMappe[mappa].Items[item], false);
        for (int p = 0; p < n; ++p) {
            // Stays "-" when the step reports no change for the item, which differs from reporting
            // its normal picture again.
            QString visto = "-";
            // Every step advances the whole map, so one call of Passi also moves the items it does
            // not look at. The normal picture is compared first because some kinds, such as 11,
            // have a picture from the Generale set as their normal one and would otherwise read as
            // a state.
            for (const CambioIcona& c : LampeggiaIcone(mappa, false))
                if (c.Item == item)
                    visto = c.Icona == normale               ? QStringLiteral("N")
                            : c.Icona.Insieme == I::Generale ? QStringLiteral("S%1").arg(c.Icona.Indice)
                                                             : QStringLiteral("?");
            visti << visto;
        }
        return visti;
    }

    int periferica = 0, key = 0, mappa = 0;
};

// A zone item goes through its states in ascending order and then its normal picture, so n states
// give a cycle of n + 1 steps: with states 0 and 1 the fourth step is S0 again. A panel item
// leaves the normal picture out, so states 0, 1 and 3 repeat every three steps.
TEST_F(IconeItemTest, TheBlinkStepWalksThroughThePendingStates) {
    Codice(10, 0, true); // alarm
    Codice(11, 1, true); // trouble
    Codice(12, 3, false);
    Item(19, "1900100");       // 1: zone 1, alarm and trouble
    Item(19, "1900200");       // 2: zone 2, alarm only
    Item(19, "1900300");       // 3: zone 3, nothing
    Item(10);                  // 4: the panel: states 0, 1, 3
    auto& pannello = Item(10); // 5: the panel with one state
    // A key of its own separates this item from the events made pending on the fixture's key,
    // which would give it states 0 and 1 as well.
    pannello.IdxCentraleOnLine = NuovaKey(periferica, 0);
    panelcomm::ListaCentraliOnLine[pannello.IdxCentraleOnLine].StatoEvento.fill(false,
                                                                                events::MaxCodEvento + 1);
    // Only the flag is set, with no list entry, and the panel item still takes state 3 from it.
    panelcomm::ListaCentraliOnLine[pannello.IdxCentraleOnLine].StatoEvento[12] = true;
    Attivo(10, "1900100");
    Attivo(11, "1900100");
    Attivo(10, "1900200");
    Attivo(12);
    Calcola();
    EXPECT_EQ(Passi(1, 7), QStringList({"S0", "S1", "N", "S0", "S1", "N", "S0"}));
    // Without this the sequence would go on from the seven steps already made. Item 2 would then
    // begin with its normal picture instead of S0.
    Calcola();
    EXPECT_EQ(Passi(2, 5), QStringList({"S0", "N", "S0", "N", "S0"}));
    Calcola();
    EXPECT_EQ(Passi(3, 3), QStringList({"N", "-", "-"})) << "shows its picture once, then rests";
    Calcola();
    EXPECT_EQ(Passi(4, 7), QStringList({"S0", "S1", "S3", "S0", "S1", "S3", "S0"}))
        << "a panel never shows its normal picture";
    Calcola();
    EXPECT_EQ(Passi(5, 4), QStringList({"S3", "-", "-", "-"})) << "one state held steady";
}

// The panel item reads the key's flags, so the cases set flags and list no element. Code 21 has no
// icon and takes 5 from its group, code 20. Code 20 active by itself lights nothing although it
// has icon 5, because it is marked as a group.
TEST_F(IconeItemTest, ACodeWithoutAStateIconTakesItsGroupsAndAGroupNeverLightsAnItem) {
    Codice(20, 5, false);
    events::CodiciEvento[20].GruppodiEventi = true;
    Codice(21, -1, false);
    events::CodiciEvento[21].EventodiGruppo = 20;
    Codice(22, -1, false);
    events::CodiciEvento[22].EventodiGruppo = 500; // beyond the table: no group
    Codice(23, 15, false);                         // beyond the state icons
    Codice(24, -7, false);
    // The icon is negative, so the group is the only other source, and the icon of group 23 is 15,
    // which is out of range too. Nothing may light either way.
    events::CodiciEvento[24].EventodiGruppo = 23;
    auto& p = Item(10);
    struct Caso {
        std::vector<int> attivi;
        std::vector<int> stati;
    };
    // With 20 and 21 both active, state 5 comes from 21 alone; the flag of the group neither adds
    // a state nor blocks one.
    const Caso casi[] = {{{21}, {5}}, {{20}, {}}, {{20, 21}, {5}}, {{22}, {}}, {{23}, {}}, {{24}, {}}};
    for (const Caso& c : casi) {
        auto& s = panelcomm::ListaCentraliOnLine[key].StatoEvento;
        s.fill(false);
        for (int k : c.attivi)
            s[k] = true;
        Calcola();
        std::vector<int> stati;
        // Gathers the lit states in ascending order, so the comparison also fails when a state
        // lights that was not expected.
        for (int i = 0; i < NumStatiItem; ++i)
            if (p.StatiAttivi[i]) stati.push_back(i);
        EXPECT_EQ(stati, c.stati) << "codes " << c.attivi.front();
    }
}

// Which listed element lights which element item, by the event's kind of element.
TEST_F(IconeItemTest, AZoneEventLightsTheItemsOfItsElement) {
    // Three codes with three different states, 0, 2 and 4, so each case checks the state of its
    // own code.
    Codice(30, 0, true);
    Codice(119, 2, true);
    Codice(40, 4, false); // not a zone event: element items stay dark
    struct Caso {
        int tipoItem;
        QString elementoItem;
        int codice;
        QString elementoEvento;
        bool acceso;
    };
    // The seven digits are read as two for the kind, three for the zone and two for the element:
    // "0200305" is kind 02, zone 3, element 5. An event on "1900300" therefore lights "0200305"
    // but not "0200405", which is in zone 4.
    const Caso casi[] = {
        {19, "1900300", 30, "1900300", true},
        {19, "1900300", 30, "1900400", false},
        {2, "0200305", 30, "0200305", true},
        {2, "0200305", 30, "0200306", false},
        {2, "0200305", 30, "1900300", true} /* the whole zone */,
        {2, "0200305", 30, "0200300", true} /* element 0 of the zone */,
        {2, "0200405", 30, "1900300", false},
        {9, "0900017", 30, "0900017", true},
        {19, "1900300", 119, "0200301", true} /* 119: the zone number only */,
        {19, "1900300", 119, "0200401", false},
        {19, "1900300", 40, "1900300", false},
    };
    for (const Caso& c : casi) {
        // The map and the event list are rebuilt for each case, otherwise the event of an earlier
        // case would still light the item. The panel and the key from SetUp are kept and only the
        // key's flags are cleared.
        ResetModelloMappe();
        events::ResetListeRicezione();
        mappa = NuovaMappa(1, 1, 1);
        panelcomm::ListaCentraliOnLine[key].StatoEvento.fill(false);
        auto& item = Item(c.tipoItem, c.elementoItem);
        Attivo(c.codice, c.elementoEvento);
        Calcola();
        const int stato = events::CodiciEvento[c.codice].IconaEvento;
        // The range check comes first so that a code without an icon would read as dark instead of
        // indexing with -1.
        EXPECT_EQ(stato >= 0 && item.StatiAttivi[stato], c.acceso)
            << c.tipoItem << " " << c.elementoItem.toStdString() << " / " << c.codice << " "
            << c.elementoEvento.toStdString();
    }
}

// Code 51 (a channel of an analog line): the kind-7 item of the point the event names lights,
// when that point of the panel record holds a sensor of that number; no other item of the panel.
TEST_F(IconeItemTest, AnAnalogChannelsCodeLightsTheItemOfThatChannelOnly) {
    Codice(51, 4, true);
    Codice(30, 0, true);
    // The fixture's members are replaced, not shadowed, because Item and Attivo take the panel and
    // the key from them.
    periferica = NuovaPeriferica(1, 14, 3); // a panel of analog lines
    key = NuovaKey(periferica, 0);
    panelcomm::ListaCentraliOnLine[key].StatoEvento.fill(false, events::MaxCodEvento + 1);
    panels::RecordPeriferica& p = panels::ListaPeriferiche[periferica];
    // Slots count from 1, so a size of two gives slot 1 and an unused entry 0. Slot 2 is missing,
    // which the case "0712002" relies on.
    p.Slot.resize(2); // slot 1 only
    p.Slot[1].Tipo = 1;
    for (int modulo : {1, 2}) {
        panels::RecordModulo& m = p.Slot[1].Linee[1].Moduli[modulo];
        m.NumSensori = 4;
        // Five entries for four sensors, because the points count from 1.
        m.Sensori.resize(5);
        for (int s = 1; s <= 4; ++s)
            m.Sensori[s].NumSensore = s;
    }
    // NumSensori stays 4, so the point is still within the module's range and only its stored
    // number tells that it is gone.
    p.Slot[1].Linee[1].Moduli[1].Sensori[4].NumSensore = -1; // deleted in the settings window
    struct Caso {
        int tipoItem;
        QString elementoItem;
        int codice;
        QString elementoEvento;
        bool acceso;
    };
    // codes 07 + line, slot, module digit, point
    const Caso casi[] = {
        {7, "0711002", 51, "0711002", true},
        {7, "0711102", 51, "0711102", true} /* the second module */,
        {7, "0711003", 51, "0711002", false} /* the next point of the module */,
        {7, "0711102", 51, "0711002", false} /* the same point of the other module */,
        {7, "0712002", 51, "0711002", false} /* the same point of another slot */,
        {7, "0721002", 51, "0711002", false} /* of the other line */,
        {7, "0711004", 51, "0711004", false} /* a sensor deleted in the settings window */,
        {7, "0711007", 51, "0711007", false} /* beyond the module's sensors */,
        {7, "0712002", 51, "0712002", false} /* a slot the panel record does not have */,
        {8, "0801002", 51, "0801002", false} /* a slot's own sensor is no channel */,
        {7, "0711003", 30, "0711003", true} /* other codes: the element itself */,
    };
    for (const Caso& c : casi) {
        ResetModelloMappe();
        events::ResetListeRicezione();
        mappa = NuovaMappa(1, 1, 1);
        panelcomm::ListaCentraliOnLine[key].StatoEvento.fill(false);
        auto& item = Item(c.tipoItem, c.elementoItem);
        Attivo(c.codice, c.elementoEvento);
        Calcola();
        const int stato = events::CodiciEvento[c.codice].IconaEvento;
        // The state can index directly here, since codes 51 and 30 both have an icon.
        EXPECT_EQ(item.StatiAttivi[stato], c.acceso)
            << c.tipoItem << " " << c.elementoItem.toStdString() << " / " << c.codice << " "
            << c.elementoEvento.toStdString();
    }
}

// Three codes are pending on the key that the map's item uses, and one more event is listed for a
// second key of the same panel. Having the same panel is not enough: the rows are chosen by key.
TEST_F(IconeItemTest, TheMirroredEventsAndTheLegendAreThoseOfTheMapsSectors) {
    // The last argument is the reception icon. The legend goes by it, not by the state icon: code
    // 30 has state 0 but lights legend entry 2.
    Codice(30, 0, true, 2);
    Codice(31, 1, false, 12); // reception icon 12 has no legend icon
    Codice(32, 1, false, 40);
    const int altra = NuovaKey(periferica, 0);
    panelcomm::ListaCentraliOnLine[altra].StatoEvento.fill(false, events::MaxCodEvento + 1);
    Item(19, "1900300");
    Attivo(30, "1900300");
    Attivo(31);
    Attivo(32);
    panels::IndirizzoElemento nessuno;
    // Listed with an empty element and with code 30, which the map does show for its own key, so
    // only the key can keep this row out.
    events::AddEventoInLista({}, altra, 30, nessuno);
    const QVector<RigaEventoMappa> righe = CaricaEventiMappa(TabMappe[mappa]);
    // Stops the test when the count is wrong, because the rows are indexed next.
    ASSERT_EQ(righe.size(), 3) << "the other key's event is not mirrored";
    EXPECT_EQ(righe[0].Codice, 30);
    EXPECT_EQ(righe[0].CodiceElemento, "1900300");
    EXPECT_EQ(righe[2].Codice, 32);
    const auto legenda = LegendaEventi(TabMappe[mappa]);
    // Compares every legend entry, so icons 12 and 40 are also shown to light nothing by mistake.
    for (int i = 0; i < NumIconeLegenda; ++i)
        EXPECT_EQ(legenda[i], i == 2) << "legend " << i;
}

TEST_F(IconeItemTest, PicturesByKindOnBitmapAndDrawingMaps) {
    actuators::NumSchedeRelay = 1;
    actuators::ListaSchedeRelay.resize(2);
    actuators::ListaSchedeRelay[1].NumRelayScheda = 2;
    actuators::ClearRelaysScheda(1);
    // The second panel beside the one from SetUp. The table below names the two as 1 and 2 to
    // compare their pictures with that of an item without a panel.
    const int zentar = NuovaPeriferica(1, 20, 8);
    struct Caso {
        int tipo, tipoIcona, idxPeriferica;
        RifIcona bitmap, disegno;
    };
    // For kinds 1 and 19 the type counts from 1, so type 3 gives sensor picture 2. For kind 9 it
    // is the picture number itself, so 7 gives 7. Values past the set fall back: kind 9 with 63
    // takes picture 0, and kind 5 with 64 takes the general picture 20.
    const Caso casi[] = {
        {1, 0, 0, {I::Img, 20}, {I::TImg, 20}},
        {1, 5, 0, {I::Sensori, 4}, {I::Sensori, 4}},
        {5, 64, 0, {I::Img, 20}, {I::TImg, 20}},
        {3, 0, 0, {I::Img, 24}, {I::TImg, 24}},
        {4, 0, 0, {I::Img, 23}, {I::TImg, 23}},
        {19, 0, 0, {I::Sensori, 0}, {I::Sensori, 0}},
        {19, 3, 0, {I::Sensori, 2}, {I::Sensori, 2}},
        {9, 7, 0, {I::Sensori, 7}, {I::Sensori, 7}},
        {9, 63, 0, {I::Sensori, 0}, {I::Sensori, 0}},
        {6, 0, 0, {I::Img, 20}, {I::TImg, 20}},
        {10, 0, 0, {I::Img, 22}, {I::TImg, 22}},
        {10, 0, 1, {I::ImmaginiPrincipale, 15}, {I::TImg, 27}},
        {10, 0, 2, {I::ImmaginiPrincipale, 29}, {I::TImg, 26}},
        {11, 0, 0, {I::Generale, 12}, {I::TImg, 12}},
        {13, 0, 0, {I::Generale, 12}, {I::TImg, 12}},
        {12, 0, 0, {I::Img, 17}, {I::TImg, 17}},
        {14, 0, 0, {I::Relay, 1}, {I::TImg, 20}},
        {15, 0, 0, {I::Img, 28}, {I::TImg, 28}},
        {16, 0, 0, {I::Img, 28}, {I::TImg, 28}},
        {18, 0, 0, {I::Img, 29}, {I::TImg, 29}},
    };
    // The table has the index 2 written in, so the test stops if the panel was given another one.
    ASSERT_EQ(zentar, 2);
    for (const Caso& c : casi) {
        RecordItemMappa item;
        item.TipoItem = c.tipo;
        item.TipoIconaElemento = c.tipoIcona;
        item.IdxPeriferica = c.idxPeriferica;
        EXPECT_EQ(IconaItem(item, false), c.bitmap) << "kind " << c.tipo << " type " << c.tipoIcona;
        EXPECT_EQ(IconaItem(item, true), c.disegno) << "kind " << c.tipo << " type " << c.tipoIcona;
    }
}

// Each kind has its own condition, and a case sets just the fields that condition reads. A board
// with two relays shows relay 2 and hides relay 3. No camera, shell command or macro is set up
// here, so kinds 12, 15 and 18 stay hidden even with index 1.
TEST_F(IconeItemTest, AnItemIsShownOnlyWhenItsTargetIsThere) {
    actuators::NumSchedeRelay = 1;
    actuators::ListaSchedeRelay.resize(2);
    actuators::ListaSchedeRelay[1].NumRelayScheda = 2;
    actuators::ClearRelaysScheda(1);
    const int spenta = NuovaMappa(1, 2, 1, false);
    const int remota = NuovaMappa(5, 1, 1);
    struct Caso {
        std::function<void(RecordItemMappa&)> campi;
        bool visibile;
    };
    const Caso casi[] = {
        {[](RecordItemMappa& i) { i.TipoItem = 9, i.IdxCentraleOnLine = 1; }, true},
        {[](RecordItemMappa& i) { i.TipoItem = 9, i.IdxCentraleOnLine = -1; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = ItemScartato, i.IdxCentraleOnLine = 1; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 11, i.IdxMappaLink = 1; }, true},
        {[](RecordItemMappa& i) { i.TipoItem = 11, i.IdxMappaLink = 0; }, false} /* never entry 0 */,
        {[=](RecordItemMappa& i) { i.TipoItem = 11, i.IdxMappaLink = spenta; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 13, i.IdxMappaLink = 0; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 13, i.IdxMappaLink = 1; }, true},
        {[=](RecordItemMappa& i) { i.TipoItem = 13, i.IdxMappaLink = remota; }, false} /* its link is down */,
        {[](RecordItemMappa& i) { i.TipoItem = 14, i.IdxSchedaRelay = 1, i.NumeroRelay = 2; }, true},
        {[](RecordItemMappa& i) { i.TipoItem = 14, i.IdxSchedaRelay = 1, i.NumeroRelay = 3; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 14, i.IdxSchedaRelay = 0, i.NumeroRelay = 1; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 12, i.IdxCamera = 1, i.Canale = 1; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 15, i.IdxCmdShell = 1; }, false},
        {[](RecordItemMappa& i) { i.TipoItem = 18, i.IdxMacro = 1; }, false},
    };
    for (size_t n = 0; n < std::size(casi); ++n) {
        // A fresh record for each case, so that no index set by an earlier case is left to make an
        // item visible.
        RecordItemMappa item;
        casi[n].campi(item);
        EXPECT_EQ(ItemVisibile(item), casi[n].visibile) << "case " << n;
    }
}

// A panel with a short name is labelled with it. One without is labelled by its number, followed
// by the description of the item's sector, as in "Centrale 13 Caveau". The description of a linked
// map is trimmed.
TEST_F(IconeItemTest, LabelsNameTheTargetOrSayItIsNotOnLine) {
    panels::ListaPeriferiche[periferica].breve = "Banca";
    const int settori = NuovaPeriferica(1, 13, 1);
    panels::ListaPeriferiche[settori].Settori[2].Descrizione = "Caveau";
    const int altra = NuovaMappa(1, 2, 1);
    TabMappe[altra].Descrizione = "  Primo piano ";
    Item(10);
    auto& settore = Item(10);
    settore.IdxPeriferica = settori;
    settore.Settore = 2;
    Item(11).IdxMappaLink = altra;
    // Index 0 is no map, just as panel 0 below is no panel; both give the same text instead of an
    // empty label.
    Item(11).IdxMappaLink = 0;
    auto& senza = Item(9, "0900004");
    senza.IdxPeriferica = 0;
    CaricaEtichetteItem(TabMappe[mappa]);
    const auto& it = TabMappe[mappa].Items;
    EXPECT_EQ(it[1].Etichetta, "Banca");
    EXPECT_EQ(it[2].Etichetta, "Centrale 13 Caveau");
    EXPECT_EQ(it[3].Etichetta, "Primo piano");
    EXPECT_EQ(it[4].Etichetta, "Not On Line");
    EXPECT_EQ(it[5].Etichetta, "Not On Line");
}

// Picture 1 is the relay off and picture 0 is the relay on. The change is reported again on every
// step, even when the relay has not moved, and no other picture comes in between.
TEST_F(IconeItemTest, ARelayItemFollowsItsRelayWithoutBlinking) {
    actuators::NumSchedeRelay = 1;
    actuators::ListaSchedeRelay.resize(2);
    actuators::ListaSchedeRelay[1].NumRelayScheda = 2;
    actuators::ClearRelaysScheda(1);
    // Added without the Item helper, since a relay item needs a board and a relay number but
    // neither a panel nor a key.
    auto& r = NuovoItem(mappa, 14);
    r.IdxSchedaRelay = 1;
    r.NumeroRelay = 2;
    const auto passo = [&] { return LampeggiaIcone(mappa, false); };
    EXPECT_EQ(passo(), QVector<CambioIcona>({{1, {I::Relay, 1}}}));
    actuators::ListaSchedeRelay[1].Relays[2].stato = true;
    EXPECT_EQ(passo(), QVector<CambioIcona>({{1, {I::Relay, 0}}}));
    EXPECT_EQ(passo(), QVector<CambioIcona>({{1, {I::Relay, 0}}}));
    EXPECT_TRUE(LampeggiaIcone(mappa + 5, false).isEmpty()) << "no such map: nothing";
}

// A request lasts 30 steps, which makes fifteen seconds at half a second a step. The first step
// after a request shows nothing and the second one shows the pointer, so the first shown index is
// 1.
TEST_F(IconeItemTest, TheAnalogPointerShowsOnEverySecondStepForFifteenSeconds) {
    // It has the same element as the next item and comes first, so the pointer has to pass over it
    // and choose item 2.
    Item(9, "0700123").IdxCentraleOnLine = -1; // hidden
    Item(9, "0700123");
    PuntatoreValoreAnalogico puntatore;
    EXPECT_FALSE(puntatore.Avanza(mappa).Nascondi) << "no request: nothing";
    panelcomm::DecodificaIndirizzoElemento("0700123", ElementoValoreAnalogico);
    MostraValoreAnalogico = true;
    QList<int> mostrati;
    int passi = 0;
    // The limit of 50 is above the expected 40 steps, so a pointer that never stops fails the
    // counts instead of hanging the test.
    for (; passi < 50; ++passi) {
        const auto p = puntatore.Avanza(mappa);
        if (!p.Nascondi) break;
        if (p.Item) mostrati << passi;
        EXPECT_TRUE(p.Item == 0 || p.Item == 2) << "the first visible item of the element";
        if (passi == 9) MostraValoreAnalogico = true; // a new request starts again at 30
    }
    EXPECT_FALSE(MostraValoreAnalogico);
    // Ten steps of the first request, indices 0 to 9, and then the full 30 of the one made at
    // index 9. The shown steps are 5 in the first part and 14, not 15, in the second.
    EXPECT_EQ(passi, 10 + 30);
    EXPECT_EQ(mostrati.size(), 5 + 14);
    EXPECT_EQ(mostrati.first(), 1);

    // Now both items of the element are hidden. The countdown must still run to its end, or the
    // request would stay pending.
    TabMappe[mappa].Items[2].IdxCentraleOnLine = -1;
    MostraValoreAnalogico = true;
    for (int p = 0; p < 30; ++p)
        EXPECT_EQ(puntatore.Avanza(mappa).Item, 0) << "no visible icon of the element: nothing shown";
    EXPECT_EQ(puntatore.Conteggio(), 0);
}

} // namespace
