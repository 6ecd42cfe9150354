// The login window and the command password window, driven as the operator would, with one
// offscreen screenshot each.
#include "AmbienteOperatori.h"
#include "support/Foto.h"

#include "operators/DirittiOperatore.h"
#include "operators/SessioneOperatore.h"
#include "operators/finestre/FPassword.h"
#include "operators/finestre/FinestreOperatori.h"
#include "operators/finestre/frmpassw.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testoperatori;
using namespace operators;

namespace {

// Works with one operator and nobody logged in, so each test makes its own login, through the
// window or by calling VerificaLogin.
class FinestreOperatori : public AmbienteOperatori {
protected:
    void SetUp() override {
        AmbienteOperatori::SetUp();
        InstallaFinestreOperatori();
        Salva("0001", "Alfa1", "Rossi", "Anna");
        LoadListaOperatori();
        InitOperatoreCorrente();
    }
    void TearDown() override {
        TogliFinestreOperatori();
        AmbienteOperatori::TearDown();
    }
};

TEST_F(FinestreOperatori, LoginWindowRefusesAWrongPasswordAndClosesOnTheRightOne) {
    ASSERT_TRUE(MostraFrmpassw());
    frmpassw* f = frmpassw::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(LoginAperta);
    EXPECT_EQ(f->Password()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->Codice()->maxLength(), 4);
    EXPECT_EQ(f->Password()->maxLength(), 10);
    // A close request and Esc are both tried, since Qt can deliver them by different routes; the
    // same object must survive each.
    f->close();
    EXPECT_EQ(frmpassw::Istanza(), f) << "no close box: only a login ends it";
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(frmpassw::Istanza(), f);

    // The third refusal starts the hold. Code and password are entered again on each round,
    // because a refused password is cleared from its field.
    for (int i = 0; i < 3; ++i) {
        f->Codice()->setText("0001");
        f->InvioCodice();
        f->Password()->setText("sbagliata");
        f->InvioPassword();
    }
    EXPECT_EQ(frmpassw::Istanza(), f);
    EXPECT_TRUE(f->Password()->text().isEmpty());
    EXPECT_FALSE(f->LabelAttesa()->isHidden()) << "the hold is shown";
    EXPECT_TRUE(f->LabelAttesa()->text().contains("30 s")) << f->LabelAttesa()->text().toStdString();
    f->resize(f->sizeHint());
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::CartellaFoto() + "frmpassw_en.png"));

    // The test clock is moved by 30000 ms, the 30 s shown in the window, so the hold ends without
    // waiting. One step less and the right password could still be held back.
    platform::Clock::Advance(30000);
    f->Password()->setText("ALFA1");
    // QPointer becomes null when the window is destroyed, which tells a real deletion from a
    // window merely hidden. After that f must not be used.
    QPointer<frmpassw> finestra(f);
    f->InvioPassword();
    QApplication::processEvents();
    EXPECT_TRUE(finestra.isNull());
    EXPECT_EQ(frmpassw::Istanza(), nullptr);
    EXPECT_FALSE(LoginAperta);
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
}

TEST_F(FinestreOperatori, PasswordWindowRunsThePendingCommandOnTheRightPassword) {
    // A command with key -1 has no panel and asks for the local operator's password, so somebody
    // must be logged in first.
    ASSERT_EQ(VerificaLogin("0001", "Alfa1"), EsitoLogin::Accettato);
    platform::TestiLingua::Istanza().SelezionaLingua(1);
    ASSERT_TRUE(ChiediPasswordComando(1001, -1));
    FPassword* f = FPassword::Istanza();
    ASSERT_NE(f, nullptr);
    // Action 1001 maps to text 246, looked up in the language selected above.
    EXPECT_EQ(f->Cornice()->title(), platform::TestiLingua::Istanza().Testo(246));
    EXPECT_EQ(f->CmdAnnulla()->text(), "Annulla");
    EXPECT_TRUE(PasswordComandoOk);
    f->resize(f->sizeHint());
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::CartellaFoto() + "FPassword_it.png"));

    f->Password()->setText("beta");
    f->InvioPassword();
    EXPECT_EQ(FPassword::Istanza(), f);
    // The calls are joined because contains on a list compares whole entries, while here part of
    // one is searched for.
    EXPECT_FALSE(servizi.Chiamate.join(' ').contains("EseguiComandoPeriferica"));
    f->Password()->setText("alfa1");
    f->InvioPassword();
    QApplication::processEvents();
    EXPECT_EQ(FPassword::Istanza(), nullptr);
    EXPECT_FALSE(PasswordComandoOk);
    EXPECT_TRUE(servizi.Chiamate.contains("EseguiComandoPeriferica(1001,-1)"));

    // Esc cancels: nothing runs, the main window is active again.
    servizi.Chiamate.clear();
    // The calls were cleared just before, so the exact list covers opening and cancelling: the
    // first two entries come from the load, the last two from the cancel. Action 1000 is no
    // multiple-command run, hence no TerminaMultipli.
    ASSERT_TRUE(ChiediPasswordComando(1000, -1));
    QTest::keyClick(FPassword::Istanza(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(FPassword::Istanza(), nullptr);
    EXPECT_EQ(servizi.Chiamate, (QStringList{"NonAttiva", "Push(17,-1)", "RiattivaSotto(17)", "Attiva"}));

    // A logout closes a password window that was waiting for its operator.
    ASSERT_TRUE(ChiediPasswordComando(1000, -1));
    // The window is left open on purpose: the logout itself has to close it, with no password
    // entered and no cancel.
    ChiudiSessioneOperatore();
    QApplication::processEvents();
    EXPECT_EQ(FPassword::Istanza(), nullptr);
}

} // namespace
