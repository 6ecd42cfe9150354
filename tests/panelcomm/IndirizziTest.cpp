// Element addresses: the seven-character codes built from kinds, events and element commands,
// and the parser, which must read back what the builders write.
#include "panelcomm/Indirizzi.h"
#include "events/GlobaliEventi.h"
#include "support/ResetTotale.h"

#include <gtest/gtest.h>

namespace {

using panelcomm::IndirizzoElemento;

// Resets the globals and sets up an event table with indexes 0 to 125. The nine flagged codes are
// zone events; a code without the flag, such as 4, or past the end, such as 126, yields no address
// in the event tests.
class IndirizziTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        events::MaxCodEvento = 125;
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        for (const int c : {3, 24, 25, 26, 27, 28, 62, 70, 97})
            events::CodiciEvento[c].EventodiZona = true;
    }
    void TearDown() override { testsupport::ResetTutto(); }
};

// What an address says, as one comparable text.
std::string Campi(const IndirizzoElemento& a) {
    // Numero is left out of the text, so the tests compare it separately.
    return QStringLiteral("tipo %1 codice %2 mod %3.%4 zona %5.%6 slot %7 linea %8 ind %9/%10/%11 cifra %12 "
                          "ingr %13 punto %14")
        .arg(a.Tipo)
        .arg(a.Codice)
        .arg(a.Modulo)
        .arg(a.PuntoModulo)
        .arg(a.ZonaLista)
        .arg(a.ElementoZona)
        .arg(a.SlotModulo)
        .arg(a.LineaZona)
        .arg(a.IndiceSlot)
        .arg(a.IndiceLinea)
        .arg(a.IndiceModulo)
        .arg(a.CifraModulo)
        .arg(a.Ingresso)
        .arg(a.Punto)
        .toStdString();
}

// Coordinates stay at their defaults, which is what an address without an element, or of a kind
// without coordinates, must show.
IndirizzoElemento Atteso(int tipo, const char* codice) {
    IndirizzoElemento a;
    a.Tipo = tipo;
    a.Codice = QString::fromLatin1(codice);
    return a;
}

TEST_F(IndirizziTest, FixedWidthCodes) {
    // Two digits of kind and five of number: 9 and 12 give 09 and 00012. A part that does not fit
    // its width, such as 100000 or -1, turns the whole code into zeros instead of being cut.
    EXPECT_EQ(panelcomm::CodiceElemento(9, 12), "0900012");
    EXPECT_EQ(panelcomm::CodiceElemento(17, 99999), "1799999");
    EXPECT_EQ(panelcomm::CodiceElemento(9, 100000), "0000000");
    EXPECT_EQ(panelcomm::CodiceElemento(-1, 5), "0000000");
    int tipo = 0, numero = 0;
    // Reading stops after seven characters, so the trailing text is ignored; six characters fail
    // and set the kind back to 0.
    EXPECT_TRUE(panelcomm::LeggiCodiceElemento("0201203resto", tipo, numero));
    EXPECT_EQ(tipo, 2);
    EXPECT_EQ(numero, 1203);
    EXPECT_FALSE(panelcomm::LeggiCodiceElemento("090001", tipo, numero));
    EXPECT_EQ(tipo, 0);
}

