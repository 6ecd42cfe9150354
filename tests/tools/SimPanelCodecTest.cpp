// The simulator's codec: answers byte-exact in both framings, the check byte, the status bytes of
// each condition, and the frames the station sends.
#include "CodecPannello.h"

#include <gtest/gtest.h>

using namespace simpanel;

namespace {
// Builds a byte array from plain ints. The cast is needed because values above 127, such as 254
// and 255, do not fit a signed char, and the list keeps its zero bytes, where a C string handed to
// QByteArray would end at the first one.
QByteArray B(std::initializer_list<int> v) {
    QByteArray out;
    for (int x : v)
        out.append(static_cast<char>(x));
    return out;
}

// One area's four status bytes in sending order: S(0x0F, 0x00, 0x07, 0x23) goes out as 0F 00 07
// 23.
StatoAreaByte S(int b, int c, int d, int v) {
    return {static_cast<quint8>(b), static_cast<quint8>(c), static_cast<quint8>(d), static_cast<quint8>(v)};
}
} // namespace

// Each decimal digit takes four bits, so 45 becomes 0x45 and not 0x2D. Decoding starts at the high
// digit: 0x4A gives 4 because A is no decimal digit, and 0xA5 gives 0 because the first digit
// already fails.
TEST(SimPanelCodec, BcdBothWays) {
    EXPECT_EQ(CodificaBCD(45), 0x45);
    EXPECT_EQ(CodificaBCD(0), 0x00);
    EXPECT_EQ(CodificaBCD(99), 0x99);
    EXPECT_EQ(CodificaBCD(31), 0x31);
    EXPECT_EQ(DecodificaBCD(0x45), 45);
    EXPECT_EQ(DecodificaBCD(0x4A), 4); // reading stops at the first digit above 9
    EXPECT_EQ(DecodificaBCD(0xA5), 0);
}

// The check is the XOR of the bytes between the delimiters, started from 254. For 03 00 01 08 10
// 00 00 that XOR is 0x1A, and 254 ^ 0x1A is 0xE4. A result of 254 or 255 would read as a start or
// end character, so both become 0.
TEST(SimPanelCodec, CheckByteNeverLooksLikeADelimiter) {
    EXPECT_EQ(ByteControllo(B({0x00})), 0);    // 254 is sent as 0
    EXPECT_EQ(ByteControllo(B({0x01})), 0);    // 255 is sent as 0
    EXPECT_EQ(ByteControllo(B({0x10})), 0xEE); // 254 ^ 0x10
    EXPECT_EQ(ByteControllo(B({0x03, 0x00, 0x01, 0x08, 0x10, 0x00, 0x00})), 0xE4);
    EXPECT_EQ(ByteControllo(B({0x03, 0x00, 0x01, 0x08, 0x1C, 0x00, 0x00})), 0xE8);
}

// An answer carries the slot, a status byte, the number of areas, four bytes an area and the
// check. Hex framing writes the same bytes, check included, as two upper-case digits each, with
// braces in place of 254 and 255.
TEST(SimPanelCodec, AnswerOneIdleAreaBothFramings) {
    RispostaPannello r;
    r.Slot = 3;
    r.A = 0;
    r.Aree = {StatoAreaNonUsata()};
    EXPECT_EQ(ComponiRisposta(r, Framing::Byte),
              B({254, 0x03, 0x00, 0x01, 0x08, 0x1C, 0x00, 0x00, 0xE8, 255}));
    EXPECT_EQ(ComponiRisposta(r, Framing::Esadecimale), QByteArray("{030001081C0000E8}"));
}

