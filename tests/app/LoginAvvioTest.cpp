// A station with operators: the start timer shows the login window over a disabled main window,
// a wrong password is refused and logged, the right one logs in, the menus follow the operator's
// rights and the status panel shows who is logged in.
#include "AvvioFixture.h"

#include "app/finestre/frmbase.h"
#include "events/DbEventi.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/FrmElOperatori.h"
#include "operators/finestre/FrmLOperatori.h"
#include "operators/finestre/frmpassw.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"
#include "support/LogErrori.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace testavvio;

namespace {

// The start timer's own routines, with the rest of the start-up recorded.
class ServiziLogin : public ServiziRegistrati {
public:
    // Counts the list in memory, not the database: an operator that SaveOperatore has just stored
    // counts only after LoadListaOperatori.
    int NumeroOperatori() override { return static_cast<int>(operators::ListaOperatori.size()); }
    // The qualified call skips the recording class in between and runs the real routine, so a
    // login window really opens.
    void MostraLogin() override { app::ServiziAvvio::MostraLogin(); }
};

class LoginAvvio : public AvvioTest {
protected:
    // The base set-up goes first; this one then puts its own services and log file in place, and
    // the operator database starts empty so that each test stores the operators it needs.
    void SetUp() override {
        AvvioTest::SetUp();
        app::ImpostaServiziAvvio(&login);
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        // This count is global to the program, which is why TearDown puts the predefined one back.
        operators::IterazioniHash = 1000;
        CreaEqarn();
        // ApriDbEventi answers false when all went well, the reverse of CreateFromSchema and
        // SaveOperatore.
        ASSERT_FALSE(events::ApriDbEventi());
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(operators::PercorsoOperatori(), operators::SchemaOperatori()));
    }
    void TearDown() override {
        operators::IterazioniHash = operators::IterazioniPredefinite;
        AvvioTest::TearDown();
    }
    ServiziLogin login;
};

