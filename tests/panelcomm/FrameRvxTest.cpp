// The maker's frames read and built in one place: BCD, the check byte, the answers in both
// framings and the status records. The codec reads no global: each case names its framing.
#include "RvxAmbiente.h"

namespace {

using namespace panelcomm;
using testrvx::F;

FramingRvx Di(bool esadecimale) {
    return esadecimale ? FramingHex : FramingByte;
}

TEST(FrameRvxTest, BcdConversions) {
    struct Caso {
        int codice, bcd, valore;
    };
    // DecodificaBCD stops at the first digit above 9; the value reading takes A..F as 10..15.
    const Caso casi[] = {{0x45, 45, 45}, {0x4A, 4, 50},  {0xA5, 0, 105}, {0x00, 0, 0},
                         {0x99, 99, 99}, {0x97, 97, 97}, {0x31, 31, 31}, {0xF9, 0, 159}};
    // 0x4A gives 4 from the first conversion, which keeps the digits read before the A, and 50
    // from the second, 4 * 10 + 10. With 0xA5 the first digit is already bad, so the first gives 0
    // and the second 105.
    for (const Caso& c : casi) {
        EXPECT_EQ(DecodificaBCD(c.codice), c.bcd) << c.codice;
        EXPECT_EQ(ValoreBCD(c.codice), c.valore) << c.codice;
    }
    EXPECT_EQ(CodificaBCD(45), 0x45);
    EXPECT_EQ(CodificaBCD(5), 0x05);
    EXPECT_EQ(CodificaBCD(31), 0x31);
    // Two BCD digits hold 0 to 99, so the round trip covers the whole range.
    for (int n = 0; n <= 99; ++n)
        EXPECT_EQ(DecodificaBCD(CodificaBCD(n)), n);
}

TEST(FrameRvxTest, CheckByteStartsFrom254AndNeverSendsADelimiter) {
    const std::uint8_t a[] = {5, 0, 1, 8, 0x1C, 0, 3};
    // The bytes are XORed into a start value of 254: 0xFE with 5 gives 0xFB, with 1 0xFA, with 8
    // 0xF2, with 0x1C 0xEE and with 3 0xED; the zeros change nothing.
    EXPECT_EQ(ByteControllo(a, 7), 0xED);
    const std::uint8_t b[] = {0, 0, 1, 0, 0, 0, 0}; // 255
    // 0xFE XOR 1 is 255, the closing delimiter, so 0 goes out in its place. In the next case the
    // two 1s cancel and leave 254, the opening delimiter, with the same result.
    EXPECT_EQ(ByteControllo(b, 7), 0);
    const std::uint8_t c[] = {1, 0, 1, 0, 0, 0, 0}; // 254
    EXPECT_EQ(ByteControllo(c, 7), 0);
}

TEST(FrameRvxTest, AnswersInBothFramingsReadAlike) {
    // Panel 12 (BCD 0x12), A 0x40, two areas.
    const QString byte = F({254, 0x12, 0x40, 2, 0x08, 0x1C, 0x00, 0x45, 0x04, 0x1C, 0x30, 0x07, 0xD0, 255});
    // The same payload as two hex digits a byte between braces. The closing 0xD0 is the check byte
    // over the eleven bytes before it.
    const QString hex = QStringLiteral("{124002081C0045041C3007D0}");
    for (bool esadecimale : {false, true}) {
        RispostaRvx r;
        ASSERT_EQ(LeggiRispostaFrame(esadecimale ? hex : byte, Di(esadecimale), r), EsitoRisposta::Valida);
        EXPECT_EQ(r.IndirizzoGrezzo, 0x12);
        EXPECT_EQ(r.Indirizzo, 12);
        EXPECT_EQ(r.StatoA, 0x40);
        EXPECT_EQ(r.Aree, 2);
        EXPECT_EQ(r.Area[1], (std::array<std::uint8_t, 4>{0x08, 0x1C, 0x00, 0x45}));
        EXPECT_EQ(r.Area[2], (std::array<std::uint8_t, 4>{0x04, 0x1C, 0x30, 0x07}));
    }
}

TEST(FrameRvxTest, AnswerLengthsAndChecks) {
    struct Caso {
        const char* nome;
        QString frame;
        bool esadecimale;
        EsitoRisposta esito;
    };
    // Lengths count both delimiters. Six bytes make a short answer and one area takes ten: two
    // delimiters, address, A, count, four area bytes and the check. A further area adds four, so a
    // count of 2 in a ten-byte frame does not fit. Lengths 7 to 9 have an outcome of their own,
    // apart from NonValida. In hex the length is that of the decoded bytes: six pairs plus the
    // braces make eight.
    const Caso casi[] = {
        {"one area", F({254, 5, 0, 1, 8, 0x1C, 0, 3, 0xED, 255}), false, EsitoRisposta::Valida},
        {"check byte wrong", F({254, 5, 0, 1, 8, 0x1C, 0, 3, 0xEC, 255}), false,
         EsitoRisposta::ControlloErrato},
        {"a corrupt area byte", F({254, 5, 0, 1, 8, 0x1D, 0, 3, 0xED, 255}), false,
         EsitoRisposta::ControlloErrato},
        {"check 255 sent as 0", F({254, 0, 0, 1, 0, 0, 0, 0, 0, 255}), false, EsitoRisposta::Valida},
        {"short", F({254, 5, 0x40, 0, 0x77, 255}), false, EsitoRisposta::Breve},
        {"7 bytes", F({254, 5, 0, 1, 8, 0, 255}), false, EsitoRisposta::LunghezzaIgnorata},
        {"8 bytes", F({254, 5, 0, 1, 8, 0, 0, 255}), false, EsitoRisposta::LunghezzaIgnorata},
        {"9 bytes", F({254, 5, 0, 1, 8, 0, 0, 0, 255}), false, EsitoRisposta::LunghezzaIgnorata},
        {"11 bytes", F({254, 5, 0, 1, 8, 0x1C, 0, 3, 0, 0xED, 255}), false, EsitoRisposta::NonValida},
        {"q says 2, one area sent", F({254, 5, 0, 2, 8, 0x1C, 0, 3, 0xED, 255}), false,
         EsitoRisposta::NonValida},
        {"q of 0 reads as 1", F({254, 5, 0, 0, 8, 0x1C, 0, 3, 0xEC, 255}), false, EsitoRisposta::Valida},
        {"hex one area", QStringLiteral("{050001081C0003ED}"), true, EsitoRisposta::Valida},
        {"hex check wrong", QStringLiteral("{050001081C0003EE}"), true, EsitoRisposta::ControlloErrato},
        {"hex short", QStringLiteral("{05400077}"), true, EsitoRisposta::Breve},
        {"hex not a digit", QStringLiteral("{050001081C00G3ED}"), true, EsitoRisposta::NonValida},
        {"hex odd digits", QStringLiteral("{050001081C0003E}"), true, EsitoRisposta::NonValida},
        {"hex 8 bytes", QStringLiteral("{050001080000}"), true, EsitoRisposta::LunghezzaIgnorata},
    };
    for (const Caso& c : casi) {
        RispostaRvx r;
        const EsitoRisposta e = LeggiRispostaFrame(c.frame, Di(c.esadecimale), r);
        EXPECT_EQ(e, c.esito) << c.nome;
        // Valida and Breve are the two outcomes taken as plausible; a failed check or an ignored
        // length is not.
        EXPECT_EQ(EsitoPlausibile(e), c.esito == EsitoRisposta::Valida || c.esito == EsitoRisposta::Breve)
            << c.nome;
    }
}

TEST(FrameRvxTest, StatusRecordsByteExact) {
    RecordStato r;
    r.Indirizzo = 0x05;
    r.StatoA = 0x40;
    r.Area = 3;
    r.StatoB = 0x08;
    r.StatoC = 0x1C;
    r.StatoD = 0x30;
    r.Valore = 0x45;
    const QString byte = ComponiRecordStato(r, FramingByte);
    // A status record is the seven fields in order between the delimiters, with no check byte.
    EXPECT_EQ(byte, F({254, 0x05, 0x40, 3, 0x08, 0x1C, 0x30, 0x45, 255}));
    RecordStato letto;
    ASSERT_TRUE(LeggiRecordStato(byte, FramingByte, letto));
    EXPECT_EQ(letto.Area, 3);
    EXPECT_EQ(letto.Valore, 0x45);

    const QString hex = ComponiRecordStato(r, FramingHex);
    // In hex framing the area goes out as one raw character between the digit pairs, so it is not
    // the text 03 here but the character with code 3.
    EXPECT_EQ(hex, QStringLiteral("{0540") + QChar(3) + QStringLiteral("081C3045}"));
    ASSERT_TRUE(LeggiRecordStato(hex, FramingHex, letto));
    EXPECT_EQ(letto.Indirizzo, 0x05);
    EXPECT_EQ(letto.StatoA, 0x40);
    EXPECT_EQ(letto.Area, 3);
    EXPECT_EQ(letto.StatoB, 0x08);
    EXPECT_EQ(letto.StatoC, 0x1C);
    EXPECT_EQ(letto.StatoD, 0x30);
    EXPECT_EQ(letto.Valore, 0x45);
    EXPECT_FALSE(LeggiRecordStato(QStringLiteral("{0540") + QChar(3) + QStringLiteral("081C30X5}"),
                                  FramingHex, letto));
    EXPECT_FALSE(LeggiRecordStato(byte, FramingHex, letto));
}

TEST(FrameRvxTest, FramesRefuseBytesThatWouldBreakTheFraming) {
    EXPECT_EQ(ComponiFrame({5, 0, 1, 2, 3, 4, 63}, FramingByte), F({254, 5, 0, 1, 2, 3, 4, 63, 255}));
    // A payload byte equal to a delimiter, or a value outside 0 to 255, makes ComponiFrame return
    // an empty text instead of an ambiguous frame.
    EXPECT_TRUE(ComponiFrame({5, 254}, FramingByte).isEmpty());
    EXPECT_TRUE(ComponiFrame({5, 255}, FramingByte).isEmpty());
    EXPECT_TRUE(ComponiFrame({5, 256}, FramingByte).isEmpty());
    EXPECT_TRUE(ComponiFrame({5, -1}, FramingByte).isEmpty());
    // ComponiFrame does not turn values into hex digits even with this framing: 254 travels as
    // itself, and it is the braces that are refused.
    EXPECT_EQ(ComponiFrame({5, 254}, FramingHex), F({'{', 5, 254, '}'}));
    EXPECT_TRUE(ComponiFrame({5, '{'}, FramingHex).isEmpty());
    EXPECT_TRUE(ComponiFrame({5, '}'}, FramingHex).isEmpty());
}

// A line's framing is whatever it was given: delimiters of another line are not taken.
TEST(FrameRvxTest, DelimitersComeFromTheFramingGiven) {
    // With 0x02 and 0x03 as delimiters, 254 and 255 are ordinary payload and 0x03 is refused.
    const FramingRvx altra{0x02, 0x03, false};
    EXPECT_EQ(ComponiFrame({5, 254, 255}, altra), F({0x02, 5, 254, 255, 0x03}));
    EXPECT_TRUE(ComponiFrame({5, 0x03}, altra).isEmpty());
    RispostaRvx r;
    EXPECT_EQ(LeggiRispostaFrame(F({0x02, 5, 0x40, 0, 0x77, 0x03}), altra, r), EsitoRisposta::Breve);
    EXPECT_EQ(LeggiRispostaFrame(F({254, 5, 0x40, 0, 0x77, 255}), altra, r), EsitoRisposta::NonValida);
    RecordStato s;
    s.Area = 1;
    RecordStato letto;
    EXPECT_TRUE(LeggiRecordStato(ComponiRecordStato(s, altra), altra, letto));
    EXPECT_FALSE(LeggiRecordStato(ComponiRecordStato(s, FramingByte), altra, letto));
}

} // namespace
