// Forwarding of events to the linked stations: the "Z" record byte for byte, the waiting queue of
// a remote Terminal and when it goes out, links that are down, and which stations get nothing.
#include "events/AmbienteEventi.h"

#include "events/GlobaliEventi.h"
#include "events/InoltroTerminali.h"
#include "events/ListeRicezione.h"
#include "events/OraeData.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"

#include <memory>
#include <utility>

using namespace testeventi;

namespace {

// A peer that records what it takes; while `Su` is false it takes nothing (a link that is down).
class LinkRegistrato : public links::OggettoLink {
public:
    bool Su = true;
    QStringList Inviati;
    bool Apri(const QString&, int, int, const QString&, int, int, int, int, int, int,
              const QString&) override {
        return true;
    }
    void Attiva(int, int) override {}
    void ImpostaTipo(const QString&) override {}
    void Ferma() override {}
    void Chiudi() override {}
    bool Invia(const QString& testo) override {
        if (Su) Inviati << testo;
        return Su;
    }
    int DatiPresenti() const override { return 0; }
    QString Leggi() override { return {}; }
    void IniziaLista() override {}
    void AggiungiPeriferica(int, int, const QString&) override {}
    void FineLista() override {}
    void CodiceSlot(int, const QString&) override {}
};

const QString Ora = QStringLiteral("09:26:5314032026");

class InoltroTerminali : public AmbienteEventi {
protected:
    // Panel 007 of type 1 (sector 3 keyed) and panel 011 of type 11; code 40 of every sector.
    // Node 1 TER with Terminal 1 (remote, filter forwards code 12 only) and Terminal 2 (shared
    // database); node 2 TLV, the master link (remote, filter forwards code 12 only).
    void SetUp() override {
        AmbienteEventi::SetUp();
        Tabella({{40, 0, "ST"}, {30, 0, "T"}});
        links::WksLocale.IdWKS = 1;
        p7 = Pannello(7, 1);
        k7 = Key(p7, 3);
        p11 = Pannello(11, 11);
        k11 = Key(p11, 0);
        for (int t = 1; t <= 2; ++t) {
            links::RecordConnessione c;
            links::InitConnessione(c, links::ConnTerminale);
            c.ServId = 1;
            c.TermId = t;
            c.Connessione = t == 1 ? 2 : 1;
            c.FiltroEventi = QString(11, '0') + "1";
            links::AggiungiVoce(links::Links.Terminali, links::Links.NumTerminali, c);
        }
        links::InitConnessione(links::Links.Master, links::ConnMaster);
        links::Links.Master.ServId = 9;
        links::Links.Master.TermId = 1;
        links::Links.Master.Connessione = 2;
        links::Links.Master.FiltroEventi = QString(11, '0') + "1";
        for (links::RecordConnessione* c : {&Terminale(1), &Terminale(2), &links::Links.Master}) {
            auto l = std::make_shared<LinkRegistrato>();
            c->Socket = l;
            c->AccessoConsentito = true;
            for (int idx : {p7, p11}) {
                links::RecordPerifericaTerminale e;
                e.CodPeriferica = panels::ListaPeriferiche[idx].CodPeriferica;
                e.IdxPeriferica = idx;
                e.Allineata = -1;
                links::AggiungiVoce(c->Periferiche, c->NumPeriferiche, e);
            }
        }
        links::AddFoglia(links::AddNodoLinks("TER"));
        links::AddFoglia(1);
        links::AddFoglia(links::AddNodoLinks("TLV"));
        links::InitStatoLinks();
    }
    static links::RecordConnessione& Terminale(int t) { return links::Links.Terminali[t]; }
    static LinkRegistrato& Link(links::RecordConnessione& c) {
        return static_cast<LinkRegistrato&>(*c.Socket);
    }
    static QStringList Prendi(links::RecordConnessione& c) { return std::exchange(Link(c).Inviati, {}); }
    static QString Z(const char* corpo) { return QString::fromLatin1(corpo) + Ora; }
    static void Invia(int key, int codice, char er = 'E') {
        events::InviaEventoTerminali(Ora, key, QLatin1Char(er), codice, QStringLiteral("0100007"));
    }
    int p7 = 0, k7 = 0, p11 = 0, k11 = 0;
};

TEST_F(InoltroTerminali, TheEventRecordIsByteExactWithItsSectorRule) {
    const struct {
        int Key, Codice;
        char Er;
        const char* Atteso;
    } casi[] = {
        {1, 12, 'E', "Z0100703E0120100007"}, // a sectored panel: its key's sector
        {1, 40, 'R', "Z0100799R0400100007"}, // a code of every sector
        {2, 12, 'E', "Z0101199E0120100007"}, // a panel of type 11
    };
    for (const auto& c : casi) {
        const QString z = events::ComponiMessaggioEvento(Ora, c.Key == 1 ? k7 : k11, QLatin1Char(c.Er),
                                                         c.Codice, QStringLiteral("0100007"));
        EXPECT_EQ(z, Z(c.Atteso)) << c.Atteso;
        EXPECT_EQ(z.size(), events::LunghezzaMessaggioEvento);
    }
    EXPECT_TRUE(events::ComponiMessaggioEvento(Ora, 99, QLatin1Char('E'), 12, "0100007").isNull());
    EXPECT_TRUE(events::ComponiMessaggioEvento(Ora, k7, QLatin1Char('E'), 1000, "0100007").isNull());
}

TEST_F(InoltroTerminali, ARemoteTerminalNotReadyGetsTheWaitingRecordsWithTheFirstForwardedCode) {
    Invia(k7, 5);
    Invia(k7, 6, 'R');
    EXPECT_TRUE(Prendi(Terminale(1)).isEmpty());
    EXPECT_EQ(Prendi(Terminale(2)), QStringList({Z("Z0100703E0050100007"), Z("Z0100703R0060100007")}));
    EXPECT_TRUE(Prendi(links::Links.Master).isEmpty()); // its filter does not forward them
    Invia(k7, 12);
    const QStringList attesi{Z("Z0100703E0050100007"), Z("Z0100703R0060100007"), Z("Z0100703E0120100007")};
    EXPECT_EQ(Prendi(Terminale(1)), attesi);
    EXPECT_EQ(Prendi(links::Links.Master), QStringList{attesi.last()});
    EXPECT_EQ(Terminale(1).CodaInvio->Conta(), 0);

    for (int i = 0; i < events::MaxAttesaInoltro; ++i)
        Invia(k7, 5);
    EXPECT_TRUE(Prendi(Terminale(1)).isEmpty());
    Invia(k7, 6); // the 501st waiting text
    EXPECT_EQ(Prendi(Terminale(1)).size(), events::MaxAttesaInoltro + 1);
    EXPECT_EQ(events::RecordTerminaliNonInoltrati, 0);
}

TEST_F(InoltroTerminali, AFilterNeverEditedOrShorterThanTheCodeForwardsIt) {
    links::Links.Master.FiltroEventi.clear();
    Invia(k7, 5);
    EXPECT_EQ(Prendi(links::Links.Master), QStringList{Z("Z0100703E0050100007")});
    links::Links.Master.FiltroEventi = QStringLiteral("1110");
    Invia(k7, 4); // held back
    Invia(k7, 5);
    EXPECT_EQ(Prendi(links::Links.Master), QStringList{Z("Z0100703E0050100007")});
}

TEST_F(InoltroTerminali, RecordsForALinkThatIsDownWaitUntilItIsBackOrAreCountedAndLogged) {
    Link(Terminale(1)).Su = false;
    Link(Terminale(2)).Su = false;
    links::RiprendiInvioLink(1, 1); // ready, but its link is down
    Invia(k7, 5);
    Invia(k7, 12);
    EXPECT_EQ(Terminale(1).CodaInvio->Conta(), 2);     // kept, not sent into the closed link
    EXPECT_EQ(events::RecordTerminaliNonInoltrati, 2); // the shared-database Terminal keeps no queue
    EXPECT_TRUE(
        LogContiene("record " + Z("Z0100703E0120100007") + " not delivered to station 1-2: link down (2 "));

    Link(Terminale(1)).Su = true;
    links::RiprendiInvioLink(1, 1);
    EXPECT_EQ(Prendi(Terminale(1)), QStringList({Z("Z0100703E0050100007"), Z("Z0100703E0120100007")}));
    EXPECT_EQ(Terminale(1).CodaInvio->Conta(), 0);
}

TEST_F(InoltroTerminali, RecordsWaitingWhenALinkDropsGoOnlyToTheReadmittedTerminalAheadOfItsStates) {
    Invia(k7, 5);
    Invia(k7, 6, 'R');
    ASSERT_EQ(Terminale(1).CodaInvio->Conta(), 2); // not ready, its filter does not call for them
    // The link drops (702, 108) and comes back (111, 701) before the Terminal asked for access.
    links::SospendiInvioLink(1, 1);
    links::ResetConnessioneLink(1, 1);
    links::RiprendiInvioLink(1, 1);
    EXPECT_TRUE(Prendi(Terminale(1)).isEmpty());
    EXPECT_EQ(Terminale(1).CodaInvio->Conta(), 2);
    // Admitted again, with its list sent (not aligned): its request for the states gets the
    // waiting records first, each once, then the states.
    links::SetAccessoConsentitoLink(1, 1, -1);
    for (int i = 1; i <= Terminale(1).NumPeriferiche; ++i)
        Terminale(1).Periferiche[i].Allineata = 0;
    events::InviaEventiAttiviATerminale(1, 1);
    const QStringList inviati = Prendi(Terminale(1));
    ASSERT_GE(inviati.size(), 3);
    EXPECT_EQ(inviati.mid(0, 2), QStringList({Z("Z0100703E0050100007"), Z("Z0100703R0060100007")}));
    EXPECT_EQ(inviati[2], "Z0100703R0010000000" + events::GetDataOraCorrente());
    EXPECT_EQ(inviati.count(Z("Z0100703E0050100007")), 1);
    links::RiprendiInvioLink(1, 1);
    EXPECT_TRUE(Prendi(Terminale(1)).isEmpty());
}

TEST_F(InoltroTerminali, StationsNotAdmittedOrNotAlignedOrWithoutThePanelGetNothing) {
    Terminale(1).AccessoConsentito = false;
    Terminale(2).Periferiche[1].Allineata = 0;            // panel 007 not yet aligned there
    links::Links.Master.Periferiche[1].IdxPeriferica = 0; // and no longer in the master's list
    Invia(k7, 12);
    for (links::RecordConnessione* c : {&Terminale(1), &Terminale(2), &links::Links.Master})
        EXPECT_TRUE(Prendi(*c).isEmpty());
    EXPECT_FALSE(Terminale(1).CodaInvio && Terminale(1).CodaInvio->Conta() > 0);
    EXPECT_EQ(events::RecordTerminaliNonInoltrati, 0);
    Invia(k11, 12);
    EXPECT_EQ(Prendi(Terminale(2)), QStringList{Z("Z0101199E0120100007")});
    // What the admitted Terminal 2 did not get is counted; its first record is logged, and the count
    // once its states go out.
    Invia(k7, 13);
    EXPECT_EQ(events::RecordTerminaliTrattenuti, 2);
    EXPECT_EQ(TestiLog().filter("held back from station 1-2").size(), 1);
    EXPECT_TRUE(LogContiene("record " + Z("Z0100703E0120100007") +
                            " held back from station 1-2: it has not asked for the current states"));
    events::InviaEventiAttiviATerminale(1, 2);
    EXPECT_TRUE(
        LogContiene("2 records were held back from station 1-2 before it asked for the current states"));
    Prendi(Terminale(2));
    Invia(k7, 12);
    EXPECT_EQ(Prendi(Terminale(2)), QStringList{Z("Z0100703E0120100007")});
    EXPECT_EQ(events::RecordTerminaliTrattenuti, 2);
}

TEST_F(InoltroTerminali, TheQueueDrainForwardsNewOccurrencesAsEventsAndOthersAsRestores) {
    for (char tipo : {'N', 'R', 'U'}) {
        events::RecordCodaEventi r;
        r.Tipo = QLatin1Char(tipo);
        r.Codice = 12;
        r.Key = k7;
        r.CodiceElemento = "0100007";
        r.OraeData = Ora;
        events::ImpostaIdentita(r, k7);
        QString voce;
        ASSERT_TRUE(events::ComponiRecordCodaEventi(r, voce));
        events::CodaTerminali.Aggiungi(voce);
    }
    events::InviaCodaTerminali();
    EXPECT_EQ(events::CodaTerminali.Conta(), 0);
    EXPECT_EQ(Prendi(Terminale(2)),
              QStringList({Z("Z0100703E0120100007"), Z("Z0100703R0120100007"), Z("Z0100703R0120100007")}));
    EXPECT_EQ(events::RecordTerminaliNonInoltrati, 0);
}

TEST_F(InoltroTerminali, AnalogValuesGoUnfilteredAndUnqueuedToAdmittedAlignedStations) {
    EXPECT_EQ(events::ComponiMessaggioValore(k7, "0300012+021.5"), "V0100799"
                                                                   "0300012+021.5");
    Terminale(2).AccessoConsentito = false;
    events::InviaValoreAnalogicoTerminali(k7, "0300012+021.5");
    EXPECT_EQ(Prendi(Terminale(1)), QStringList{"V01007990300012+021.5"}); // not ready, filter aside
    EXPECT_TRUE(Prendi(Terminale(2)).isEmpty());
    EXPECT_EQ(Prendi(links::Links.Master), QStringList{"V01007990300012+021.5"});
    Link(links::Links.Master).Su = false;
    events::InviaValoreAnalogicoTerminali(k7, "0300012+021.6");
    EXPECT_EQ(events::RecordTerminaliNonInoltrati, 1);
    EXPECT_TRUE(LogContiene("record V01007990300012+021.6 not delivered to station 9-1: link down"));
}

TEST_F(InoltroTerminali, CameraActionsGoToConnectedStationsHoldingThePanelWithEachLinksServerNumber) {
    EXPECT_EQ(events::ComponiMessaggioAutomatico(QLatin1Char('S'), 1, 4, 12), "WS01004012");
    EXPECT_TRUE(events::ComponiMessaggioAutomatico(QLatin1Char('S'), 1, 1000, 12).isNull());
    Terminale(1).Connesso = true;
    links::Links.Master.Connesso = true; // Terminal 2 is not connected
    events::InviaAutomaticoTerminali(QLatin1Char('H'), 4, 12, 11);
    EXPECT_EQ(Prendi(Terminale(1)), QStringList{"WH01004012"});
    EXPECT_TRUE(Prendi(Terminale(2)).isEmpty());
    EXPECT_EQ(Prendi(links::Links.Master), QStringList{"WH01004012"});
    events::InviaAutomaticoTerminali(QLatin1Char('S'), 4, 12, 55); // a panel no station holds
    EXPECT_TRUE(Prendi(Terminale(1)).isEmpty());
    events::InviaAutomaticoTerminali(QLatin1Char('S'), 4, 12, 0);
    EXPECT_EQ(Prendi(Terminale(1)), QStringList{"WS01004012"});
}

TEST_F(InoltroTerminali, AStationAskingForTheCurrentStatesGetsThemInOrderThenLiveEvents) {
    const int k7b = Key(p7, 5); // a second sector of panel 007
    Terminale(2).Periferiche[1].Allineata = 0;
    events::AttivaEventoPeriferica(Ora, k7, 2);
    panels::IndirizzoElemento a;
    a.Codice = "0100007";
    events::AddEventoInLista("10:00:0014032026", k7, 30, a);  // its own key
    events::AddEventoInLista("10:01:0014032026", k7b, 40, a); // a code of every sector of the panel
    events::AddEventoInLista("10:02:0014032026", k7b, 30, a); // another sector's own code: not for k7
    Invia(k7, 12);                                            // not yet aligned there: not forwarded
    EXPECT_TRUE(Prendi(Terminale(2)).isEmpty());
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(11, 0)));
    events::InviaEventiAttiviATerminale(1, 2);
    const QStringList inviati = Prendi(Terminale(2));
    ASSERT_GE(inviati.size(), 5) << inviati.join('\n').toStdString();
    EXPECT_EQ(inviati[0], "Z0100703R0010000000" + events::GetDataOraCorrente()); // code 1 always
    EXPECT_EQ(inviati[1], "Z0100703E0020000000" + events::GetDataOraCorrente()); // code 2 only when active
    EXPECT_EQ(inviati[2], "Z0100799E0400100007"
                          "10:01:0014032026"); // newest list entry first
    EXPECT_EQ(inviati[3], "Z0100703E0300100007"
                          "10:00:0014032026");
    EXPECT_EQ(inviati[4], "Z0100705R0010000000" + events::GetDataOraCorrente()); // then sector 5's key
    EXPECT_NE(Terminale(2).Periferiche[1].Allineata, 0);
    Invia(k7, 12);
    EXPECT_EQ(Prendi(Terminale(2)), QStringList{Z("Z0100703E0120100007")});
    events::InviaEventiAttiviATerminale(1, 2); // already aligned: nothing again
    EXPECT_TRUE(Prendi(Terminale(2)).isEmpty());
}

} // namespace