TEST(SimPanelCodec, AnswerThreeAreasBothFramings) {
    // Slot 12 (address sent as BCD 0x12), trouble a1 and input 1; area 1 armed by command 2,
    // area 2 not in use, area 3 armed too and reporting zone 23 in alarm.
    RispostaPannello r;
    r.Slot = 12;
    r.A = 0x09;
    // The answer carries no area numbers, so an area is known by its place alone: the unused area
    // 2 still sends its 08 1C 00 00, or area 3 would be taken for area 2.
    r.Aree = {S(0x0C, 0x0C, 0, 0), StatoAreaNonUsata(), S(0x0F, 0x00, 0x07, 0x23)};
    const QByteArray byte = ComponiRisposta(r, Framing::Byte);
    EXPECT_EQ(byte, B({254, 0x12, 0x09, 0x03, 0x0C, 0x0C, 0x00, 0x00, 0x08, 0x1C, 0x00, 0x00, 0x0F, 0x00,
                       0x07, 0x23, 0xD9, 255}));
    // Besides the areas there are start, slot, status, area count, check and end: 4 * 3 + 6 = 18
    // bytes.
    EXPECT_EQ(byte.size(), 4 * 3 + 6);
    const QByteArray hex = ComponiRisposta(r, Framing::Esadecimale);
    EXPECT_EQ(hex, QByteArray("{1209030C0C0000081C00000F000723D9}"));
    // Eight characters an area, two each for slot, status, count and check, and the two braces: 8
    // * 3 + 10 = 34.
    EXPECT_EQ(hex.size(), 8 * 3 + 10);

    r.ControlloErrato = true;
    // Index 16 is the check, the last byte but one of 18. Only its lowest bit changes, 0xD9 to
    // 0xD8, and the rest of the answer stays as it was, so nothing but the check tells that the
    // answer is bad.
    EXPECT_EQ(static_cast<quint8>(ComponiRisposta(r, Framing::Byte).at(16)), 0xD8);
    EXPECT_EQ(ComponiRisposta(r, Framing::Esadecimale), QByteArray("{1209030C0C0000081C00000F000723D8}"));
}

TEST(SimPanelCodec, AnswerWhoseCheckWouldBe255CarriesZero) {
    RispostaPannello r;
    r.Slot = 3;
    r.Aree = {StatoAreaNonUsata(), StatoAreaNonUsata()};
    // The two equal areas cancel out in the XOR, which leaves 03 ^ 02 = 01; 254 ^ 01 is 255, so
    // the check goes out as 0.
    EXPECT_EQ(ComponiRisposta(r, Framing::Byte),
              B({254, 0x03, 0x00, 0x02, 0x08, 0x1C, 0x00, 0x00, 0x08, 0x1C, 0x00, 0x00, 0x00, 255}));
    r.ControlloErrato = true; // a wrong check is still no delimiter
    // The wrong check comes from the 0 that is sent, not from the computed 255: flipping the
    // lowest bit of 255 would give 254, the start character.
    EXPECT_EQ(static_cast<quint8>(ComponiRisposta(r, Framing::Byte).at(12)), 0x01);
}