TEST_F(IndirizziTest, BuildFromKind) {
    using A = IndirizzoElemento;
    const A nessuno{};
    struct Caso {
        int tipo, numero;
        IndirizzoElemento atteso;
    } casi[] = {
        {9, 12, A{.Tipo = 9, .Codice = "0900012", .Punto = 12}},
        {1, 1203, A{.Tipo = 1, .Codice = "0101203", .Modulo = 12, .PuntoModulo = 3}},
        {2, 1203, A{.Tipo = 2, .Codice = "0201203", .ZonaLista = 12, .ElementoZona = 3}},
        {3, 400, A{.Tipo = 3, .Codice = "0300400", .SlotModulo = 4}},
        {4, 700, A{.Tipo = 4, .Codice = "0400700", .LineaZona = 7}},
        {5, 14, A{.Tipo = 5, .Codice = "0500014", .LineaZona = 14, .Punto = 14}},
        {6, 3, A{.Tipo = 6, .Codice = "0600003", .Ingresso = 3, .Punto = 3}},
        {17, 141, A{.Tipo = 17, .Codice = "1700141", .Ingresso = 1, .Punto = 141}},
        {19, 1200, A{.Tipo = 19, .Codice = "1901200", .ZonaLista = 12, .Punto = 12}},
        // line 2, slot 1, module digit 3 (no such module), point 5
        {7, 21305,
         A{.Tipo = 7, .Codice = "0721305", .IndiceSlot = 1, .IndiceLinea = 2, .CifraModulo = 3, .Punto = 5}},
        {7, 11105,
         A{.Tipo = 7,
           .Codice = "0711105",
           .IndiceSlot = 1,
           .IndiceLinea = 1,
           .IndiceModulo = 2,
           .CifraModulo = 1,
           .Punto = 5}},
        {8, 1305, A{.Tipo = 8, .Codice = "0801305", .IndiceSlot = 1, .CifraModulo = 3, .Punto = 5}},
        {12, 5, nessuno},
        {9, 0, nessuno},
        {9, -4, nessuno},
    };
    for (Caso& c : casi) {
        IndirizzoElemento a;
        a.Tipo = 33; // any previous content is cleared
        a.Punto = 77;
        panelcomm::IndirizzoElementoDaTipo(a, c.tipo, c.numero);
        EXPECT_EQ(a.Numero, c.numero);
        // Numero keeps the number passed in even when no element results.
        c.atteso.Numero = c.numero;
        EXPECT_EQ(Campi(a), Campi(c.atteso)) << c.tipo << "/" << c.numero;
    }
}

TEST_F(IndirizziTest, BuildFromEventByPanelFamily) {
    // On type 0, events 24 to 26 share one numbering: up to 5 is an input, and from 6 on an
    // output, so 6 is output 1 and 9 is output 4. Type 7 does not split, so 9 stays 9. On type 11
    // the last two digits decide for event 3: 1200 ends in 00 and gives kind 19, while 1203 gives
    // kind 2, element 3 of zone 12.
    struct Caso {
        int tipoPeriferica, evento, numero;
        const char* codice;
    } casi[] = {
        {0, 24, 3, "0600003"}, // the maker's panel: auxiliary input 3
        {0, 24, 9, "0500004"}, // ... output 4
        {0, 26, 5, "0600005"},     {0, 25, 6, "0500001"},    {0, 27, 142, "1700142"},
        {0, 3, 17, "0900017"},     {0, 3, 0, "0000000"},     {0, 4, 17, "0000000"}, // not a zone code
        {0, 126, 5, "0000000"},    {0, 0, 5, "0000000"},     {11, 3, 1200, "1901200"},
        {11, 3, 1203, "0201203"}, // zone-list panel
        {11, 97, 1203, "0101203"}, {11, 70, 300, "0400300"}, {11, 62, 200, "0300200"},
        {3, 3, 21305, "0721305"},  {5, 3, 1305, "0801305"}, // slot-based panels
        {7, 24, 9, "0500009"},     {7, 3, 9, "0900009"},    // Zentar
    };
    for (const Caso& c : casi) {
        IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaEvento(a, c.tipoPeriferica, c.evento, c.numero);
        EXPECT_EQ(a.Codice, c.codice)
            << "type " << c.tipoPeriferica << " event " << c.evento << " n " << c.numero;
        EXPECT_EQ(a.Tipo == -1, QString::fromLatin1(c.codice) == "0000000");
        EXPECT_EQ(a.Numero, c.numero);
    }
    IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaEvento(a, 0, 24, 9);
    EXPECT_EQ(a.LineaZona, 4);
    panelcomm::IndirizzoElementoDaEvento(a, 0, 24, 3);
    EXPECT_EQ(a.Ingresso, 3);
}

TEST_F(IndirizziTest, BuildFromElementCommandLikeTheEventSide) {
    // TipoZona 6 on type 0 follows the same split at 5. On type 11 the TipoZona is used as the
    // kind directly, so 19 with 1203 stays kind 19, where an event-3 number 1203 gives kind 2.
    struct Caso {
        int tipoPeriferica, tipoZona, numero;
        const char* codice;
    } casi[] = {
        {0, 6, 3, "0600003"},     {0, 6, 9, "0500004"},      {0, 9, 9, "0900009"},
        {0, 6, 0, "0000000"},     {11, 1, 1203, "0101203"},  {11, 4, 300, "0400300"},
        {11, 3, 200, "0300200"},  {11, 19, 1203, "1901203"}, {11, 2, 1203, "0201203"},
        {6, 6, 11105, "0711105"}, {8, 5, 9, "0500009"},      {8, 9, 9, "0900009"},
    };
    for (const Caso& c : casi) {
        IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaTipoZona(a, c.tipoPeriferica, c.tipoZona, c.numero);
        EXPECT_EQ(a.Codice, c.codice)
            << "type " << c.tipoPeriferica << " TipoZona " << c.tipoZona << " n " << c.numero;
    }
    IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaTipoZona(a, 11, 19, 1203);
    EXPECT_EQ(a.ZonaLista, 12);
    EXPECT_EQ(a.ElementoZona, 0);
}

