// The operator session: login by password and by key, logout, rows and printed lines, the
// status panel, refused logins and the key reader poll.
#include "AmbienteOperatori.h"

#include "core/GlobaliCore.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "operators/DirittiOperatore.h"
#include "operators/SessioneOperatore.h"
#include "platform/LettoreChiave.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace testoperatori;
using namespace operators;

namespace {

class SessioneOperatori : public AmbienteOperatori {
protected:
    void SetUp() override {
        AmbienteOperatori::SetUp();
        Salva("0001", "Alfa1", "Rossi", "Anna", 5001);
        Salva("0002", "Beta2", "Verdi", "Bruno", 5002);
        LoadListaOperatori();
        InitOperatoreCorrente();
        platform::ImpostaLettoreChiave(&lettore);
        links::WksLocale.IdWKS = 3;
    }
    // The login window as ControllaChiave and LogoutOperatore leave it.
    void ApriLogin() { ASSERT_TRUE(MostraFrmpassw()); }
    platform::LettoreChiaveSimulato lettore;
};

TEST_F(SessioneOperatori, PasswordLoginWritesTheRowThePrintedLineAndTheStatusPanel) {
    core::ColonneStampa = {1, 1, 1, 0, 0};
    core::PosColonneStampa = {10, 6, 16, 12};
    ApriLogin();
    EXPECT_EQ(vista.Disabilitazioni, 1) << "the main window takes no input while the login window is open";
    EXPECT_EQ(VerificaLogin("0001", "aLFA1"), EsitoLogin::Accettato)
        << "passwords compare without letter case";
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    EXPECT_EQ(OperatorePrecedente.CodOperatore, "0000");
    EXPECT_FALSE(SessioneDaChiave);
    EXPECT_FALSE(LoginAperta);
    EXPECT_TRUE(finestre.Chiamate.contains("ChiudiLogin"));
    EXPECT_TRUE(servizi.Chiamate.contains("Attiva"));
    EXPECT_EQ(RigheEventi(), QStringList{"30/0001/09:26/300"});
    const QStringList righe = stampa->Righe(1);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].size(), 80);
    EXPECT_TRUE(righe[0].startsWith("09:26:53 14/03/26 Rossi Anna")) << righe[0].toStdString();
    EXPECT_TRUE(righe[0].contains("Operator login"));
    const QString data = QLocale().toString(QDate(2026, 3, 14), QLocale::ShortFormat);
    EXPECT_EQ(vista.TestoOra, "Operator 0001 Rossi Anna - " + data + " 09:26 ");

    // A change of operator: the previous one is logged out with its own row and line.
    LogoutOperatore();
    EXPECT_TRUE(LoginAperta);
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0000");
    EXPECT_EQ(OperatorePrecedente.CodOperatore, "0001");
    EXPECT_TRUE(servizi.Chiamate.contains("ChiudiFinestreComando"));
    EXPECT_EQ(RigheEventi(), (QStringList{"30/0001/09:26/300", "29/0001/09:26/300"}));
    EXPECT_TRUE(stampa->Righe(1).last().contains("Operator logout"));
    AggiornaBarraStato();
    EXPECT_EQ(vista.TestoOra, data + " 09:26 ") << "nobody logged in: only the date and time";
}

// A code of fewer than 4 characters, "0000", a code missing from the directory (even one the
// database has) or an empty password are refused before the database is read.
TEST_F(SessioneOperatori, MalformedLoginsAreRefusedWithoutTheDatabase) {
    ListaOperatori.removeIf([](const VoceListaOperatori& v) { return v.Codice == "0002"; });
    ApriLogin();
    for (const auto& [codice, password] : {std::pair{"001", "Alfa1"}, std::pair{"0000", "x"},
                                           std::pair{"0002", "Beta2"}, std::pair{"0001", ""}}) {
        SCOPED_TRACE(codice);
        EXPECT_NE(VerificaLogin(codice, password), EsitoLogin::Accettato);
        EXPECT_EQ(OperatoreCorrente.CodOperatore, "0000");
        TentativiFalliti = 0;
        LoginBloccatoFinoA = 0;
    }
    EXPECT_TRUE(RigheEventi().isEmpty());
    EXPECT_TRUE(LoginAperta);
}

