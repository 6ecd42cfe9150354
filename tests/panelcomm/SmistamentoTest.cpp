// Routing of decoded events into the event core, the event 1 rules of Zentar and type-12
// sectors, analog readings, and the reload of a panel reported as changed.
#include "panelcomm/Smistamento.h"
#include "CentraliOnLineAmbiente.h"
#include "panelcomm/Simulazione.h"
#include "panelcomm/ValoriAnalogici.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/SchemiPeriferiche.h"

#include <QStringList>

namespace testcentrali {
namespace {

using namespace panelcomm;

// Records every call and keeps the key states as the event core would.
struct EventiRegistrati : ServiziSmistamento {
    // One text per call: AZ and AP raise on a zone or on the panel, RZ and RP restore, ROW is a
    // received event written to the archive. One shared list keeps the order across kinds, which
    // the tests compare exactly.
    QStringList Chiamate;
    QStringList Lista, Inoltrati;
    QVector<RigaRicezione> Righe; // the reception window's active events
    int Viste = 0;
    // Trovata and Letta are the answer of LoadPeriferica, whatever panel it is asked for; with
    // Trovata false the caller's record is left untouched.
    bool Trovata = true;
    panels::RecordPeriferica Letta;

    // Code under test reads these flags back while it is still handling an event, so each raise or
    // restore has to be applied as it is recorded. Key and code must be valid indexes.
    static void Stato(int key, int codice, bool v) { ListaCentraliOnLine[key].StatoEvento[codice] = v; }
    void AttivaEventoZona(const QString& ora, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("AZ %1 %2 %3 %4").arg(key).arg(codice).arg(zona).arg(ora);
        Stato(key, codice, true);
    }
    void AttivaEventoPeriferica(const QString& ora, int key, int codice) override {
        Chiamate << QStringLiteral("AP %1 %2 %3").arg(key).arg(codice).arg(ora);
        Stato(key, codice, true);
    }
    void RipristinaEventoZona(int key, int codice, int zona) override {
        Chiamate << QStringLiteral("RZ %1 %2 %3").arg(key).arg(codice).arg(zona);
        Stato(key, codice, false);
    }
    void RipristinaEventoPeriferica(int key, int codice) override {
        Chiamate << QStringLiteral("RP %1 %2").arg(key).arg(codice);
        Stato(key, codice, false);
    }
    void RegEventoRicevuto(const QString& ora, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("ROW %1 %2 %3 %4").arg(key).arg(codice).arg(zona).arg(ora);
    }
    void AggiungiVA(const QString& testo) override { Lista << testo; }
    void InviaValoreAnalogicoTerminali(int key, const QString& record) override {
        Inoltrati << TestoKey(key) + record;
    }
    QVector<RigaRicezione> RigheRicezione() override { return Righe; }
    bool LoadPeriferica(int, int, int, int, panels::RecordPeriferica& p) override {
        if (Trovata) panels::CopyPeriferica(Letta, p);
        return Trovata;
    }
    void AggiornaVisteRicarica() override { ++Viste; }
};

class SmistamentoTest : public AmbienteCentrali {
protected:
    void SetUp() override {
        AmbienteCentrali::SetUp();
        ImpostaServiziSmistamento(&eventi);
        auto& c = events::CodiciEvento;
        for (int k = 1; k <= 125; ++k)
            c[k].EventodiCentrale = true;
        c[5].EventodiZona = c[5].EventoinArchivio = true; // a zone alarm that is archived
        c[8].EventodiCentrale = false;                    // known, but not raised for panels
        c[24].EventodiZona = true;
    }
    // One panel of type `tipo` with the given sectors on an RVX line; the keys follow in sector order.
    int Online(int codice, int tipo, std::initializer_list<int> settori = {}) {
        // Returns the panel's list index, not a key. The line is made at the first call and shared
        // by later ones, and each panel takes the next slot from 1 up.
        const int idx = Pannello(codice, tipo, settori);
        if (!rvx) rvx = Linea("RVX");
        Slot(rvx, ++slot).CodPeriferica = codice;
        AddKey(1, rvx, slot, links::NodiLinks[rvx].Id, codice, false);
        return idx;
    }
    EventiRegistrati eventi;
    int rvx = 0, slot = 0;
};

TEST_F(SmistamentoTest, DecodedEventsReachTheEventCoreByTypeAndCode) {
    Online(7, 0); // key 1
    const QString ora = QStringLiteral("10:11:1214032026");
    struct Caso {
        const char* tipo;
        int codice, zona;
        QStringList chiamate;
    } casi[] = {
        {"E", 5, 3, {"RP 1 21", "AZ 1 5 3 " + ora, "ROW 1 5 3 " + ora}},
        {"E", 5, 0, {"RP 1 21", "AP 1 5 " + ora, "ROW 1 5 0 " + ora}},
        {"P", 7, 4, {"RP 1 21", "AP 1 7 " + ora}}, // not a zone code: raised on the panel
        {"X", 5, 3, {"AZ 1 5 3 " + ora, "ROW 1 5 3 " + ora}},
        {"R", 5, 3, {"RP 1 21", "RZ 1 5 3"}},
        {"R", 7, 0, {"RP 1 21", "RP 1 7"}},
        {"E", 21, 0, {"AP 1 21 " + ora}},
        {"E", 8, 0, {"RP 1 21"}},
        {"E", 126, 0, {"RP 1 21"}},
        {"E", 0, 0, {"RP 1 21"}},
        {"Q", 5, 3, {"RP 1 21"}},
    };
    // An event other than X first restores code 21, unless it is code 21 itself; the second case
    // shows this happens even though the first has just cleared the flag. A zone code with zone 0
    // is raised on the panel. Code 8 is not raised for panels, 0 and 126 lie outside 1 to 125, and
    // Q is no known type, so these stop after that restore.
    for (const Caso& c : casi) {
        eventi.Chiamate.clear();
        SmistaEvento(ora, 1, QString::fromLatin1(c.tipo), c.codice, c.zona);
        EXPECT_EQ(eventi.Chiamate, c.chiamate) << c.tipo << " " << c.codice << " zone " << c.zona;
    }
}

TEST_F(SmistamentoTest, AnEventForAKeyThatIsNotOnlineIsLoggedNotRouted) {
    Online(7, 0);
    // Key 1 has just been deleted, key 2 was never made and -1 is no index; the two messages
    // checked name the entry point that refused.
    DelKey(1);
    SmistaEvento(QString(), 1, "E", 5, 3);
    EventoAllarme(QString(), 2, 5, 3);
    EventoRipristino(QString(), -1, 5, 3);
    EXPECT_TRUE(eventi.Chiamate.isEmpty());
    EXPECT_TRUE(Log().contains("SmistaEvento: key 1 not online")) << Log().toStdString();
    EXPECT_TRUE(Log().contains("EventoAllarme: key 2 not online"));
}

TEST_F(SmistamentoTest, ZentarSectorsRaiseEvent1WhenNothingHoldsItOff) {
    Online(9, 7, {1, 2, 3, 4, 5, 6, 7, 8}); // keys 1..8, event 1 active on each
    EventiRegistrati::Stato(2, 1, false);
    EventiRegistrati::Stato(2, 3, true);
    EventiRegistrati::Stato(3, 58, true);

    // The restore clears event 3 of key 2 through the recorder, so nothing holds event 1 off there
    // and it is raised with the event's time. The rule also covers the panel's other sectors: key
    // 3 has 58 active and loses event 1, the rest already have it and give no call.
    SmistaEvento("10:00", 2, "R", 3, 0);

    EXPECT_EQ(eventi.Chiamate, (QStringList{"RP 2 21", "RP 2 3", "RP 2 2", "AP 2 1 10:00", "RP 3 1"}));
    EXPECT_TRUE(IsEventoAttivoKey(2, 1));
    EXPECT_FALSE(IsEventoAttivoKey(3, 1));

    // An "X" event runs none of the side rules.
    eventi.Chiamate.clear();
    // There is no restore of 21 here, and key 4 keeps event 1 although 58 is the code that held it
    // off on key 3.
    SmistaEvento("10:00", 4, "X", 58, 0);
    EXPECT_EQ(eventi.Chiamate, QStringList{"AP 4 58 10:00"});
}

TEST_F(SmistamentoTest, Type12PanelsFollowEvents111And113) {
    // Event 1 is the counterpart of 111: raising 111 restores it, restoring 111 raises it again
    // with the time of the restore. In both directions the reported event itself is handled first.
    Online(12, 12); // key 1, event 1 active
    SmistaEvento("10:00", 1, "E", 111, 0);
    EXPECT_EQ(eventi.Chiamate, (QStringList{"RP 1 21", "AP 1 111 10:00", "RP 1 1"}));
    eventi.Chiamate.clear();
    SmistaEvento("10:05", 1, "R", 111, 0);
    EXPECT_EQ(eventi.Chiamate, (QStringList{"RP 1 21", "RP 1 111", "AP 1 1 10:05"}));
}

TEST_F(SmistamentoTest, AReplayedEventWritesNoRow) {
    Online(7, 0);
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "simula.MDB", panelcomm::SchemaSimula()));
    {
        platform::dao::Database db = platform::dao::Database::Open(core::PathDati + "simula.MDB");
        ASSERT_TRUE(db.Execute(
            "INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
            "oraEvento, dataEvento, stato) VALUES (7, 1, 0, 5, 3, '08:15', '2026-03-01T00:00:00', 1)"));
        db.Close();
    }
    panelcomm::AvviaSimulazione();
    ASSERT_TRUE(panelcomm::SimulazioneAttiva);
    panelcomm::SimulaEvento();
    panelcomm::FermaSimulazione();
    // Code 5 is archived, so a live event would add a ROW text. The replay gives the raise alone,
    // without even the restore of 21 that E events start with.
    EXPECT_EQ(eventi.Chiamate, QStringList{"AZ 1 5 3 08:1501032026"});
    EXPECT_FALSE(panelcomm::EventoSimulatoInCorso());
}

