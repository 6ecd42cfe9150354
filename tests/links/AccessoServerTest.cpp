// The service texts a station link takes, and the connection handshake with the server access:
// which code each kind of link takes in which state, the header's station numbers, the answers
// to access requests with their count of refusals, and both ends of a connection in one process.
#include "AmbienteLinks.h"

#include "links/AccessoServer.h"
#include "links/AvvisiLink.h"
#include "links/LetturaLink.h"
#include "links/MessaggioServizio.h"
#include "links/TestiAccesso.h"
#include "operators/ServiziOperatori.h"
#include "platform/Clock.h"

#include <QCoreApplication>

namespace {

using testlinks::LinkFinto;

class AccessoServerTest : public testlinks::AmbienteLinks {
protected:
    // Nodes 1 MON (server 05, terminal 01), 2 TER (this station 01, terminal 02), 3 SLV (slave
    // 08, 03), 4 TCP board; each with one entry and a fake link.
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::WksLocale.IdWKS = 1;
        links::WksLocale.DatiAccesso.Password = "A1b2C3d4"; // this site's own link key
        Connessione(links::ConnMonitor, 5, 1).Socket = std::make_shared<LinkFinto>();
        Connessione(links::ConnTerminale, 1, 2).Socket = std::make_shared<LinkFinto>();
        Connessione(links::ConnSlave, 8, 3).Socket = std::make_shared<LinkFinto>();
        Scheda("TCP", 5, 12).Socket = std::make_shared<LinkFinto>();
        for (const char* t : {"MON", "TER", "SLV", "TCP"})
            links::AddFoglia(links::AddNodoLinks(t));
        links::NodiLinks[4].Foglie[1].Id = 1;
        links::InitStatoLinks();
        links::InitCodaRichiesteAccesso();
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    }
    void TearDown() override {
        platform::Clock::UseSystem();
        AmbienteLinks::TearDown();
    }
    LinkFinto& LinkDi(int nodo) {
        if (links::RecordConnessione* c = links::ConnessioneLink(nodo, 1)) return Finto(c->Socket);
        return Finto(links::SchedaLink(nodo, 1)->Socket);
    }
    // What was sent on the node's link since the last look, texts only.
    QStringList Inviati(int nodo) {
        QStringList t;
        for (const QString& c : LinkDi(nodo).Prendi())
            if (c.startsWith("Invia ")) t << c.mid(6);
        return t;
    }
    void Ricevi(int nodo, const QString& testo) { links::ComunicazioneDiServizio(nodo, 1, testo); }
    static QString Q(int codice, int servId, int termId, const QString& dati = {}) {
        return links::ComponiMessaggioServizio(codice, servId, termId, 0, 0, dati);
    }
    static QString DalTerminale(int codice, const QString& dati = {}) { return Q(codice, 1, 2, dati); }
    static QString DalServer(int codice, const QString& dati = {}) { return Q(codice, 5, 1, dati); }
    // The answer a Terminal of this version makes to the challenge text `sfida` (147) for that
    // operator and typed password.
    static QString Risposta(const QString& codice, const QString& password, const QString& sfida) {
        links::SfidaAccesso s;
        if (!links::LeggiSfida(links::LeggiMessaggioServizio(sfida).Dati, s)) return {};
        const QString v = operators::VerificatoreConSale(password, {s.Iterazioni, s.Sale});
        return links::DatiRispostaSfida(
            {codice, operators::RispostaSfidaAccesso(v, links::ContestoSfida(codice, s.Sfida))});
    }
    // An access to this station (node 2) as such a Terminal asks for it: its request (146), then,
    // when the answer is the challenge, the answer made from `password` (148). What the Server sent
    // after the last of them.
    QStringList Accedi(const QString& codice, const QString& password) {
        Ricevi(2, DalTerminale(146, codice));
        const QStringList sfida = Inviati(2);
        if (sfida.size() != 1 || !sfida[0].startsWith("Q0102147")) return sfida;
        Ricevi(2, DalTerminale(148, Risposta(codice, password, sfida[0])));
        return Inviati(2);
    }
    int RigheLog() const { return static_cast<int>(TestiLog().size()); }
};

