// The map list entries, the setup grid's rows, adding items from the picker and saving the edited
// copy of a map.
#include "maps/AmbienteMappe.h"

#include "maps/DatabaseMappe.h"
#include "maps/ImpostaMappe.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// Tests change the global table TabMappe and check what was stored by reading Mappe.mdb back
// through Salvate, so table and file are verified separately.
class ImpostaMappeTest : public AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        // The texts are loaded before a language is picked. Language 2 gives the English level
        // captions compared in the last test.
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        CaricaNomiTipiItem();
    }
    // "IdMappa:description" of this station's maps as stored.
    static QStringList Salvate() {
        // Rows are ordered by IdMappa, not by table position, so expected lists hold whatever
        // order the maps have in TabMappe. If the recordset does not open, the list comes back
        // empty.
        QStringList r;
        auto db = platform::dao::Database::Open(core::PathDati + "Mappe.mdb", true);
        auto rs =
            db.OpenRecordset("SELECT * FROM Mappe ORDER BY IdMappa", platform::dao::RecordsetType::Snapshot);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            r << rs.Field("IdMappa").toString() + ":" + rs.Field("Descrizione").toString().trimmed();
        return r;
    }
    // The returned position is good only until the table is reloaded. The default level 1 keeps
    // these maps from counting as a main map.
    static int Salva(int idMappa, const QString& descrizione, int livello = 1) {
        const int m = NuovaMappa(1, idMappa, livello);
        TabMappe[m].Descrizione = descrizione;
        SaveMappa(m);
        return m;
    }
};

// The window keeps the copy it opened; a reload of the table in between (another station's
// change, a deletion) must not make Save write over whichever map now sits at that position.
TEST_F(ImpostaMappeTest, SaveAfterAReloadWritesTheMapThatWasOpened) {
    Salva(1, "Uffici");
    Salva(2, "Magazzino");
    LoadListaTotaleMappe();
    ASSERT_EQ(TabMappe[1].IdMappa, 1);
    RecordMappa copia;
    // The copy carries its own IdMappa (1), the only link back to the map once positions shift.
    CopiaMappa(copia, TabMappe[1]); // the window opens "Uffici" at position 1
    copia.Descrizione = "Uffici nord";

    // Map 1 leaves the file as well, so the save below finds its id nowhere and has to add it
    // again, although it is passed as an existing map (false).
    CancellaMappa(1); // reloads: "Magazzino" is at position 1 now
    Salva(3, "Cortile");
    LoadListaTotaleMappe();
    ASSERT_EQ(TabMappe[1].IdMappa, 2);

    const RisultatoRegistra r = RegistraMappa(copia, false);
    EXPECT_EQ(r.Esito, EsitoRegistra::Registrata);
    // Writing by position would have replaced "2:Magazzino", which now sits at position 1.
    EXPECT_EQ(Salvate(), (QStringList{"1:Uffici nord", "2:Magazzino", "3:Cortile"}));
    EXPECT_EQ(TabMappe[r.Indice].IdMappa, 1);
    EXPECT_EQ(TabMappe[1].Descrizione, "Magazzino");

    // Still there: edited in place, nothing appended.
    copia.Descrizione = "Uffici sud";
    const int n = NumMappe;
    // Id 1 is in the table again, so this save must find it by id and return the same position.
    EXPECT_EQ(RegistraMappa(copia, false).Indice, r.Indice);
    EXPECT_EQ(NumMappe, n);
    EXPECT_EQ(Salvate()[0], "1:Uffici sud");
}

TEST_F(ImpostaMappeTest, ANewMapWhoseIdWasTakenMeanwhileGetsAFreeOne) {
    RecordMappa nuova;
    InitMappa(nuova, 0);
    // The id is taken while no map exists, so it is 1, the same id that the map saved two lines
    // below uses. Registering as new (true) must then move on to 2.
    nuova.IdMappa = NuovoIdMappa();
    nuova.Descrizione = "Nuova";
    Salva(1, "Arrivata prima");
    const RisultatoRegistra r = RegistraMappa(nuova, true);
    EXPECT_EQ(TabMappe[r.Indice].IdMappa, 2);
    EXPECT_EQ(Salvate(), (QStringList{"1:Arrivata prima", "2:Nuova"}));
}

TEST_F(ImpostaMappeTest, ASecondMainMapOfTheStationIsRefused) {
    Salva(1, "Principale", 0);
    NuovaMappa(2, 1, 0); // a monitored station's main map does not count
    RecordMappa copia;
    InitMappa(copia, 2);
    copia.IdMappa = 2;
    copia.Livello = 0;
    // A refusal writes nothing and hands back the description of the main map already there.
    const RisultatoRegistra r = RegistraMappa(copia, true);
    EXPECT_EQ(r.Esito, EsitoRegistra::SecondaMain);
    EXPECT_EQ(r.MainEsistente, "Principale");
    EXPECT_EQ(Salvate(), QStringList{"1:Principale"});

    // The main map itself is saved again at level 0.
    CopiaMappa(copia, TabMappe[1]);
    // The check must leave out the map being saved, or a main map could never be edited.
    EXPECT_EQ(RegistraMappa(copia, false).Esito, EsitoRegistra::Registrata);
    copia.Livello = 2;
    copia.IdMappa = 2;
    EXPECT_EQ(RegistraMappa(copia, true).Esito, EsitoRegistra::Registrata);
}

