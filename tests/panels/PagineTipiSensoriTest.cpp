// The sensor-type window's working copy: three pages of 21 types, what is typed kept across pages,
// nothing in the sensor icon set until it is stored, and the stored set in the icon database.
#include "AmbientePeriferiche.h"

#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/SchemiIcone.h"
#include "panels/PagineTipiSensori.h"
#include "panels/SchedePeriferiche.h"

using namespace panels;

namespace {

// Gives types 0 to MaxTipoSensore recognisable names, then takes the working copy. The order
// matters: names set after CopyTmpIconeSensori would not be seen by pagine.
class PagineTipiSensoriTest : public testpanels::AmbientePeriferiche {
protected:
    void SetUp() override {
        AmbientePeriferiche::SetUp();
        for (int t = 0; t <= MaxTipoSensore; ++t)
            maps::IconeSensori[t].Descrizione = QString("Type %1").arg(t);
        pagine.CopyTmpIconeSensori();
    }
    PagineTipiSensori pagine;
};

} // namespace

TEST_F(PagineTipiSensoriTest, PagesAndTheirButtons) {
    struct Passo {
        bool avanti; // else back
        bool mossa;
        int inizio;
        bool indietroVisibile, avantiVisibile;
        const char* primo; // description at position 0
    };
    EXPECT_FALSE(pagine.IndietroVisibile());
    EXPECT_TRUE(pagine.AvantiVisibile());
    EXPECT_EQ(pagine.Voce(20).Descrizione, "Type 20");
    // The steps run in sequence on one object, so each row starts from the page the previous one
    // left. A move past either end returns false and leaves the page where it was: forward from 42
    // stays at 42.
    const Passo passi[] = {
        {false, false, 0, false, true, "Type 0"}, {true, true, 21, true, true, "Type 21"},
        {true, true, 42, true, false, "Type 42"}, {true, false, 42, true, false, "Type 42"},
        {false, true, 21, true, true, "Type 21"}, {false, true, 0, false, true, "Type 0"},
    };
    for (const Passo& p : passi) {
        EXPECT_EQ(p.avanti ? pagine.Avanti() : pagine.Indietro(), p.mossa);
        EXPECT_EQ(pagine.InizioPagina(), p.inizio);
        EXPECT_EQ(pagine.IndietroVisibile(), p.indietroVisibile) << p.inizio;
        EXPECT_EQ(pagine.AvantiVisibile(), p.avantiVisibile) << p.inizio;
        EXPECT_EQ(pagine.Voce(0).Descrizione, p.primo);
    }
    // Voce takes a position in the page, not a type number: 42 + 20 gives type 62.
    pagine.Avanti();
    pagine.Avanti();
    EXPECT_EQ(pagine.Voce(20).Descrizione, "Type 62") << "the last page ends on the last type";
}

TEST_F(PagineTipiSensoriTest, TypedTextStaysAcrossPagesAndReachesTheSetOnlyWhenStored) {
    pagine.Avanti();
    // The second page starts at 21, so position 3 is type 24, the one checked in the set below.
    pagine.MemorizzaVoce(3, "barriera.png", "Barriera");
    pagine.Avanti();
    pagine.Indietro();
    EXPECT_EQ(pagine.Voce(3).Descrizione, "Barriera");
    EXPECT_EQ(pagine.Voce(3).FileIcone, "barriera.png");
    EXPECT_EQ(maps::IconeSensori[24].Descrizione, "Type 24") << "not yet stored";
    EXPECT_EQ(DescrTipoSensore(24), "Type 24");

    // A new opening starts over from the set.
    PagineTipiSensori annullata;
    // A second object is used so that pagine keeps its typed text, which is still to be stored.
    annullata.CopyTmpIconeSensori();
    EXPECT_EQ(annullata.InizioPagina(), 0);
    annullata.Avanti();
    EXPECT_EQ(annullata.Voce(3).Descrizione, "Type 24");

    // The database must exist before SetIconeSensori, which writes the set to it.
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "cfgico.mdb", maps::SchemaIcone()));
    pagine.SetIconeSensori();
    EXPECT_EQ(DescrTipoSensore(24), "Barriera") << "the sensor windows list the new name";
    // Only the file name is dropped; the description typed with it is kept.
    EXPECT_EQ(maps::IconeSensori[24].FileIcone, "") << "a file that is not there is forgotten";
    EXPECT_TRUE(Segnalato("File icon not found:barriera.png"));

    // Empties the set in memory first, otherwise the names would still be there and the reload
    // would prove nothing.
    maps::clearicons(maps::TipoIconeSensori);
    maps::LoadIcone();
    EXPECT_EQ(DescrTipoSensore(24), "Barriera") << "stored in the icon database";
    EXPECT_EQ(DescrTipoSensore(23), "Type 23");
}