TEST_F(AccessoServerTest, EachCodeIsTakenOnlyOnItsKindAndStateAndOthersAreLogged) {
    const struct {
        int nodo, codice, servId, termId;
        const char* motivo; // empty: taken
    } casi[] = {
        {1, 141, 5, 1, "not taken on a MON link"}, // an access request sent to a Terminal
        {1, 146, 5, 1, "not taken on a MON link"},
        {1, 148, 5, 1, "not taken on a MON link"}, // an answer sent to a Terminal
        {2, 147, 1, 2, "not taken on a TER link"}, // a challenge sent to a Server
        {1, 147, 5, 1, "no connection is being made"},
        {2, 142, 1, 2, "not taken on a TER link"}, // a Terminal granting itself access
        {2, 105, 1, 2, "not taken on a TER link"},
        {1, 104, 5, 1, "not taken on a MON link"},
        {1, 109, 5, 1, "not taken on a MON link"}, // a board's code on a station link
        {4, 114, 1, 0, "not taken on a TCP link"},
        {2, 121, 1, 2, "the peer is not admitted"},    // states to a Terminal not admitted
        {2, 201, 1, 2, "the peer is not admitted"},    // panel configuration likewise
        {2, 302, 1, 2, "not taken on a TER link"},     // operator rights pushed onto a Server
        {1, 302, 5, 1, "no connection is being made"}, // from a Server not being connected to
        {1, 502, 5, 1, "no connection is being made"},
        {1, 601, 5, 1, "no connection is being made"},
        {1, 120, 5, 1, "unknown code"},
        {1, 150, 5, 1, "unknown code"},
        {1, 0, 5, 1, "unknown code"},
        {1, 110, 6, 1, "the link is 05-01"}, // another station's numbers
        {1, 110, 5, 2, "the link is 05-01"},
        {2, 114, 1, 3, "the link is 01-02"},
        {3, 110, 1, 3, "the link is 01-03"}, // a Slave's texts carry its own number
        {4, 112, 1, 0, ""},
        {1, 110, 5, 1, ""},
        {1, 403, 5, 1, ""},
        {3, 110, 8, 3, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "node " << c.nodo << " code " << c.codice);
        links::AzzeraRifiutiLink(); // each case logs as the first of its cause
        const int prima = RigheLog();
        links::ComunicazioneDiServizio(c.nodo, 1, Q(c.codice, c.servId, c.termId, "0007segreto"));
        const QStringList log = TestiLog().mid(prima);
        if (*c.motivo == '\0') {
            for (const QString& r : log)
                EXPECT_FALSE(r.contains("refused")) << r.toStdString();
            continue;
        }
        ASSERT_EQ(log.size(), 1) << Log().toStdString();
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("error ComunicazioneDiServizio: code %1 of %2-%3")
                                          .arg(c.codice, 3, 10, QLatin1Char('0'))
                                          .arg(c.servId, 2, 10, QLatin1Char('0'))
                                          .arg(c.termId, 2, 10, QLatin1Char('0'))))
            << log[0].toStdString();
        EXPECT_TRUE(log[0].endsWith(QLatin1String(c.motivo))) << log[0].toStdString();
        EXPECT_FALSE(log[0].contains("segreto"));
    }
    // A cause is logged once per link.
    links::AzzeraRifiutiLink();
    int prima = RigheLog();
    links::ComunicazioneDiServizio(1, 1, Q(302, 5, 1, "0007segreto"));
    links::ComunicazioneDiServizio(1, 1, Q(303, 5, 1, "0007segreto"));
    EXPECT_EQ(RigheLog() - prima, 1);
    // A Slave sends its Master what it sends a Terminal: its operator's items and its cameras, which
    // the Master does not take. That is how the pair works: one line of news for the link.
    prima = RigheLog();
    for (int codice = 302; codice <= 318; ++codice)
        links::ComunicazioneDiServizio(3, 1, Q(codice, 8, 3, "0007segreto"));
    links::ComunicazioneDiServizio(3, 1, Q(500, 8, 3, "0010101"));
    EXPECT_EQ(
        TestiLog().mid(prima).join('\n').toStdString(),
        "Slave Server 08-03 (node 3 leaf 1): its operator, cameras, relay cards and tapes are not taken "
        "here, where they would stand for this station's own");
    // Nothing refused reached a handler or the peer.
    EXPECT_TRUE(Inviati(2).isEmpty());
    EXPECT_FALSE(servizi.Prendi().contains("CodiceServizio 302 2 1"));
}

TEST_F(AccessoServerTest, AdmittedTerminalGetsTheActiveEventsThen122) {
    links::Links.Terminali[1].AccessoConsentito = true;
    Ricevi(2, DalTerminale(121));
    EXPECT_EQ(servizi.Prendi(), QStringList({"InviaEventiAttiviATerminale 2 1"}));
    EXPECT_EQ(Inviati(2), QStringList({"Q010212200000"}));
}

TEST_F(AccessoServerTest, AccessRequestsAreAnsweredByTheOperatorsHashAndRefusalsWait) {
    servizi.Operatori = {{"0007", "Segreto1"}};
    links::Links.Terminali[1].CollegamentoInCorso = true;
    Ricevi(2, DalTerminale(114));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214500000"})); // operators exist: a password is asked for

    const struct {
        const char *codice, *password;
        const char* risposta;
    } rifiuti[] = {{"0000", "Segreto1", "Q010214400000"}, // nobody
                   {"0009", "Segreto1", "Q010214400000"}, // no such operator
                   {"0007", "sbagliata", "Q010214300000"}};
    for (const auto& r : rifiuti) {
        EXPECT_EQ(Accedi(r.codice, r.password), QStringList({r.risposta})) << r.codice;
        EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    }
    EXPECT_TRUE(LogContiene("server access refused to TER 01-02 for operator \"0007\": wrong password (3 in "
                            "a row): its requests wait 30 s"));
    // While the wait runs not even a challenge is given; the answer carries the seconds left, so
    // the Terminal says that access is held rather than that the password is wrong.
    EXPECT_EQ(Accedi("0007", "segreto1"), QStringList({"Q010214300030"}));
    EXPECT_TRUE(LogContiene("not checked: requests wait 30 s more"));
    platform::Clock::Advance(12500);
    EXPECT_EQ(Accedi("0007", "segreto1"), QStringList({"Q010214300018"}));
    EXPECT_FALSE(Log().contains("egreto")) << Log().toStdString();

    platform::Clock::Advance(17500);                                       // the wait is over
    EXPECT_EQ(Accedi("0007", "segreto1"), QStringList({"Q010214200000"})); // letter case aside
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), -1);
    EXPECT_EQ(links::GetConnessoLink(2, 1), -1);
    EXPECT_EQ(links::GetCodOperatoreLink(2, 1), "0007");
    EXPECT_TRUE(LogContiene("01-02 [362] Rossi Anna"));
    EXPECT_TRUE(servizi.Prendi().contains("TrasmettiListaCodPeriferiche 2 1"));

    // Again on the connected link: admitted again without the lists, the operator unchanged, no
    // event line.
    const int righe = RigheLog();
    servizi.Prendi();
    EXPECT_EQ(Accedi("0007", "Segreto1"), QStringList({"Q010214200000"}));
    EXPECT_FALSE(servizi.Prendi().contains("TrasmettiListaCodPeriferiche 2 1"));
    EXPECT_EQ(RigheLog(), righe);
    // A granted access starts the count afresh.
    Accedi("0007", "x");
    EXPECT_TRUE(LogContiene("wrong password (1 in a row)"));
}

