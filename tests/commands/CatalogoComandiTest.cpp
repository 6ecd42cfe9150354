// The delivered command catalogue as the station reads it: its action codes are the executors',
// the two camera commands that take a parameter are 3 and 4, and the family rules decide which
// commands a panel and a station offer.
#include "commands/AmbienteComandi.h"
#include "links/Links.h"
#include "platform/LanguageTexts.h"

#include <QSet>

using namespace commands;
using testcomandi::AmbienteComandi;

namespace {

// The inherited SetUp has already created codcmd.mdb from the schema and loaded it, so the tests
// start with a filled catalogue whose ids run from 1 to MaxIdComando.
class CatalogoComandiTest : public AmbienteComandi {};

TEST_F(CatalogoComandiTest, TheDeliveredCatalogueCarriesOnlyCodesTheExecutorsKnow) {
    const QMap<int, QSet<int>> codici = {
        {ComandoTelecamera, {71, 72, 73, 74}},
        {ComandoRelay, {28, 29}},
        {ComandoTape, {0}},
        {ComandoShell, {0}},
        {ComandoPeriferica,
         {1000, 1001, 1002, 1003, 1004, 1006, 1033, 1034, 1041, 1042, 1045, 1091, 1092, 1093, 1094, 1131}},
        {ComandoElemento, {15, 16, 30, 31, 32, 35, 36, 37, 38}},
    };
    // An empty catalogue would skip the loop and its checks, so the test stops here.
    ASSERT_GT(MaxIdComando, 0);
    platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
    QSet<int> pannello;
    for (int id = 1; id <= MaxIdComando; ++id) {
        const RecordComando& c = CatalogoComandi[id];
        SCOPED_TRACE(id);
        EXPECT_EQ(c.IdComando, id);
        ASSERT_TRUE(codici.contains(c.TipoComando));
        EXPECT_TRUE(codici[c.TipoComando].contains(c.RefComando)) << c.RefComando;
        EXPECT_EQ(c.ComandoinMacro, -1);
        // Checked both ways: an element command must name a zone type, and any other command must
        // have none.
        EXPECT_EQ(c.TipoZona != 0, c.TipoComando == ComandoElemento);
        EXPECT_GT(c.NumLang, 0);
        EXPECT_FALSE(platform::TestiLingua::Istanza().Testo(c.NumLang).startsWith('['));
        if (c.TipoComando == ComandoPeriferica) pannello << c.RefComando;
    }
    // The loop shows that no unknown code is present; this comparison adds the reverse for panel
    // commands, failing if a listed code has no catalogue row.
    EXPECT_EQ(pannello, codici[ComandoPeriferica]) << "every panel command is catalogued";
    // The macro editor asks for a parameter for commands 3 and 4 only.
    EXPECT_EQ(CatalogoComandi[3].TipoComando, ComandoTelecamera);
    // These entries are fetched by id, so renumbering the catalogue rows breaks the check even if
    // the commands themselves are unchanged.
    EXPECT_EQ(CatalogoComandi[3].RefComando, 73);
    EXPECT_EQ(CatalogoComandi[4].RefComando, 74);
}

TEST_F(CatalogoComandiTest, FamilyRules) {
    // Pannello returns list indexes, here 1 to 5 in order of creation, and the rules are asked by
    // index rather than by panel code.
    const int ruvex = Pannello(1, 0), tarvesco = Pannello(2, 3), zentar = Pannello(3, 8),
              vendrasol = Pannello(4, 11), radio = Pannello(5, 12);
    // The action code alone is not enough: 15 is looked up with zone type 9 and with zone type 1,
    // which are separate rows. A result of 0 means no such row.
    const auto id = [](int ref, int tipoZona = 0) {
        for (int i = 1; i <= MaxIdComando; ++i)
            if (CatalogoComandi[i].RefComando == ref && CatalogoComandi[i].TipoZona == tipoZona) return i;
        return 0;
    };
    // The last case uses index 99, beyond the five panels, and expects a plain no.
    const struct {
        int idComando, pannello;
        bool si;
    } casi[] = {
        {id(1000), ruvex, true},     {id(1000), zentar, true},     {id(1000), radio, true},
        {id(1000), tarvesco, false}, {id(1003), zentar, false},    {id(1041), tarvesco, true},
        {id(1042), radio, true},     {id(1093), vendrasol, true},  {id(1131), ruvex, false},
        {id(15, 9), ruvex, true},    {id(16, 9), ruvex, false},    {id(16, 9), tarvesco, true},
        {id(30, 5), zentar, true},   {id(15, 1), vendrasol, true}, {id(15, 1), zentar, false},
        {id(71), ruvex, false}, // a camera command is no panel's
        {id(1000), 99, false},
    };
    // The rule answers yes as -1, not 1, so the expected value is spelled out.
    for (const auto& c : casi)
        EXPECT_EQ(IsComandoPerPeriferica(c.pannello, c.idComando), c.si ? -1 : 0)
            << c.idComando << " on " << c.pannello;
}

TEST_F(CatalogoComandiTest, ACommandIsInstalledWhenALineOfItsFamilyExists) {
    const auto id = [](int ref) {
        for (int i = 1; i <= MaxIdComando; ++i)
            if (CatalogoComandi[i].RefComando == ref) return i;
        return 0;
    };
    // No panel is added in this test, so the answers come from the line flags and the station
    // type.
    links::LinkTvcPresente = true; // a Tarvesco line only
    EXPECT_EQ(IsComandoInstallato(id(1041)), -1);
    EXPECT_EQ(IsComandoInstallato(id(1003)), 0);
    EXPECT_EQ(IsComandoInstallato(id(71)), -1) << "no family: always";
    links::LinkTcpPresente = true; // the maker's boards
    EXPECT_EQ(IsComandoInstallato(id(1003)), -1);
    // With both lines gone the command is refused again, which shows that the later yes comes from
    // the Terminal type alone.
    links::LinkTvcPresente = links::LinkTcpPresente = false;
    EXPECT_EQ(IsComandoInstallato(id(1041)), 0);
    links::WksLocale.TipoWKS = links::Terminal;
    EXPECT_EQ(IsComandoInstallato(id(1041)), -1) << "a Terminal offers every command";
    // The station is still a Terminal here, yet an id one past the end is refused.
    EXPECT_EQ(IsComandoInstallato(MaxIdComando + 1), 0);
}

TEST_F(CatalogoComandiTest, AMissingCatalogueLeavesItEmpty) {
    QFile::remove(dir.File("codcmd.mdb"));
    // SetUp had already filled the catalogue, so this second load must also clear what was in
    // memory.
    LoadComandi();
    EXPECT_EQ(MaxIdComando, 0);
    EXPECT_EQ(ComandoCatalogo(1), nullptr);
    EXPECT_EQ(IsComandoInstallato(1), 0);
}

} // namespace