TEST_F(ImpostaMappeTest, AnIdenticalItemIsAddedOnceAndOneDifferingInAnyFieldIsAdded) {
    // p is the panel's position in the list and 12 its code; the item stores the code.
    const int p = NuovaPeriferica(1, 12, 1);
    RecordMappa m;
    InitMappa(m, 1);
    NuovoItemMappa base;
    base.Tipo = 9;
    base.IdxPeriferica = p;
    base.Settore = 2;
    base.NumeroElemento = 5;
    // The result is the new item's number, counted from 1, or 0 when an equal item is already on
    // the map.
    ASSERT_EQ(AggiungiItemMappa(m, base), 1);
    EXPECT_EQ(m.Items[1].CodPeriferica, 12);
    // The code combines type 9 ("09") with element 5 ("00005").
    EXPECT_EQ(m.Items[1].Elemento.Codice, "0900005");
    EXPECT_EQ(m.Items[1].Left, 100);
    EXPECT_EQ(AggiungiItemMappa(m, base), 0) << "identical";

    // Member pointers let the loop vary one field at a time. An int field added to NuovoItemMappa
    // is covered only if it is listed here too.
    const std::pair<const char*, int NuovoItemMappa::*> campi[] = {
        {"Tipo", &NuovoItemMappa::Tipo},
        {"IdxPeriferica", &NuovoItemMappa::IdxPeriferica},
        {"Settore", &NuovoItemMappa::Settore},
        {"NumeroElemento", &NuovoItemMappa::NumeroElemento},
        {"IdxCamera", &NuovoItemMappa::IdxCamera},
        {"Canale", &NuovoItemMappa::Canale},
        {"IdxMappa", &NuovoItemMappa::IdxMappa},
        {"IdxSchedaRelay", &NuovoItemMappa::IdxSchedaRelay},
        {"NumeroRelay", &NuovoItemMappa::NumeroRelay},
        {"IdWksMappa", &NuovoItemMappa::IdWksMappa},
        {"IdxCmdShell", &NuovoItemMappa::IdxCmdShell},
        {"IdxTape", &NuovoItemMappa::IdxTape},
        {"ComandoTape", &NuovoItemMappa::ComandoTape},
        {"IdxMacro", &NuovoItemMappa::IdxMacro},
    };
    for (const auto& [nome, campo] : campi) {
        NuovoItemMappa altro = base;
        // Starting from base each time, the variant differs from item 1 in this field alone, for
        // example Settore 3 instead of 2. The second add must return 0, which shows that the field
        // is also kept in the stored item and compared.
        altro.*campo += 1;
        const int prima = m.NumItem;
        EXPECT_EQ(AggiungiItemMappa(m, altro), prima + 1) << nome;
        EXPECT_EQ(AggiungiItemMappa(m, altro), 0) << nome;
    }
    // A removed item does not stand in the way.
    m.Items[1].TipoItem = ItemScartato;
    // The discarded item keeps its slot, so the new one goes to the end: 1 + 14 variants + 1 = 16.
    EXPECT_EQ(AggiungiItemMappa(m, base), m.NumItem);
}

TEST_F(ImpostaMappeTest, GridRowsSkipRemovedItemsAndNameTargetsThatCannotBeFound) {
    RecordMappa m;
    InitMappa(m, 1);
    RecordItemMappa it;
    it.TipoItem = 11;
    it.IdxMappaLink = 7; // no such map
    AppendiItem(m, it);
    it.TipoItem = ItemScartato;
    AppendiItem(m, it);
    // Resetting the record keeps the map link 7 out of the next items.
    it = RecordItemMappa{};
    it.TipoItem = 14;
    it.IdxSchedaRelay = 3;
    AppendiItem(m, it);
    it.TipoItem = 12;
    AppendiItem(m, it);
    const QVector<RigaGridItem> righe = RigheGridItem(m);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].Item, 1);
    EXPECT_EQ(righe[0].Tipo, NomiTipiItem[11]);
    EXPECT_EQ(righe[0].Obiettivo, "sconosciuta");
    // Rows count from 0 and skip item 2, so row 1 must carry item number 3 to lead back to the
    // right entry of m.Items.
    EXPECT_EQ(righe[1].Item, 3) << "the numbers stay those of the items";
    EXPECT_EQ(righe[1].Obiettivo, "sconosciuta");
    EXPECT_EQ(righe[2].Obiettivo, "sconosciuta");
    EXPECT_EQ(righe[2].Dettaglio, "") << "no channel detail without its server";
}

TEST_F(ImpostaMappeTest, TheListHoldsThisStationsMapsByDescription) {
    // Nothing is saved here: the list is built from TabMappe in memory. The second map has the
    // same id 1 but belongs to station 2, so it must be filtered by station.
    TabMappe[NuovaMappa(1, 1, 1)].Descrizione = "Uffici";
    TabMappe[NuovaMappa(2, 1, 1)].Descrizione = "Altrui";
    TabMappe[NuovaMappa(1, 2, 0)].Descrizione = "Cortile";
    const QVector<VoceListaMappe> v = VociListaMappe();
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].Testo, "Cortile");
    // Indice is the position in TabMappe, not in the sorted list: "Cortile" was added third but
    // sorts first.
    EXPECT_EQ(v[0].Indice, 3);
    EXPECT_EQ(v[1].Testo, "Uffici");
    // The position of each caption is its level number, 0 to 4.
    EXPECT_EQ(TestiLivelli(),
              (QStringList{"Main map of the station", "Level 1", "Level 2", "Level 3", "Level 4"}));
}

} // namespace