TEST_F(SmistamentoTest, AnalogReadingsAreQueuedOnlyWhenAskedForAndAlwaysListed) {
    const int p = Online(4, 11); // key 1, a zone-list panel
    panels::RecordPeriferica& per = panels::ListaPeriferiche[p];
    per.Zone.resize(2);
    per.NumZone = 1;
    per.Zone[1].NumZona = 12;
    per.Zone[1].Elementi.resize(4);
    per.Zone[1].NumElementi = 3;
    IndirizzoElemento a;
    // Digits 3 to 5 pick the zone by its place in the list and the last two the element: 0200102
    // reaches Zone[1].Elementi[2], although that zone's NumZona is 12.
    ASSERT_TRUE(panelcomm::DecodificaIndirizzoElemento("0200102", a));
    SetValoreRichiesto(1, a);
    EXPECT_TRUE(per.Zone[1].Elementi[2].FlagEvento);

    const QString record = QStringLiteral("020010210:11:1214032026+021.5");
    // Both readings are listed. The first takes the mark off, so the second is not queued, and of
    // the two calls, which differ only in the last argument, one is forwarded.
    RiceviValoreAnalogico(1, record, true);
    RiceviValoreAnalogico(1, record, false);
    EXPECT_EQ(events::CodaValoriAnalogici.Conta(), 1);
    EXPECT_EQ(events::CodaValoriAnalogici.Preleva(), "001" + record);
    EXPECT_EQ(eventi.Lista, (QStringList{"001" + record, "001" + record}));
    EXPECT_EQ(eventi.Inoltrati, QStringList{"001" + record});
    EXPECT_FALSE(per.Zone[1].Elementi[2].FlagEvento);

    // Out of the zone list, or a kind without a mark: nothing to set, nothing queued.
    for (const char* codice : {"0200202", "0200104", "0900002", "0721305"}) {
        // 0200202 asks for zone 2 of a list of one, 0200104 for element 4 of three.
        ASSERT_TRUE(panelcomm::DecodificaIndirizzoElemento(QString::fromLatin1(codice), a));
        SetValoreRichiesto(1, a);
        EXPECT_EQ(TogliValoreRichiesto(1, a), 0) << codice;
    }

    // Five characters cannot hold the seven of an element code, so the reading is logged and not
    // listed.
    RiceviValoreAnalogico(1, "02001", true);
    EXPECT_EQ(eventi.Lista.size(), 2);
    EXPECT_TRUE(Log().contains("RiceviValoreAnalogico: reading of key 1 without element code"))
        << Log().toStdString();
}

