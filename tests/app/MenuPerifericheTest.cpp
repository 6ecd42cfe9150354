// The main window's panel entries open the panel list, the listing and the sensor types; the
// confirmation window deletes the chosen panel.
#include "AvvioFixture.h"

#include "app/Avvio.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmbase.h"
#include "links/ModelloLinks.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FrmElPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmTipiSensori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

using namespace testavvio;

namespace {

class MenuPeriferiche : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        for (int c : {4, 6}) {
            panels::RecordPeriferica p;
            panels::clearperiferica(links::WksLocale.IdWKS, c, p);
            p.descrizione = QString("Centrale %1").arg(c);
            panels::UpdateListaTotalePeriferiche(p, true);
        }
    }
    void TearDown() override {
        if (auto* c = app::FrmConferma::Istanza()) delete c;
        AvvioTest::TearDown();
    }
};

} // namespace

TEST_F(MenuPeriferiche, EntriesOpenTheWindowsAndGiveTheMainWindowBack) {
    app::frmbase w(false);
    w.show();
    w.EseguiVoce("mnuImpostaPeriferiche");
    panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza();
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_FALSE(app::FinestraPrincipaleAttiva);
    ASSERT_EQ(l->Lista()->count(), 2);

    l->Lista()->setCurrentRow(0);
    l->ClickCancella();
    app::FrmConferma* c = app::FrmConferma::Istanza();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(app::AzioneConferma, 1);
    c->ClickContinua();
    QApplication::processEvents();
    EXPECT_TRUE(panels::ListaPeriferiche[1].Cancellata);
    EXPECT_EQ(l->Lista()->count(), 1) << "the deleted panel leaves the list";
    EXPECT_TRUE(l->isEnabled());
    l->ClickChiudi();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);

    w.EseguiVoce("mnuElPerAlfabetico");
    panels::FrmElPeriferiche* e = panels::FrmElPeriferiche::Istanza();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Descrizioni()->count(), 1);
    EXPECT_FALSE(w.isEnabled());
    e->close();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());

    w.EseguiVoce("mnuImpostaSensori");
    ASSERT_NE(panels::FrmTipiSensori::Istanza(), nullptr);
    EXPECT_FALSE(w.isEnabled());
    panels::FrmTipiSensori::Istanza()->close();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());
}
