// The settings windows' decisions without widgets: type layout, row texts, number proposals and
// limits, the usage code, the slot code, deletions, the listing and the data sheet.
#include "AmbientePeriferiche.h"
#include "CampioniPeriferiche.h"

#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/EditorPeriferica.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/SchedePeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"

#include <numeric>

using namespace panels;
using namespace testpanels;

namespace {

class ImpostaPeriferica : public AmbientePeriferiche {
protected:
    void SetUp() override {
        AmbientePeriferiche::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
    }
};

// Keeps just the visible text of the rows, so one comparison covers a whole list and its order.
// The other fields of a row, such as Chiave, go unchecked here.
QStringList Testi(const QVector<RigaLista>& r) {
    QStringList t;
    for (const RigaLista& x : r)
        t << x.Testo;
    return t;
}

// Makes panel 1-5 of the given type with sensors at the listed numbers, named "S" plus the number.
// NewSensore has to come before the index, because it is what extends the list up to n; with {7,
// 2} the second call finds the list long enough and must keep entry 7. Numbers skipped on the way
// stay as free entries.
RecordPeriferica ConSensori(int tipo, std::initializer_list<int> numeri) {
    RecordPeriferica p = Base(1, 5, tipo);
    for (int n : numeri) {
        NewSensore(n, p);
        Sensore(p.Sensori[n], n, QString("S%1").arg(n), 1);
    }
    return p;
}

} // namespace

TEST_F(ImpostaPeriferica, TypeLayoutTable) {
    struct Caso {
        int tipo;
        bool codiceUso, settori, rele, telecAux, trasm, sensori, slot, tab2, tabZone;
        // Three-valued, unlike the flags: types 1 and 2 expect Visibile, 9 and 11 expect Nascosto,
        // and the other rows expect Invariato.
        Mostra rele12;
        int testoRele;
    };
    // The flags are positional, in the order of the fields above. Reading row 11: no usage code,
    // no sectors, relays yes, no auxiliary commands, transmission devices yes, sensors yes, no
    // slot list, then both tabs. Types 3 and 6 turn on nothing but the slot list. A field inserted
    // in the middle of Caso would shift the rest of each row.
    const Caso casi[] = {
        {0, true, false, true, true, false, true, false, true, false, Mostra::Invariato, TestoUsciteCentrale},
        {1, false, true, true, true, false, true, false, true, false, Mostra::Visibile, TestoUsciteCentrale},
        {2, false, true, true, true, false, true, false, true, false, Mostra::Visibile, TestoUsciteCentrale},
        {3, false, false, false, false, false, false, true, false, false, Mostra::Invariato,
         TestoUsciteCentrale},
        {4, false, false, true, true, false, false, false, true, false, Mostra::Invariato,
         TestoUsciteCentrale},
        {6, false, false, false, false, false, false, true, false, false, Mostra::Invariato,
         TestoUsciteCentrale},
        {9, false, true, true, false, false, true, false, true, false, Mostra::Nascosto, TestoUsciteCentrale},
        {11, false, false, true, false, true, true, false, true, true, Mostra::Nascosto, 634},
        {12, false, false, false, false, false, true, false, true, false, Mostra::Invariato,
         TestoUsciteCentrale},
    };
    for (const Caso& c : casi) {
        // The second argument stands for the serial line being present; the telecAux column holds
        // under that condition, and type 1 is asked again without it after the loop.
        const LayoutTipo l = GetLayoutTipo(c.tipo, true);
        EXPECT_EQ(l.CodiceUso, c.codiceUso) << c.tipo;
        EXPECT_EQ(l.Settori, c.settori) << c.tipo;
        EXPECT_EQ(l.ReleCentrale, c.rele) << c.tipo;
        EXPECT_EQ(l.TelecomandiAusiliari, c.telecAux) << c.tipo;
        EXPECT_EQ(l.TrasmDevice, c.trasm) << c.tipo;
        EXPECT_EQ(l.Sensori, c.sensori) << c.tipo;
        EXPECT_EQ(l.ListaSlot, c.slot) << c.tipo;
        EXPECT_EQ(l.Tab2, c.tab2) << c.tipo;
        EXPECT_EQ(l.TabZone, c.tabZone) << c.tipo;
        EXPECT_EQ(l.ReleCentrale12, c.rele12) << c.tipo;
        EXPECT_EQ(l.TestoRele, c.testoRele) << c.tipo;
    }
    EXPECT_FALSE(GetLayoutTipo(1, false).TelecomandiAusiliari) << "only with an RVX serial line";
    FamiglieRaggiungibili soloZentar;
    soloZentar.Zentar = true;
    // Walks the type numbers in full, so both edges of the family are covered: 7 and 10 are
    // offered, 6 and 11 are not.
    for (int t = 0; t < NumTipiPeriferica; ++t)
        EXPECT_EQ(TipoOfferto(t, soloZentar), t >= 7 && t <= 10) << t;
}