// Runs the whole way from stored operators to a shaped menu: two operators are saved, the start
// routine opens the login, one attempt fails and the next succeeds.
TEST_F(LoginAvvio, LoginWindowAtStartThenRightsShapeTheMenus) {
    operators::InitOperatore(operators::OperatoreInModifica);
    operators::OperatoreInModifica.CodOperatore = "0002";
    operators::OperatoreInModifica.Cognome = "Operator";
    operators::OperatoreInModifica.Nome = "Shift";
    operators::OperatoreInModifica.Password = "turno22";
    // Only the rights to take away are written, because InitOperatore leaves the others granted;
    // 0001 below keeps them all.
    for (int n : {0, 1, 8})
        operators::OperatoreInModifica.Accessi[static_cast<size_t>(n)] = 0;
    operators::NuovoOperatore = true;
    ASSERT_TRUE(operators::SaveOperatore());
    // OperatoreInModifica is one shared record: without this reset 0001 would inherit the names
    // and the cleared rights of 0002.
    operators::InitOperatore(operators::OperatoreInModifica);
    operators::OperatoreInModifica.CodOperatore = "0001";
    operators::OperatoreInModifica.Password = "capo11";
    operators::NuovoOperatore = true;
    ASSERT_TRUE(operators::SaveOperatore());

    app::frmbase w(false);
    w.show();
    // Must follow both saves and come before the start routine, which decides on the login by the
    // size of this list.
    operators::LoadListaOperatori();
    operators::InitOperatoreCorrente();
    w.TimerStart().SetInterval(100);
    // Calling the timer's routine directly runs the start at once, with no wait for the interval.
    app::TimerStart(w.TimerStart());

    operators::frmpassw* f = operators::frmpassw::Istanza();
    ASSERT_NE(f, nullptr) << "operators exist: the login window at start";
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(w.isEnabled());
    EXPECT_FALSE(app::FinestraPrincipaleAttiva);

    f->Codice()->setText("0002");
    // The password is a valid one, but it belongs to 0001. The refusal must leave the same window
    // open, the current operator at 0000 and exactly one line in the log.
    f->Password()->setText("capo11");
    f->InvioPassword();
    EXPECT_EQ(operators::frmpassw::Istanza(), f);
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0000");
    EXPECT_EQ(
        testsupport::TestiLogErrori(dir.File("corvel.log")).filter("login refused for code \"0002\"").size(),
        1);

    // Stored as turno22 and typed in capitals, so letter case does not count. The code is not
    // typed again: the field must still hold 0002 after the refusal.
    f->Password()->setText("TURNO22");
    f->InvioPassword();
    QApplication::processEvents();
    EXPECT_EQ(operators::frmpassw::Istanza(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0002");
    // With rights 0, 1 and 8 cleared these four entries are disabled, while mnuEventi stays
    // enabled to show that the login did not simply block everything.
    EXPECT_FALSE(w.Voce("mnuImpostaOperatori")->isEnabled()) << "0001 holds right 0, 0002 does not";
    EXPECT_FALSE(w.Voce("mnuImpostaPeriferiche")->isEnabled());
    EXPECT_FALSE(w.Voce("MnuCollegamento")->isEnabled());
    EXPECT_FALSE(w.Voce("Toolbar1:1")->isEnabled());
    EXPECT_TRUE(w.Voce("mnuEventi")->isEnabled());
    EXPECT_FALSE(w.Voce("mnuDebug")->isVisible());
    // The second Operator is the surname, followed by the name Shift. Only the start is compared,
    // as more text follows the dash.
    EXPECT_TRUE(w.TestoPanelOra()->text().startsWith("Operator 0002 Operator Shift - "))
        << w.TestoPanelOra()->text().toStdString();
}

TEST_F(LoginAvvio, OperatorMenusOpenTheAdministrationOnlyWithTheRights) {
    for (const char* codice : {"0001", "0002"}) {
        operators::InitOperatore(operators::OperatoreInModifica);
        operators::OperatoreInModifica.CodOperatore = QString::fromLatin1(codice);
        operators::OperatoreInModifica.Password = "pw";
        // The last character of the code picks the operator: 0002 loses rights 0 and 15, 0001
        // keeps both.
        if (codice[3] == '2')
            operators::OperatoreInModifica.Accessi[0] = operators::OperatoreInModifica.Accessi[15] = 0;
        operators::NuovoOperatore = true;
        ASSERT_TRUE(operators::SaveOperatore());
    }
    app::frmbase w(false);
    w.show();
    operators::LoadListaOperatori();

    // Fills OperatoreCorrente without the login window. The same main window serves both
    // operators, so the outcome has to follow whoever is current when the entry runs.
    ASSERT_TRUE(operators::LoadOperatore("0002", operators::OperatoreCorrente, true));
    w.EseguiVoce("mnuImpostaOperatori");
    w.EseguiVoce("mnuElOpCodice");
    EXPECT_EQ(operators::FrmLOperatori::Istanza(), nullptr);
    EXPECT_EQ(operators::FrmElOperatori::Istanza(), nullptr);
    EXPECT_TRUE(w.isEnabled()) << "nothing opened: the main window keeps the input";

    ASSERT_TRUE(operators::LoadOperatore("0001", operators::OperatoreCorrente, true));
    w.EseguiVoce("mnuImpostaOperatori");
    ASSERT_NE(operators::FrmLOperatori::Istanza(), nullptr);
    EXPECT_TRUE(operators::FrmLOperatori::Istanza()->isVisible());
    EXPECT_FALSE(w.isEnabled());
    // The main window is checked with no event processing in between: this close gives it back
    // before returning.
    operators::FrmLOperatori::Istanza()->ClickChiudi();
    EXPECT_TRUE(w.isEnabled());

    w.EseguiVoce("mnuElOpAlfabetico");
    ASSERT_NE(operators::FrmElOperatori::Istanza(), nullptr);
    EXPECT_FALSE(w.isEnabled());
    operators::FrmElOperatori::Istanza()->ClickChiudi();
    QApplication::processEvents();
    EXPECT_TRUE(w.isEnabled());
}

} // namespace
