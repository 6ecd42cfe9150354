// Operators' rights and sessions through the demo station running as main assembles it: the
// telecommand buttons of the reception window and of the panel data card within category 3, and
// the hand-over of a shift without a key reader.
#include "StazioneInProcesso.h"
#include "app/finestre/frmbase.h"
#include "commands/finestre/FrmTelecomandi.h"
#include "events/GlobaliEventi.h"
#include "events/Ricezione.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmScheda.h"
#include "operators/finestre/FPassword.h"
#include "panelcomm/CentraliOnLine.h"

#include <QAction>
#include <QPushButton>

namespace {

class DirittiStazione : public testtools::StazioneInProcesso {
protected:
    // Before the station starts: the shift operator's level and password flag of category 3, as
    // the operator settings window stores them.
    void SetUp() override {
        PrimaDellAvvio = [this] {
            platform::dao::Database db =
                platform::dao::Database::Open(stazione + QStringLiteral("dati/operator.mdb"));
            ASSERT_TRUE(db.IsOpen());
            platform::dao::Recordset rs =
                db.OpenRecordset(QStringLiteral("SELECT Nessuna FROM operatori WHERE codOperatore='0002'"),
                                 platform::dao::RecordsetType::Snapshot);
            ASSERT_TRUE(rs.IsOpen() && rs.RecordCount() == 1);
            QString nessuna = rs.Field(QStringLiteral("Nessuna")).toString();
            rs.Close();
            ASSERT_GT(nessuna.size(), 3);
            nessuna[3] = Categoria3;
            ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE operatori SET Nessuna=? WHERE codOperatore='0002'"),
                                   {nessuna}));
            db.Close();
        };
        StazioneInProcesso::SetUp();
    }
    QChar Categoria3 = QLatin1Char('1');
};

struct SenzaTelecomandi : DirittiStazione {
    SenzaTelecomandi() { Categoria3 = QLatin1Char('0'); } // level 0: no telecommands
};
struct TelecomandiConPassword : DirittiStazione {
    TelecomandiConPassword() { Categoria3 = QLatin1Char(';'); } // level 1, the password asked
};

int KeyUffici() {
    return panelcomm::GetKeyCentrale(1, 2, 1);
}

} // namespace

TEST_F(SenzaTelecomandi, NeitherTheReceptionWindowNorTheCardOpensTheTelecommands) {
    ASSERT_TRUE(Accedi(QStringLiteral("0002"))) << Diagnosi();
    const int key = KeyUffici();
    ASSERT_GT(key, 0);
    events::FrmRicezione& ricezione = events::FrmRicezione::Istanza();
    events::ClickListaPeriferiche(key);
    ricezione.Bottone(QStringLiteral("TelecomandiButton"))->click();
    QTest::qWait(50);
    EXPECT_EQ(commands::FrmTelecomandi::Aperta(), nullptr);
    EXPECT_EQ(operators::FPassword::Istanza(), nullptr);

    ricezione.Bottone(QStringLiteral("SchedaButton"))->click();
    ASSERT_TRUE(Attendi([] { return events::frmScheda::Aperta() != nullptr; }));
    QPushButton* b = events::frmScheda::Aperta()->Bottone(QStringLiteral("TelecomandiButton"));
    EXPECT_FALSE(b->isEnabled());
    b->click(); // even if it were reached
    QTest::qWait(50);
    EXPECT_EQ(commands::FrmTelecomandi::Aperta(), nullptr);
    EXPECT_EQ(operators::FPassword::Istanza(), nullptr);
}

TEST_F(TelecomandiConPassword, TheReceptionWindowAndTheCardAskThePasswordFirst) {
    ASSERT_TRUE(Accedi(QStringLiteral("0002"))) << Diagnosi();
    const int key = KeyUffici();
    ASSERT_GT(key, 0);
    events::FrmRicezione& ricezione = events::FrmRicezione::Istanza();
    events::ClickListaPeriferiche(key);
    ricezione.Bottone(QStringLiteral("TelecomandiButton"))->click();
    ASSERT_TRUE(Attendi([] { return operators::FPassword::Istanza() != nullptr; }));
    EXPECT_EQ(commands::FrmTelecomandi::Aperta(), nullptr);
    operators::FPassword::Istanza()->Password()->setText(password.value(QStringLiteral("0002")));
    QTest::keyClick(operators::FPassword::Istanza()->Password(), Qt::Key_Return);
    ASSERT_TRUE(Attendi([] { return commands::FrmTelecomandi::Aperta() != nullptr; }));
    delete commands::FrmTelecomandi::Aperta();

    ricezione.Bottone(QStringLiteral("SchedaButton"))->click();
    ASSERT_TRUE(Attendi([] { return events::frmScheda::Aperta() != nullptr; }));
    QPushButton* b = events::frmScheda::Aperta()->Bottone(QStringLiteral("TelecomandiButton"));
    ASSERT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(Attendi([] { return operators::FPassword::Istanza() != nullptr; }));
    EXPECT_EQ(commands::FrmTelecomandi::Aperta(), nullptr);
}

// The shift operator (no exit right) logged in with his password on a station without a key
// reader: the Password menu and its tool bar button are there, log him out (his logout row) and
// let the next operator in.
TEST_F(DirittiStazione, WithoutAKeyReaderThePasswordMenuHandsTheShiftOver) {
    ASSERT_TRUE(Accedi(QStringLiteral("0002"))) << Diagnosi();
    app::frmbase* w = bianco->Principale();
    QAction* menu = w->findChild<QAction*>(QStringLiteral("mnuPassword"));
    QAction* pulsante = w->findChild<QAction*>(QStringLiteral("Toolbar1:19"));
    QAction* uscita = w->findChild<QAction*>(QStringLiteral("mnuUscita"));
    ASSERT_TRUE(menu && pulsante && uscita);
    EXPECT_FALSE(uscita->isEnabled());
    ASSERT_TRUE(Attendi([&] { return menu->isVisible() && pulsante->isVisible(); }));
    const int uscite = Righe(QStringLiteral("OperatoreEvento='0002'"));
    pulsante->trigger();
    EXPECT_NE(operators::OperatoreCorrente.CodOperatore, QStringLiteral("0002"));
    EXPECT_GT(Righe(QStringLiteral("OperatoreEvento='0002'")), uscite) << "the logout row";
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    EXPECT_TRUE(menu->isVisible());
}
