// The trigger editor's logic: which events, panels and elements its pickers offer, the trigger
// the picks make, the texts of a grid row, and the working copy that reaches the point only on save.
#include "commands/EditorAutomatico.h"

#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "support/LogErrori.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace commands;

namespace {

using panels::RecordAutomatico;
using panels::RecordPeriferica;

// Sets up the process-wide tables the editor reads: language, station, links and event codes.
// Panels are added by each test through Periferica, which hands back the index to use.
class EditorAutomaticoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log goes to a temporary directory so that the element list test can read back
        // exactly what was reported.
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        // The texts expected below, such as "All zones" and "Remove", and the order of the event
        // list depend on this language.
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        // Matches the default servId of Periferica, so panels belong to this station unless a test
        // says otherwise.
        links::WksLocale.IdWKS = 1;
        links::LinkRvxPresente = true;
        events::MaxCodEvento = 30;
        // Codes index the vector directly, so the highest code, 30, needs 31 entries.
        events::CodiciEvento = QVector<events::RecordCodEvento>(31);
        // 1 zone alarm (text "Remove"), 2 panel fault ("Event"), 5 zone ("Panel"); all of the
        // Ruvex family; 3 triggers nothing; 4 is a Zentar code, and this station has no Zentar line.
        Codice(1, 124, true);
        Codice(2, 438, false);
        Codice(5, 429, true);
        // Code 3 has a text but is never marked as triggering, so a picker that looked at the text
        // alone would list it.
        events::CodiciEvento[3].NumLang = 126;
        Codice(4, 163, true);
        // Code 4 still counts as triggering, so only the check on family and line can keep it out.
        events::CodiciEvento[4].Morla = false;
        events::CodiciEvento[4].Zentar = true;
        // Both codes share one text, which puts the order of equal texts to the test: 24 stays
        // before 27.
        for (int c : {24, 27})
            Codice(c, 118, true);
    }

    static void Codice(int c, int testo, bool zona) {
        events::RecordCodEvento& e = events::CodiciEvento[c];
        e.CodEvento = c;
        e.NumLang = testo;
        e.EventoinAttivazione = true;
        e.EventodiZona = zona;
        e.Morla = e.Vendrasol = e.Tarvesco = true;
    }

    // Appends a panel of station `servId`; its index in ListaPeriferiche.
    static int Periferica(int tipo, int codice, const QString& descrizione, int servId = 1) {
        RecordPeriferica p;
        panels::clearperiferica(servId, codice, p);
        p.tipo = tipo;
        // DimensionaPeriferica gets nothing but the record, so tipo has to be set before this
        // call.
        panels::DimensionaPeriferica(p);
        p.descrizione = descrizione;
        // Panels count from 1: the new one takes index NumPeriferiche + 1, which needs a size of
        // NumPeriferiche + 2.
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 2);
        p.IndiceLista = ++panels::NumPeriferiche;
        panels::ListaPeriferiche[p.IndiceLista] = p;
        return p.IndiceLista;
    }
    // The reference points into the list, so a later call to Periferica, which resizes it, can
    // leave it dangling. Tests keep the index and call P again.
    static RecordPeriferica& P(int idx) { return panels::ListaPeriferiche[idx]; }
    static void Sensore(RecordPeriferica& p, int n, int settore, const QString& descrizione = {}) {
        // Grows the list but never shrinks it, so sensors can be added in any order. Entry 0 goes
        // unused, hence n + 1.
        if (p.NumSensori < n) {
            p.NumSensori = n;
            p.Sensori.resize(n + 1);
        }
        p.Sensori[n].NTipo = 1;
        p.Sensori[n].Settore = settore;
        p.Sensori[n].Descrizione = descrizione;
    }
    static QList<int> Dati(const VociAutomatico& voci) {
        QList<int> d;
        for (const VoceAutomatico& v : voci)
            d << v.Dato;
        return d;
    }

    testsupport::TempDir dir;
};

TEST_F(EditorAutomaticoTest, TheEventListHoldsTheCodesThatMayTriggerHereInTheOrderOfTheirTexts) {
    const VociAutomatico voci = CaricaEventiAutomatico();
    ASSERT_EQ(voci.size(), 5);
    EXPECT_EQ(voci[0], (VoceAutomatico{"Event", 2}));
    EXPECT_EQ(voci[1], (VoceAutomatico{"Panel", 5}));
    EXPECT_EQ(voci[2], (VoceAutomatico{"Remove", 1}));
    EXPECT_EQ(Dati(voci).mid(3), (QList<int>{24, 27})) << "3 triggers nothing, 4 has no line here";
}