TEST_F(IndirizziTest, ParseReadsBackWhatTheBuildersWrite) {
    // Every kind over a spread of numbers: the parsed address has the built one's coordinates.
    for (const int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 19}) {
        for (const int n : {1, 5, 99, 100, 141, 145, 512, 999, 1203, 10000, 11105, 21305, 29999, 99999}) {
            IndirizzoElemento costruito, letto;
            panelcomm::IndirizzoElementoDaTipo(costruito, tipo, n);
            // A combination the builder refuses has the all-zero code, whose number reads back as
            // 0 rather than n, so it cannot be compared.
            if (costruito.Tipo == -1) continue;
            // Asserted before the skip below, so even a number too large for its kind must give a
            // code that parses.
            ASSERT_TRUE(panelcomm::DecodificaIndirizzoElemento(costruito.Codice, letto));
            // Kinds 5, 6, 9 and 17 carry their number in the last three digits.
            if ((tipo == 5 || tipo == 6 || tipo == 9 || tipo == 17) && n > 999) continue;
            if (tipo == 5) letto.Punto = letto.LineaZona; // a zone's point is its number
            EXPECT_EQ(Campi(letto), Campi(costruito)) << tipo << "/" << n;
            EXPECT_EQ(letto.Numero, n);
        }
    }
}

TEST_F(IndirizziTest, ParseEdgeCases) {
    IndirizzoElemento a;
    // The all-zero code is well formed and parses, yet names no element: true here does not mean
    // that a kind was found.
    EXPECT_TRUE(panelcomm::DecodificaIndirizzoElemento("0000000", a));
    EXPECT_EQ(Campi(a), Campi(Atteso(-1, "0000000")));
    EXPECT_EQ(a.Numero, 0);

    EXPECT_TRUE(panelcomm::DecodificaIndirizzoElemento("1200345", a)); // a kind without coordinates
    EXPECT_EQ(Campi(a), Campi(Atteso(12, "1200345")));
    EXPECT_EQ(a.Numero, 345);

    EXPECT_TRUE(panelcomm::DecodificaIndirizzoElemento("0721305", a));
    EXPECT_EQ(a.IndiceModulo, 0); // module digit 3: there is no fourth module
    EXPECT_TRUE(panelcomm::DecodificaIndirizzoElemento("0711005", a));
    EXPECT_EQ(a.IndiceModulo, 1);

    // Longer texts (a reading's record) are read by their first seven characters.
    EXPECT_TRUE(panelcomm::DecodificaIndirizzoElemento("090001212:00:0001012026 21.5", a));
    EXPECT_EQ(a.Codice, "0900012");
    EXPECT_EQ(a.Punto, 12);

    // Too short, or anything but ASCII digits in the seven characters (letters, a space, a sign,
    // another script's digits, which QChar::isDigit takes): no element, never a guessed one.
    const QString arabo = QStringLiteral("09000") + QChar(0x0661) + QChar(0x0662); // U+0661 U+0662: "12"
    for (const QString& cattivo :
         {QString(), QStringLiteral("09"), QStringLiteral("090001"), QStringLiteral("09ab012"),
          QStringLiteral("09 0012"), QStringLiteral("0900 12"), QStringLiteral("09+0012"),
          QStringLiteral("-900012"), arabo}) {
        // A leftover kind from an earlier parse must not survive a failed one.
        a.Tipo = 9;
        EXPECT_FALSE(panelcomm::DecodificaIndirizzoElemento(cattivo, a)) << cattivo.toStdString();
        EXPECT_EQ(Campi(a), Campi(Atteso(-1, "0000000"))) << cattivo.toStdString();
        // Starting from -1 shows that failure writes 0 to both outputs, unlike the parser above,
        // which sets its kind to -1.
        int tipo = -1, numero = -1;
        EXPECT_FALSE(panelcomm::LeggiCodiceElemento(cattivo, tipo, numero));
        EXPECT_EQ(tipo, 0);
        EXPECT_EQ(numero, 0);
    }
}

} // namespace