TEST(SimPanelCodec, StatusBytesOfEachCondition) {
    struct Caso {
        const char* nome;
        CondizioniArea a;
        MessaggioZona m;
        // The zone is sent in BCD, its hundreds in the high digit of the third byte: zone 234
        // gives 20 34. An armed alarm already has 07 in the third byte, so there the two add up to
        // 27 34.
        StatoAreaByte atteso;
    };
    const auto armata = [](int modo) {
        CondizioniArea a;
        a.Inserimento = modo;
        return a;
    };
    CondizioniArea allarme;
    allarme.Allarme = true;
    CondizioniArea manomissione;
    manomissione.Manomissione = true;
    CondizioniArea esclusa;
    esclusa.Esclusioni = true;
    // An open zone in a disarmed area sends the same bytes as a zone in alarm there, 08 00 00 and
    // the zone, so the station cannot tell the two apart.
    CondizioniArea aperta;
    aperta.ZoneAperte = true;
    CondizioniArea guastoB4;
    guastoB4.GuastoB4 = true;
    CondizioniArea guastoC7;
    guastoC7.GuastoC7 = true;
    CondizioniArea armataConAllarme = armata(2);
    armataConAllarme.Allarme = true;
    CondizioniArea armataConMemoria = armata(2);
    armataConMemoria.MemoriaAllarme = true;
    // Armed by command 3, whose mark is 0x80 in the second byte: with the tamper's 0x02 it makes
    // 0x82, so the tamper must not wipe out the arming.
    CondizioniArea armataConManomissione = armata(3);
    armataConManomissione.Manomissione = true;
    CondizioniArea armataConAperta = armata(2);
    armataConAperta.ZoneAperte = true;
    CondizioniArea disarmataConMemoria; // a memory counts only while armed
    disarmataConMemoria.MemoriaAllarme = true;
    // Read by the station as: 1 at rest; 4, 5, 6, 7 armed; 3 zone open (disarmed alarm); 12 zone
    // alarm (armed); 16 once the bell stops; 11 zone tamper; 10 zone excluded; 18 and 9 troubles.
    const Caso casi[] = {
        {"disarmed, at rest", {}, {}, S(0x08, 0x1C, 0, 0)},
        {"armed by command 2", armata(2), {}, S(0x0C, 0x0C, 0, 0)},
        {"armed by command 3", armata(3), {}, S(0x08, 0x8C, 0, 0)},
        {"armed by command 4", armata(4), {}, S(0x8C, 0x0C, 0, 0)},
        {"armed by command 7", armata(7), {}, S(0x88, 0x8C, 0, 0)},
        {"disarmed, zone 5 in alarm", allarme, {TipoMessaggio::Allarme, 5}, S(0x08, 0x00, 0x00, 0x05)},
        {"armed, zone 5 in alarm", armataConAllarme, {TipoMessaggio::Allarme, 5}, S(0x0F, 0x00, 0x07, 0x05)},
        {"armed, alarm memory", armataConMemoria, {}, S(0x0E, 0x00, 0, 0)},
        {"disarmed, no memory", disarmataConMemoria, {}, S(0x08, 0x1C, 0, 0)},
        {"zone 7 tampered", manomissione, {TipoMessaggio::Manomissione, 7}, S(0x08, 0x02, 0x04, 0x07)},
        {"armed, zone 7 tampered",
         armataConManomissione,
         {TipoMessaggio::Manomissione, 7},
         S(0x08, 0x82, 0x04, 0x07)},
        {"zone 12 excluded", esclusa, {TipoMessaggio::Esclusa, 12}, S(0x18, 0x1C, 0x01, 0x12)},
        {"zone 3 open", aperta, {TipoMessaggio::Aperta, 3}, S(0x08, 0x00, 0x00, 0x03)},
        {"armed, a zone open", armataConAperta, {}, S(0x0C, 0x0C, 0, 0)},
        {"trouble b4", guastoB4, {}, S(0x00, 0x1C, 0, 0)},
        {"trouble c7", guastoC7, {}, S(0x08, 0x5C, 0, 0)},
        {"disarmed, zone 234 in alarm", allarme, {TipoMessaggio::Allarme, 234}, S(0x08, 0x00, 0x20, 0x34)},
        {"armed, zone 234 in alarm",
         armataConAllarme,
         {TipoMessaggio::Allarme, 234},
         S(0x0F, 0x00, 0x27, 0x34)},
    };
    // At rest an area sends 08 1C. Arming clears 0x10 of the second byte; commands 2 and 4 set
    // 0x04 of the first, 4 and 7 set 0x80 of the first, 3 and 7 set 0x80 of the second. Command 4
    // therefore gives 8C 0C.
    for (const Caso& c : casi)
        EXPECT_EQ(ComponiStatoArea(c.a, c.m), c.atteso) << c.nome;
}

TEST(SimPanelCodec, StatusByteA) {
    CondizioniPannello p;
    EXPECT_EQ(ComponiStatoA(p), 0x00);
    p.GuastoA1 = true;
    EXPECT_EQ(ComponiStatoA(p), 0x01);
    // Back to no condition, or the 0x01 of the first trouble would stay in the sum.
    p = {};
    p.GuastoA2 = true;
    p.GuastoA3 = true;
    EXPECT_EQ(ComponiStatoA(p), 0x06);
    p = {};
    p.Ingressi[0] = true;
    EXPECT_EQ(ComponiStatoA(p), 0x08);
    // The first input is still on here: 0x08 + 0x80 = 0x88.
    p.Ingressi[4] = true;
    EXPECT_EQ(ComponiStatoA(p), 0x88);
}