TEST_F(EditorAutomaticoTest, ThePanelListOffersAnyPanelThenEachActiveSectorOfThisStationsPanels) {
    // The panels are added as 12 and then 7, and the list keeps that order instead of sorting by
    // code.
    const int a = Periferica(1, 12, "Banca"); // a type with sectors
    P(a).Settori[2].Attivo = true;
    P(a).Settori[2].Descrizione = "Caveau";
    const int b = Periferica(0, 7, "Villa");
    Periferica(0, 8, "Altrove", 2); // another station's panel
    Periferica(7, 9, "Zentar");     // code 1 does not apply to its family
    const VociAutomatico voci = CaricaPerifericheAutomatico(1);
    ASSERT_EQ(voci.size(), 4);
    EXPECT_EQ(voci[0], (VoceAutomatico{"All zones", 0}));
    // Dato packs the panel and the sector as index * 100 + sector: a panel at index 3 with sector
    // 2 gives 302.
    EXPECT_EQ(voci[1].Dato, a * 100 + 0) << "sector 0 is active on every panel";
    EXPECT_EQ(voci[2], (VoceAutomatico{"012 Banca Caveau", a * 100 + 2}));
    EXPECT_EQ(voci[3], (VoceAutomatico{"007 Villa", b * 100}));
}

TEST_F(EditorAutomaticoTest, TheElementListKindFollowsTheFamilyAndTheCode) {
    // The kind depends on code and type together. Code 24 gives 7 on type 5, 5 on type 8 and 6 on
    // type 1, while code 1 gives 2 on type 11, 7 on type 3 and 9 on types 2 and 7.
    const struct {
        int codice, tipo, tipoLista;
    } casi[] = {{98, 11, 1}, {71, 11, 4}, {63, 11, 3}, {1, 11, 2}, {1, 3, 7},   {24, 5, 7},
                {24, 8, 5},  {25, 9, 5},  {26, 9, 9},  {1, 7, 9},  {27, 0, 17}, {28, 12, 17},
                {24, 1, 6},  {26, 4, 6},  {1, 2, 9},   {23, 12, 9}};
    for (const auto& c : casi)
        EXPECT_EQ(GetTipoListaSensori(c.codice, c.tipo), c.tipoLista) << c.codice << " on type " << c.tipo;
}

// Builds one panel for each way of numbering elements, then compares the numbers offered. Every
// panel also holds something that must be left out, or has gaps between the elements in use.
TEST_F(EditorAutomaticoTest, TheElementListOffersAllElementsThenWhatIsInUse) {
    const int ruvex0 = Periferica(0, 1, "Tipo 0");
    Sensore(P(ruvex0), 3, 2, "Porta");
    Sensore(P(ruvex0), 5, 1);
    Sensore(P(ruvex0), 141, 1); // an auxiliary input: not a sensor of this list
    P(ruvex0).Sensori[4].NTipo = -1;
    const int ruvex1 = Periferica(1, 2, "Tipo 1");
    Sensore(P(ruvex1), 1, 1);
    Sensore(P(ruvex1), 2, 2);
    Sensore(P(ruvex1), 6, 2);
    P(ruvex1).ListaTelecomandi[2].Abilitato = true;
    P(ruvex1).ListaRele[3].Abilitato = true;
    P(ruvex1).IngressiAusiliari = true;
    // Auxiliary input i is offered as 140 + i. Input 2 stays disabled, so 142 is missing from the
    // expected list.
    for (int i = 1; i <= 5; ++i)
        P(ruvex1).Ausiliare[i].Abilitato = i != 2;
    const int zentar = Periferica(8, 3, "Zentar");
    P(zentar).ListaRele[4].Abilitato = true;
    P(zentar).ListaRele[200].Abilitato = true;
    const int slot = Periferica(3, 4, "Slot");
    // A sensor sitting directly on a slot is numbered slot * 1000 + sensor, here 1002. One behind
    // a line also carries the line and the module: 12103.
    P(slot).Slot[1].Sensori[2].NTipo = 1;
    P(slot).Slot[2].Tipo = 1;
    P(slot).Slot[2].Linee[1].Moduli[2].NumSensori = 3;
    P(slot).Slot[2].Linee[1].Moduli[2].Sensori.resize(4);
    P(slot).Slot[2].Linee[1].Moduli[2].Sensori[3].NTipo = 1;
    const int zone = Periferica(11, 5, "Zone");
    panels::RecordPeriferica& v = P(zone);
    v.NumZone = 2;
    v.Zone.resize(3);
    // The deleted zone keeps its place in the list, so zone 2 is still number 2 and its element 2
    // becomes 2 * 100 + 2 = 202.
    v.Zone[1].IdxZona = -1; // a deleted zone
    v.Zone[2].NumElementi = 2;
    v.Zone[2].Elementi.resize(3);
    v.Zone[2].Elementi[2].NTipo = 4;
    // A device is numbered in hundreds, so 7 gives 700.
    v.ListaTrasmDevice[7].Abilitato = true;

    const struct {
        int codice, dato;
        QList<int> attesi;
    } casi[] = {
        {1, ruvex0 * 100 + 1, {0, 3, 5}},            // no sector filter on type 0, 141 left out
        {1, ruvex1 * 100 + 2, {0, 2, 6}},            // only the chosen sector's sensors
        {24, ruvex1 * 100, {0, 2, 3 + 5}},           // telecommands, then outputs above 5
        {27, ruvex1 * 100, {0, 141, 143, 144, 145}}, // enabled auxiliary inputs
        {24, zentar * 100, {0, 4, 200}},             // enabled outputs
        {1, slot * 100, {0, 1002, 12103}},           // slot sensors; line 1, slot 2, module 2, point 3
        {1, zone * 100, {0, 202}},                   // zone 2 element 2
        {63, zone * 100, {0, 700}},                  // transmission device 7
    };
    // The leading 0 in every expected list is the entry for all elements, which is offered even
    // when nothing else is.
    for (const auto& c : casi)
        EXPECT_EQ(Dati(CaricaListaSensoriAutomatico(c.codice, c.dato)), c.attesi)
            << c.codice << "/" << c.dato;
    const VociAutomatico porta = CaricaListaSensoriAutomatico(1, ruvex0 * 100);
    EXPECT_EQ(porta[0].Testo, "All zones");
    // A sensor by its number, description and type (the catalogue names no type here: its number).
    EXPECT_EQ(porta[1].Testo, "003 Porta (1)");

    // A panel entry that names no panel is reported, not taken for one.
    EXPECT_EQ(Dati(CaricaListaSensoriAutomatico(1, 9900)), QList<int>{0});
    // Exactly one line in the log: the unknown panel was reported, and none of the valid cases
    // above left an error.
    EXPECT_EQ(testsupport::TestiLogErrori(dir.File("corvel.log")), QStringList{"error CaricaListaSensori"});
}

