// Record layouts of every event text: fields by length, the ambiguous lengths included.
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/DecodificaMonitor.h"
#include "panelcomm/DecodificaRadio.h"
#include "panelcomm/DecodificaSchedaTcp.h"
#include "panelcomm/DecodificaTvc.h"
#include "panelcomm/DecodificaVds.h"
#include "panelcomm/DecodificaZnt.h"

#include <gtest/gtest.h>

namespace {

using namespace panelcomm;

// The same minute, 09:26 on 14 March 2026, in the three time forms a record can end with:
// hh:mm:ss, hh:mm or hhmm, followed by ddmmyyyy. Their lengths of 16, 13 and 12 characters decide
// which total lengths below are ambiguous.
const QString Ora16 = QStringLiteral("09:26:5314032026");
const QString Ora13 = QStringLiteral("09:2614032026");
const QString Ora12 = QStringLiteral("092614032026");

TEST(LayoutMonitor, RecordLengthsGiveZoneAndTime) {
    struct Caso {
        QString testo;
        QChar lettera;
        int area, codice, zona;
        QString ora;
    };
    // Twelve characters: the letter P, ServId 01, panel 045, area 03, type E and code 005. The
    // cases append an optional three-digit zone and a time, so the totals run from 24 to 31.
    const QString testa = QStringLiteral("P0104503E005");
    // Both 28-character texts have a colon at position 18, so that one cannot separate them.
    // Position 15 does: it is the last zone digit in 012 followed by 09:26, but a colon in
    // 09:26:53. The N records carry area 03 and still expect 99, and in Z records the 02 ahead of
    // 00012 must not leak into the zone.
    const std::vector<Caso> casi{
        {"N0104503E00500012", 'N', 99, 5, 12, ""},
        {"N0104503E00500012" + Ora13, 'N', 99, 5, 12, Ora13},
        {testa + Ora12, 'P', 3, 5, 0, Ora12},
        {testa + Ora13, 'P', 3, 5, 0, Ora13},
        {testa + "012" + Ora12, 'P', 3, 5, 12, Ora12},
        {testa + "012" + Ora13, 'P', 3, 5, 12, Ora13}, // 28: a zone and a 13-character time
        {testa + Ora16, 'P', 3, 5, 0, Ora16},          // 28: a 16-character time
        {testa + "012" + Ora16, 'P', 3, 5, 12, Ora16},
        {"D0104540E005" + Ora12, 'D', 99, 5, 0, Ora12}, // area above 32: any
        {"Z0104503E0050200012" + Ora12, 'Z', 3, 5, 12, Ora12},
        {"Z0104503E0050200012" + Ora13, 'Z', 3, 5, 12, Ora13},
        {"Z0104503E0050200012" + Ora16, 'Z', 3, 5, 12, Ora16},
        {"Q0104503", 'Q', 99, 0, 0, ""},
    };
    for (const Caso& c : casi) {
        // A fresh record for each case, so a field the decoder leaves unset cannot pass on the
        // previous case's value.
        RecordMonitor r;
        ASSERT_TRUE(LeggiMessaggioMonitor(c.testo, r)) << c.testo.toStdString();
        EXPECT_EQ(r.Lettera, c.lettera) << c.testo.toStdString();
        EXPECT_EQ(r.ServId, 1);
        EXPECT_EQ(r.CodPeriferica, 45);
        EXPECT_EQ(r.Area, c.area) << c.testo.toStdString();
        EXPECT_EQ(r.Codice, c.codice) << c.testo.toStdString();
        EXPECT_EQ(r.Zona, c.zona) << c.testo.toStdString();
        EXPECT_EQ(r.OraData, c.ora) << c.testo.toStdString();
    }
    RecordMonitor x;
    EXPECT_FALSE(LeggiMessaggioMonitor("P0104503E0051", x)); // no layout has 13 characters
    RecordMonitor s;
    // After the eight-character header come six hexadecimal pairs and the time. The status area is
    // the first pair, 02, not the header's 03.
    ASSERT_TRUE(LeggiMessaggioMonitor("S0104503"
                                      "02"
                                      "1F"
                                      "00"
                                      "01"
                                      "FF"
                                      "25" +
                                          Ora16,
                                      s));
    EXPECT_EQ(s.StatoArea, 2);
    EXPECT_EQ(s.StatoA, 0x1F);
    EXPECT_EQ(s.StatoC, 1);
    EXPECT_EQ(s.StatoD, 0xFF);
    // The pair 25 reads as 2 x 10 + 5, not as hexadecimal 37.
    EXPECT_EQ(s.ValoreStato, 25); // packed decimal
    EXPECT_EQ(s.OraData, Ora16);
    // Read into the same record, which still holds 25, so the 0 expected below also shows that the
    // old value is overwritten.
    ASSERT_TRUE(LeggiMessaggioMonitor("S0104503"
                                      "02"
                                      "00"
                                      "00"
                                      "00"
                                      "00"
                                      "F0" +
                                          Ora16,
                                      s));
    EXPECT_EQ(s.ValoreStato, 0); // 15 x 10 + 0 is above 145
    RecordMonitor v;
    ASSERT_TRUE(LeggiMessaggioMonitor("V0104599"
                                      "0700012" +
                                          Ora16 + "21.5",
                                      v));
    // Everything after the header stays together as one string: element digits, time and reading
    // are not split here.
    EXPECT_EQ(v.Valore, "0700012" + Ora16 + "21.5");
}

TEST(LayoutSchedaTcp, RecordLengthsGiveZoneAndTime) {
    struct Caso {
        QString testo;
        int area, zona;
        QString ora;
    };
    // The prefix is address 007, one area digit, type E and code 005; area digit 9 reads as 99. In
    // the two 24-character texts position 14 is a colon either way, and position 11 tells them
    // apart: a zone digit or the first colon of hh:mm:ss.
    const std::vector<Caso> casi{
        {"0073E005" + Ora12, 3, 0, Ora12},     {"0079E005" + Ora13, 99, 0, Ora13},
        {"0073E005012" + Ora12, 3, 12, Ora12}, {"0073E005" + Ora16, 3, 0, Ora16}, // 24: 16-character time
        {"0073E005012" + Ora13, 3, 12, Ora13}, // 24: a zone and a 13-character time
        {"0073E005012" + Ora16, 3, 12, Ora16},
    };
    for (const Caso& c : casi) {
        EventoSchedaTcp e;
        ASSERT_TRUE(LeggiEventoSchedaTCP(c.testo, e));
        EXPECT_EQ(e.Indirizzo, 7);
        EXPECT_EQ(e.Tipo, "E");
        EXPECT_EQ(e.Codice, 5);
        EXPECT_EQ(e.Area, c.area) << c.testo.toStdString();
        EXPECT_EQ(e.Zona, c.zona) << c.testo.toStdString();
        EXPECT_EQ(e.OraData, c.ora) << c.testo.toStdString();
    }
    // No layout has these lengths: no time is made up for them (DecodificaMalformatiTest).
    EventoSchedaTcp e;
    EXPECT_FALSE(LeggiEventoSchedaTCP("0073E005", e));
    // This text has 8 + 3 + 12 + 1 = 24 characters, a length that two accepted forms share, but
    // position 14 holds a digit where both have a colon.
    EXPECT_FALSE(LeggiEventoSchedaTCP("0073E005012" + Ora12 + "0", e));
}

TEST(LayoutFamiglie, DriverAndBoardTexts) {
    EventoZnt z;
    // The flag says whether a time follows the fields. With it set, the 12-character time comes
    // back in the 13-character form, with its colon added.
    ASSERT_TRUE(LeggiEventoZNT("Z045E02403070", false, z));
    EXPECT_EQ(z.Periferica, 45);
    EXPECT_EQ(z.Tipo, "E");
    EXPECT_EQ(z.Codice, 24);
    EXPECT_EQ(z.Area, 3);
    EXPECT_EQ(z.Zona, 70);
    EXPECT_TRUE(z.OraData.isEmpty());
    ASSERT_TRUE(LeggiEventoZNT("Z045E02403070" + Ora12, true, z));
    EXPECT_EQ(z.OraData, Ora13);

    EventoVds v;
    ASSERT_TRUE(LeggiEventoVDS("V045E1190000007", false, v)); // number 0: the sub-number takes its place
    EXPECT_EQ(v.Numero, 7);
    EXPECT_EQ(v.SottoNumero, 0);
    // With the flag set, the reading starts after the 12 time characters; without it, as in the
    // next call, directly after the 15 characters of fields.
    ASSERT_TRUE(LeggiEventoVDS("V045V0020012003" + Ora12 + "21.5", true, v));
    EXPECT_EQ(v.Codice, 2);
    EXPECT_EQ(v.Numero, 12);
    EXPECT_EQ(v.SottoNumero, 3);
    EXPECT_EQ(v.OraData, Ora13);
    EXPECT_EQ(v.Resto, "21.5");
    ASSERT_TRUE(LeggiEventoVDS("V045V00200120032", false, v));
    EXPECT_EQ(v.Resto, "2");

    EventoTvc t;
    ASSERT_TRUE(LeggiEventoTVC("T04512E005345Porta nord", false, t));
    EXPECT_EQ(t.Periferica, 45);
    // The zone joins two separate fields: 12 after the panel and 345 after the code give 12345.
    // The first digit of the pair is also the line.
    EXPECT_EQ(t.Zona, 12345);
    EXPECT_EQ(t.Linea, 1);
    EXPECT_EQ(t.Tipo, "E");
    EXPECT_EQ(t.Testo, "Porta nord");
    ASSERT_TRUE(LeggiEventoTVC("T04599E005999" + Ora12 + "Porta", true, t));
    EXPECT_EQ(t.Zona, 99999);
    // Unlike the ZNT and VDS results, this time is widened to 16 characters, with 00 for the
    // seconds the text does not carry.
    EXPECT_EQ(t.OraData, "09:26:0014032026");
    EXPECT_EQ(t.Testo, "Porta");

    EventoRadio r;
    // The three characters after the panel number are not digits, yet the text is accepted.
    ASSERT_TRUE(LeggiEventoRadio("R045xxxE005012AB12CD34", r));
    EXPECT_EQ(r.Periferica, 45);
    EXPECT_EQ(r.Tipo, "E");
    EXPECT_EQ(r.Codice, 5);
    EXPECT_EQ(r.Zona, 12);
    EXPECT_EQ(r.Dispositivo, "AB12CD34");
}

TEST(LayoutCampi, FieldsThatAreNotNumbersReadAsZero) {
    // Positions are 1-based and inclusive, and a field is read whole or not at all: the leading 12
    // is not salvaged from 12a.
    EXPECT_EQ(NumeroCampo("12a", 1, 3), 0);
    EXPECT_EQ(NumeroCampo("12", 1, 5), 0); // the text ends inside the field
    EXPECT_EQ(NumeroCampo(" 12", 1, 3), 0);
    EXPECT_EQ(NumeroCampo(QStringLiteral("1") + QChar(0x0663), 1, 2), 0); // U+0663, another script's 3
    EXPECT_EQ(NumeroCampo("x012", 2, 4), 12);
    EXPECT_EQ(NumeroCampo("12", 4, 5), 0);
    EXPECT_EQ(EsaCampo("1G", 1), 0);
    // A hexadecimal field needs both of its digits, so a lone F gives 0 and not 15.
    EXPECT_EQ(EsaCampo("F", 1), 0);
    const QString t = EtichettaFoglia(3, "0073E005");
    // The leaf is written as two digits, 3 becoming 03, ahead of the unchanged text. Leaf 100
    // would need a third digit, so it yields a null string.
    EXPECT_EQ(t, QString(TagFoglia) + "030073E005");
    EXPECT_TRUE(EtichettaFoglia(100, "0073E005").isNull()); // never clamped to leaf 99
}

} // namespace