TEST_F(ImpostaPeriferica, SensorRowsByNumberOrBySector) {
    // Sensor 7 is moved to sector 3 while sensor 2 stays in the helper's sector 2, so a row shows
    // which sector it prints. The addresses come from the same function the rows rely on: the test
    // fixes the layout of a row, not the address values.
    RecordPeriferica p = ConSensori(9, {7, 2});
    p.Sensori[7].Settore = 3;
    p.Sensori[7].Descrizione = "Porta";
    const QString indirizzo = GetIndirizzoZona64(7);
    EXPECT_EQ(Testi(RigheSensori(p, 9, false)),
              (QStringList{" 002-" + GetIndirizzoZona64(2) + " - 2 S2", " 007-" + indirizzo + " - 3 Porta"}));
    // Sorting by sector also changes the layout: the sector moves to the front, giving " 3 - 007-"
    // and the address, and the name follows directly.
    EXPECT_EQ(Testi(RigheSensori(p, 9, true)).last(), " 3 - 007-" + indirizzo + " Porta");

    RecordPeriferica z = ConSensori(7, {1});
    EXPECT_EQ(Testi(RigheSensori(z, 7, false)), QStringList{" 001-" + GetIndirizzoZona(1) + " - 02 S1"})
        << "two sector digits above 500 sensors";

    // Type 0 rows carry neither address nor sector. Of the three sensors 3 is deleted and 150 lies
    // past the type's limit of 99, which leaves " 12 S12". Deleting does not shorten the list:
    // entry 3 stays in place with number -1, so the indexes of the others hold.
    RecordPeriferica r = ConSensori(0, {12, 3, 150});
    CancellaSensore(r, 3);
    EXPECT_EQ(Testi(RigheSensori(r, 0, false)), QStringList{" 12 S12"}) << "deleted and beyond 99 left out";
    EXPECT_EQ(r.Sensori[3].NumSensore, -1);
}

// The proposal is the number of the last row plus one, even when there are gaps: 1, 2, 5 gives 6,
// not 3. When that would pass the type's limit the search goes back to the first free number, so
// type 12 with just sensor 32 gets 1. Type 7 with 511 still gets 512, the limit itself.
TEST_F(ImpostaPeriferica, NewSensorNumberAfterTheLastRowThenTheFirstGap) {
    struct Caso {
        int tipo;
        std::vector<int> presenti;
        int atteso;
    };
    std::vector<int> tutti60(60);
    std::iota(tutti60.begin(), tutti60.end(), 1);
    std::vector<int> senza17 = tutti60;
    // Offset 16 is the value 17, since the sequence starts at 1. The last row is then 60, and 61
    // is too high for type 10, which leads to the gap.
    senza17.erase(senza17.begin() + 16);
    const Caso casi[] = {
        {0, {}, 1},        {0, {1, 2, 5}, 6},
        {10, senza17, 17}, {10, tutti60, 61}, // full: above the highest, the window beeps
        {12, {32}, 1},     {7, {511}, 512},
    };
    for (const Caso& c : casi) {
        RecordPeriferica p = Base(1, 5, c.tipo);
        for (int n : c.presenti) {
            NewSensore(n, p);
            Sensore(p.Sensori[n], n, "x", 1);
        }
        EXPECT_EQ(NuovoNumSensore(RigheSensori(p, c.tipo, false), p, c.tipo), c.atteso) << c.tipo;
        // The proposal is also left in a global, which has to agree with the returned value.
        EXPECT_EQ(NumSensoreCorrente, c.atteso);
    }
}