TEST(ValoriAnalogiciTest, RecordTextByPosition) {
    // The text is laid out by position: seven characters of code, sixteen of time and date, then
    // the value. A code that is not valid is written as seven zeros and a short time is padded
    // with blanks, here 5 characters plus 11, so the value still starts at the same place.
    RecordValoreAnalogico r{"0700012", "10:11:1214032026", "+021.5"};
    EXPECT_EQ(TestoValoreAnalogico(r), "070001210:11:1214032026+021.5");
    r.CodiceElemento = "07012"; // not an element code
    r.OraeData = "10:11";
    EXPECT_EQ(TestoValoreAnalogico(r), "000000010:11           +021.5");

    ASSERT_TRUE(LeggiValoreAnalogico("020010210:11:1214032026 ab", r));
    EXPECT_EQ(r.CodiceElemento, "0200102");
    EXPECT_EQ(r.OraeData, "10:11:1214032026");
    EXPECT_EQ(r.Valore, " ab");
    ASSERT_TRUE(LeggiValoreAnalogico("0200102", r));
    EXPECT_EQ(r.OraeData, "");
    // Six characters are too few for a code: the read fails and clears the code left from the call
    // before.
    EXPECT_FALSE(LeggiValoreAnalogico("020010", r));
    EXPECT_EQ(r.CodiceElemento, "");
}