// After the armed flag come the zones in alarm, tampered, excluded and open. The order of the
// result is the order of reporting, so exclusions stand before open zones.
TEST(SimPanelCodec, ZonesReportedInTurn) {
    using T = TipoMessaggio;
    // Alarms hide tampers; tampers hide exclusions and open zones.
    EXPECT_EQ(MessaggiArea(false, {2, 9}, {4}, {5}, {6}),
              (QList<MessaggioZona>{{T::Allarme, 2}, {T::Allarme, 9}}));
    EXPECT_EQ(MessaggiArea(false, {}, {4}, {5}, {6}), (QList<MessaggioZona>{{T::Manomissione, 4}}));
    EXPECT_EQ(MessaggiArea(false, {}, {}, {5}, {6}), (QList<MessaggioZona>{{T::Esclusa, 5}, {T::Aperta, 6}}));
    // Armed: exclusions and open zones are not reported.
    EXPECT_TRUE(MessaggiArea(true, {}, {}, {5}, {6}).isEmpty());
    EXPECT_EQ(MessaggiArea(true, {3}, {}, {5}, {}), (QList<MessaggioZona>{{T::Allarme, 3}}));
}

// The type of a frame follows from its length and from what comes after the four code bytes. The
// station sends the slot as a plain binary 12, while the panel's answer carries it as BCD 0x12.
TEST(SimPanelCodec, FramesFromTheStation) {
    // Poll of slot 12, area byte 2, code 1 2 3 4.
    Trama t = LeggiTrama(B({254, 12, 2, 1, 2, 3, 4, '?', 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::Interrogazione);
    EXPECT_EQ(t.Slot, 12);
    EXPECT_EQ(t.AreaByte, 2);
    EXPECT_TRUE(t.HaCodice);
    EXPECT_EQ(t.Codice, (CodiceAccesso{1, 2, 3, 4}));
    EXPECT_FALSE(t.SenzaRisposta);
    // The same in hex-text framing: raw bytes between the braces.
    EXPECT_EQ(LeggiTrama(B({'{', 12, 2, 1, 2, 3, 4, '?', '}'})).Tipo, TipoTrama::Interrogazione);

    t = LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 2, 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::Comando);
    EXPECT_EQ(t.Comando, 2);

    // A 6 after the code is no command by itself: one byte behind it is a function, two are the
    // digits of a zone to exclude.
    t = LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 6, 10, 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::Funzione);
    EXPECT_EQ(t.Funzione, 10);

    t = LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 6, 0, 7, 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::EsclusioneDiretta);
    EXPECT_EQ(t.Cifre, (QList<int>{0, 7}));

    // The value 88 is a raw byte, but the output is sent as the character '2' and read as the
    // number 2.
    t = LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 'A', 88, '2', 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::Uscita);
    EXPECT_EQ(t.Comando, 'A');
    EXPECT_EQ(t.Valore, 88);
    EXPECT_EQ(t.Uscita, 2);
    EXPECT_TRUE(t.SenzaRisposta);
    EXPECT_TRUE(LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 'D', 255})).SenzaRisposta);
    EXPECT_FALSE(LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 'C', 255})).SenzaRisposta);

    // Too short to hold a four-byte code, so what follows the area byte is read as one to three
    // digits. A lone 10 keeps the type Cifre but is handed over in Funzione.
    t = LeggiTrama(B({254, 3, 1, 4, 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::Cifre);
    EXPECT_EQ(t.Cifre, (QList<int>{4}));
    EXPECT_FALSE(t.HaCodice);
    t = LeggiTrama(B({254, 3, 1, 10, 255}));
    EXPECT_EQ(t.Tipo, TipoTrama::Cifre);
    EXPECT_EQ(t.Funzione, 10);
    EXPECT_EQ(LeggiTrama(B({254, 3, 1, 1, 2, 255})).Cifre, (QList<int>{1, 2}));
    EXPECT_EQ(LeggiTrama(B({254, 3, 1, 1, 2, 3, 255})).Cifre, (QList<int>{1, 2, 3}));

    EXPECT_EQ(LeggiTrama(B({254, 3, 1, 12, 2, 255})).Tipo, TipoTrama::Sconosciuta); // not a digit
    // A code with nothing behind it asks for nothing, so it is not taken for a poll.
    EXPECT_EQ(LeggiTrama(B({254, 3, 0, 0, 0, 0, 7, 255})).Tipo, TipoTrama::Sconosciuta);
    EXPECT_EQ(LeggiTrama(B({254, 3, 255})).Tipo, TipoTrama::Sconosciuta);
}

TEST(SimPanelCodec, FrameAssembly) {
    // The reader keeps an unfinished frame and its count of dropped bytes from one call to the
    // next, so the steps below depend on their order.
    LettoreTrame l(Framing::Byte);
    // Noise before the frame is dropped; a frame may arrive in pieces.
    EXPECT_TRUE(l.Aggiungi(B({1, 2, 254, 3, 0})).isEmpty());
    EXPECT_EQ(l.Scartati(), 2);
    // The first bytes finish the frame begun in the call before. The 9 between the two frames
    // belongs to neither and brings the dropped count from 2 to 3.
    const QList<QByteArray> f = l.Aggiungi(B({1, 2, 3, 4, '?', 255, 9, 254, 3, 0, 0, 0, 0, 0, '?', 255}));
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0], B({254, 3, 0, 1, 2, 3, 4, '?', 255}));
    EXPECT_EQ(f[1], B({254, 3, 0, 0, 0, 0, 0, '?', 255}));
    EXPECT_EQ(l.Scartati(), 3);

    // A start character inside a frame is data; an endless frame is dropped.
    EXPECT_EQ(l.Aggiungi(B({254, 254, 255})), (QList<QByteArray>{B({254, 254, 255})}));
    EXPECT_TRUE(l.Aggiungi(QByteArray(100, 7).prepend(static_cast<char>(254))).isEmpty());
    EXPECT_EQ(l.Aggiungi(B({254, 3, 0, 0, 0, 0, 0, '?', 255})).size(), 1);

    LettoreTrame h(Framing::Esadecimale);
    // In hex framing 254 is no start character: it is dropped as noise and the frame begins at the
    // brace.
    EXPECT_EQ(h.Aggiungi(B({254, '{', 3, 0, 0, 0, 0, 0, '?', '}'})).size(), 1);
}

