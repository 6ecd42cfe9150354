// Maps built from the configuration: which maps come out, which items each holds, and what is
// stored.
#include "maps/AmbienteMappe.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "maps/DatabaseMappe.h"
#include "maps/GenerazioneMappe.h"
#include "maps/GlobaliMappe.h"
#include "panels/TipiPeriferica.h"

namespace {

using namespace maps;
using testmappe::AmbienteMappe;

// The tests fill the panel and camera tables, run the generator and compare one station's maps as
// text, so a single comparison covers the order of the maps, the order of their items and the
// fields.
class GenerazioneMappeTest : public AmbienteMappe {
protected:
    // "file|level|kind:panel:sector:element:left:top ..." for every map of `idWks`, in order.
    static QStringList Mappe(int idWks) {
        QStringList r;
        for (int m = 1; m <= NumMappe; ++m) {
            const RecordMappa& mappa = TabMappe[m];
            if (mappa.IdWks != idWks) continue;
            QStringList items;
            for (int i = 1; i <= mappa.NumItem; ++i) {
                const RecordItemMappa& it = mappa.Items[i];
                // A camera item has a server and a channel in place of panel and sector, so 12:9:2
                // reads as channel 2 of camera 9.
                items << QStringLiteral("%1:%2:%3:%4:%5:%6")
                             .arg(it.TipoItem)
                             .arg(it.TipoItem == 12 ? it.IdCamera : it.CodPeriferica)
                             .arg(it.TipoItem == 12 ? it.Canale : it.Settore)
                             .arg(it.Elemento.Codice)
                             .arg(it.Left)
                             .arg(it.Top);
            }
            r << mappa.NomeFile + "|" + QString::number(mappa.Livello) + "|" + items.join(' ');
        }
        return r;
    }
    // The index i of a sensor's position becomes the level of the map: position 2 gives piano.bmp
    // level 2, position 4 gives cantina.bmp level 4.
    static void Posizione(panels::RecordSensore& s, int i, const QString& file, float left, float top) {
        s.Mappe[size_t(i)] = {file, left, top};
    }
    static void Posizione(panels::RecordRele& r, const QString& file, float left, float top) {
        ++r.NumMappe;
        // Entry 0 stays unused, so the first position makes the list two long.
        r.Mappe.resize(r.NumMappe + 1);
        r.Mappe[r.NumMappe] = {file, left, top};
    }
};

TEST_F(GenerazioneMappeTest, ASharedFileGivesOneMapWithBothItemsAndOnlyOwnMapsAreTouched) {
    // A monitored station's map with the same file name: it must get nothing.
    const int altrui = NuovaMappa(2, 1, 1);
    TabMappe[altrui].NomeFile = "piano.bmp";

    const int p = NuovaPeriferica(1, 12, 1);
    panels::RecordPeriferica& per = panels::ListaPeriferiche[p];
    // The sector's own position goes onto the main map: 400:500 turns up there as the kind 10
    // item.
    per.Settori[3].MappaLeft = 400;
    per.Settori[3].MappaTop = 500;
    per.NumSensori = 2;
    per.Sensori.resize(3);
    per.Sensori[1].Settore = 3;
    Posizione(per.Sensori[1], 2, "piano.bmp", 10, 20);
    Posizione(per.Sensori[1], 4, "cantina.bmp", 30, 40);
    per.Sensori[2].Settore = 3; // four empty positions: placed nowhere
    per.ListaRele.resize(3);
    // The relay names the file the sensor already used, so it joins that map as its second item.
    // Its code ends in 2, its index in the list.
    Posizione(per.ListaRele[2], "piano.bmp", 50, 60);
    NuovaKey(p, 3);
    panelcomm::ListaCentraliOnLine[NuovaKey(p, 4)].CodPeriferica = 0; // no panel code: no icon
    NuovaKey(p, 5, true);                                             // a free entry
    const int estranea = NuovaPeriferica(2, 40, 1);
    NuovaKey(estranea, 1);
    panels::ListaPeriferiche[estranea].NumSensori = 1;
    panels::ListaPeriferiche[estranea].Sensori.resize(2);
    Posizione(panels::ListaPeriferiche[estranea].Sensori[1], 1, "piano.bmp", 1, 1);

    GeneraMappeAutomatiche();

    EXPECT_EQ(Mappe(1), (QStringList{
                            "Main01.bmp|0|10:12:3:0000000:400:500",
                            "piano.bmp|2|9:12:3:0900001:10:20 5:12:0:0500002:50:60",
                            "cantina.bmp|4|9:12:3:0900001:30:40",
                        }));
    EXPECT_EQ(TabMappe[altrui].NumItem, 0) << "another station's map receives no item";
    EXPECT_TRUE(TabMappe[2].Main);
    // The other station's map takes index 1, so the main map is at 2 and piano.bmp at 3, with id 2
    // within its own station.
    EXPECT_EQ(TabMappe[3].IdMappa, 2) << "ids are this station's own, not positions in the table";
    EXPECT_TRUE(TestiLog().isEmpty()) << Log().toStdString();

    // What was stored comes back the same.
    const QStringList generate = Mappe(1);
    // Emptying the tables first proves that the maps come back from storage and not from memory;
    // the generator must have stored them itself, as no save is called here.
    ResetModelloMappe();
    LoadListaTotaleMappe();
    EXPECT_EQ(Mappe(1), generate);
    EXPECT_EQ(TabMappe[IdxMainMappaLocale].NomeFile, "Main01.bmp");
}

TEST_F(GenerazioneMappeTest, SlotSensorsAndCameraChannelsAreNumberedByTheirPlace) {
    ASSERT_TRUE(panels::IsTarvesco(3));
    const int p = NuovaPeriferica(1, 7, 3);
    panels::RecordPeriferica& per = panels::ListaPeriferiche[p];
    per.NumSlot = 2;
    per.Slot.resize(3);
    per.Slot[1].Tipo = 0;
    Posizione(per.Slot[1].Sensori[5], 1, "a.bmp", 1, 2);
    per.Slot[2].Tipo = 1;
    panels::RecordModulo& modulo = per.Slot[2].Linee[2].Moduli[2];
    modulo.NumSensori = 3;
    modulo.Sensori.resize(4);
    Posizione(modulo.Sensori[3], 1, "a.bmp", 3, 4);

    actuators::NumCamere = 2;
    actuators::ListaCamere.resize(3);
    actuators::ListaCamere[1].IdWks = 1;
    actuators::ListaCamere[1].idCamera = 9;
    actuators::ListaCamere[1].NumCanali = 2;
    actuators::ListaCamere[1].Canali.resize(3);
    actuators::ListaCamere[1].Canali[2].NumMappe = 1;
    actuators::ListaCamere[1].Canali[2].Mappe = {{}, {"a.bmp", 5, 6}};
    // The copy keeps id 9 and its position on a.bmp, so the station number alone must keep it out.
    actuators::ListaCamere[2] = actuators::ListaCamere[1];
    actuators::ListaCamere[2].IdWks = 2; // a monitored station's server

    GeneraMappeAutomatiche();

    const QStringList mappe = Mappe(1);
    ASSERT_EQ(mappe.size(), 2);
    // All three places name a.bmp, so they share one map: slot sensor, module sensor, camera
    // channel. The two sensor codes end in the sensor's index, 005 and 03.
    EXPECT_EQ(mappe[1], "a.bmp|1|8:7:1:0801005:1:2 7:7:1:0722103:3:4 12:9:2:0000000:5:6");
    EXPECT_EQ(TabMappe[2].Items[3].IdxCamera, 1) << "the camera item is linked to its server";
}

TEST_F(GenerazioneMappeTest, NoMapIsMadeWhenNoIdOfThreeDigitsIsLeft) {
    // Uses up ids 1 to MaxId3 for this station. The extra map of station 2 repeats id 1 and
    // explains the + 1 in the count below.
    for (int id = 1; id <= MaxId3; ++id)
        NuovaMappa(1, id, 1);
    NuovaMappa(2, 1, 1); // a monitored station's maps do not count
    panels::RecordSensore s;
    Posizione(s, 1, "nuova.bmp", 1, 1);
    GeneraItemSensore(12, 9, 1, s);
    EXPECT_EQ(NumMappe, MaxId3 + 1);
    EXPECT_TRUE(LogContiene("no map id of three digits is left for nuova.bmp")) << Log().toStdString();
}

} // namespace