TEST_F(AccessoServerTest, WithoutOperatorsOnlyALinkWithTheSitesOwnKeyIsAdmittedUnasked) {
    links::Links.Terminali[1].CollegamentoInCorso = true;
    Ricevi(2, DalTerminale(114));
    EXPECT_EQ(Inviati(2).last(), "Q010214200000");
    EXPECT_TRUE(LogContiene("[541] 01-02"));
    Ricevi(2, DalTerminale(114)); // already admitted: the connection event is not written again
    EXPECT_EQ(static_cast<int>(Log().count("[541] 01-02")), 1);
    Inviati(2);

    // With the key every installation ships with no operator's password could prove who the peer
    // is: refused with that cause (144, number 1), said once in the log with what to set, and the
    // same for a password an older Terminal sends anyway.
    links::ResetConnessioneLink(2, 1);
    links::WksLocale.DatiAccesso.Password = QLatin1String(links::PasswordPredefinitaIniziale);
    const int prima = RigheLog();
    Ricevi(2, DalTerminale(114));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214400001"}));
    Ricevi(2, DalTerminale(141, "0001abc"));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214400001"}));
    Ricevi(2, DalTerminale(146, "0001"));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214400001"}));
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    EXPECT_EQ(
        TestiLog().mid(prima).join('\n').toStdString(),
        "TER 01-02 not admitted: this station has no operators and its link password is the one every "
        "installation ships with, which proves nothing about the peer; set the same link password at both "
        "stations (column MK of ConfigWks in Links.mdb, or links/passwordPredefinita in corvel.ini), or "
        "define operators here");
}

// What the terminal side makes of a refusal: a wrong password or operator asks the operator again;
// an access held after failed tries says for how long, and asks again; a Server whose link key
// must be set says so and asks for no password, which nobody there could take.
TEST_F(AccessoServerTest, TheTerminalSideSaysWhyItsAccessIsRefused) {
    const struct {
        const char* testo;
        const char* log; // the line logged (and, where it is more than a word, shown)
        bool chiede;     // the operator is asked for a password again
    } casi[] = {
        {"Q050114300000", "[545]", true},
        {"Q050114400000", "[546]", true},
        {"Q050114300030",
         "access to Server 05-01 is held for 30 s after failed tries: a password typed before then is not "
         "checked; the right one is taken once the wait is over",
         true},
        {"Q050114400001",
         "Server 05-01 does not admit this station: it has no operators and its link password is the one "
         "every "
         "installation ships with; set the same link password at both stations (column MK of ConfigWks in "
         "Links.mdb, or links/passwordPredefinita in corvel.ini), or define operators there",
         false},
        {"Q050114400002",
         "Server 05-01 does not admit this station: it was sent an operator's password itself; this station "
         "answers its challenge only",
         false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        auto& m = links::Links.Monitor[1];
        m.CollegamentoInCorso = true;
        m.AttesaPassword = false;
        links::ImpostaAvvisoLink(1, 1, QString());
        while (links::CodaRichiesteAccesso.Conta > 0)
            core::LeggiBufferTesti(links::CodaRichiesteAccesso);
        const int prima = RigheLog();
        Ricevi(1, c.testo);
        EXPECT_EQ(TestiLog().mid(prima).join('\n').toStdString(), c.log);
        EXPECT_EQ(links::CodaRichiesteAccesso.Conta, c.chiede ? 1 : 0);
        EXPECT_EQ(links::GetAccessoConsentitoLink(1, 1), 0);
        if (QString(c.log).size() > 10) {
            EXPECT_EQ(links::AvvisoLink(1, 1).toStdString(), c.log);
        }
        EXPECT_TRUE(Inviati(1).isEmpty());
    }
}

TEST_F(AccessoServerTest, TerminalSideAsksItsOperatorOnceOrAnswersTheChallengeFromItsHash) {
    auto& m = links::Links.Monitor[1];
    m.CollegamentoInCorso = true;
    Ricevi(1, DalServer(145)); // nothing stored: the operator is asked
    Ricevi(1, DalServer(145)); // a connection already waiting is queued once
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 1);
    EXPECT_EQ(core::LeggiBufferTesti(links::CodaRichiesteAccesso), "001001");
    EXPECT_TRUE(Inviati(1).isEmpty());

    // The operator typed code and password: the request names the code only. The challenge gives
    // the salt and count of the Server's stored hash; the answer is made from the typed password,
    // which is then forgotten: the link keeps the hash, the Server's own.
    m.AttesaPassword = false;
    m.Operatore.CodOperatore = "0007";
    m.Operatore.Password = "Segreto1";
    Ricevi(1, DalServer(145));
    EXPECT_EQ(Inviati(1), QStringList({"Q0501146000000007"}));
    const QString hash = servizi.HashDi("segreto1");
    operators::SaleVerificatore sale;
    ASSERT_TRUE(operators::LeggiSaleVerificatore(hash, sale));
    const QByteArray sfida(links::LunghezzaSfida, '\x5a');
    const QString challenge = DalServer(147, links::DatiSfida({sale.Iterazioni, sale.Sale, sfida}));
    Ricevi(1, challenge);
    const QString risposta = links::DatiRispostaSfida(
        {"0007", operators::RispostaSfidaAccesso(hash, links::ContestoSfida("0007", sfida))});
    EXPECT_EQ(Inviati(1), QStringList({"Q050114800000" + risposta}));
    EXPECT_TRUE(m.Operatore.Password.isEmpty());
    EXPECT_EQ(m.Operatore.HashPassword, hash);
    // A challenge nobody asked for is not answered (it would hand its sender a hash to guess at).
    Ricevi(1, challenge);
    EXPECT_TRUE(Inviati(1).isEmpty());
    EXPECT_TRUE(LogContiene("Server 05-01: an access challenge this station did not ask for, not answered"));
    // The next access answers from the hash kept; a salt the hash was not made with (the password
    // changed at the Server) asks the operator instead, and the hash is dropped.
    Ricevi(1, DalServer(145));
    EXPECT_EQ(Inviati(1), QStringList({"Q0501146000000007"}));
    Ricevi(1, challenge);
    EXPECT_EQ(Inviati(1), QStringList({"Q050114800000" + risposta}));
    Ricevi(1, DalServer(145));
    Inviati(1);
    Ricevi(1, DalServer(147, links::DatiSfida({sale.Iterazioni, QByteArray(16, '\x01'), sfida})));
    EXPECT_TRUE(Inviati(1).isEmpty());
    EXPECT_TRUE(m.Operatore.HashPassword.isEmpty());
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 1);
    core::LeggiBufferTesti(links::CodaRichiesteAccesso);
    m.AttesaPassword = false;

    Ricevi(1, DalServer(143));
    EXPECT_TRUE(LogContiene("[545]"));
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 1);
    EXPECT_EQ(links::GetAccessoConsentitoLink(1, 1), 0);

    m.ListaAllineata = true;
    Ricevi(1, DalServer(142));
    EXPECT_EQ(links::GetConnessoLink(1, 1), -1);
    EXPECT_EQ(links::GetAccessoConsentitoLink(1, 1), -1);
    EXPECT_TRUE(servizi.Prendi().contains("ReLoadListaCentraliOnLine"));
    EXPECT_EQ(Inviati(1), QStringList({"Q050112100000"}));

    // 122 marks the list aligned, writes the connection event and ends the sequence.
    links::AggiungiPerifericaLink(1, 1, 12, "x");
    Ricevi(1, DalServer(122));
    EXPECT_EQ(m.Periferiche[1].Allineata, -1);
    EXPECT_TRUE(LogContiene("[543] 05-01"));
    EXPECT_EQ(links::GetCollegamentoInCorso(1, 1), 0);
}