// Each refusal is logged; from the third in a row no login is tried (not even a right one) until
// the hold is over, and each further refusal doubles it; a login clears the count.
TEST_F(SessioneOperatori, RefusedLoginsAreCountedDelayedAndLogged) {
    ApriLogin();
    EXPECT_EQ(VerificaLogin("0001", "no"), EsitoLogin::Rifiutato);
    EXPECT_EQ(VerificaLogin("0001", "no"), EsitoLogin::Rifiutato);
    EXPECT_EQ(AttesaLoginMs(), 0);
    EXPECT_EQ(VerificaLogin("0001", "no"), EsitoLogin::Rifiutato);
    EXPECT_EQ(AttesaLoginMs(), 30000);
    EXPECT_EQ(VerificaLogin("0001", "Alfa1"), EsitoLogin::InAttesa);
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0000");
    platform::Clock::Advance(30000);
    EXPECT_EQ(VerificaLogin("0001", "no"), EsitoLogin::Rifiutato);
    EXPECT_EQ(AttesaLoginMs(), 60000);
    platform::Clock::Advance(60000);
    EXPECT_EQ(VerificaLogin("0001", "Alfa1"), EsitoLogin::Accettato);
    EXPECT_EQ(TentativiFalliti, 0);
    const QStringList log = Log();
    EXPECT_EQ(log.filter("login refused for code \"0001\"").size(), 4);
    EXPECT_TRUE(log.filter("(3 in a row): no login for 30 s").size() == 1);
    EXPECT_TRUE(log.join('\n').indexOf("no") >= 0);
    EXPECT_FALSE(log.join('\n').contains("Alfa1")) << "no password is logged";
    EXPECT_EQ(finestre.Beeps, 5);
}

// One poll per row, on a key session: what each reader state does.
TEST_F(SessioneOperatori, KeyPollStateTable) {
    ApriLogin();
    ControllaChiave(); // no key: forgotten state ends
    EXPECT_EQ(ChiaveCorrente, -1);
    EXPECT_TRUE(vista.Visibili.value("mnuPassword"));

    lettore.Inserisci(5001);
    ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    EXPECT_TRUE(SessioneDaChiave);
    EXPECT_EQ(ChiaveCorrente, 5001);
    EXPECT_FALSE(vista.Visibili.value("mnuPassword"));
    EXPECT_FALSE(vista.Visibili.value("Toolbar1:19"));
    EXPECT_FALSE(LoginAperta);

    // Three polls without the key keep the session; the key back resets the count.
    lettore.Togli();
    for (int i = 0; i < 3; ++i)
        ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    lettore.Inserisci(5001);
    ControllaChiave();
    EXPECT_EQ(ContaAssenzeChiave, 0);
    lettore.Togli();
    for (int i = 0; i < 3; ++i)
        ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    ControllaChiave(); // the 4th in a row
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0000");
    EXPECT_EQ(ChiaveCorrente, -1);
    EXPECT_TRUE(LoginAperta);

    // Another key: its owner logs in; a change of key logs out the first and in the second.
    lettore.Inserisci(5002);
    ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0002");
    lettore.Inserisci(5001);
    ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    EXPECT_EQ(OperatorePrecedente.CodOperatore, "0000");
    EXPECT_EQ(RigheEventi(), (QStringList{"30/0001/09:26/300", "29/0001/09:26/300", "30/0002/09:26/300",
                                          "29/0002/09:26/300", "30/0001/09:26/300"}));

    // A reader that fails or does not answer counts as no key: the key session ends at once.
    lettore.ImpostaGuasto(7);
    ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0000");
    EXPECT_EQ(ChiaveCorrente, -1);

    // A key nobody owns leaves the login window open with nobody logged in.
    lettore.ImpostaGuasto(0);
    lettore.Inserisci(77777);
    ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0000");
    EXPECT_TRUE(LoginAperta);
    EXPECT_EQ(LeggiChiave(), 77777);
    lettore.Inserisci(1);
    EXPECT_EQ(LeggiChiave(), 0) << "serials 0 and 1 identify no key";
}

// A session begun by password is not ended by the key reader: not by a key removed, nor by a
// reader that fails, nor by the forgotten state of the Password menu.
TEST_F(SessioneOperatori, KeyPollNeverEndsAPasswordSession) {
    ApriLogin();
    lettore.Inserisci(5002);
    ChiaveCorrente = 5002; // a key already seen while the login window stays (e.g. just logged out)
    ASSERT_EQ(VerificaLogin("0001", "Alfa1"), EsitoLogin::Accettato);
    lettore.Togli();
    for (int i = 0; i < 5; ++i)
        ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    lettore.ImpostaMuto(true);
    ChiaveCorrente = 5002;
    ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    lettore.ImpostaMuto(false);
    ChiaveCorrente = 0;
    for (int i = 0; i < 5; ++i)
        ControllaChiave();
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0001");
    EXPECT_FALSE(LoginAperta);
}