TEST_F(SmistamentoTest, ValueMarksOfModuleSensorsStayInsideTheLine) {
    const int p = Online(3, 3); // key 1, a slot-based panel
    panels::RecordModulo& m = panels::ListaPeriferiche[p].Slot[2].Linee[1].Moduli[2];
    m.Sensori.resize(6);
    m.NumSensori = 5;
    IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaTipo(a, 7, 12105); // line 1, slot 2, module digit 1, point 5
    SetValoreRichiesto(1, a);
    EXPECT_TRUE(m.Sensori[5].FlagEvento);
    // Returns -1 when a mark was taken off and 0 when there was none, so asking twice shows it is
    // gone.
    EXPECT_EQ(TogliValoreRichiesto(1, a), -1);
    EXPECT_EQ(TogliValoreRichiesto(1, a), 0);
    for (const int n : {12106, 12205, 12905, 32105, 10105}) {
        panelcomm::IndirizzoElementoDaTipo(a, 7, n);
        SetValoreRichiesto(1, a);
        EXPECT_EQ(TogliValoreRichiesto(1, a), 0) << n;
    }
}

TEST_F(SmistamentoTest, ZoneEventsAreFoundInTheReceptionRowsByElementCode) {
    Online(7, 0); // key 1
    Online(8, 0); // key 2
    eventi.Righe = {{1, 24, "0500004"}, {2, 24, "0600003"}};
    // Rows hold element codes, not zones: zone 9 is looked up as 0500004 and zone 3 as 0600003.
    EXPECT_TRUE(IsEventoZonaUguale(1, 24, 9)); // zone 9 is output 4
    EXPECT_FALSE(IsEventoZonaUguale(1, 24, 3));
    EXPECT_FALSE(IsEventoZonaUguale(1, 25, 9));
    EXPECT_TRUE(IsEventoZonaUguale(2, 24, 3));
    // Another zone of the same event on the key: zone 3 sees zone 9's row; zone 9 only itself.
    EXPECT_TRUE(IsEventoZonaDiversa(1, 24, 3));
    EXPECT_FALSE(IsEventoZonaDiversa(1, 24, 9));
    EXPECT_FALSE(IsEventoZonaDiversa(1, 25, 3)) << "another code";
    EXPECT_FALSE(IsEventoZonaDiversa(2, 24, 3));
    eventi.Righe.append({2, 24, "0600007"});
    EXPECT_TRUE(IsEventoZonaDiversa(2, 24, 3));
    EXPECT_FALSE(IsEventoZonaDiversa(99, 24, 3)) << "no such key";
}