TEST(SimPanelCodec, LogMasksTheAccessCode) {
    // The four bytes after the area byte are hidden only when the frame is long enough to hold a
    // code.
    EXPECT_EQ(DescriviTrama(B({254, 3, 0, 4, 3, 2, 1, '?', 255})),
              QStringLiteral("FE 03 00 ** ** ** ** 3F FF"));
    EXPECT_EQ(DescriviTrama(B({254, 3, 0, 4, 3, 2, 1, 6, 0, 7, 255})),
              QStringLiteral("FE 03 00 ** ** ** ** 06 00 07 FF"));
    EXPECT_EQ(DescriviTrama(B({254, 3, 0, 4, 255})), QStringLiteral("FE 03 00 04 FF")); // digits: no code
    // With false the frame is a panel's answer: the same four places hold the area count and
    // status bytes, which are shown.
    EXPECT_EQ(DescriviTrama(B({254, 3, 0, 1, 8, 16, 0, 0, 0xE4, 255}), false),
              QStringLiteral("FE 03 00 01 08 10 00 00 E4 FF"));
}

TEST(SimPanelCodec, GarbageHasNoDelimiter) {
    // Both calls go on from the same seed variable. If the values are spread evenly, each turns up
    // about eight times in 2000 bytes, enough for a delimiter let through to show.
    quint32 seme = 1;
    const QByteArray b = ByteDisturbo(2000, &seme, Framing::Byte);
    EXPECT_EQ(b.size(), 2000);
    EXPECT_FALSE(b.contains(static_cast<char>(254)));
    EXPECT_FALSE(b.contains(static_cast<char>(255)));
    const QByteArray h = ByteDisturbo(2000, &seme, Framing::Esadecimale);
    EXPECT_FALSE(h.contains('{'));
    EXPECT_FALSE(h.contains('}'));
    EXPECT_TRUE(h.contains(static_cast<char>(254))); // those are plain noise in hex framing
}
