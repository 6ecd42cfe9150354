// The tape command windows: list, settings (saved at once) and the map pop-up (its send button
// follows right 13, another station's command goes to its owner as "K"); one screenshot each.
#include "AmbienteAttuatori.h"
#include "support/Foto.h"

#include "actuators/VideoTape.h"
#include "actuators/finestre/FrmClickCmdSeriale.h"
#include "actuators/finestre/FrmImpVideoTape.h"
#include "actuators/finestre/FrmLVideoTape.h"
#include "operators/GlobaliOperatori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

using testsupport::Foto;

// Two tape devices are set up in the global table: device 2 of this station at position 1, and
// device 5 of station 4 at position 2, reached over link node 1.
class FinestreVideoTapeTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        for (int id : {2, 5}) {
            const int pos = ++NumTape;
            RecordVideoTape& t = *Tape(pos);
            t = {};
            // IdWks decides the owner. The local device has no link node, while the other one
            // points to node 1, item 1, where the pop-up test puts its simulated link.
            t.IdWks = id == 2 ? 1 : 4;
            t.NodoLink = id == 2 ? 0 : 1;
            t.ItemLink = 1;
            t.idTape = id;
            t.Tipo = 1;
            t.NumComandi = ComandiVideoTape;
            ClearComandiVideoTape(pos);
        }
        // Only the device at position 1 is local, so the table holds the local one first and the
        // remote one after it.
        NumTapeLocali = 1;
        ComandoTape(1, 1)->Descrizione = "Registra ingresso";
        operators::OperatoreCorrente.Accessi[13] = -1;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        AmbienteAttuatori::TearDown();
    }
};

TEST_F(FinestreVideoTapeTest, TheListOpensACommandWhoseSettingsAreSavedAtOnce) {
    FrmLVideoTape* lista = FrmLVideoTape::Mostra();
    ASSERT_EQ(lista->ListaVideoTapes()->count(), 25) << "only this station's device";
    EXPECT_EQ(lista->ListaVideoTapes()->item(0)->text(), "02-01 Registra ingresso");
    Foto(lista, "FrmLVideoTape_en.png");
    // Rows count from 0 and commands from 1, so row 2 opens command 3.
    lista->ListaVideoTapes()->setCurrentRow(2);
    lista->ClickApri();
    FrmImpVideoTape* f = FrmImpVideoTape::Istanza();
    ASSERT_NE(f, nullptr);
    f->Descrizione()->setText("Stop");
    f->Comando(1)->setText("STOP");
    // The index in the box is stored as it is: entry 4 becomes Tipo 4.
    f->TipoSensore()->setCurrentIndex(4);
    Foto(f, "FrmImpVideoTape_en.png");
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(ComandoTape(1, 3)->Comando, "STOP");
    EXPECT_EQ(ComandoTape(1, 3)->Tipo, 4);
    // The list is still open and must show the new text without being opened again.
    EXPECT_EQ(lista->ListaVideoTapes()->item(2)->text(), "02-03 Stop");
    auto db = platform::dao::Database::Open(core::PathBase + "VideoTape.MDB", true);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM VideoTapes WHERE NumVideoTape=3").RecordCount(), 1);
}

TEST_F(FinestreVideoTapeTest, ThePopUpSendsAnotherStationsCommandToItsOwner) {
    // The connection to station 4 gets a simulated link that keeps the texts sent. MON is the
    // first node added, so it is node 1, the one device 5 names in NodoLink.
    auto link = std::make_shared<testlinks::LinkFinto>();
    Connessione(links::ConnMonitor, 4, 1).Socket = link;
    links::AddFoglia(links::AddNodoLinks("MON"));
    links::InitStatoLinks();
    operators::OperatoreCorrente.Accessi[13] = 0;
    FrmClickCmdSeriale* f = FrmClickCmdSeriale::Mostra(2, 7, "Videoregistratore 5");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ClickCmdSerialeAperta);
    EXPECT_FALSE(f->AttivaButton()->isEnabled());
    // The close is followed by a run of the events before the flag is read. The window is then
    // opened anew, so that its button follows the changed right.
    FrmClickCmdSeriale::ChiudiCmdSerialeClickAttiva();
    QApplication::processEvents();
    EXPECT_FALSE(ClickCmdSerialeAperta);
    operators::OperatoreCorrente.Accessi[13] = -1;
    f = FrmClickCmdSeriale::Mostra(2, 7, "Videoregistratore 5");
    EXPECT_TRUE(f->AttivaButton()->isEnabled());
    Foto(f, "FrmClickCmdSeriale_en.png");
    f->ClickAttiva();
    // K, then station 04, device 005 and command 007. Mostra was given position 2, but the text
    // carries the device's id 5, since the owner has its own positions.
    EXPECT_EQ(link->Prendi(), (QStringList{"Invia K04005007"}));
}

} // namespace