TEST_F(AccessoServerTest, LinkErrorsAfterARequestedCloseAreSilentAndRepeatedReconnectionsStartNothing) {
    for (const int nodo : {1, 2}) {
        SCOPED_TRACE(nodo);
        const int codice = nodo == 1 ? 107 : 108;
        const QString testo = nodo == 1 ? DalServer(codice) : DalTerminale(codice);
        links::SetSconnessoLink(nodo, 1, -1);
        const int righe = RigheLog();
        Ricevi(nodo, testo);
        EXPECT_EQ(RigheLog(), righe) << Log().toStdString();
        EXPECT_EQ(links::GetStatoLink(nodo, 1), 0);
        EXPECT_EQ(links::GetSconnessoLink(nodo, 1), 0);
        // A link error otherwise is logged and leaves the state for the re-established link.
        Ricevi(nodo, testo);
        EXPECT_TRUE(LogContiene(nodo == 1 ? "[442] 05-01" : "[443] 01-02"));
        EXPECT_EQ(links::GetStatoLink(nodo, 1), -1);
        LinkDi(nodo).Prendi();
        Ricevi(nodo, nodo == 1 ? DalServer(110) : DalTerminale(111));
        EXPECT_EQ(links::GetStatoLink(nodo, 1), 0);
        EXPECT_EQ(Inviati(nodo), QStringList({nodo == 1 ? "Q050110400000" : "Q010211600000"}));
        Ricevi(nodo, nodo == 1 ? DalServer(110) : DalTerminale(111)); // Stato already 0
        EXPECT_TRUE(Inviati(nodo).isEmpty());
    }
}

TEST_F(AccessoServerTest, LeavingAndDisablingAreConfirmed) {
    auto& t = links::Links.Terminali[1];
    Ricevi(2, DalTerminale(113)); // neither connected nor connecting: ignored
    EXPECT_TRUE(Inviati(2).isEmpty());
    t.Connesso = true;
    Ricevi(2, DalTerminale(113));
    EXPECT_EQ(Inviati(2).last(), "Q010211700000");
    EXPECT_TRUE(LogContiene("[542] 01-02"));
    EXPECT_EQ(links::GetSconnessoLink(2, 1), -1);

    auto& m = links::Links.Monitor[1];
    m.FlagMonitor = true;
    Ricevi(1, DalServer(105));
    EXPECT_EQ(Inviati(1), QStringList({"Q050111900000"}));
    EXPECT_FALSE(m.FlagMonitor);
    Ricevi(1, DalServer(105)); // already disabled
    EXPECT_TRUE(Inviati(1).isEmpty());
}

