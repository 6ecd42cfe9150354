// Adding items to the map being edited: the lists each step of the picker offers, the items its
// targets make, duplicates, and the placement editors' icon size, labels, drops and layouts.
#include "maps/AmbienteMappe.h"

#include "actuators/CmdShell.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "commands/Macro.h"
#include "events/DescrizioniElementi.h"
#include "maps/SceltaItem.h"
#include "panels/TipiPeriferica.h"

#include <algorithm>
#include <functional>

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// These tests walk the item picker without its window: a path of choices (kind, then panel and
// sector where needed) goes to ListaPassoSceltaItem, which returns the next list, and ItemDaScelta
// turns the path and a chosen entry into a map item. The lists are built from global tables of
// panels, maps, devices and macros, so a test fills those first. AggiungiItemScelto then puts the
// item in a map unless it is already there. The last tests cover the editor's arithmetic for icon
// sizes and drop positions, and its item labels.
class SceltaItemTest : public AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        // The two-digit padding makes text order equal to numeric order, so a test can move one
        // kind by renaming it alone.
        for (int k = 1; k <= NumTipiItem; ++k)
            NomiTipiItem[size_t(k)] = QStringLiteral("tipo %1").arg(k, 2, 10, QLatin1Char('0'));
    }
    static panels::RecordPeriferica& P(int i) { return panels::ListaPeriferiche[i]; }
    // Entry n holds sensor n, so slot 0 stays unused and a high number leaves default entries
    // below it. NumSensori only grows, which lets sensors be added in any order. Type 1 marks the
    // entry as used.
    static void Sensore(int p, int n, int settore) {
        auto& r = P(p);
        if (r.Sensori.size() <= n) r.Sensori.resize(n + 1);
        r.NumSensori = std::max(r.NumSensori, n);
        r.Sensori[n].NumSensore = n;
        r.Sensori[n].NTipo = 1;
        r.Sensori[n].Settore = settore;
    }
    // Sorted, so that comparisons do not depend on the order in which the picker lists its
    // entries.
    static QVector<int> Valori(const ListaSceltaItem& l) {
        QVector<int> v;
        for (const auto& x : l.Voci)
            v << x.Dato.Valore;
        std::sort(v.begin(), v.end());
        return v;
    }
    // For lists whose entries carry a panel and a sector instead of a single value; sorted for the
    // same reason.
    static QVector<QPair<int, int>> Coppie(const ListaSceltaItem& l) {
        QVector<QPair<int, int>> v;
        for (const auto& x : l.Voci)
            v << qMakePair(x.Dato.Periferica, x.Dato.Settore);
        std::sort(v.begin(), v.end());
        return v;
    }
    // Starts directly at a later step: {9, p, 2} is kind 9, panel index p, sector 2, as if those
    // had been picked one after another.
    static PercorsoSceltaItem Percorso(QVector<int> scelte) {
        PercorsoSceltaItem p;
        p.Scelte = scelte;
        return p;
    }
};

// Only the kinds with something to place, sorted by text: a zone-list panel (type 11) offers its
// zones and elements, a type 0 panel its sensors and outputs; nothing offers cameras or maps.
TEST_F(SceltaItemTest, LaPrimaListaOffreITipiInOrdineDiTesto) {
    EXPECT_TRUE(ListaPassoSceltaItem(PercorsoSceltaItem{}).Voci.isEmpty()) << "nothing to place";
    const int elenco = NuovaPeriferica(1, 5, 11);
    // Zones count from 1, so a single zone needs two slots.
    P(elenco).Zone.resize(2);
    P(elenco).NumZone = 1;
    P(elenco).Zone[1].IdxZona = 1;
    P(elenco).Zone[1].NumZona = 3;
    NuovaPeriferica(1, 6, 0);
    // The other names start with "tipo", so kind 3 leads only if the list is sorted by text and
    // not by number.
    NomiTipiItem[3] = "aaa"; // sorts first
    const ListaSceltaItem l = ListaPassoSceltaItem(PercorsoSceltaItem{});
    EXPECT_FALSE(l.Multipla);
    EXPECT_EQ(l.TestoTitolo, 700);
    ASSERT_GE(l.Voci.size(), 3);
    EXPECT_LT(l.Voci.size(), NumTipiItem);
    EXPECT_EQ(l.Voci[0].Dato.Valore, 3);
    QList<int> tipi;
    // No offered kind may lead to a dead end: its own next list must have at least one entry.
    for (const VoceScelta& v : l.Voci) {
        tipi << v.Dato.Valore;
        PercorsoSceltaItem p;
        p.Scelte = {v.Dato.Valore};
        EXPECT_FALSE(ListaPassoSceltaItem(p).Voci.isEmpty()) << "kind " << v.Dato.Valore;
    }
    EXPECT_TRUE(tipi.contains(10)) << "panels";
    EXPECT_FALSE(tipi.contains(12)) << "no camera";
    EXPECT_FALSE(tipi.contains(11)) << "no map";
}

