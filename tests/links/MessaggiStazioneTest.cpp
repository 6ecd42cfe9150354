// Station messages and the server access asked at the terminal side: paging keeps every message,
// a message goes in one text only over a connected link that is not activated again, and the
// access window's refusals, its password rule and its request flag.
#include "AmbienteLinks.h"

#include "events/GlobaliEventi.h"
#include "links/AccessoServer.h"
#include "links/MessaggiStazione.h"
#include "operators/GlobaliOperatori.h"

namespace {

using namespace links;

class MessaggiStazioneTest : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        WksLocale.IdWKS = 1;
        RecordConnessione& t = Connessione(ConnTerminale, 1, 2);
        t.Socket = std::make_shared<testlinks::LinkFinto>();
        ter = AddNodoLinks("TER");
        AddFoglia(ter);
        InitStatoLinks();
        InitCodaRichiesteAccesso();
    }
    testlinks::LinkFinto& Socket() { return Finto(Links.Terminali[1].Socket); }
    int ter = 0;
};

TEST_F(MessaggiStazioneTest, PagingThroughTheMessagesLosesNone) {
    for (const char* testo : {"uno", "due", "tre"})
        events::CodaMsgTerminali.Aggiungi(QStringLiteral("0301") + "10:15" + "19-12-2026" + testo);
    MessaggioStazione m = PrendiMessaggioStazione();
    EXPECT_EQ(m.Nodo, 3);
    EXPECT_EQ(m.Foglia, 1);
    EXPECT_EQ(m.Ora, "10:15");
    EXPECT_EQ(m.Data, "19-12-2026");
    EXPECT_EQ(m.Testo, "uno");
    QStringList visti{m.Testo};
    for (int i = 0; i < 5; ++i) {
        m = SfogliaMessaggiStazione(m);
        visti << m.Testo;
        EXPECT_EQ(MessaggiInAttesa(), 2);
    }
    EXPECT_EQ(visti, QStringList({"uno", "due", "tre", "uno", "due", "tre"}));

    // A text too short for its header is shown as it is, with no sender to answer.
    events::CodaMsgTerminali.Svuota();
    events::CodaMsgTerminali.Aggiungi("xx");
    m = PrendiMessaggioStazione();
    EXPECT_EQ(m.Nodo, 0);
    EXPECT_EQ(m.Testo, "xx");
    EXPECT_TRUE(LogContiene("SetCurrentMsgTerminali"));
}

TEST_F(MessaggiStazioneTest, AMessageGoesInOneTextOverAConnectedLinkWithoutActivatingIt) {
    const QString testata = TestataMessaggioStazione(ter, 1);
    ASSERT_EQ(testata.size(), 13 + 15);
    EXPECT_TRUE(testata.startsWith("Q0102131"
                                   "00000"));
    // Not connected: nothing sent, and the link is not activated for it.
    EXPECT_FALSE(InviaMessaggioStazione(ter, 1, testata, "ciao"));
    EXPECT_TRUE(Socket().Prendi().isEmpty());
    Links.Terminali[1].Connesso = true;
    EXPECT_FALSE(InviaMessaggioStazione(ter, 1, testata, QString()));
    // A typed text that looks like a service message stays inside the one message.
    const QString testo = "riga 1\nQ0102105"
                          "00000";
    EXPECT_TRUE(InviaMessaggioStazione(ter, 1, testata, testo));
    EXPECT_EQ(Socket().Prendi(), QStringList{"Invia " + testata + testo});
    EXPECT_FALSE(InviaMessaggioStazione(ter, 1, testata, QString(MaxTestoMessaggio + 1, 'a')));
}

class AccessoServerFinestraTest : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        WksLocale.IdWKS = 2;
        WksLocale.TipoWKS = Terminal;
        RecordConnessione& m = Connessione(ConnMonitor, 1, 2);
        m.Socket = std::make_shared<testlinks::LinkFinto>();
        mon = AddNodoLinks("MON");
        AddFoglia(mon);
        InitStatoLinks();
        InitCodaRichiesteAccesso();
        servizi.Operatori["0007"] = "Segreta";
    }
    testlinks::LinkFinto& Socket() { return Finto(Links.Monitor[1].Socket); }
    int mon = 0;
};

TEST_F(AccessoServerFinestraTest, RefusedBeforeAnythingIsSentOrStored) {
    Links.Monitor[1].Connessione = 2; // remote: the Server checks
    const QString prima = GetCodOperatoreLink(mon, 1);
    for (const auto& [codice, password] :
         {std::pair<QString, QString>{"0000", "x"}, {"007", "x"}, {"0007", ""}, {"", "x"}}) {
        EXPECT_FALSE(VerificaAccessoServer(mon, 1, codice, password)) << codice.toStdString();
        EXPECT_TRUE(Socket().Prendi().isEmpty());
        EXPECT_EQ(GetCodOperatoreLink(mon, 1), prima);
    }
    EXPECT_TRUE(VerificaAccessoServer(mon, 1, "0009", "qualsiasi"));
    EXPECT_TRUE(Socket().Prendi().join('\n').contains("114"));
    EXPECT_EQ(GetCodOperatoreLink(mon, 1), "0009");
}

TEST_F(AccessoServerFinestraTest, ALocalLinkChecksThePasswordAsTheServerDoes) {
    Links.Monitor[1].Connessione = 1;
    Links.Monitor[1].CollegamentoInCorso = true;
    EXPECT_FALSE(VerificaAccessoServer(mon, 1, "0007", "sbagliata"));
    EXPECT_TRUE(Socket().Prendi().isEmpty());
    // Letter case aside, as at the Server; the access is asked with the code only (146), the
    // password typed kept for the Server's challenge.
    EXPECT_TRUE(VerificaAccessoServer(mon, 1, "0007", "SEGRETA"));
    const QStringList inviati = Socket().Prendi();
    ASSERT_EQ(inviati.size(), 1);
    EXPECT_EQ(inviati[0], "Invia Q0102146000000007");
    EXPECT_EQ(Links.Monitor[1].Operatore.Password, "SEGRETA");
}

TEST_F(AccessoServerFinestraTest, TheRequestFlagIsClearedWhenTheRequestIsServedOrDropped) {
    AccodaRichiestaAccesso(mon, 1, false);
    int nodo = 0, foglia = 0;
    ASSERT_TRUE(PrendiRichiestaAccesso(nodo, foglia));
    EXPECT_EQ(nodo, mon);
    EXPECT_EQ(foglia, 1);
    EXPECT_TRUE(PasswordServerOk);
    PasswordServerAperta = true;
    ChiudiRichiestaAccesso(nodo, foglia, false);
    EXPECT_FALSE(PasswordServerOk) << "a key inserted later must find no request";
    EXPECT_FALSE(PasswordServerAperta);
    EXPECT_EQ(GetAttesaPasswordLink(mon, 1), 0);
    EXPECT_FALSE(PrendiRichiestaAccesso(nodo, foglia));
    EXPECT_FALSE(PasswordServerOk);

    // Cancelled: 113 and the link closed; a Terminal of one Server has no local operator then.
    operators::OperatoreCorrente.CodOperatore = "0007";
    AccodaRichiestaAccesso(mon, 1, false);
    ASSERT_TRUE(PrendiRichiestaAccesso(nodo, foglia));
    ChiudiRichiestaAccesso(nodo, foglia, true);
    EXPECT_TRUE(Socket().Prendi().join('\n').contains("113"));
    EXPECT_FALSE(PasswordServerOk);
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0000");
}

} // namespace