// Only from a link whose peer is admitted; at most 1000 characters of text, as one is typed.
TEST_F(AccessoServerTest, StationMessageIsQueuedWithItsLinkEvenWhenEmptyAndOnlyFromAnAdmittedPeer) {
    Ricevi(1, Q(131, 5, 1, "10:1502-03-2026Ciao"));
    EXPECT_TRUE(servizi.MsgTerminali.isEmpty());
    EXPECT_TRUE(LogContiene("code 131 of 05-01 on node 1 (MON) leaf 1 refused: the peer is not admitted"))
        << Log().toStdString();

    links::Links.Monitor[1].AccessoConsentito = true;
    Ricevi(1, Q(131, 5, 1, "10:1502-03-2026"));
    ASSERT_EQ(servizi.MsgTerminali.size(), 1);
    EXPECT_EQ(servizi.MsgTerminali[0], "010110:1502-03-2026");
    EXPECT_EQ(servizi.MsgTerminali[0].size(), 19);

    Ricevi(1, Q(131, 5, 1, "10:1502-03-2026" + QString(1000, 'a')));
    ASSERT_EQ(servizi.MsgTerminali.size(), 2);
    EXPECT_EQ(servizi.MsgTerminali[1].size(), 19 + 1000);
    Ricevi(1, Q(131, 5, 1, "10:1502-03-2026" + QString(1001, 'a')));
    EXPECT_EQ(servizi.MsgTerminali.size(), 2);
    EXPECT_TRUE(
        LogContiene("ComunicazioneDiServizio: a station message of MON 05-01 dropped: 1001 characters, "
                    "at most 1000 are taken"))
        << Log().toStdString();
}

TEST_F(AccessoServerTest, QuietTickStillDrainsWhatWaitsOnEveryKind) {
    core::ScriviBufferTesti(links::StatoLinks[2].BufferLinea, "C0101210000");
    links::LeggiLinkTCP(2);
    EXPECT_EQ(servizi.Prendi(), QStringList({"LeggiMessaggiTerminale 2"}));
    core::ScriviBufferTesti(links::StatoLinks[1].BufferLinea, "N0501299E02100000");
    links::LeggiLinkTCP(1);
    EXPECT_EQ(servizi.Prendi(), QStringList({"ElaboraBufferLinea 1"}));
    links::LeggiLinkTCP(3); // nothing waits: nothing runs
    EXPECT_TRUE(servizi.Prendi().isEmpty());
}