// A panel with sectors gives one entry per active sector, while the type 0 panel gives a single
// entry with sector 0. Both panel and sector travel in the entry, so one step is enough and
// several can be picked together.
TEST_F(SceltaItemTest, SettoriAttiviDelleCentraliDiQuestaStazione) {
    const int conSettori = NuovaPeriferica(1, 5, 1);
    P(conSettori).Settori[0].Attivo = true;
    P(conSettori).Settori[2].Attivo = true;
    P(conSettori).Settori[9].Attivo = true; // beyond the 8 sectors of its type
    const int senza = NuovaPeriferica(1, 6, 0);
    NuovaPeriferica(2, 7, 0); // another station's
    const ListaSceltaItem l = ListaPassoSceltaItem(Percorso({10}));
    EXPECT_TRUE(l.Multipla);
    EXPECT_TRUE(l.Impaccata);
    // Sector index 9 is active but missing here, and so is the panel of station 2.
    const QVector<QPair<int, int>> atteso{{conSettori, 0}, {conSettori, 2}, {senza, 0}};
    EXPECT_EQ(Coppie(l), atteso);
    // The path holds only the kind, so panel and sector come from the entry. The item also
    // receives the panel's code, 5, which is distinct from its list index.
    const RecordItemMappa item = ItemDaScelta(Percorso({10}), l.Voci[1].Dato);
    EXPECT_EQ(item.TipoItem, 10);
    EXPECT_EQ(item.IdxPeriferica, conSettori);
    EXPECT_EQ(item.Settore, 2);
    EXPECT_EQ(item.CodPeriferica, 5);
}

// Which panels the panel step offers for each element kind, by panel type.
TEST_F(SceltaItemTest, CentraliCheOffronoIlTipo) {
    // One panel of each type from 0 to 12, with its list index kept under its type so the table
    // below can speak of types.
    QVector<int> idx(13);
    for (int t = 0; t <= 12; ++t)
        idx[t] = NuovaPeriferica(1, 100 + t, t);
    struct Caso {
        int tipo;
        QVector<int> tipiPeriferica;
    };
    // Type 12 appears in no row, so its panel must be absent from all these lists.
    const QVector<Caso> casi{
        {1, {11}},         {2, {11}},          {3, {11}},
        {4, {11}},         {19, {11}},         {5, {0, 1, 2, 4, 7, 8, 9, 10}},
        {6, {0, 1, 2, 4}}, {17, {0, 1, 2, 4}}, {7, {3, 5, 6}},
        {8, {3, 5, 6}},
    };
    for (const Caso& c : casi) {
        const ListaSceltaItem l = ListaPassoSceltaItem(Percorso({c.tipo}));
        EXPECT_FALSE(l.Multipla) << c.tipo;
        // Left unsorted while Valori sorts: the two match because panels added later get higher
        // indexes and the types in each row are ascending.
        QVector<int> atteso;
        for (int t : c.tipiPeriferica)
            atteso << idx[t];
        EXPECT_EQ(Valori(l), atteso) << "kind " << c.tipo;
    }
}

