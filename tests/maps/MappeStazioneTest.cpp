// The maps as the running station shows them: the reception window's map list follows the maps of
// this station and of the connected Servers, a Server's announcement of changed maps closes every
// window that may hold a stale sector or map and refills the list, and a map window stays on its map
// when the map table is loaded again.
#include "maps/AmbienteMappe.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FrmPannelloRelay.h"
#include "app/Avvio.h"
#include "app/finestre/frmbase.h"
#include "events/finestre/FrmRicezione.h"
#include "links/AccessiLink.h"
#include "links/LetturaLink.h"
#include "links/MessaggioServizio.h"
#include "links/ServiziLinks.h"
#include "maps/DatabaseMappe.h"
#include "maps/finestre/frmMappaBmp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>

namespace {

using namespace maps;

class MappeStazioneTest : public testmappe::AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        links::ImpostaServiziLinks(nullptr); // the station's own services
        s5 = core::PathBase + "s5/";
        Monitorata(5, s5);
        NodoMonitor();
        app::MappeAbilitate = true;
        Esegui(core::PathDati + "Mappe.mdb",
               {"INSERT INTO Mappe VALUES (1, -1, 'Ingresso', 0, -1, 'i.bmp', 'Model', -1)",
                "INSERT INTO Mappe VALUES (2, 0, 'Spenta', 1, 0, 's.bmp', 'Model', -1)"});
        Esegui(s5 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (4, -1, 'Quinta', 0, -1, 'q.bmp', 'Model', -1)"});
    }
    void TearDown() override {
        delete events::FrmRicezione::Aperta();
        delete frmMappaBmp::Aperta();
        AmbienteMappe::TearDown();
    }
    static QStringList Voci(const QComboBox* c) {
        QStringList v;
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
        return v;
    }
    static int Indice(int idWks, int idMappa) {
        for (int m = 1; m <= NumMappe; ++m)
            if (TabMappe[m].IdWks == idWks && TabMappe[m].IdMappa == idMappa) return m;
        return -1;
    }
    QString s5;
};

TEST_F(MappeStazioneTest, AServersChangedMapsCloseTheStaleWindowsAndRefillTheReceptionMapList) {
    app::frmbase principale(false);
    LoadListaTotaleMappe();
    events::FrmRicezione& ricezione = events::FrmRicezione::Istanza();
    // The Server's link is down: its maps are not offered, nor a disabled one.
    EXPECT_EQ(Voci(ricezione.ListaMappe()), QStringList({"Ingresso"}));

    links::SetConnessoLink(1, 1, -1);
    ASSERT_TRUE(MostraMappa(Indice(1, 1), 0));
    QPointer<frmMappaBmp> mappa = frmMappaBmp::Aperta();
    ASSERT_TRUE(mappa && mappa->isVisible());
    ASSERT_TRUE(actuators::MostraFrmPannelloRelay());
    QPointer<actuators::FrmPannelloRelay> relay = actuators::FrmPannelloRelay::Istanza();
    ASSERT_TRUE(relay && relay->isVisible());

    // Server 05 adds a map and says so.
    Esegui(s5 + "Mappe.mdb", {"INSERT INTO Mappe VALUES (6, -1, 'Magazzino', 1, 0, 'm.bmp', 'Model', -1)"});
    links::ComunicazioneDiServizio(1, 1, links::ComponiMessaggioServizio(125, 5, 1, 0, 0, {}));
    EXPECT_TRUE(!mappa || !mappa->isVisible());
    EXPECT_TRUE(!relay || !relay->isVisible());
    EXPECT_EQ(Voci(ricezione.ListaMappe()), QStringList({"Ingresso", "Quinta", "Magazzino"}));

    // The operator picks the new map in the list: it opens.
    ricezione.ClickListaMappe(2);
    ASSERT_NE(frmMappaBmp::Aperta(), nullptr);
    EXPECT_EQ(IdxMappaAperta, Indice(5, 6));
    EXPECT_EQ(frmMappaBmp::Aperta()->windowTitle(), "Magazzino");

    // This station's map saved under a new name: the list shows it at once.
    TabMappe[Indice(1, 1)].Descrizione = "Atrio";
    SaveMappa(Indice(1, 1));
    EXPECT_EQ(Voci(ricezione.ListaMappe()), QStringList({"Atrio", "Quinta", "Magazzino"}));
}

// The map table rebuilt (here by deleting another map) leaves the open window's map index on its
// map, so its blink and state refresh go on.
TEST_F(MappeStazioneTest, AnOpenMapWindowKeepsItsMapAcrossAReloadOfTheMaps) {
    app::frmbase principale(false);
    links::SetConnessoLink(1, 1, -1);
    LoadListaTotaleMappe();
    ASSERT_TRUE(MostraMappa(Indice(5, 4), 0));
    const int prima = IdxMappaAperta;
    CancellaMappa(2); // this station's disabled map goes: the table is loaded again
    EXPECT_EQ(Indice(1, 2), -1);
    ASSERT_NE(IdxMappaAperta, -1);
    EXPECT_EQ(TabMappe[IdxMappaAperta].IdWks, 5);
    EXPECT_EQ(TabMappe[IdxMappaAperta].IdMappa, 4);
    EXPECT_NE(IdxMappaAperta, prima) << "the map moved up in the rebuilt table";

    // A map that is gone leaves no index to a stale record.
    Esegui(s5 + "Mappe.mdb", {"DELETE FROM Mappe WHERE IdMappa = 4"});
    LoadListaTotaleMappe();
    EXPECT_EQ(IdxMappaAperta, -1);
}

} // namespace

namespace {

// The relay panel holds the cards by their place in the list: a Server's relay cards received
// again, or taken away with its link, close it first, so it never switches a card that took
// another's place.
TEST_F(MappeStazioneTest, AServersRelayCardsReloadedOrGoneCloseTheRelayPanel) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // what earlier tests closed
    app::frmbase principale(false);
    for (int volta = 0; volta < 2; ++volta) {
        ASSERT_TRUE(actuators::MostraFrmPannelloRelay());
        QPointer<actuators::FrmPannelloRelay> relay = actuators::FrmPannelloRelay::Istanza();
        ASSERT_TRUE(relay && relay->isVisible());
        if (volta == 0)
            links::serviziLinks().CodiceServizio(601, 1, 1,
                                                 links::ComponiMessaggioServizio(601, 5, 1, 0, 0, {}));
        else
            links::serviziLinks().TogliDispositiviRemoti(5);
        EXPECT_TRUE(!relay || !relay->isVisible()) << volta;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