// 100,000 junk texts on a board, then 20 alarms: each tick reads and drains by turns for its time
// budget, so the alarms are out within a few ticks, not one tick per buffer of texts.
TEST_F(AccessoServerTest, ABurstLargerThanTheBufferIsReadAndDrainedByTurnsWithinTheTick) {
    constexpr int Spazzatura = 100000, Allarmi = 20;
    QStringList& ricevuti = LinkDi(4).Ricevuti;
    for (int i = 0; i < Spazzatura; ++i)
        ricevuti << QStringLiteral("xx%1").arg(i % 1000);
    for (int i = 0; i < Allarmi; ++i)
        ricevuti << QStringLiteral("0129E005%1").arg(i, 3, 10, QLatin1Char('0'));
    servizi.DrenaFino = 1000000;
    platform::Clock::ImpostaMonotono({}); // the real time budget
    int tick = 0;
    while (servizi.Drenati.size() < Allarmi && tick < 100) {
        links::LeggiLinkTCP(4);
        ++tick;
    }
    EXPECT_EQ(servizi.Drenati.size(), Allarmi);
    // One tick per buffer of texts would be 200 ticks; a build under the sanitizers does less in
    // each tick's 20 ms, so the bound leaves it room.
    EXPECT_LE(tick, 40) << "ticks of 20 ms of work each";
    EXPECT_TRUE(ricevuti.isEmpty());
    // A drain held off (archive work) leaves the rest in the link: nothing read is lost.
    servizi.Drenati.clear();
    servizi.DrenaFino = 0;
    for (int i = 0; i < 2000; ++i)
        ricevuti << QStringLiteral("0129E005%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    links::LeggiLinkTCP(4);
    EXPECT_EQ(links::StatoLinks[4].BufferLinea.Conta, links::StatoLinks[4].BufferLinea.Dimensione);
    EXPECT_EQ(ricevuti.size(), 2000 - links::StatoLinks[4].BufferLinea.Dimensione);
    servizi.DrenaFino = 1000000;
    while (!ricevuti.isEmpty() && tick < 200) {
        links::LeggiLinkTCP(4);
        ++tick;
    }
    links::LeggiLinkTCP(4);
    EXPECT_EQ(servizi.Drenati.size(), 2000);
}

// A tick that stops at its time budget with texts still in the link asks for a prompt tick of its
// node, served by the event loop as soon as what waits there is done, once however often it asks.
TEST_F(AccessoServerTest, ATickStoppedByItsBudgetTicksItsNodeAgainPromptly) {
    struct Letture : app::ServiziFrmComm {
        QStringList fatte;
        void LeggiLinkTCP(int i) override { fatte << QString::number(i); }
    } letture;
    app::FrmComm::Istanza(); // the line timers' handlers, as the station installs them
    app::ImpostaServiziFrmComm(&letture);
    links::StatoLinks[4].Avviato = true;
    QStringList& ricevuti = LinkDi(4).Ricevuti;
    for (int i = 0; i < 100000; ++i)
        ricevuti << QStringLiteral("0129E005%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    servizi.DrenaFino = 1000000;
    platform::Clock::ImpostaMonotono({}); // the real time budget
    links::LeggiLinkTCP(4);
    ASSERT_FALSE(ricevuti.isEmpty()) << "the budget ends the tick first";
    links::LeggiLinkTCP(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(letture.fatte, QStringList{"4"});
    // A quiet link asks for nothing.
    ricevuti.clear();
    links::LeggiLinkTCP(4);
    links::LeggiLinkTCP(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(letture.fatte, QStringList{"4"});
    app::ImpostaServiziFrmComm(nullptr);
}

// Junk a board's reader drops as it reads it (texts only station links send) is read within the
// tick's budget too, the rest left in the link for a prompt tick; a drain that stops with texts
// left asks for one as well, and a drain held off (archive work) for none, so a held line does not
// spin.
TEST_F(AccessoServerTest, JunkDroppedAsItIsReadEndsTheTickAtItsBudgetAndOnlyProgressAsksForMore) {
    struct Letture : app::ServiziFrmComm {
        int fatte = 0;
        void LeggiLinkTCP(int) override { ++fatte; }
    } letture;
    app::FrmComm::Istanza();
    app::ImpostaServiziFrmComm(&letture);
    links::StatoLinks[4].Avviato = true;
    qint64 ns = 0; // 0.1 ms a look at the clock: the budget is spent after 200 looks
    platform::Clock::ImpostaMonotono([&ns] { return ns += 100000; });
    const auto prontiDopo = [&] {
        letture.fatte = 0;
        QCoreApplication::processEvents();
        return letture.fatte;
    };
    QStringList& ricevuti = LinkDi(4).Ricevuti;
    for (int i = 0; i < 100000; ++i)
        ricevuti << QStringLiteral("XU%1").arg(i);
    links::LeggiLinkTCP(4);
    EXPECT_GT(ricevuti.size(), 99000) << "the budget ends the tick, not the end of the junk";
    EXPECT_EQ(prontiDopo(), 1);
    EXPECT_EQ(RigheLog(), 1);
    ricevuti.clear();

    // Texts a drain left in the buffer, the link quiet: a prompt tick while the drain takes some.
    servizi.DrenaFino = 100;
    for (int i = 0; i < 250; ++i)
        core::ScriviBufferTesti(links::StatoLinks[4].BufferLinea, QStringLiteral("0129E005%1").arg(i % 1000));
    links::LeggiLinkTCP(4);
    EXPECT_EQ(links::StatoLinks[4].BufferLinea.Conta, 150);
    EXPECT_EQ(prontiDopo(), 1);
    // Held off: the texts stay, and no tick is asked for.
    servizi.DrenaFino = 0;
    links::LeggiLinkTCP(4);
    EXPECT_EQ(links::StatoLinks[4].BufferLinea.Conta, 150);
    EXPECT_EQ(prontiDopo(), 0);
    servizi.DrenaFino = 1000000;
    links::LeggiLinkTCP(4);
    EXPECT_EQ(links::StatoLinks[4].BufferLinea.Conta, 0);
    EXPECT_EQ(prontiDopo(), 0);
    app::ImpostaServiziFrmComm(nullptr);
}

TEST_F(AccessoServerTest, DeviceTextsActOnlyFromTheRightPeerForTheRightStation) {
    auto& m = links::Links.Monitor[1]; // server 05
    auto& t = links::Links.Terminali[1];
    const struct {
        int nodo;
        const char* testo;
        const char* motivo; // empty: handed on
    } casi[] = {
        {1, "WS05003001", "no connection is being made"},
        {2, "XA01001002", "the peer is not admitted"},
        {0, "", ""}, // from here on both links are up, the Terminal admitted
        {1, "WS05003001", ""},
        {1, "WH05003001", ""},
        {1, "WX05003001", "unknown camera action"},
        {1, "WS01003001", "it names station 1, not the peer's"},
        {1, "XU050010021", ""},
        {1, "XU010010021", "it names station 1, not the peer's"}, // another station's cards
        {1, "XA05001002", "not taken on a MON link"},             // a command sent to a Terminal
        {1, "K05001012", "not taken on a MON link"},
        {2, "WS01003001", "not taken on a TER link"},
        {2, "XU010010021", "not taken on a TER link"},
        {2, "XA01001002", ""},
        {2, "XR01001000", ""},
        {2, "XA02001002", "it names station 2, not this one"},
        {2, "XZ01001002", "unknown relay operation"},
        {2, "K01001012", ""},
        {2, "K02001012", "it names station 2, not this one"},
        {2, "K0100101", "it does not fit its layout"},
        {1, "WS0500300", "it does not fit its layout"},
        {4, "XA01001002", "station link's \"X\" text dropped"}, // junk on a board
    };
    for (const auto& c : casi) {
        if (*c.testo == '\0') {
            m.Connesso = true;
            t.AccessoConsentito = true;
            continue;
        }
        SCOPED_TRACE(c.testo);
        const int prima = RigheLog();
        LinkDi(c.nodo).Ricevuti = {c.testo};
        links::LeggiLinkTCP(c.nodo);
        const QStringList chiamate = servizi.Prendi();
        const QString passato = QStringLiteral("TestoLink %1 1 %2").arg(c.nodo).arg(c.testo);
        if (*c.motivo == '\0') {
            EXPECT_TRUE(chiamate.contains(passato)) << chiamate.join(", ").toStdString();
            EXPECT_EQ(RigheLog(), prima) << Log().toStdString();
        } else {
            EXPECT_FALSE(chiamate.contains(passato));
            ASSERT_EQ(RigheLog(), prima + 1);
            EXPECT_TRUE(TestiLog().last().endsWith(QLatin1String(c.motivo)))
                << TestiLog().last().toStdString();
        }
    }
    // With operators, a relay or tape command needs the right of the operator the Terminal gave.
    servizi.Operatori = {{"0007", "x"}};
    t.Operatore.Accessi[13] = 0;
    LinkDi(2).Ricevuti = {"XA01001002"};
    links::LeggiLinkTCP(2);
    EXPECT_TRUE(LogContiene("a \"XA\" text of TER 01-02 refused: the link operator lacks the relay right"));
    t.Operatore.Accessi[13] = -1;
    LinkDi(2).Ricevuti = {"XA01001002"};
    links::LeggiLinkTCP(2);
    EXPECT_TRUE(servizi.Prendi().contains("TestoLink 2 1 XA01001002"));
    // A tape command needs the same right.
    t.Operatore.Accessi[13] = 0;
    LinkDi(2).Ricevuti = {"K01001012"};
    links::LeggiLinkTCP(2);
    EXPECT_FALSE(servizi.Prendi().contains("TestoLink 2 1 K01001012"));
    EXPECT_TRUE(LogContiene("a \"K\" text of TER 01-02 refused: the link operator lacks the relay right"));
}

} // namespace

namespace {

TEST_F(AccessoServerTest, AnOperatorChangeOnAConnectedLinkAdmitsItAgainUnderTheNewOperator) {
    servizi.Operatori = {{"0007", "Segreto1"}, {"0008", "Altro22"}};
    auto& t = links::Links.Terminali[1];
    t.CollegamentoInCorso = true;
    Ricevi(2, DalTerminale(114));
    Inviati(2);
    Accedi("0007", "Segreto1");
    ASSERT_EQ(links::GetAccessoConsentitoLink(2, 1), -1);
    // The Terminal's next operator: its station asks again (114), then gives his password.
    Ricevi(2, DalTerminale(114));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214500000"}));
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    Accedi("0008", "wrong");
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    EXPECT_EQ(Accedi("0008", "Altro22"), QStringList({"Q010214200000"}));
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), -1);
    EXPECT_EQ(links::GetCodOperatoreLink(2, 1), "0008");
    EXPECT_EQ(t.Operatore.CodOperatore, "0008");
    EXPECT_EQ(static_cast<int>(Log().count("01-02 [362] ")), 2) << Log().toStdString(); // one per operator
}

TEST_F(AccessoServerTest, TheSameCodeAgainTakesTheOperatorsRecordAsItIsNow) {
    servizi.Operatori = {{"0007", "Segreto1"}};
    auto& t = links::Links.Terminali[1];
    t.CollegamentoInCorso = true;
    Ricevi(2, DalTerminale(114));
    Inviati(2);
    Accedi("0007", "Segreto1");
    ASSERT_EQ(t.Operatore.HashPassword, servizi.HashDi("Segreto1"));
    // The Server's installer changed the operator's password: the old one is refused, the new
    // record is the link's.
    servizi.Operatori["0007"] = "Nuova333";
    Accedi("0007", "Segreto1");
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    Accedi("0007", "Nuova333");
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), -1);
    EXPECT_EQ(t.Operatore.HashPassword, servizi.HashDi("Nuova333"));
}