// Kind 1 needs a type 11 panel and kind 7 one of types 3, 5 or 6. With only a type 0 panel the
// step returns an empty list.
TEST_F(SceltaItemTest, SenzaCentraliDelTipoLaListaERestaVuota) {
    NuovaPeriferica(1, 1, 0);
    EXPECT_TRUE(ListaPassoSceltaItem(Percorso({1})).Voci.isEmpty());
    EXPECT_TRUE(ListaPassoSceltaItem(Percorso({7})).Voci.isEmpty());
}

// A type 1 panel asks for the sector before its sensors. Sensors 2, 3 and 141 are in sector 2, but
// 3 is free and 141 is auxiliary, so only 2 remains.
TEST_F(SceltaItemTest, SensoriDelSettoreScelto) {
    const int p = NuovaPeriferica(1, 5, 1);
    P(p).Settori[1].Attivo = true;
    P(p).Settori[2].Attivo = true;
    Sensore(p, 1, 1);
    Sensore(p, 2, 2);
    Sensore(p, 3, 2);
    Sensore(p, 141, 2);         // an auxiliary input: never a sensor of this type
    P(p).Sensori[3].NTipo = -1; // a free entry
    const ListaSceltaItem sett = ListaPassoSceltaItem(Percorso({9}));
    const QVector<QPair<int, int>> attesoSett{{p, 1}, {p, 2}};
    EXPECT_EQ(Coppie(sett), attesoSett);
    PercorsoSceltaItem percorso = Percorso({9});
    // One pick adds both panel and sector to the path, because the entry carries the two together.
    ScegliVoce(percorso, sett, sett.Voci[1]);
    EXPECT_EQ(percorso.Periferica(), p);
    EXPECT_EQ(percorso.Settore(), 2);
    const ListaSceltaItem l = ListaPassoSceltaItem(percorso);
    EXPECT_TRUE(l.Multipla);
    EXPECT_EQ(l.TestoTitolo, 118);
    EXPECT_EQ(Valori(l), QVector<int>{2});
    panels::IndirizzoElemento a;
    // The entry's text must equal the description given for the same element address, so the
    // picker and the event texts name a sensor alike.
    panelcomm::IndirizzoElementoDaTipo(a, 9, 2);
    EXPECT_EQ(l.Voci[0].Testo, events::GetDescrZona(P(p), a));

    // a type that lists every sector's sensors
    const int tutti = NuovaPeriferica(1, 6, 0);
    // The sensors lie in sectors 1 and 3 while the path says sector 0, and both are listed: for
    // this panel type the sector does not filter. Input 142 is still left out.
    Sensore(tutti, 1, 1);
    Sensore(tutti, 2, 3);
    Sensore(tutti, 142, 1);
    EXPECT_EQ(Valori(ListaPassoSceltaItem(Percorso({9, tutti, 0}))), (QVector<int>{1, 2}));
}