TEST_F(ImpostaPeriferica, NewNumberLimitsByType) {
    const std::pair<int, int> limiti[] = {{12, 32}, {10, 60}, {9, 128}, {2, 128},
                                          {7, 512}, {8, 512}, {0, 99},  {4, 99}};
    // Both ends of the range are tried for a type: type 10 takes 60 but refuses 61 and 0.
    // Accepting the maximum first extends the record, so the refusal of the next number comes from
    // the limit and not from a short list.
    for (auto [tipo, massimo] : limiti) {
        RecordPeriferica p = Base(1, 5, tipo);
        EXPECT_EQ(MaxSensorePrompt(tipo), massimo);
        EXPECT_TRUE(AccettaNumSensore(p, tipo, massimo)) << tipo;
        EXPECT_FALSE(AccettaNumSensore(p, tipo, massimo + 1)) << tipo;
        EXPECT_FALSE(AccettaNumSensore(p, tipo, 0)) << tipo;
    }
    // Accepting 40 lengthens a list that ended at 12, and NumSensori becomes 40 although two
    // sensors are defined. Code that walks the list must therefore test NTipo and not trust the
    // count.
    RecordPeriferica p = ConSensori(0, {1, 12});
    EXPECT_TRUE(AccettaNumSensore(p, 0, 40));
    EXPECT_EQ(p.NumSensori, 40);
    EXPECT_EQ(p.Sensori[20].NTipo, -1) << "the entries made on the way stay free";
    EXPECT_FALSE(AccettaNumSensore(p, 0, 12)) << "a number in use";
}

TEST_F(ImpostaPeriferica, UsageCodeIsCutAndStoredOnlyWithFourDigits) {
    // Cutting and checking are separate steps. "12345" becomes "1234" here, but CodiceUsoCompleto
    // refuses it uncut, so text has to be cut before it is checked.
    EXPECT_EQ(TagliaCodiceUso("12345"), "1234");
    // The windows store a code only as four digits: nothing is padded behind the installer.
    const std::pair<const char*, bool> codici[] = {{"1234", true},   {"0000", true},  {"12", false},
                                                   {"", false},      {"12ab", false}, {"a123", false},
                                                   {"12345", false}, {" 123", false}};
    // " 123" is four characters long and still fails: a blank is neither trimmed nor counted as a
    // digit.
    for (auto [c, ok] : codici)
        EXPECT_EQ(CodiceUsoCompleto(c), ok) << c;
}

TEST_F(ImpostaPeriferica, SlotCodeAndLines) {
    const std::pair<const char*, bool> codici[] = {{"a1", true}, {"zz", true}, {"09", true},  {"A1", false},
                                                   {"a", false}, {"", false},  {"a-", false}, {"abc", false}};
    // A valid code is exactly two characters, lower-case letters or digits. "A1" is refused rather
    // than converted, so a caller that wants to accept capitals must lower them first.
    for (auto [c, ok] : codici)
        EXPECT_EQ(CodiceEpromValido(c), ok) << c;
    EXPECT_EQ(LetteraTipoSlot(2), "k");
    RecordSlot s;
    s.Sensori[2].Descrizione = "Porta";
    // Rows count from 0 and the slot's sensors from 1, so the name given to Sensori[2] appears in
    // row 1, and an unnamed sensor falls back to its numbered text. The second argument decides
    // how many lines there are: 8 for 0, 2 for 1, none for 3.
    const QStringList linee = RigheLinee(s, 0);
    ASSERT_EQ(linee.size(), 8);
    EXPECT_EQ(linee[0], "Line 1");
    EXPECT_EQ(linee[1], "Porta");
    EXPECT_EQ(RigheLinee(s, 1).size(), 2);
    EXPECT_TRUE(RigheLinee(s, 3).isEmpty());
}