// A Server (or a Slave Server, on a Master's SLV link) that stops in order says goodbye (115): the
// link keeps its operator, and the link that comes back (110) starts the connection again by
// itself, as after a lost link.
TEST_F(AccessoServerTest, AServerThatLeftInOrderIsLinkedAgainWhenItsLinkIsBack) {
    for (const int nodo : {1, 3}) {
        SCOPED_TRACE(nodo);
        links::RecordConnessione& m = *links::ConnessioneLink(nodo, 1);
        const int servId = nodo == 1 ? 5 : 8, termId = nodo == 1 ? 1 : 3;
        const auto dal = [&](int codice) { return Q(codice, servId, termId); };
        // A Master writes its own number where a Terminal writes its Server's.
        const int mittente = nodo == 1 ? servId : links::WksLocale.IdWKS;
        const auto atteso = [&](int codice, const QString& dati = {}) {
            return links::ComponiMessaggioServizio(codice, mittente, termId, 0, 0, dati);
        };
        m.Connesso = true;
        m.AccessoConsentito = true;
        m.Operatore.CodOperatore = "0007";
        m.Operatore.HashPassword = servizi.HashDi("Segreto1"); // what the link kept of the last access
        Ricevi(nodo, dal(115));
        EXPECT_EQ(Inviati(nodo), QStringList({atteso(118)}));
        EXPECT_EQ(links::GetConnessoLink(nodo, 1), 0);
        EXPECT_EQ(links::GetAccessoConsentitoLink(nodo, 1), 0);
        EXPECT_TRUE(LogContiene(QStringLiteral("[544] %1-%2")
                                    .arg(links::GetServIdLink(nodo, 1), 2, 10, QLatin1Char('0'))
                                    .arg(termId, 2, 10, QLatin1Char('0'))));
        Ricevi(nodo, dal(110));
        EXPECT_EQ(Inviati(nodo), QStringList({atteso(104)}));
        Ricevi(nodo, dal(116));
        EXPECT_EQ(Inviati(nodo), QStringList({atteso(114)}));
        Ricevi(nodo, dal(145)); // the kept hash answers at once, no window
        EXPECT_EQ(Inviati(nodo), QStringList({atteso(146, "0007")}));
        operators::SaleVerificatore sale;
        ASSERT_TRUE(operators::LeggiSaleVerificatore(m.Operatore.HashPassword, sale));
        const QByteArray sfida = operators::NuovaSfidaAccesso();
        Ricevi(nodo, Q(147, servId, termId, links::DatiSfida({sale.Iterazioni, sale.Sale, sfida})));
        EXPECT_EQ(Inviati(nodo),
                  QStringList({atteso(
                      148, links::DatiRispostaSfida({"0007", operators::RispostaSfidaAccesso(
                                                                 m.Operatore.HashPassword,
                                                                 links::ContestoSfida("0007", sfida))}))}));
        EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
    }
}

} // namespace

