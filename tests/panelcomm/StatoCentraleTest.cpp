// Status records of the maker's panels into events: the record reader (values, codes,
// validity) and the bit rules, with the event core recorded.
#include "RvxAmbiente.h"

#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"

namespace {

using namespace panelcomm;

// Status bytes of an area at rest, as the fixed status of a type-4 panel reads (B4: no sector
// trouble; C3 and C4: steady; C5: at rest), and of a zone alarm (C3, C4 and C5 clear, D 0, the
// value names the zone).
constexpr int BRiposo = 0x08;
constexpr int CRiposo = 0x1C;

class StatoCentraleTest : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        nodo = Linea();
        idx = Pannello(nodo, 5, 1, {1, 2});
        key = Key(idx, 1);
        key2 = Key(idx, 2);
    }
    // One record into the line buffer, decoded at once; returns the decoder's result.
    int Stato(int a, int area, int b, int c, int d, int v, int indirizzo = 0x05) {
        RecordStato r;
        r.Indirizzo = indirizzo;
        r.StatoA = a;
        r.Area = area;
        r.StatoB = b;
        r.StatoC = c;
        r.StatoD = d;
        r.Valore = v;
        core::ScriviBufferTesti(S(nodo).BufferLinea, ComponiRecordStato(r, FramingLinea(nodo)));
        return DecodificaEventoSeriale(nodo);
    }
    int Riposo(int area = 1) { return Stato(0, area, BRiposo, CRiposo, 0, 0); }
    int Allarme(int zona, int area = 1) { return Stato(0, area, BRiposo, 0, 0, CodificaBCD(zona)); }

    int nodo = 0, idx = 0, key = 0, key2 = 0;
};

TEST_F(StatoCentraleTest, ValuesAndCodesInBothFramings) {
    struct Caso {
        int valore, d, area;
        int valoreLetto, codice, dLetto, areaLetta;
    };
    const Caso casi[] = {
        {0x45, 0x30, 3, 45, 345, 0, 3},   {0x97, 0x00, 1, 97, 97, 0, 1},   {0x99, 0x00, 1, 99, 99, 0, 1},
        {0xA5, 0x00, 1, 105, 105, 0, 1},  {0xE6, 0x01, 1, 0, 0, 1, 1},     {0xF1, 0x00, 1, 151, 151, 0, 1},
        {0x25, 0xFF, 2, 25, 1525, 15, 2}, {0x25, 0x0F, 9, 25, 25, 15, 99},
    };
    for (bool esadecimale : {false, true}) {
        if (esadecimale) Esadecimale(nodo);
        for (const Caso& c : casi) {
            // Hex text carries the value as two decimal digits, and the area as it is.
            const bool decimale = (c.valore & 0x0F) <= 9 && (c.valore >> 4) <= 9;
            if (esadecimale && !decimale) continue;
            const int areaLetta = esadecimale ? c.area : c.areaLetta;
            RecordStato r;
            r.Indirizzo = 0x12;
            r.StatoB = 0x01;
            r.Area = c.area;
            r.StatoD = c.d;
            r.Valore = c.valore;
            core::ScriviBufferTesti(S(nodo).BufferLinea,
                                    ComponiRecordStato(r, esadecimale ? FramingHex : FramingByte));
            StatoLetto s;
            ASSERT_TRUE(LeggiStatoSeriale(nodo, s)) << c.valore;
            EXPECT_EQ(s.Indirizzo, 12);
            EXPECT_EQ(s.Valore, c.valoreLetto) << esadecimale << " " << c.valore;
            EXPECT_EQ(s.Codice, c.codice) << esadecimale << " " << c.valore;
            EXPECT_EQ(s.StatoD, c.dLetto) << c.valore;
            EXPECT_EQ(s.Area, areaLetta) << esadecimale << " " << c.valore;
        }
    }
    // A hex value that is not two decimal digits is refused, not read as 105.
    RecordStato r;
    r.Indirizzo = 0x12;
    r.StatoB = 0x01;
    r.Area = 1;
    r.Valore = 0xA5;
    core::ScriviBufferTesti(S(nodo).BufferLinea, ComponiRecordStato(r, FramingHex));
    StatoLetto s;
    EXPECT_FALSE(LeggiStatoSeriale(nodo, s));
    EXPECT_TRUE(Log().contains("unreadable status record")) << Log().toStdString();
}