TEST_F(ImpostaPeriferica, ModuleRowsAndProposal) {
    RecordModulo m;
    // The zone runs against the number (1 has zone 9, 2 has 8, 5 has 5), so sorting by number and
    // sorting by zone give opposite orders and cannot be confused. The number is accepted first,
    // because that creates the entry written next.
    for (int n : {1, 2, 5}) {
        AccettaNumSensoreModulo(m, n);
        m.Sensori[n].NTipo = 1;
        m.Sensori[n].Zona = 10 - n;
        m.Sensori[n].Descrizione = QString("M%1").arg(n);
    }
    EXPECT_EQ(Testi(RigheModulo(m, false)), (QStringList{"01 - 09 M1", "02 - 08 M2", "05 - 05 M5"}));
    EXPECT_EQ(NuovoNumSensoreModulo(RigheModulo(m, false), m), 6);
    // Sorted by zone the rows run 5, 2, 1. The last one is sensor 1, hence 2: the proposal follows
    // the row order and not the highest number.
    EXPECT_EQ(NuovoNumSensoreModulo(RigheModulo(m, true), m), 2) << "one above the sensor listed last";
    // With 99 as the last row nothing can follow it, so the search restarts from 1 and passes over
    // 1 and 2. Setting NTipo is enough for an entry to count as taken.
    AccettaNumSensoreModulo(m, 99);
    m.Sensori[99].NTipo = 1;
    EXPECT_EQ(NuovoNumSensoreModulo(RigheModulo(m, false), m), 3) << "the lowest free number";
    for (int n = 1; n <= 99; ++n)
        m.Sensori[n].NTipo = 1;
    EXPECT_EQ(NuovoNumSensoreModulo(RigheModulo(m, false), m), 100) << "full: the add button beeps";
}