namespace {

// The Server's side of an access without the password on the wire: each request gets its own
// fresh challenge under the salt of the operator's stored hash; an answer serves once, for the
// operator and the challenge it was made for, and within a minute; the older form that carried
// the password is refused with its cause and never read.
TEST_F(AccessoServerTest, AChallengeServesOneAnswerOfItsOperatorAndTheOldFormIsRefused) {
    servizi.Operatori = {{"0007", "Segreto1"}, {"0008", "Altro22"}};
    auto& t = links::Links.Terminali[1];
    t.CollegamentoInCorso = true;
    Ricevi(2, DalTerminale(114));
    Inviati(2);

    // The challenge carries the stored hash's count and salt, and 32 fresh bytes.
    Ricevi(2, DalTerminale(146, "0007"));
    const QStringList prima = Inviati(2);
    ASSERT_EQ(prima.size(), 1);
    links::SfidaAccesso s1;
    ASSERT_TRUE(links::LeggiSfida(links::LeggiMessaggioServizio(prima[0]).Dati, s1))
        << prima[0].toStdString();
    operators::SaleVerificatore sale;
    ASSERT_TRUE(operators::LeggiSaleVerificatore(servizi.HashDi("Segreto1"), sale));
    EXPECT_EQ(s1.Iterazioni, sale.Iterazioni);
    EXPECT_EQ(s1.Sale, sale.Sale);
    const QString risposta1 = Risposta("0007", "Segreto1", prima[0]);
    // A request again replaces the challenge: an answer to the first no longer serves.
    Ricevi(2, DalTerminale(146, "0007"));
    const QStringList seconda = Inviati(2);
    ASSERT_EQ(seconda.size(), 1);
    links::SfidaAccesso s2;
    ASSERT_TRUE(links::LeggiSfida(links::LeggiMessaggioServizio(seconda[0]).Dati, s2));
    EXPECT_NE(s1.Sfida, s2.Sfida);
    const QString risposta2 = Risposta("0007", "Segreto1", seconda[0]);
    EXPECT_NE(risposta1, risposta2); // two accesses, two answers
    Ricevi(2, DalTerminale(148, risposta1));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214300000"}));
    EXPECT_TRUE(
        LogContiene("for operator \"0007\": wrong password (1 in a row)")); // not the newest challenge's

    // The right answer to the newest challenge admits; the same answer again is refused.
    Ricevi(2, DalTerminale(146, "0007"));
    const QString risposta3 = Risposta("0007", "Segreto1", Inviati(2).value(0));
    Ricevi(2, DalTerminale(148, risposta3));
    EXPECT_EQ(Inviati(2).last(), "Q010214200000");
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), -1);
    links::SetConnessoLink(2, 1, 0);
    links::SetAccessoConsentitoLink(2, 1, 0);
    Ricevi(2, DalTerminale(148, risposta3));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214300000"}));
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);

    // An answer of one operator to a challenge given for another, a wrong password, a late answer,
    // an answer off its layout: all refused with 143.
    const struct {
        const char* perChi; // the code the challenge was asked for
        const char *codice, *password;
        qint64 dopoMs;
        const char* motivo;
    } rifiuti[] = {
        {"0008", "0007", "Segreto1", 0, "an answer to no challenge given for it"},
        {"0007", "0007", "Segreto2", 0, "wrong password"},
        {"0007", "0007", "Segreto1", 60001, "an answer to no challenge given for it"},
    };
    for (const auto& r : rifiuti) {
        SCOPED_TRACE(r.motivo);
        links::AzzeraTentativiAccesso();
        Ricevi(2, DalTerminale(146, r.perChi));
        const QString sfida = Inviati(2).value(0);
        platform::Clock::Advance(r.dopoMs);
        Ricevi(2, DalTerminale(148, Risposta(r.codice, r.password, sfida)));
        EXPECT_EQ(Inviati(2), QStringList({"Q010214300000"}));
        EXPECT_TRUE(LogContiene(r.motivo));
        EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    }
    Ricevi(2, DalTerminale(146, "0007"));
    Inviati(2);
    Ricevi(2, DalTerminale(148, "0007" + QString(64, 'x')));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214300000"}));
    EXPECT_TRUE(LogContiene("an answer off its layout"));

    // An older Terminal sends the password itself: refused with cause 2, said once per link, the
    // password read by nobody, the operator not admitted, nothing counted against the right one.
    const int righe = RigheLog();
    Ricevi(2, DalTerminale(141, "0007Segreto1"));
    Ricevi(2, DalTerminale(141, "0007Segreto1"));
    EXPECT_EQ(Inviati(2), QStringList({"Q010214400002", "Q010214400002"}));
    EXPECT_EQ(links::GetAccessoConsentitoLink(2, 1), 0);
    EXPECT_EQ(TestiLog().mid(righe).join('\n').toStdString(),
              "TER 01-02 not admitted: it sent its operator's password itself, the access form of an older "
              "version, which this station no longer takes (the password was not read); update that station: "
              "it then answers a challenge and sends no password");
    EXPECT_FALSE(Log().contains("egreto")) << Log().toStdString();
    EXPECT_EQ(Accedi("0007", "Segreto1").last(), "Q010214200000");
}

} // namespace