// Hex-text framing: a record of area 9 speaks for area 9, not for the whole panel.
TEST_F(StatoCentraleTest, HexFramingAreaNineIsNotTheWholePanel) {
    Esadecimale(nodo);
    const int tutta = GetKeyQRM(nodo, 5, 99);
    ASSERT_EQ(Allarme(3, 9), 0) << "no sector 9: dropped";
    if (tutta > 0) {
        EXPECT_FALSE(IsEventoAttivoKey(tutta, 3));
    }
    EXPECT_TRUE(servizi.Di("A").isEmpty()) << servizi.Chiamate.join("; ").toStdString();
}

TEST_F(StatoCentraleTest, RecordsWithoutInformationOrAddressAreDropped) {
    struct Caso {
        int indirizzo, area, b, c, d, v;
        bool valido;
        int valore;
    };
    const Caso casi[] = {
        {0x00, 1, 1, 0, 0, 3, false, 0},   {0x65, 1, 1, 0, 0, 3, false, 0},
        {0x64, 1, 1, 0, 0, 3, true, 3},    {0x05, 1, 0, 0, 0, 0, false, 0},
        {0x05, 1, 1, 0, 0, 0, true, 0},    {0x05, 1, 0, 4, 0, 0, true, 0},
        {0x05, 124, 0, 0, 0, 0, true, 99}, {0x05, 201, 0, 0, 0, 0, true, 99},
        {0x05, 124, 0, 0, 0, 9, true, 9},
    };
    for (const Caso& c : casi) {
        RecordStato r;
        r.Indirizzo = c.indirizzo;
        r.Area = c.area;
        r.StatoB = c.b;
        r.StatoC = c.c;
        r.StatoD = c.d;
        r.Valore = c.v;
        core::ScriviBufferTesti(S(nodo).BufferLinea, ComponiRecordStato(r, FramingByte));
        StatoLetto s;
        EXPECT_EQ(LeggiStatoSeriale(nodo, s), c.valido) << c.indirizzo << " " << c.area;
        if (c.valido) {
            EXPECT_EQ(s.Valore, c.valore);
        }
        EXPECT_EQ(S(nodo).BufferLinea.Conta, 0); // taken either way
    }
    core::ScriviBufferTesti(S(nodo).BufferLinea, QStringLiteral("garbage"));
    EXPECT_EQ(DecodificaEventoSeriale(nodo), 0);
    EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
    EXPECT_TRUE(Log().contains("unreadable status record")) << Log().toStdString();
}

TEST_F(StatoCentraleTest, ZoneAlarmIsRaisedWhileC3AndC4AreClearAndRestoredAfterThreeRecordsAtRest) {
    ASSERT_EQ(Riposo(), -1);
    EXPECT_EQ(servizi.Di("P"), QStringList{QStringLiteral("P %1 1").arg(key)}); // at rest: event 1
    EXPECT_TRUE(servizi.Di("A").isEmpty());
    servizi.Chiamate.clear();

    ASSERT_EQ(Allarme(3), -1);
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 3 3").arg(key)});
    EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 1 0").arg(key)));
    servizi.Chiamate.clear();

    // The alarm goes on being reported: no second raise.
    Allarme(3);
    EXPECT_TRUE(servizi.Di("A").isEmpty());

    Riposo();
    Riposo();
    EXPECT_FALSE(servizi.Di("R").contains(QStringLiteral("R %1 3 0").arg(key)));
    Riposo();
    EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 3 0").arg(key)))
        << servizi.Chiamate.join("; ").toStdString();
    EXPECT_FALSE(IsEventoAttivoKey(key, 3));
    // The other sector saw nothing.
    EXPECT_FALSE(IsEventoAttivoKey(key2, 3));
}

TEST_F(StatoCentraleTest, ListedZoneAlarmIsUpdatedNotRaisedAgain) {
    servizi.Righe = {RigaRicezione{key, 3, CodiceElemento(9, 3)}};
    Allarme(3);
    EXPECT_TRUE(servizi.Di("A").isEmpty());
    EXPECT_EQ(servizi.Di("U"), QStringList{QStringLiteral("U %1 3 3").arg(key)});
    servizi.Chiamate.clear();
    Allarme(4, 2); // another zone, another sector
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 3 4").arg(key2)});
}