// Logout with a previous "0000" writes no logout row or line; a station without operators shows
// no login window at a logout.
TEST_F(SessioneOperatori, LogoutOfNobodyWritesNothing) {
    ChiudiSessioneOperatore();
    EXPECT_TRUE(RigheEventi().isEmpty());
    EXPECT_TRUE(stampa->Righe(1).isEmpty());
    ListaOperatori.clear();
    LogoutOperatore();
    EXPECT_FALSE(finestre.Chiamate.contains("MostraLogin"));
}

TEST_F(SessioneOperatori, PrintedLineFollowsThePrintLayout) {
    core::ColonneStampa = {1, 1, 1, 1, 0};
    core::PosColonneStampa = {10, 6, 8, 12};
    const QStringList righe =
        FormattaRigaOperatore(QTime(7, 5, 9), QDate(2026, 1, 2), "Rossi Anna", "Login", "0001");
    ASSERT_EQ(righe.size(), 2) << righe.join('\n').toStdString();
    EXPECT_EQ(righe[0].size(), 80);
    // Text 362 is wider than the operator column: its end goes under it.
    EXPECT_TRUE(righe[0].startsWith("07:05:09 02/01/26 Rossi Anna        Login     Operato 0001"))
        << righe[0].toStdString();
    EXPECT_EQ(righe[1], QString(46, ' ') + platform::TestiLingua::Istanza().Testo(362).mid(7));
    core::ColonneStampa = {0, 1, 0, 0, 0};
    EXPECT_EQ(
        FormattaRigaOperatore(QTime(7, 5, 9), QDate(2026, 1, 2), "Rossi Anna", "Login", "0001"),
        (QStringList{QString("07:05:09 02/01/26 Rossi  ").leftJustified(80), QString(18, ' ') + "Anna"}))
        << "one name column: its width, the name whole";
}

// A logged-in operator's menus follow the rights at once; a wrong code is a refused login.
TEST_F(SessioneOperatori, LoginAppliesTheRightsAndRightZeroRule) {
    RecordOperatore op;
    LoadOperatore("0002", op, true);
    CopiaOperatore(op, OperatoreInModifica);
    OperatoreInModifica.Accessi[0] = 0;
    OperatoreInModifica.Accessi[2] = 0;
    ASSERT_TRUE(SaveOperatore());
    LoadListaOperatori();
    ApriLogin();
    ASSERT_EQ(VerificaLogin("0002", "beta2"), EsitoLogin::Accettato);
    EXPECT_FALSE(vista.Abilitate.value("mnuEventi"));
    EXPECT_FALSE(vista.Abilitate.value("mnuImpostaOperatori"))
        << "0001 holds right 0, so 0002 does not get it";
}

} // namespace

namespace {

// A monitored server's operators are read from its own operator.mdb, which is never written; its
// key login puts the owner on the link.
TEST_F(SessioneOperatori, ServerLinkOperatorsComeFromTheServersFileReadOnly) {
    const QString server = dir.Path() + "server/";
    QDir().mkpath(server);
    const QString proprio = core::PathDati;
    core::PathDati = server;
    ASSERT_TRUE(platform::dao::CreateFromSchema(PercorsoOperatori(), SchemaOperatori()));
    Salva("0100", "remoto", "Server", "Op", 6100);
    core::PathDati = proprio;
    links::RecordConnessione c;
    links::InitConnessione(c, links::ConnMonitor);
    c.ServId = 7;
    c.Connessione = 1;
    c.DBPath = server;
    links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, c);
    const int mon = links::AddNodoLinks("MON");
    links::AddFoglia(mon);
    links::InitStatoLinks();
    QFile file(server + "operator.mdb");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray prima = file.readAll();
    file.close();

    RecordOperatore op;
    EXPECT_TRUE(LoadOperatoreServer(mon, 1, "0100", op, true));
    EXPECT_EQ(op.NomeCompleto, "Server Op");
    EXPECT_FALSE(LoadOperatore("0100", op, true)) << "not an operator of this station";
    EXPECT_FALSE(LoginChiaveServer(mon, 1, 5001)) << "a key of this station is not the server's";
    links::SetConnessoLink(mon, 1, -1);
    EXPECT_TRUE(LoginChiaveServer(mon, 1, 6100));
    EXPECT_EQ(links::ConnessioneLink(mon, 1)->Operatore.CodOperatore, "0100");
    EXPECT_TRUE(VerificaPasswordOperatore(OperatoreDelLink(mon, 1), "REMOTO"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), prima);
}

} // namespace
