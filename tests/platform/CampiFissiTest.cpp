// The one module of fixed-width number fields: writing refuses what does not fit, reading takes
// the exact width of ASCII digits only.
#include "platform/CampiFissi.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(CampiFissi, WritingGivesExactlyTheWidthOrNothing) {
    struct Caso {
        qint64 valore;
        int cifre;
        const char* atteso; // nullptr: refused
    } casi[] = {
        {7, 3, "007"},      // fits, zero-padded
        {0, 1, "0"},        // zero is a digit too
        {999, 3, "999"},    // exact max
        {1000, 3, nullptr}, // one digit too many
        {-1, 2, nullptr},   // negative
        {5, 0, nullptr},    // zero width
        {0, -1, nullptr},   // negative width
        {1773480413000, 13, "1773480413000"},
        {999999999999999999, 18, "999999999999999999"},
        {1, 19, nullptr}, // wider than any field
    };
    for (const Caso& c : casi) {
        QString t = QStringLiteral("Q");
        const bool scritto = ScriviCampo(t, c.valore, c.cifre);
        const auto solo = TestoCampo(c.valore, c.cifre);
        if (c.atteso) {
            EXPECT_TRUE(scritto) << c.valore << "/" << c.cifre;
            EXPECT_EQ(t, QLatin1String("Q") + QLatin1String(c.atteso)) << c.valore << "/" << c.cifre;
            EXPECT_EQ(solo, QString::fromLatin1(c.atteso)) << c.valore << "/" << c.cifre;
        } else {
            EXPECT_FALSE(scritto) << c.valore << "/" << c.cifre;
            EXPECT_EQ(t, "Q") << "a refused field leaves the text as it was";
            EXPECT_FALSE(solo) << c.valore << "/" << c.cifre;
        }
    }
}

TEST(CampiFissi, ReadingTakesTheExactWidthOfAsciiDigitsOnly) {
    const QString araboTre = QStringLiteral("0") + QChar(0x0663) + QStringLiteral("5"); // U+0663: 3
    struct Caso {
        QString testo;
        qsizetype da;
        int cifre;
        std::optional<int> atteso;
    } casi[] = {
        {"N012007", 1, 3, 12},               // good
        {"N012007", 4, 3, 7},                // good, up to the end
        {"000", 0, 3, 0},                    // zero
        {"N 12007", 1, 3, std::nullopt},     // leading space
        {"N01 007", 1, 3, std::nullopt},     // trailing space
        {"N+12007", 1, 3, std::nullopt},     // sign
        {"N-12007", 1, 3, std::nullopt},     // minus
        {"N0x2007", 1, 3, std::nullopt},     // letter
        {araboTre, 0, 3, std::nullopt},      // a digit, but not an ASCII one
        {"N0120", 3, 3, std::nullopt},       // too short: the text ends inside the field
        {"", 0, 1, std::nullopt},            // empty
        {"123", -1, 2, std::nullopt},        // before the text
        {"123", 0, 0, std::nullopt},         // zero width
        {"1234567890", 0, 10, std::nullopt}, // past an int: LeggiCampo64's
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LeggiCampo(c.testo, c.da, c.cifre), c.atteso) << c.testo.toStdString() << " @" << c.da;

    EXPECT_EQ(LeggiCampo64(QStringLiteral("x1773480413000"), 1, 13), 1773480413000);
    EXPECT_EQ(LeggiCampo64(QStringLiteral("999999999999999999"), 0, 18), 999999999999999999);
    EXPECT_FALSE(LeggiCampo64(QStringLiteral(" 773480413000"), 0, 13));
}

TEST(CampiFissi, EveryFieldThatIsWrittenReadsBack) {
    for (int cifre = 1; cifre <= MaxCifreCampo; ++cifre) {
        for (const qint64 v : {qint64(0), qint64(1), qint64(7)}) {
            const auto t = TestoCampo(v, cifre);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->size(), cifre);
            EXPECT_EQ(LeggiCampo64(*t, 0, cifre), v);
        }
    }
}

TEST(CampiFissi, LayoutsTakeASCIIDigitsWhereDigitsStandAndTheExactLength) {
    const struct {
        const char16_t* testo;
        const char16_t* sagoma;
        qsizetype atteso;
    } casi[] = {
        {u"012E5", u"999.9", 0},      // fits
        {u"012E", u"999.9", 5},       // too short: the first missing position
        {u"012E55", u"999.9", 6},     // too long: the first one too many
        {u"0a2E5", u"999.9", 2},      // a letter where a digit stands
        {u"0\u06632E5", u"999.9", 2}, // another script's digit
        {u"1fA9", u"HHHH", 0},        // hexadecimal digits of either case
        {u"1fG9", u"HHHH", 3},        //
        {u"09:26", u"99:99", 0},      // any other character stands for itself
        {u"09-26", u"99:99", 3},      //
        {u"V1", u"V9*", 0},           // the rest may be empty
        {u"V1 any text", u"V9*", 0},  //
        {u"Vx any text", u"V9*", 2},  //
        {u"", u"9", 1},               //
    };
    for (const auto& c : casi)
        EXPECT_EQ(FuoriSagoma(QStringView(c.testo), QStringView(c.sagoma)), c.atteso)
            << QString::fromUtf16(c.testo).toStdString() << " / "
            << QString::fromUtf16(c.sagoma).toStdString();
    // Against several layouts: the one that fits, else how far the text got in any.
    const QStringList due{QStringLiteral("99.999"), QStringLiteral("99.99999")};
    EXPECT_EQ(FuoriSagome(u"12E345", due), 0);
    EXPECT_EQ(FuoriSagome(u"12E34567", due), 0);
    EXPECT_EQ(FuoriSagome(u"12E3456", due), 8);
    EXPECT_EQ(FuoriSagome(u"1xE3456", due), 2);
}

TEST(CampiFissi, TextsForPeopleShowTheWholeValue) {
    EXPECT_EQ(CifreLeggibili(5, 2), "05");
    EXPECT_EQ(CifreLeggibili(123, 2), "123"); // never cut to two digits
    EXPECT_EQ(CifreLeggibili(-5, 2), "-05");  // never clamped to 0
}

} // namespace