TEST_F(SmistamentoTest, APanelThatCannotBeReadAgainKeepsItsRecordAndKeys) {
    const int p = Online(5, 1, {1, 3});
    eventi.Trovata = false;
    // A failed read must change nothing: record, both keys, rows and views stay as they were.
    RicaricaPeriferica(rvx, 0, 1, 1, 5);
    EXPECT_EQ(panels::ListaPeriferiche[p].descrizione, "Pannello 5");
    EXPECT_EQ(Keys(p), Settori({{1, 1}, {3, 2}}));
    EXPECT_EQ(NumCentraliOnLine, 2);
    EXPECT_TRUE(Righe().isEmpty());
    EXPECT_EQ(eventi.Viste, 0);
    EXPECT_TRUE(Log().contains("RicaricaPeriferica: panel 5 of server 1 not read")) << Log().toStdString();
}

TEST_F(SmistamentoTest, APanelReadAgainReplacesItsRecordAndAlignsItsKeys) {
    const int p = Online(5, 1, {1, 3});
    eventi.Letta = panels::ListaPeriferiche[p];
    eventi.Letta.descrizione = "Rinnovato";
    eventi.Letta.Settori[3].Attivo = false;
    eventi.Letta.OnLine = false; // what a fresh read holds: the run-time state is carried over
    eventi.Letta.KeySettore.fill(-1);
    // Key 2 belongs to sector 3, which the fresh record disables. Aligning deletes that key, which
    // leaves the row with code 37, while sector 1 keeps key 1 and takes the new description.
    RicaricaPeriferica(rvx, 0, 2, 1, 5);
    EXPECT_EQ(panels::ListaPeriferiche[p].descrizione, "Rinnovato");
    EXPECT_EQ(panels::ListaPeriferiche[p].IndiceLista, p);
    EXPECT_TRUE(panels::ListaPeriferiche[p].OnLine);
    EXPECT_EQ(Keys(p), Settori({{1, 1}}));
    EXPECT_EQ(K(1).Descrizione, "Rinnovato Settore 1");
    EXPECT_EQ(Righe(), (QList<Riga>{{5, 1, 3, 37, 0, 1, "09:26"}}));
    EXPECT_EQ(eventi.Viste, 1);

    // A key that is not a sector of the reported panel changes nothing.
    Online(6, 0); // key 2
    RicaricaPeriferica(rvx, 0, 2, 1, 5);
    EXPECT_EQ(eventi.Viste, 1);
    RicaricaPeriferica(rvx, 0, -1, 1, 5);
    EXPECT_EQ(eventi.Viste, 1);
}

TEST_F(SmistamentoTest, TheDefaultReaderFindsOnlyPanelsThatAreInTheDatabase) {
    ImpostaServiziSmistamento(nullptr);
    for (const auto& s : panels::SchemiPeriferiche())
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + s.FileName, s))
            << s.FileName.toStdString();
    const int p = Online(5, 0);
    panels::RecordPeriferica letta;
    // Panel 5 is in the in-memory list but not in the tables yet, so the read fails; once saved
    // under PathDB it is found.
    EXPECT_FALSE(serviziSmistamento().LoadPeriferica(rvx, 0, 1, 5, letta));
    panels::ListaPeriferiche[p].PathDB = core::PathDati;
    panels::SavePeriferica(panels::ListaPeriferiche[p]);
    EXPECT_TRUE(serviziSmistamento().LoadPeriferica(rvx, 0, 1, 5, letta));
    EXPECT_EQ(letta.descrizione, "Pannello 5");
}

} // namespace
} // namespace testcentrali