TEST_F(StatoCentraleTest, TypeTwoZonesAboveTheSensorRangeAreRaised) {
    const int idx2 = Pannello(nodo, 7, 2, {1});
    const int k = Key(idx2, 1);
    // Value 45 with 3 in the high bits of D: zone 345 of a type-2 panel.
    Stato(0, 1, BRiposo, 0, 0x30, 0x45, 0x07);
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 3 345").arg(k)});
    // On a type-1 panel the same bytes name zone 45.
    servizi.Chiamate.clear();
    Stato(0, 1, BRiposo, 0, 0x30, 0x45);
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 3 45").arg(key)});
    EXPECT_EQ(IsEventoGiaPresente(QString(), key, 3, 146), 0);
    EXPECT_EQ(IsEventoGiaPresente(QString(), k, 3, 1499), -1);
}

TEST_F(StatoCentraleTest, MissingAnswersRaiseEvent21AtParameter4AndTheFirstAnswerRestoresIt) {
    for (int p4 : {0, 3}) {
        core::Parametri[4] = p4;
        const int soglia = p4 == 0 ? 15 : p4;
        servizi.Chiamate.clear();
        S(nodo).ErroriInvio = 0;
        for (int i = 1; i <= soglia; ++i) {
            Stato(0, AreaRispostaMancata, 0, 0, 0, 9);
            EXPECT_EQ(K(key).MancateRisposte, i);
            EXPECT_EQ(servizi.Di("A").isEmpty(), i < soglia) << i;
        }
        EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 21 0").arg(key)});
        EXPECT_EQ(S(nodo).ErroriInvio, 1);         // one panel of the line counting
        Stato(0, AreaRispostaMancata, 0, 0, 0, 9); // nothing more while 21 is active
        EXPECT_EQ(servizi.Di("A").size(), 1);

        Riposo();
        EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 21 0").arg(key)));
        EXPECT_EQ(K(key).MancateRisposte, 0);
        EXPECT_EQ(S(nodo).ErroriInvio, 0);
    }
}

TEST_F(StatoCentraleTest, ArmingCountsSteadyRecordsUpToParameter10) {
    core::Parametri[10] = 3;
    // B3 set, B8 clear: event 4; C3 and C4 set: the record counts.
    for (int i = 1; i <= 3; ++i) {
        Stato(0, 1, BRiposo | 0x04, CRiposo, 0, 0);
        EXPECT_EQ(servizi.Di("A").contains(QStringLiteral("A %1 4 0").arg(key)), i == 3) << i;
        EXPECT_EQ(K(key).Conta4, i == 3 ? 3 : i);
    }
    Stato(0, 1, BRiposo | 0x04, CRiposo, 0, 0); // active: its counter is cleared
    EXPECT_EQ(K(key).Conta4, 0);

    // Without C3 and C4 nothing counts; with D = 2 the event comes at once.
    servizi.Chiamate.clear();
    Stato(0, 2, BRiposo | 0x80 | 0x04, 0, 0, 0); // B8 and B3: event 6
    EXPECT_EQ(K(key2).Conta6, 0);
    EXPECT_TRUE(servizi.Di("A").filter(QStringLiteral(" 6 ")).isEmpty());
    Stato(0, 2, BRiposo | 0x80 | 0x04, 0, 2, 0);
    EXPECT_TRUE(servizi.Di("A").contains(QStringLiteral("A %1 6 0").arg(key2)));
}

