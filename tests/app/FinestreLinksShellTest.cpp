// The server access window as the key poll reaches it through the shell: the key of an operator of
// the Server's directory answers the waiting request and closes the window; an unknown key does not.
#include "AvvioFixture.h"

#include "app/FinestreLinksShell.h"
#include "links/AccessiLink.h"
#include "links/AccessoServer.h"
#include "links/finestre/PasswordServer.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"

#include <QApplication>

using namespace testavvio;

namespace {

// Each test starts with one saved operator, code 0007 and serial key 4242, and one access request
// waiting on leaf 1 of the MON node whose index is kept in mon.
class ChiaveServer : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        // The count is a global shared with other tests, so TearDown puts the default back.
        operators::IterazioniHash = 1000;
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(operators::PercorsoOperatori(), operators::SchemaOperatori()));
        operators::InitOperatore(operators::OperatoreInModifica);
        operators::OperatoreInModifica.CodOperatore = "0007";
        operators::OperatoreInModifica.Cognome = "Rossi";
        operators::OperatoreInModifica.Password = "Segreta1";
        operators::OperatoreInModifica.SerialKey = 4242;
        // SaveOperatore takes no arguments: the record and this flag reach it through globals, so
        // both must be filled in before the call.
        operators::NuovoOperatore = true;
        ASSERT_TRUE(operators::SaveOperatore());

        links::WksLocale.TipoWKS = links::Terminal;
        links::WksLocale.IdWKS = 2;
        links::RecordConnessione c;
        links::InitConnessione(c, links::ConnMonitor);
        c.ServId = 1;
        c.TermId = 2;
        c.Connessione = 2;
        links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, c);
        mon = links::AddNodoLinks("MON");
        links::NodiLinks[mon].Foglie[links::AddFoglia(mon)].Id = 1;
        links::InitStatoLinks();
        links::InitCodaRichiesteAccesso();
        // Queued last, once the node states and the request queue have been initialised.
        links::AccodaRichiestaAccesso(mon, 1, false);
    }
    void TearDown() override {
        // Aperta gives null once the window has closed, and deleting null does nothing, so this
        // serves both outcomes of a test.
        delete links::PasswordServer::Aperta();
        operators::IterazioniHash = operators::IterazioniPredefinite;
        AvvioTest::TearDown();
    }
    int mon = 0;
};

TEST_F(ChiaveServer, TheKeyOfAnOperatorAnswersTheWaitingRequest) {
    ASSERT_TRUE(links::PasswordServer::Mostra());
    // No saved operator has serial 999, so the request must stay unanswered.
    app::CheckKeyServer(999);
    EXPECT_TRUE(links::PasswordServer::Aperta()) << "an unknown key";
    EXPECT_TRUE(links::PasswordServerOk);
    app::CheckKeyServer(4242);
    // Pending Qt events run here, so closing work left in the event queue is done before the
    // window is looked up.
    QApplication::processEvents();
    EXPECT_FALSE(links::PasswordServer::Aperta());
    EXPECT_FALSE(links::PasswordServerOk || links::PasswordServerAperta);
    EXPECT_EQ(links::GetCodOperatoreLink(mon, 1), "0007");
    EXPECT_EQ(links::GetAttesaPasswordLink(mon, 1), 0);
    // The window gone, a later key finds nothing to answer.
    app::CheckKeyServer(4242);
    EXPECT_FALSE(links::PasswordServer::Aperta());
}

} // namespace