TEST_F(EditorAutomaticoTest, ThePicksMakeTheTriggerThatIsStored) {
    const int idx = Periferica(1, 12, "Banca");
    const VoceAutomatico settore{"012 Banca Caveau", idx * 100 + 2};
    const VoceAutomatico tutti{"All zones", 0};
    const VoceAutomatico sensore{"Porta", 5};
    // Row 0 stands for "all" in both pickers and -1 for no pick. Dato idx * 100 + 2 is split back
    // into index idx and sector 2, while code 12 comes from the panel itself. Any panel is stored
    // as index -1. The flag for all zones is set only for a zone code, so code 2 leaves it off
    // even with any panel chosen.
    const struct {
        int codice, rigaP;
        VoceAutomatico periferica;
        int rigaS;
        VoceAutomatico sensore;
        int idx, cod, settore;
        bool tutte;
        const char* dati;
    } casi[] = {
        {1, 0, tutti, -1, {}, -1, 0, 0, true, "0000000"},          // any panel, zone code
        {2, 0, tutti, -1, {}, -1, 0, 0, false, "0000000"},         // any panel, panel code
        {1, 1, settore, 0, tutti, idx, 12, 2, true, "0000000"},    // all elements of sector 2
        {1, 1, settore, 3, sensore, idx, 12, 2, false, "0900005"}, // sensor 5
        {2, 1, settore, -1, {}, idx, 12, 2, false, "0000000"},     // no element for a panel code
    };
    for (const auto& c : casi) {
        // Every stored field is checked in every case, so a value left over from a pick that does
        // not apply is noticed.
        const RecordAutomatico t = TriggerDaScelte(c.codice, c.rigaP, c.periferica, c.rigaS, c.sensore);
        EXPECT_EQ(t.TipoEvento, c.codice);
        EXPECT_EQ(t.IdxPeriferica, c.idx) << c.codice << "/" << c.rigaP << "/" << c.rigaS;
        EXPECT_EQ(t.CodPeriferica, c.cod) << c.codice << "/" << c.rigaP << "/" << c.rigaS;
        EXPECT_EQ(t.Settore, c.settore) << c.codice << "/" << c.rigaP << "/" << c.rigaS;
        EXPECT_EQ(t.PerTutteLeZone, c.tutte) << c.codice << "/" << c.rigaP << "/" << c.rigaS;
        EXPECT_EQ(t.Elemento.Codice, c.dati) << c.codice << "/" << c.rigaP << "/" << c.rigaS;
    }
}