TEST_F(StatoCentraleTest, ShortTamperLeavesNoCountThatHoldsTheOtherRules) {
    // B7 on two records (the count reaches 2 on both sector keys, no event yet), then clear.
    Stato(0, 1, BRiposo | 0x40, CRiposo, 0, 0);
    Stato(0, 1, BRiposo | 0x40, CRiposo, 0, 1);
    EXPECT_EQ(K(key).Conta17, 2);
    EXPECT_EQ(K(key2).Conta17, 2);
    EXPECT_TRUE(servizi.Di("A").filter(QStringLiteral(" 17 ")).isEmpty());
    Riposo();
    EXPECT_EQ(K(key).Conta17, 0);
    servizi.Chiamate.clear();
    Allarme(6);
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 3 6").arg(key)});

    // The other sector's own record clears its count too.
    Allarme(7, 2);
    EXPECT_EQ(K(key2).Conta17, 0);
    EXPECT_TRUE(IsEventoAttivoKey(key2, 3));

    // A lasting tamper: the event on the third record, its restore when B7 clears.
    servizi.Chiamate.clear();
    for (int i = 0; i < 3; ++i)
        Stato(0, 1, BRiposo | 0x40, CRiposo, 0, i);
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 17 0").arg(key)});
    Allarme(8); // held while 17 is active: B7 is clear, so 17 is restored first
    EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 17 0").arg(key)));
    EXPECT_EQ(K(key).Conta17, 0);
}

TEST_F(StatoCentraleTest, UnchangedStatusRunsTheZoneAlarmOnlyOnTheSecondOfFifty) {
    servizi.Righe = {RigaRicezione{key, 3, CodiceElemento(9, 3)}}; // listed: each run is an update
    Allarme(3);
    EXPECT_EQ(servizi.Di("U").size(), 1);
    QList<int> aggiornamenti;
    for (int i = 0; i < 100; ++i) {
        const int prima = servizi.Di("U").size();
        Allarme(3);
        if (servizi.Di("U").size() > prima) aggiornamenti << ContaInvariati;
    }
    EXPECT_EQ(aggiornamenti, (QList<int>{2, 2}));
}

TEST_F(StatoCentraleTest, TypeFourPanelReadsAsAFixedStatus) {
    const int idx4 = Pannello(nodo, 9, 4);
    const int k = Key(idx4, 0);
    Stato(0x04, 1, 0x00, 0x40 | 0x01, 0x05, 0x33, 0x09); // C7 and A3 set, a value, D 5
    EXPECT_EQ(ValoriStato.StatoB, 8);
    EXPECT_EQ(ValoriStato.StatoC, 28);
    EXPECT_EQ(ValoriStato.ValoreStato, 0);
    EXPECT_EQ(ValoriStato.StatoD, 0);
    EXPECT_TRUE(
        servizi.Di("A").filter(QRegularExpression(QStringLiteral("^A %1 (9|23|3) ").arg(k))).isEmpty())
        << servizi.Chiamate.join("; ").toStdString();
}

TEST_F(StatoCentraleTest, AuxiliaryInputsRaiseTheirZoneEventsAndABadFlagIsLeftAlone) {
    panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
    p.IngressiAusiliari = true;
    for (int i = 1; i <= 5; ++i) {
        p.Ausiliare[i].Abilitato = true;
        p.Ausiliare[i].Numero = 0;
    }
    p.Ausiliare[2].Numero = 3;  // input 2 drives remote command 3
    p.Ausiliare[3].Numero = 12; // out of 1..5
    // A4 (input 1), A5 (input 2) and A6 (input 3) set.
    Stato(0x08 | 0x10 | 0x20, 1, BRiposo, CRiposo, 0, 0);
    const QStringList a = servizi.Di("A");
    EXPECT_TRUE(a.contains(QStringLiteral("A %1 28 141").arg(key))) << a.join("; ").toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("A %1 24 3").arg(key)));
    EXPECT_TRUE(a.filter(QStringLiteral(" 143")).isEmpty());
    EXPECT_EQ(Log().count("auxiliary input 3"), 1);

    // Clear: input 1 restored, input 2's remote command restored with event 25.
    servizi.Chiamate.clear();
    Riposo();
    Riposo();
    EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 28 141").arg(key)));
    EXPECT_TRUE(servizi.Di("R").contains(QStringLiteral("R %1 24 3").arg(key)));
    EXPECT_TRUE(servizi.Di("A").contains(QStringLiteral("A %1 25 3").arg(key)));
    EXPECT_EQ(Log().count("auxiliary input 3"), 1); // once per key and input
}

TEST_F(StatoCentraleTest, RecordOfAnUnknownPanelIsDropped) {
    EXPECT_EQ(Stato(0, 1, BRiposo, 0, 0, 3, 0x06), 0);
    EXPECT_TRUE(servizi.Chiamate.isEmpty());
}

} // namespace