TEST_F(ImpostaPeriferica, SectorBoxesAndZoneRowAreBounded) {
    struct Caso {
        const char* testo;
        int massimo;
        // Empty when the text is refused; the rows written with {} mean the same as std::nullopt.
        // A leading zero is accepted ("08" is 8), while a blank, a sign, a letter, 0 or a value
        // above massimo is not: "5" fails where the panel has 4 sectors.
        std::optional<int> settore;
    } casi[] = {
        {"8", 8, 8},   {"08", 8, 8},           {"9", 8, std::nullopt},  {"32", 32, 32},
        {"5", 4, {}},  {"0", 8, std::nullopt}, {"x9", 8, std::nullopt}, {"", 8, std::nullopt},
        {" 3", 8, {}}, {"-1", 8, {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LeggiSettore(QString::fromLatin1(c.testo), c.massimo), c.settore) << c.testo;
    // Zones count from 1 and rows from 0, so zone 12 is row 11.
    EXPECT_EQ(RigaZonaSensore(12), 11);
    EXPECT_EQ(RigaZonaSensore(0), 0) << "a stored zone outside 1..99 still chooses a row";
    EXPECT_EQ(RigaZonaSensore(150), 0);
}

TEST_F(ImpostaPeriferica, NamingAZoneOfALineGrowsItsNames) {
    // NumZone is kept as text, and Zone has one entry more than it says because index 0 is not a
    // zone: 5 zones, 6 entries.
    RecordLinea l;
    l.NumZone = "5";
    l.Zone.resize(6);
    // Naming zone 12 raises the count from 5 to 12 and trims the name. Zones passed over, such as
    // 8, have no name of their own and are listed with the numbered default.
    EXPECT_TRUE(NominaZonaLinea(l, 12, "  Cortile "));
    EXPECT_EQ(l.NumZone, "12");
    const QStringList righe = RigheZoneLinea(l);
    EXPECT_EQ(righe[11], "Cortile");
    EXPECT_EQ(righe[7], "Zone 08");
    EXPECT_FALSE(NominaZonaLinea(l, 3, "   ")) << "an empty name is not stored";
    // The prompt can return the default text as it was shown. Storing it would turn a generated
    // label into a fixed name, so it is treated as no change.
    EXPECT_FALSE(NominaZonaLinea(l, 3, "Zone 03")) << "nor one left unchanged";
}

TEST_F(ImpostaPeriferica, RemovingAMapFromAFullListMovesTheOthersUp) {
    RecordSensore s;
    for (int i = 1; i <= 4; ++i)
        s.Mappe[i] = {QString("m%1.bmp").arg(i), float(i), float(i)};
    // Rows count from 1. Removing row 2 moves m3 to 2 and m4 to 3, each with its own position,
    // which is why Mappe[3].MappaLeft becomes 4. The vacated entry 4 goes back to an empty name
    // and position 100.
    EXPECT_EQ(TogliMappa(s, 2), (QStringList{"m1.bmp", "m3.bmp", "m4.bmp"}));
    EXPECT_TRUE(s.Mappe[4].Mappa.isEmpty());
    EXPECT_EQ(s.Mappe[4].MappaLeft, 100);
    EXPECT_EQ(s.Mappe[3].MappaLeft, 4);
    EXPECT_EQ(TogliMappa(s, 3), (QStringList{"m1.bmp", "m3.bmp"}));
    EXPECT_EQ(TogliMappa(s, 7), (QStringList{"m1.bmp", "m3.bmp"})) << "no such row";
}

TEST_F(ImpostaPeriferica, ZonePromptsEditTheChosenEntryAndCapTheList) {
    RecordPeriferica p = Vendrasol(1, 9);
    // A deleted zone 10 and a live zone 10 made again: editing the live one must not touch the other.
    CancellaZona(p, 1);
    // The deleted zone keeps its number 10 but has IdxZona -1, so 10 counts as free and a new
    // entry is added at the end of the list.
    EXPECT_EQ(RegistraZona(p, true, 0, 10, "Nuova 10", 2), EsitoZona::Registrato);
    const int viva = p.NumZone;
    EXPECT_EQ(p.Zone[viva].NumZona, 10);
    EXPECT_EQ(RegistraZona(p, true, 0, 10, "Doppia", 0), EsitoZona::Rifiutato) << "a number in use";
    // The entry is chosen by its index. The number alone would be ambiguous, since entries 1 and
    // viva both carry 10; an edit may also keep its own number without being refused as a
    // duplicate.
    EXPECT_EQ(RegistraZona(p, false, viva, 10, "Rinominata", 5), EsitoZona::Registrato);
    EXPECT_EQ(p.Zone[viva].Descrizione, "Rinominata");
    EXPECT_EQ(p.Zone[viva].TipoIcone, 5);
    EXPECT_EQ(p.Zone[1].IdxZona, -1);
    EXPECT_EQ(p.Zone[1].Descrizione, "Ingresso");
    // Three failures are kept apart: Ignorato for a number out of range, Rifiutato for one in use,
    // Pieno when the list has no room.
    EXPECT_EQ(RegistraZona(p, true, 0, 9999, "x", 0), EsitoZona::Ignorato);
    EXPECT_EQ(RegistraZona(p, true, 0, 0, "x", 0), EsitoZona::Ignorato);

    int k = 0;
    // On success k receives the index of the zone's entry, not its number; the callers go on to
    // write through that index.
    EXPECT_TRUE(AccettaElemento(p, 10, 4, k));
    EXPECT_EQ(k, viva) << "the live zone, not the deleted one";
    EXPECT_FALSE(AccettaElemento(p, 10, 0, k));
    EXPECT_FALSE(AccettaElemento(p, 9999, 1, k));
    EXPECT_TRUE(AccettaElemento(p, 77, 1, k)) << "a new zone is made for the element";
    EXPECT_EQ(p.Zone[k].NumZona, 77);

    RecordPeriferica piena = Base(1, 9, 11);
    NewZona(MaxZoneElenco, piena);
    // Both fields are set because an entry with IdxZona -1 counts as deleted and would leave room.
    // 700 is not among the numbers assigned here, so the refusal can only come from the full list.
    for (int i = 1; i <= MaxZoneElenco; ++i) {
        piena.Zone[i].NumZona = i;
        piena.Zone[i].IdxZona = i;
    }
    EXPECT_EQ(RegistraZona(piena, true, 0, 700, "x", 0), EsitoZona::Pieno)
        << "told apart from a number in use";
    EXPECT_TRUE(ZonaSenzaPosto(piena, 700));
    EXPECT_FALSE(AccettaElemento(piena, 700, 1, k)) << "the element prompt keeps the cap too";
    EXPECT_EQ(piena.NumZone, MaxZoneElenco);

    EXPECT_TRUE(AccettaAttuazione(p, 7, 2, k));
    EXPECT_EQ(p.Attuazioni[k].Elementi[2].Descrizione, "Element 2");
    EXPECT_FALSE(AccettaAttuazione(p, 7, 1, k)) << "element 1 is in use";
}

TEST_F(ImpostaPeriferica, ADeletedZoneLosesItsElementsInTheDatabase) {
    RecordPeriferica p = Vendrasol(1, 9);
    // The first save puts the zone's elements in the database; without it the later count of 0
    // would prove nothing.
    ASSERT_TRUE(SavePeriferica(p));
    CancellaZona(p, 1);
    EXPECT_EQ(Testi(RigheElementi(p)), QStringList{"0030 - 001 E3"});
    SavePeriferica(p);
    // Looks for rows left under slot -1, the value a deleted zone has in IdxZona. Only the file
    // name is passed, taken from the full path.
    const QVariant n = Valore(NomeDbPeriferiche(1).section('/', -1),
                              "SELECT COUNT(*) FROM sensori WHERE codperiferica=9 AND slot=-1");
    EXPECT_EQ(n.toInt(), 0) << "the zone's element rows go with it";
    RecordPeriferica letta;
    // The list is read again from the database, so the last check sees what was stored and not the
    // record edited in memory.
    LoadListaTotalePeriferiche();
    ASSERT_TRUE(GetPeriferica(1, 9, letta));
    EXPECT_EQ(Testi(RigheElementi(letta)), QStringList{"0030 - 001 E3"}) << "nothing comes back";
}

TEST_F(ImpostaPeriferica, ListRowsAndListingOrder) {
    links::WksLocale.IdWKS = 1;
    links::WksLocale.TipoWKS = links::Server;
    // Added out of code order, with two equal descriptions and one panel of another server, so
    // that sorting by description, by key and by insertion give different results.
    for (auto [serv, cod, descr] : {std::tuple{1, 4, "Beta"}, std::tuple{2, 1, "Alfa"},
                                    std::tuple{1, 2, "Beta"}, std::tuple{1, 3, "Gamma"}}) {
        RecordPeriferica p = Base(serv, cod, 0);
        p.descrizione = descr;
        UpdateListaTotalePeriferiche(p, true);
    }
    MarcaPerifericaCancellata(1, 3);
    EXPECT_EQ(Testi(RighePeriferiche()), (QStringList{"002 Beta", "004 Beta"})) << "own, live panels only";
    QStringList chiavi, descrizioni;
    for (const auto& r : LoadElencoPeriferiche(true)) {
        chiavi << r.Chiave;
        descrizioni << r.Descrizione;
    }
    // 2-1 comes first as "Alfa"; the two "Beta" keep the order in which they were added, 4 before
    // 2. Sorting by key puts 2 before 4.
    EXPECT_EQ(chiavi, (QStringList{" 02-001", " 01-004", " 01-002"})) << "equal descriptions in index order";
    EXPECT_EQ(descrizioni.first(), " Alfa ");
    chiavi.clear();
    for (const auto& r : LoadElencoPeriferiche(false))
        chiavi << r.Chiave;
    EXPECT_EQ(chiavi, (QStringList{" 01-002", " 01-004", " 02-001"}));
    // A stand-alone workstation leaves the server out of the key, so panel 2-1, listed last
    // before, now comes first as " 001".
    links::WksLocale.TipoWKS = links::StandAlone;
    EXPECT_EQ(LoadElencoPeriferiche(false).first().Chiave, " 001");
}

namespace {
// Catches the printed lines instead of sending them to a printer. Ownership of the backend passes
// to Stampa, so the lines are static to stay readable from the test. They are replaced by each
// job: after several jobs only the last is left.
class BackendMemoria : public platform::BackendStampa {
public:
    static inline QStringList Righe;
    bool Pronto(int) override { return true; }
    bool StampaLavoro(int, const QStringList& r, QString&) override {
        Righe = r;
        return true;
    }
    QString Nome() const override { return "memoria"; }
};
} // namespace

TEST_F(ImpostaPeriferica, DataSheetOfAZentarPanel) {
    platform::Stampa::Istanza().ImpostaBackend(std::make_unique<BackendMemoria>());
    maps::IconeSensori[10].Descrizione = "Volumetric";
    RecordPeriferica p = Zentar(1, 12);
    // Commands, notes and the panel relay are switched off so that their sections stay off the
    // sheet; the expected lines below have none of them.
    p.Telecomandi = false;
    p.note.clear();
    p.AbilitaReleCentrale = false;
    // Extends the list to 142. Sensor 129 is past the 128 of this type and must not be printed;
    // 142 is past it too but appears, because auxiliary input 2 is used as a zone (140 + 2). Entry
    // 50 is freed and must be skipped.
    NewSensore(142, p);
    Sensore(p.Sensori[129], 129, "Oltre", 10);
    Sensore(p.Sensori[142], 142, "Ausiliare", 10);
    p.Sensori[50].NTipo = -1;
    p.IngressiAusiliari = true;
    for (int k = 1; k <= 5; ++k)
        p.Ausiliare[k] = {false, 0, k == 2, k == 2};
    UpdateListaTotalePeriferiche(p, true);
    StampaSchedePeriferiche(1, 12);

    QStringList atteso{"",
                       QString(32, ' ') + "PANEL DATA SHEET",
                       "",
                       "Code: 12",
                       "Description Centrale 12",
                       "Location: Via Roma",
                       "Type: Zentar 8 sectors",
                       "",
                       QString(32, ' ') + "AUXILIARY INPUTS",
                       ""};
    atteso << "1: "
           << "2: As a zone 142 (follows the panel)"
           << "3: "
           << "4: "
           << "5: ";
    atteso << "" << QString(36, ' ') + "SECTORS"
           << "";
    for (int i = 1; i <= 8; ++i)
        atteso << QString("Sector %1").arg(i, 2, 10, QChar('0')) << QString("Description Area %1").arg(i)
               << "Usage code: ****"
               << "";
    atteso << "" << QString(36, ' ') + "SENSORS"
           << "";
    // The sector starts at column 40 whatever the length of the number: "Sensor 1" is 8 characters
    // plus 32 blanks, "Sensor 142" is 10 plus 30.
    atteso << "Sensor 1" + QString(32, ' ') + "Sector 2"
           << "Description Volumetrico"
           << "Type: Volumetric"
           << "";
    atteso << "Sensor 142" + QString(30, ' ') + "Sector 2"
           << "Description Ausiliare"
           << "Type: Volumetric"
           << "";
    // A form feed closes the sheet.
    atteso << QString(QChar(12));
    // Stops here on a different length, since the loop below indexes both lists, and prints the
    // whole sheet to show where they part.
    ASSERT_EQ(BackendMemoria::Righe.size(), atteso.size()) << BackendMemoria::Righe.join('\n').toStdString();
    for (int i = 0; i < atteso.size(); ++i)
        EXPECT_EQ(BackendMemoria::Righe[i].toStdString(), atteso[i].toStdString()) << "line " << i;
}

TEST_F(ImpostaPeriferica, DataSheetOfASlotPanelSkipsFreeEntries) {
    platform::Stampa::Istanza().ImpostaBackend(std::make_unique<BackendMemoria>());
    RecordPeriferica p = Tarvesco(1, 3);
    NewSensoreAna(5, 2, 1, 1, p); // entries 3..5 free
    UpdateListaTotalePeriferiche(p, true);
    StampaSchedePeriferiche(1, 3);
    const QStringList righe = BackendMemoria::Righe;
    EXPECT_TRUE(righe.contains("Type: Tarvesco with slots"));
    // Keeps the heading lines of the sensors. Numbers repeat because they are not unique across
    // the panel, so the list also fixes the order in which the groups are printed.
    EXPECT_EQ(righe.filter(QRegularExpression("^Sensor \\d")),
              (QStringList{"Sensor 2", "Sensor 8", "Sensor 1", "Sensor 2", "Sensor 3"}));
    EXPECT_FALSE(righe.contains("Type: ")) << "no free entry is printed as a sensor";
}