TEST_F(EditorAutomaticoTest, TheGridRowTellsEventPanelSectorAndElement) {
    const int banca = Periferica(1, 12, "Banca");
    P(banca).Settori[2].Descrizione = "Caveau";
    Sensore(P(banca), 5, 2, "Porta");
    const int villa = Periferica(0, 7, "Villa");
    // An index of -1 means any panel with code 0 and no text with code -1. Index 0 with a code is
    // a panel that cannot be found, shown by its code alone. The sector appears only on a type
    // that has sectors and when it is not 0, so sector 3 of the type 0 panel is ignored.
    const struct {
        int idx, cod, settore;
        const char* atteso;
    } periferiche[] = {{-1, 0, 0, "All zones"},     {-1, -1, 0, ""},
                       {0, 44, 0, "044 Not found"}, {banca, 12, 2, "012-02 Banca Caveau"},
                       {banca, 12, 0, "012 Banca"}, {villa, 7, 3, "007 Villa"}};
    for (const auto& c : periferiche)
        EXPECT_EQ(GetDescrPerifericaAutomatico(c.idx, c.cod, c.settore), c.atteso) << c.atteso;

    panels::IndirizzoElemento porta;
    panelcomm::DecodificaIndirizzoElemento("0900005", porta);
    EXPECT_EQ(GetDescrElementoAutomatico(banca, porta), " Porta");
    // Without a panel there is no description to look up, so the element number is shown in five
    // digits.
    EXPECT_EQ(GetDescrElementoAutomatico(0, porta), "00005 Not found");
    EXPECT_EQ(GetDescrElementoAutomatico(banca, panels::IndirizzoElemento{}), "All zones");

    RecordAutomatico t;
    t.TipoEvento = 1;
    t.IdxPeriferica = banca;
    t.CodPeriferica = 12;
    t.Settore = 2;
    t.Elemento = porta;
    t.AttivaPreset = true;
    t.NumPreset = 4;
    t.NumSecondi = 30; // not in use: recorded video is off
    t.AttivaSalvaFrame = true;
    // The columns are row number, preset, seconds, frame mark, event, panel and element. The last
    // argument decides whether the three action columns are filled or left blank.
    EXPECT_EQ(TestiRigaAutomatico(3, t, true),
              (QStringList{" 3", "004", "---", "F", "Remove", "012-02 Banca Caveau", " Porta"}));
    EXPECT_EQ(TestiRigaAutomatico(3, t, false),
              (QStringList{" 3", "", "", "", "Remove", "012-02 Banca Caveau", " Porta"}));
    // The stored address still names sensor 5; the flag takes precedence over it.
    t.PerTutteLeZone = true;
    EXPECT_EQ(TestiRigaAutomatico(3, t, false).last(), "All zones");
    t.TipoEvento = 2; // not a zone code: no element
    EXPECT_EQ(TestiRigaAutomatico(3, t, false).last(), "");
}

TEST_F(EditorAutomaticoTest, TheWorkingCopyReachesThePointOnlyOnSaveWithItsDeletedTriggers) {
    // Entry 0 is a filler and triggers count from 1, so two triggers need a list of three.
    panels::ListaAutomatici punto{RecordAutomatico{}, RecordAutomatico{}, RecordAutomatico{}};
    punto[1].TipoEvento = 1;
    punto[2].TipoEvento = 2;
    int numero = 2;
    ModificaAutomatici m;
    m.Inizia(punto, numero, false);
    // Positions run from 1 to the count, so 0 and 3 are refused while the working copy holds two
    // triggers.
    EXPECT_FALSE(m.Togli(0));
    EXPECT_FALSE(m.Togli(3));
    EXPECT_TRUE(m.Togli(1));
    EXPECT_FALSE(m.Togli(1)) << "already deleted";
    RecordAutomatico nuovo;
    nuovo.TipoEvento = 5;
    // The new trigger gets 3 although 1 was just deleted: a deletion frees no position and
    // renumbers nothing.
    EXPECT_EQ(m.Aggiungi(nuovo), 3);
    EXPECT_EQ(punto[1].TipoEvento, 1) << "the point is untouched before the save";
    EXPECT_EQ(numero, 2);
    m.Salva(punto, numero);
    ASSERT_EQ(numero, 3);
    ASSERT_EQ(punto.size(), 4);
    // A deleted trigger stays in the list with TipoEvento -1 and is still counted, so the others
    // keep their numbers and the count is 3.
    EXPECT_EQ(punto[1].TipoEvento, -1);
    EXPECT_EQ(punto[2].TipoEvento, 2);
    EXPECT_EQ(punto[3].TipoEvento, 5);

    // A count beyond the list is not read past its end.
    m.Inizia(panels::ListaAutomatici{RecordAutomatico{}}, 4, false);
    EXPECT_EQ(m.Numero(), 0);
}

} // namespace