// The elements of a zone-list panel and of a slot panel, per kind.
TEST_F(SceltaItemTest, ElementiPerTipo) {
    // Numbers on this panel are the group times 100 plus the element: element 2 of actuation 1 is
    // 102, element 1 of zone 1 is 101. Whole zones and the two device lists use element 0, so zone
    // 2 is 200, device 7 is 700 and relay 3 is 300.
    const int z = NuovaPeriferica(1, 11, 11);
    auto& pz = P(z);
    pz.NumAttuazioni = 2;
    pz.Attuazioni.resize(3);
    pz.Attuazioni[1].IdxAttuazione = 1;
    pz.Attuazioni[1].NumElementi = 2;
    pz.Attuazioni[1].Elementi.resize(3);
    pz.Attuazioni[1].Elementi[2].Vuoto = false;
    // The element below is filled in, yet it must not be offered, because its actuation is free;
    // otherwise kind 1 would also list 201.
    pz.Attuazioni[2].IdxAttuazione = -1; // free
    pz.Attuazioni[2].NumElementi = 1;
    pz.Attuazioni[2].Elementi.resize(2);
    pz.Attuazioni[2].Elementi[1].Vuoto = false;
    pz.NumZone = 2;
    pz.Zone.resize(3);
    pz.Zone[1].IdxZona = 1;
    pz.Zone[1].NumElementi = 2;
    pz.Zone[1].Elementi.resize(3);
    pz.Zone[1].Elementi[1].NTipo = 4;
    // A zone without elements: offered as a whole under kind 19, but adding nothing to kind 2.
    pz.Zone[2].IdxZona = 2;
    pz.ListaTrasmDevice.resize(100);
    pz.ListaTrasmDevice[7].Abilitato = true;
    pz.ListaRele.resize(100);
    pz.ListaRele[3].Abilitato = true;

    // The two slots differ in type: the first keeps its sensors under lines and modules, the
    // second directly. Sensor 5 of slot 2 becomes 2005, the slot times 1000 plus the sensor.
    const int s = NuovaPeriferica(1, 3, 3);
    auto& ps = P(s);
    ps.NumSlot = 2;
    ps.Slot.resize(3);
    ps.Slot[1].Tipo = 1;
    ps.Slot[1].Linee[2].Moduli[2].NumSensori = 1;
    ps.Slot[1].Linee[2].Moduli[2].Sensori.resize(2);
    ps.Slot[1].Linee[2].Moduli[2].Sensori[1].NTipo = 2;
    ps.Slot[2].Tipo = 0;
    ps.Slot[2].Sensori[5].NTipo = 2;

    const int a = NuovaPeriferica(1, 4, 0);
    P(a).IngressiAusiliari = true;
    // The first auxiliary input is switched off, so the list for kind 17 starts at 142 instead of
    // 141.
    P(a).Ausiliare[1].Abilitato = false;

    struct Caso {
        int tipo, periferica;
        QVector<int> numeri;
    };
    const QVector<Caso> casi{
        {1, z, {102}}, {2, z, {101}},   {19, z, {100, 200}}, {3, z, {700}},
        {4, z, {300}}, {7, s, {21101}}, {8, s, {2005}},      {17, a, {142, 143, 144, 145}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Valori(ListaPassoSceltaItem(Percorso({c.tipo, c.periferica, 0}))), c.numeri) << c.tipo;
}

// The panel index is carried whole, however large the panel list.
TEST_F(SceltaItemTest, IndiceCentraleOltre999) {
    // Codes repeat after 256 panels, so only the list index tells these panels apart. An index of
    // four digits would be damaged by any packing that left it three.
    for (int i = 1; i <= 1234; ++i)
        NuovaPeriferica(1, i % 256, 0);
    Sensore(1234, 4, 1);
    PercorsoSceltaItem p = Percorso({9});
    ListaSceltaItem l = ListaPassoSceltaItem(p);
    const auto v = std::find_if(l.Voci.begin(), l.Voci.end(),
                                [](const VoceScelta& x) { return x.Dato.Periferica == 1234; });
    // Stops the test before the iterator is dereferenced when the panel was not found.
    ASSERT_NE(v, l.Voci.end());
    // The pick has to come before the list is replaced, since v points into the old one.
    ScegliVoce(p, l, *v);
    l = ListaPassoSceltaItem(p);
    ASSERT_EQ(l.Voci.size(), 1);
    const RecordItemMappa item = ItemDaScelta(p, l.Voci[0].Dato);
    EXPECT_EQ(item.IdxPeriferica, 1234);
    EXPECT_EQ(item.Elemento.Numero, 4);
    // Cancelling empties the path: no kind is chosen any more, which Tipo() reports as -1.
    AnnullaScelta(p);
    EXPECT_EQ(p.Modo, 2);
    EXPECT_EQ(p.Tipo(), -1);
}

// What a target of each kind sets in its item.
TEST_F(SceltaItemTest, ValoriDegliItemPerTipo) {
    const int altra = NuovaMappa(7, 12, 0);
    struct Caso {
        int tipo, dato;
        std::function<QVector<int>(const RecordItemMappa&)> campi;
        QVector<int> attesi;
    };
    // Some targets pack two numbers in one value. For a camera, 305 is 3 * 100 + 5, camera 3 and
    // channel 5; a tape splits the same way, 112 being tape 1 and command 12. A relay uses
    // thousands: 2017 is card 2, relay 17. Shells and macros are plain list indexes. A map index
    // also brings the map's station and id.
    const QVector<Caso> casi{
        {11,
         altra,
         [](auto& i) {
             return QVector<int>{i.IdxMappaLink, i.IdWksMappa, i.IdMappaLink};
         },
         {altra, 7, 12}},
        {12,
         305,
         [](auto& i) {
             return QVector<int>{i.IdxCamera, i.Canale};
         },
         {3, 5}},
        {14,
         2017,
         [](auto& i) {
             return QVector<int>{i.IdxSchedaRelay, i.NumeroRelay};
         },
         {2, 17}},
        {15, 4, [](auto& i) { return QVector<int>{i.IdxCmdShell}; }, {4}},
        {16,
         112,
         [](auto& i) {
             return QVector<int>{i.IdxTape, i.ComandoTape};
         },
         {1, 12}},
        {18, 6, [](auto& i) { return QVector<int>{i.IdxMacro}; }, {6}},
    };
    for (const Caso& c : casi) {
        const RecordItemMappa item = ItemDaScelta(Percorso({c.tipo}), DatoVoce{c.dato, 0, 0});
        EXPECT_EQ(item.TipoItem, c.tipo);
        EXPECT_EQ(c.campi(item), c.attesi) << c.tipo;
        EXPECT_EQ(item.Left, 100);
        EXPECT_EQ(item.Top, 100);
    }
}

// The device and macro lists: this station's entries only, each with its number, channel, relay or
// command, and the list data the item is made from.
TEST_F(SceltaItemTest, DispositiviEMacroDiQuestaStazione) {
    actuators::NumCamere = 2;
    // Both cameras have the same id and channels, so only the station can separate them.
    for (int s = 1; s <= 2; ++s) {
        actuators::RecordCamera* c = actuators::Camera(s);
        c->IdWks = s; // the second is another station's
        c->idCamera = 4;
        c->NumCanali = 2;
        c->Canali.resize(3);
        c->Canali[2].Descrizione = "Cancello";
    }
    actuators::NumSchedeRelay = 1;
    actuators::RecordSchedaRelay* r = actuators::SchedaRelay(1);
    r->IdWks = 1;
    // The id differs from the list index on purpose: texts show id 3, while the entry's value is
    // built from index 1.
    r->iddulvo = 3;
    r->NumRelayScheda = 12;
    r->Relays.resize(13);
    // Only relays 2 and 12 of the twelve are enabled, and only those are expected in the list.
    r->Relays[2].abilitato = true;
    r->Relays[12].abilitato = true;
    r->Relays[12].Descrizione = "Luci cortile";
    actuators::NumCmdShell = 2;
    actuators::ListaCmdShell.resize(3);
    actuators::ListaCmdShell[1] = {};
    actuators::ListaCmdShell[1].IdWks = 1;
    actuators::ListaCmdShell[1].IdShell = 17;
    actuators::ListaCmdShell[1].Abilitato = true;
    actuators::ListaCmdShell[1].Descrizione = "Backup";
    // An exact copy apart from being disabled, so its absence can have no other cause. The second
    // macro does the same with the station.
    actuators::ListaCmdShell[2] = actuators::ListaCmdShell[1];
    actuators::ListaCmdShell[2].Abilitato = false;
    actuators::NumTape = 1;
    actuators::RecordVideoTape* t = actuators::Tape(1);
    t->IdWks = 1;
    t->idTape = 2;
    t->NumComandi = 1;
    t->Comandi.resize(2);
    t->Comandi[1].Descrizione = "Play";
    commands::NumMacro = 2;
    commands::ListaMacro.resize(3);
    commands::ListaMacro[1] = {};
    commands::ListaMacro[1].IdWks = 1;
    commands::ListaMacro[1].IdMacro = 5;
    commands::ListaMacro[1].Abilitato = -1;
    commands::ListaMacro[1].Descrizione = "Chiusura";
    commands::ListaMacro[2] = commands::ListaMacro[1];
    commands::ListaMacro[2].IdWks = 2;

    struct Caso {
        int tipo, titolo;
        QStringList testi;
        QVector<int> dati;
    };
    // A channel or relay without a description keeps the blank after its number, as in "04-01 ".
    // The values join list index and position: relay 12 on card 1 is 1012. Results are compared
    // unsorted, so the order counts too.
    const QVector<Caso> casi{
        {12, 574, {"04-01 ", "04-02 Cancello"}, {101, 102}},
        {14, 711, {"03-002 ", "03-012 Luci cortile"}, {1002, 1012}},
        {15, 712, {"0017 Backup"}, {1}},
        {16, 576, {"02-01 Play"}, {101}},
        {18, 735, {"0005 Chiusura"}, {1}},
    };
    for (const Caso& c : casi) {
        const ListaSceltaItem l = ListaPassoSceltaItem(Percorso({c.tipo}));
        EXPECT_TRUE(l.Multipla);
        EXPECT_EQ(l.TestoTitolo, c.titolo);
        QStringList testi;
        QVector<int> dati;
        for (const VoceScelta& v : l.Voci) {
            testi << v.Testo;
            dati << v.Dato.Valore;
        }
        EXPECT_EQ(testi, c.testi) << c.tipo;
        EXPECT_EQ(dati, c.dati) << c.tipo;
    }
    const RecordItemMappa relay = ItemDaScelta(Percorso({14}), DatoVoce{1012, 0, 0});
    EXPECT_EQ(relay.IdSchedaRelay, 3) << "the card's id goes with its index";
    EXPECT_EQ(relay.NumeroRelay, 12);
}

// Kind 11 links to maps of this station, kind 13 to those of other stations, and there only maps
// at level 0. The value of an entry is the map's index in the table, not its id.
TEST_F(SceltaItemTest, MappeDiQuestaStazioneEPrincipaliDelleAltre) {
    const int mia = NuovaMappa(1, 1, 0);
    NuovaMappa(7, 1, 1); // another station's, not its main map
    const int principale = NuovaMappa(7, 2, 0);
    EXPECT_EQ(Valori(ListaPassoSceltaItem(Percorso({11}))), QVector<int>{mia});
    EXPECT_EQ(Valori(ListaPassoSceltaItem(Percorso({13}))), QVector<int>{principale});
}

// Two items are equal only if kind, sector and element agree, so sensor 3 may be placed again
// under another sector or kind. A refused item leaves the count unchanged.
TEST_F(SceltaItemTest, UnItemUgualeNonSiAggiungeDueVolte) {
    const int p = NuovaPeriferica(1, 5, 1);
    RecordMappa m;
    InitMappa(m, 1);
    const RecordItemMappa a = ItemDaScelta(Percorso({9, p, 2}), DatoVoce{3, 0, 0});
    EXPECT_TRUE(AggiungiItemScelto(m, a));
    EXPECT_FALSE(AggiungiItemScelto(m, a));
    EXPECT_TRUE(AggiungiItemScelto(m, ItemDaScelta(Percorso({9, p, 1}), DatoVoce{3, 0, 0}))); // other sector
    EXPECT_TRUE(AggiungiItemScelto(m, ItemDaScelta(Percorso({6, p, 2}), DatoVoce{3, 0, 0}))); // other kind
    EXPECT_EQ(m.NumItem, 3);
    // A discarded item no longer blocks its target, but its slot is not reused: the new one is
    // appended and the count goes from 3 to 4.
    m.Items[1].TipoItem = ItemScartato; // removed: the same target may come back
    EXPECT_TRUE(AggiungiItemScelto(m, a));
    EXPECT_EQ(m.NumItem, 4);
}

TEST_F(SceltaItemTest, LatoIconaEPosizioneDelDrop) {
    struct Caso {
        int dim, lato;
    };
    // Sizes 0 to 3 give 480 less 80 for each step. Any other size returns the second argument,
    // here 333.
    for (const Caso c : {Caso{0, 480}, {1, 400}, {2, 320}, {3, 240}, {4, 333}, {-1, 333}})
        EXPECT_EQ(LatoIconaEdit(c.dim, 333), c.lato) << c.dim;
    // The icon is centred on the drop point: half of 480 is 240, and 1000 - 240 = 760.
    const PosizioneItem sullaMappa = PosizioneDrop(1000, 1000, LatoIconaEdit(0, 0));
    EXPECT_EQ(sullaMappa.Left, 760);
    EXPECT_EQ(sullaMappa.Top, 760);
    // on another icon at its point (100, 50)
    const PosizioneItem suIcona = PosizioneDrop(100, 50, 480, {2000, 3000});
    EXPECT_EQ(suIcona.Left, 2000 + 100 - 240);
    EXPECT_EQ(suIcona.Top, 3000 + 50 - 240);
    EXPECT_EQ(PosizioneDrop(1000, 1000, 335).Left, 1000 - 167); // half the side in whole twips
}

// A drawing fitted at (50, 0) pixels at half its size: positions are the drawing's own.
TEST_F(SceltaItemTest, PosizioniSulDisegnoScalato) {
    // The scale is 400 / 800, one half. The 50 pixel margin is 750 twips, at 15 twips to the
    // pixel.
    const ScalaMappa s = ScalaDisegno(50, 0, 400, 800);
    // Centring and margin come off in surface twips before the scale is undone: 3750 - 240 - 750 =
    // 2760, doubled to 5520.
    const PosizioneItem sullaMappa = PosizioneDropSuMappa(s, 250 * 15, 100 * 15, 480);
    EXPECT_EQ(sullaMappa.Left, (3750 - 240 - 750) * 2);
    EXPECT_EQ(sullaMappa.Top, (1500 - 240) * 2);
    // The way back must return the icon's corner on the surface: 5520 / 2 + 750 = 3510.
    const PosizioneItem sulloSchermo = SuperficieDaMappa(s, sullaMappa);
    EXPECT_EQ(sulloSchermo.Left, 3750 - 240);
    EXPECT_EQ(sulloSchermo.Top, 1500 - 240);
    // The other icon's position is already in drawing units, so only the offset from it is scaled
    // and no margin is removed: 2000 + (100 - 240) * 2 = 1720.
    const PosizioneItem suIcona = PosizioneDropSuItem(s, 100, 50, 480, {2000, 3000});
    EXPECT_EQ(suIcona.Left, 2000 + (100 - 240) * 2);
    EXPECT_EQ(suIcona.Top, 3000 + (50 - 240) * 2);
    // a picture at its own size, or a drawing not open: the stored twips are the surface's
    for (const ScalaMappa& identita :
         {ScalaMappa{}, ScalaDisegno(10, 10, 0, 800), ScalaDisegno(10, 10, 400, 0)}) {
        // A zero in either size turns scaling off, and the margin of 10 is then ignored as well.
        const PosizioneItem p = PosizioneDropSuMappa(identita, 1000, 1000, 480);
        EXPECT_EQ(p.Left, 760);
        EXPECT_EQ(p.Top, 760);
    }
}

TEST_F(SceltaItemTest, EtichetteDellEditor) {
    const int p = NuovaPeriferica(1, 5, 1);
    P(p).breve = "Magazzino";
    P(p).Settori[2].Descrizione = "Uffici";
    const int m = NuovaMappa(1, 1, 1);
    NuovoItem(m, 10).IdxPeriferica = p;
    // Set through the table, since NuovoItem's result was used only for the panel index; the first
    // item sits at position 1.
    TabMappe[m].Items[1].Settore = 2;
    NuovoItem(m, 15).IdxCmdShell = 9; // not in the list
    NuovoItem(m, 10).IdxPeriferica = p;
    // Its panel exists, so the placeholder label expected below comes from the item being
    // discarded.
    TabMappe[m].Items[3].TipoItem = ItemScartato;
    // Runs after the items are complete, because labels are built from their indexes at the time
    // of the call: the panel's short name, a blank, then the sector's description.
    CaricaEtichetteItemEdit(TabMappe[m]);
    EXPECT_EQ(TabMappe[m].Items[1].Etichetta, "Magazzino Uffici");
    EXPECT_EQ(TabMappe[m].Items[2].Etichetta, "sconosciuto");
    EXPECT_EQ(TabMappe[m].Items[3].Etichetta, "sconosciuto");
}

} // namespace
