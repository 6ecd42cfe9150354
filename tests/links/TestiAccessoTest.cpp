// The server access texts byte for byte (146 request, 147 challenge, 148 answer), the layouts
// their readers refuse, and the answer's algorithm on a fixed hash and challenge, so that every
// station of a site makes and checks the same answer.
#include "links/TestiAccesso.h"
#include "links/MessaggioServizio.h"
#include "operators/ServiziOperatori.h"

#include <gtest/gtest.h>

namespace {

QByteArray Da(int primo, int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>(primo + i));
    return b;
}

const QString kHash =
    "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$ShE9ZtuQjrgzkH14HA9nu5k5nX3gAl716EPoEYx6NI8=";

TEST(TestiAccesso, TheThreeTextsAreByteExact) {
    EXPECT_EQ(links::ComponiMessaggioServizio(146, 1, 2, 0, 0, links::DatiRichiestaSfida("0007")),
              "Q0102146000000007");
    const links::SfidaAccesso s{50000, Da(0x00, 16), Da(0x20, 32)};
    EXPECT_EQ(links::ComponiMessaggioServizio(147, 1, 2, 0, 0, links::DatiSfida(s)),
              "Q010214700000"
              "00050000"
              "000102030405060708090a0b0c0d0e0f"
              "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f");
    EXPECT_EQ(
        links::ComponiMessaggioServizio(148, 1, 2, 0, 0, links::DatiRispostaSfida({"0007", Da(0xa0, 32)})),
        "Q0102148000000007"
        "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf");

    // Read back: what was written, upper-case digits too.
    links::SfidaAccesso l;
    ASSERT_TRUE(links::LeggiSfida(links::DatiSfida(s).toUpper(), l));
    EXPECT_EQ(l.Iterazioni, 50000);
    EXPECT_EQ(l.Sale, s.Sale);
    EXPECT_EQ(l.Sfida, s.Sfida);
    links::RispostaAccesso r;
    ASSERT_TRUE(links::LeggiRispostaSfida(links::DatiRispostaSfida({"0007", Da(0xa0, 32)}), r));
    EXPECT_EQ(r.Codice, "0007");
    EXPECT_EQ(r.Risposta, Da(0xa0, 32));
    QString codice;
    ASSERT_TRUE(links::LeggiRichiestaSfida("0007", codice));
    EXPECT_EQ(codice, "0007");
}

TEST(TestiAccesso, ValuesThatDoNotFitBuildNothing) {
    EXPECT_TRUE(links::DatiRichiestaSfida("007").isNull());
    EXPECT_TRUE(links::DatiRichiestaSfida("00071").isNull());
    EXPECT_TRUE(links::DatiSfida({123456789, Da(0, 16), Da(0, 32)}).isNull()); // 9 digits
    EXPECT_TRUE(links::DatiSfida({-1, Da(0, 16), Da(0, 32)}).isNull());
    EXPECT_TRUE(links::DatiSfida({1000, Da(0, 15), Da(0, 32)}).isNull());
    EXPECT_TRUE(links::DatiSfida({1000, Da(0, 16), Da(0, 31)}).isNull());
    EXPECT_TRUE(links::DatiRispostaSfida({"0007", Da(0, 31)}).isNull());
    EXPECT_TRUE(links::DatiRispostaSfida({"07", Da(0, 32)}).isNull());
}

TEST(TestiAccesso, TextsOffTheirLayoutAreNotRead) {
    const QString sfida = links::DatiSfida({1000, Da(0, 16), Da(0x20, 32)});
    const QString risposta = links::DatiRispostaSfida({"0007", Da(0xa0, 32)});
    const struct {
        QString dati;
        bool sfida; // read as a challenge, else as an answer
    } casi[] = {
        {sfida.left(sfida.size() - 1), true}, // short
        {sfida + "0", true},                  // long
        {" " + sfida.mid(1), true},           // a blank in the count
        {sfida.left(20) + "g" + sfida.mid(21), true},
        {QString(sfida).replace(0, 1, QString::fromUtf8("٠")), true}, // an Arabic-Indic zero
        {QString(), true},
        {risposta.left(risposta.size() - 2), false},
        {risposta + "a", false},
        {risposta.left(10) + "z" + risposta.mid(11), false},
        {QString(), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dati.toStdString());
        links::SfidaAccesso s;
        links::RispostaAccesso r;
        EXPECT_FALSE(c.sfida ? links::LeggiSfida(c.dati, s) : links::LeggiRispostaSfida(c.dati, r));
    }
    QString codice;
    EXPECT_FALSE(links::LeggiRichiestaSfida("007", codice));
    EXPECT_FALSE(links::LeggiRichiestaSfida("0007secret", codice)); // a password after the code
}

// The hash of "Segreto1" (upper-cased, as every password is hashed) with salt 00..0f and 1000
// rounds, and its answer to challenge 20..3f for operator 0007: HMAC-SHA256 over
// "corvel server access\n0007\n" + challenge, keyed by the hash's 32 bytes.
TEST(TestiAccesso, TheAnswerIsTheHmacOfTheContextKeyedByTheHash) {
    const operators::SaleVerificatore sale{1000, Da(0, 16)};
    EXPECT_EQ(operators::VerificatoreConSale("segreto1 ", sale), kHash); // letter case and blanks aside
    operators::SaleVerificatore letto;
    ASSERT_TRUE(operators::LeggiSaleVerificatore(kHash, letto));
    EXPECT_EQ(letto.Iterazioni, 1000);
    EXPECT_EQ(letto.Sale, Da(0, 16));
    const QByteArray contesto = links::ContestoSfida("0007", Da(0x20, 32));
    EXPECT_EQ(contesto, QByteArray("corvel server access\n0007\n") + Da(0x20, 32));
    const QByteArray risposta = operators::RispostaSfidaAccesso(kHash, contesto);
    EXPECT_EQ(risposta.toHex(), "1bcf2e430dea0f75ad3b524cff6d5e3b4ea01411736d8a4d29ba7acbf838db8f");
    EXPECT_TRUE(operators::VerificaRispostaSfidaAccesso(kHash, contesto, risposta));
    EXPECT_FALSE(
        operators::VerificaRispostaSfidaAccesso(kHash, links::ContestoSfida("0008", Da(0x20, 32)), risposta));
    EXPECT_FALSE(operators::VerificaRispostaSfidaAccesso(QString(), contesto, risposta));
    EXPECT_FALSE(operators::VerificaRispostaSfidaAccesso("pbkdf2-sha256$x$y$z", contesto, risposta));
    // No hash for an empty password or a count this station will not work for.
    EXPECT_TRUE(operators::VerificatoreConSale("", sale).isEmpty());
    EXPECT_TRUE(operators::VerificatoreConSale("x", {0, Da(0, 16)}).isEmpty());
    EXPECT_TRUE(operators::VerificatoreConSale("x", {500001, Da(0, 16)}).isEmpty());
    EXPECT_TRUE(operators::VerificatoreConSale("x", {1000, QByteArray()}).isEmpty());
    // Fresh challenges differ.
    EXPECT_NE(operators::NuovaSfidaAccesso(), operators::NuovaSfidaAccesso());
    EXPECT_EQ(operators::NuovaSfidaAccesso().size(), 32);
}

} // namespace
