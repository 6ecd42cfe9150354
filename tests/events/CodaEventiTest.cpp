// The 34-character queue record and the consumer PescaEvento: lists, acknowledgement queue,
// per-event settings, forwarding to Terminals, automation, order of nested records.
#include "events/AmbienteEventi.h"
#include "events/AttivazioniRegistrate.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/InoltroTerminali.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/SchemiEventi.h"
#include "events/ServiziEventi.h"

#include <functional>

using namespace testeventi;
using events::NuovoEventoInCoda;

namespace {

// Sends events through NuovoEventoInCoda and PescaEvento and checks what comes out: list rows, the
// acknowledgement, print and Terminal queues, sounds, messages and automatic actions. The fixture
// prepares a small code table and one panel with its key, and installs pescaCoda, whose answers
// come from fixture members a test can change. Queuing a record normally also runs the consumer,
// so its effects can be checked on the next line; tests that want the raw records call
// RegistraCoda first. A record queued while another is being processed waits for a later call,
// which Svuota forces.
class CodaEventi : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        // Each row is a code, its group and its flag letters. The tests lean on the differences:
        // 12 and 39 have R and are listed, 4 has F and follows the per-event settings, and 20 has
        // T and goes to the Terminals.
        Tabella({{4, 0, "CF"},
                 {12, 111, "ZCRTF"},
                 {13, 0, "C"},
                 {20, 0, "CT"},
                 {38, 0, "F"},
                 {39, 0, "CR"},
                 {111, 0, "GC"}});
        events::CodiciEvento[12].NumLang = events::NumLangPredefinito(12); // "Allarme zona"
        events::CodiciEvento[38].NumLang = events::NumLangPredefinito(38);
        events::ImpostaServiziPescaEvento(&pescaCoda);
        pannello = Pannello(7, 0);
        key = Key(pannello);
    }
    QList<events::RigaListaEventi> Lista() const { return events::ListaEventiRicezione(); }
    // The count is read again before each call, so records added during processing are consumed
    // too. The loop relies on PescaEvento taking a record out even when it cannot use it.
    void Svuota() {
        while (events::CodaEventi.Conta() > 0)
            events::PescaEvento();
    }
    // Also answers the printer and the login from the fixture, counts the LED updates and
    // hands each shown code to `mostrato`.
    class PescaCoda : public PescaRegistrata {
    public:
        explicit PescaCoda(CodaEventi& c) : PescaRegistrata(c), c_(c) {}
        bool AttesaLogin() override { return c_.attesaLogin; }
        bool StampantePronta() override { return c_.stampantePronta; }
        void AggiornaLedAck() override { ++c_.led; }
        void UpdateShowEvento(int, const panels::IndirizzoElemento&, int codice) override {
            if (c_.mostrato) c_.mostrato(codice);
        }

    private:
        CodaEventi& c_;
    };

    int pannello = 0, key = 0;
    bool stampantePronta = true;
    bool attesaLogin = false;
    int led = 0;
    std::function<void(int codice)> mostrato;
    PescaCoda pescaCoda{*this};
};

} // namespace

TEST_F(CodaEventi, TheRecordIsThirtyFourCharactersFollowedByItsSector) {
    RegistraCoda();
    ASSERT_TRUE(NuovoEventoInCoda("10:30:0016072004", "N", key, 12, 3, 0));
    // A time without seconds is accepted and completed: 10:30 becomes 10:30:00, so the field keeps
    // its 16 characters.
    ASSERT_TRUE(NuovoEventoInCoda("10:3016072004", "R", key, 12, 0, 0));
    // An empty time takes the current one, here the fixture's clock at 09:26:53 on 14 March 2026.
    // The last argument, 122, ends up in the three digits before the time.
    ASSERT_TRUE(NuovoEventoInCoda("", "U", key, 38, 0, 122));
    const QString n = events::CodaEventi.Preleva();
    // The fields are N, code 012, key 001, element 0900003 for zone 3, 000, the 16-character time
    // and a closing 1: 1+3+3+7+3+16+1 = 34. After the # come station 01, panel 007 and sector 00.
    EXPECT_EQ(n, "N0120010900003000"
                 "10:30:0016072004"
                 "1"
                 "#0100700");
    EXPECT_EQ(events::TestoRecord(n), "N0120010900003000"
                                      "10:30:0016072004"
                                      "1");
    EXPECT_EQ(events::TestoRecord(events::CodaEventi.Preleva()), "R0120010000000000"
                                                                 "10:30:0016072004"
                                                                 "1");
    EXPECT_EQ(events::TestoRecord(events::CodaEventi.Preleva()), "U0380010000000122"
                                                                 "09:26:5314032026"
                                                                 "1");

    events::RecordCodaEventi r;
    ASSERT_TRUE(events::LeggiRecordCodaEventi(n, r));
    EXPECT_EQ(r.Tipo, 'N');
    EXPECT_EQ(r.Codice, 12);
    EXPECT_EQ(r.Key, key);
    EXPECT_EQ(r.CodiceElemento, "0900003");
    EXPECT_EQ(r.OraeData, "10:30:0016072004");
    EXPECT_TRUE(r.HaIdentita);
    EXPECT_EQ(r.CodPeriferica, 7);
    // Two ways to be unreadable: a text cut off before its time, and one of full length whose code
    // field, 0x2, is not decimal.
    EXPECT_FALSE(events::LeggiRecordCodaEventi("N01200109", r));
    EXPECT_FALSE(events::LeggiRecordCodaEventi("N0x20010900003000"
                                               "10:30:0016072004"
                                               "1",
                                               r));
}

TEST_F(CodaEventi, ANumberThatDoesNotFitThreeDigitsIsRefused) {
    RegistraCoda();
    // One bad field at a time. Code, referenced code and key have three digits each, so 1000
    // overflows them, -1 has no place for its sign, and X is not a record kind. A refused call
    // must leave the queue untouched.
    EXPECT_FALSE(NuovoEventoInCoda("", "N", key, 1000, 0, 0));
    EXPECT_FALSE(NuovoEventoInCoda("", "N", key, 12, 0, 1000));
    EXPECT_FALSE(NuovoEventoInCoda("", "N", 1000, 12, 0, 0));
    EXPECT_FALSE(NuovoEventoInCoda("", "N", -1, 12, 0, 0));
    EXPECT_FALSE(NuovoEventoInCoda("", "X", key, 12, 0, 0));
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
    EXPECT_TRUE(LogContiene("NuovoEventoInCoda: refused"));
}

TEST_F(CodaEventi, ASectorIdentityThatDoesNotFitIsRefusedNotDropped) {
    // The identity used to be left off quietly, so after a rebuild the bare key could name
    // another panel's sector.
    RegistraCoda();
    // Both keys fit their own three digits; what overflows is the identity after the #, where the
    // panel has three digits (1000 is too many) and the station two (100 is too many).
    const int largo = Key(Pannello(1000, 0));
    const int server = Key(Pannello(7, 0, 100));
    EXPECT_FALSE(NuovoEventoInCoda("", "N", largo, 12, 0, 0));
    EXPECT_FALSE(NuovoEventoInCoda("", "N", server, 12, 0, 0));
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
    EXPECT_TRUE(
        LogContiene(QStringLiteral("NuovoEventoInCoda: refused kind \"N\" key %1 code 12").arg(largo)));
    // The sector limit is tried on a record filled by hand: two digits take 99 and refuse 100. The
    // fields left alone come out as kind N and zeros.
    events::RecordCodaEventi r;
    r.OraeData = "10:30:0016072004";
    r.HaIdentita = true;
    r.ServId = 1;
    r.CodPeriferica = 7;
    r.NumSettore = 100;
    QString voce;
    EXPECT_FALSE(events::ComponiRecordCodaEventi(r, voce));
    r.NumSettore = 99;
    ASSERT_TRUE(events::ComponiRecordCodaEventi(r, voce));
    EXPECT_EQ(voce, "N0000000000000000"
                    "10:30:0016072004"
                    "1"
                    "#0100799");
}

TEST_F(CodaEventi, AQueuedRecordStillNamesItsSectorAfterTheTableIsRebuilt) {
    events::RecordCodaEventi r;
    r.Key = key;
    events::ImpostaIdentita(r, key);
    EXPECT_EQ(events::KeyAttuale(r), key);
    // the rebuild gives the panel a new key and the old number to another panel
    const int altro = Pannello(9, 0);
    panelcomm::ListaCentraliOnLine[key].IdxPeriferica = altro;
    panelcomm::ListaCentraliOnLine[key].CodPeriferica = 9;
    const int nuova = Key(pannello);
    EXPECT_EQ(events::KeyAttuale(r), nuova);
    // the panel gone, its number in use by another: no key
    panelcomm::ListaCentraliOnLine[nuova].Cancellata = true;
    // Falling back to the old key here would name panel 9, whose entry is live, so the answer has
    // to be -1.
    EXPECT_EQ(events::KeyAttuale(r), -1);
    // the panel gone and its number free: the old number, under which its entries are filed
    panelcomm::ListaCentraliOnLine[key].Cancellata = true;
    EXPECT_EQ(events::KeyAttuale(r), key);
}

TEST_F(CodaEventi, ListsFollowNewUpdatedAndRestoredRecords) {
    events::AttivaEventoZona("10:00:0014032026", key, 12, 3); // listed at once, the record adds nothing
    ASSERT_EQ(Lista().size(), 1);
    events::AttivaEventoPeriferica("10:00:0114032026", key, 12); // already active at panel level: nothing
    NuovoEventoInCoda("10:00:0214032026", "N", key, 12, 0, 0);   // a panel-level record is listed
    ASSERT_EQ(Lista().size(), 2);
    NuovoEventoInCoda("10:00:0014032026", "N", key, 4, 0, 0); // not listed
    events::AttivaEventoZona("11:00:0014032026", key, 12, 3);
    ASSERT_EQ(Lista().size(), 2);
    EXPECT_EQ(Lista().last().CodiceElemento, "0900003"); // moved to the end with its new time
    EXPECT_EQ(Lista().last().OraeData, "11:00:0014032026");
    EXPECT_TRUE(Lista().last().Testo.startsWith("11:00:00 Pannello 7 Allarme zona"))
        << Lista().last().Testo.toStdString();
    events::AccodaRipristinoPeriferica(key);
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(CodaEventi, PerEventSettingsApplyOnlyToCodesMarkedForThem) {
    core::FiltriEventi.SuonoEv[4] = 3;
    NuovoEventoInCoda("", "N", key, 4, 0, 0);
    EXPECT_EQ(beep, 1);
    EXPECT_EQ(sirene, QList<int>{3});
    EXPECT_EQ(messaggi, QStringList{"Pannello 7|09:26:53 Evento 004"});
    EXPECT_EQ(events::CodaStampa.Conta(), 1);

    NuovoEventoInCoda("", "N", key, 20, 0, 0); // settings on, code not marked
    NuovoEventoInCoda("", "R", key, 4, 0, 0);  // a restore never alerts
    EXPECT_EQ(beep, 1);
    EXPECT_EQ(messaggi.size(), 1);
    EXPECT_EQ(events::CodaStampa.Conta(), 1);

    // Each output is blocked by its own cause: the beep by its setting for code 4, the message by
    // the pending login, the print by the printer not being ready. The counts stay where the first
    // record left them.
    core::FiltriEventi.BeepEv[4] = false;
    stampantePronta = false;
    attesaLogin = true;
    NuovoEventoInCoda("", "N", key, 4, 0, 0);
    EXPECT_EQ(beep, 1);
    EXPECT_EQ(messaggi.size(), 1);
    EXPECT_EQ(events::CodaStampa.Conta(), 1); // a printer that is not there queues nothing
}

TEST_F(CodaEventi, AnAcknowledgementNamesTheCodeItAcknowledges) {
    NuovoEventoInCoda("", "N", key, 38, 0, 12);
    EXPECT_EQ(messaggi, QStringList{"Pannello 7|09:26:53 Riconoscimento operatore Allarme zona"});
}

TEST_F(CodaEventi, CodesAboveTheSettingsTableStillAlert) {
    // Code 130 carries F but has no entry of its own in the settings; beep and message must then
    // behave as if switched on.
    Tabella({{130, 0, "CF"}}, 130);
    Key(pannello); // a key with room for the larger table
    // Key adds its entry at the end, so the count of keys is also the number of the one just made.
    NuovoEventoInCoda("", "N", panelcomm::NumCentraliOnLine, 130, 0, 0);
    EXPECT_EQ(beep, 1);
    EXPECT_EQ(messaggi.size(), 1);
}

TEST_F(CodaEventi, ZoneAlarmsOfSensorsAskingForAcknowledgementQueueForIt) {
    auto& p = panels::ListaPeriferiche[pannello];
    p.NumSensori = 4;
    // Sensors are numbered from 1, so four of them need five places. Zone 3 asks for
    // acknowledgement, zone 4 does not, and zone 9 lies past NumSensori and must not be looked up.
    p.Sensori.resize(5);
    p.Sensori[3].RichiestoAck = true;
    events::AttivaEventoZona("", key, 12, 3);
    events::AttivaEventoZona("", key, 12, 4);
    events::AttivaEventoZona("", key, 12, 9); // no such sensor
    ASSERT_EQ(events::CodaAck.Conta(), 1);
    EXPECT_EQ(events::TestoRecord(events::CodaAck.Preleva()).mid(7, 7), "0900003");
    EXPECT_EQ(led, 1);
}

// An alarm sent again that this station's rows show as received and acknowledged is listed again
// as active but asks for nothing: no acknowledgement, sound, message or print. One received but not
// acknowledged asks again, as a new one does.
TEST_F(CodaEventi, AnAlarmResentThatItsRowsShowAcknowledgedIsListedAndAsksNothing) {
    auto& p = panels::ListaPeriferiche[pannello];
    p.NumSensori = 4;
    p.Sensori.resize(5);
    p.Sensori[3].RichiestoAck = true;
    p.Sensori[4].RichiestoAck = true;
    events::CodiciEvento[12].EventoinFiltro = true;
    {
        // The state holds only while this object lives, so the braces limit it to a single event;
        // the final check confirms it has gone back to Nuova.
        const events::RipresaInCorso ripresa(events::Ripresa::Riconosciuta);
        events::AttivaEventoZona("", key, 12, 3);
    }
    EXPECT_EQ(events::CodaAck.Conta(), 0);
    EXPECT_EQ(beep, 0);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(events::CodaStampa.Conta(), 0);
    EXPECT_TRUE(events::IsEventoInLista(key, 12, QStringLiteral("0900003"), true));
    {
        const events::RipresaInCorso ripresa(events::Ripresa::Registrata);
        events::AttivaEventoZona("", key, 12, 4);
    }
    ASSERT_EQ(events::CodaAck.Conta(), 1);
    EXPECT_EQ(events::TestoRecord(events::CodaAck.Preleva()).mid(7, 7), "0900004");
    EXPECT_EQ(beep, 1);
    EXPECT_EQ(events::RipresaCorrente(), events::Ripresa::Nuova);
}

TEST_F(CodaEventi, ForwardingToTerminalsByRoleAndLineKind) {
    struct Caso {
        int ruolo;
        bool terminali;
        const char* linea;
        bool inoltrato;
    };
    // The line kind matters as well as the role: a SlaveServer passes on RVX but not MON, a Server
    // both but not TER, and without Terminal links a Server passes on nothing.
    const QList<Caso> casi = {
        {links::Server, true, "RVX", true},      {links::Server, true, "MON", true},
        {links::Server, true, "TER", false},     {links::Server, false, "RVX", false},
        {links::SlaveServer, true, "RVX", true}, {links::SlaveServer, true, "MON", false},
        {links::StandAlone, true, "RVX", false}, {links::Terminal, true, "MON", false},
    };
    for (const Caso& c : casi) {
        links::WksLocale.TipoWKS = c.ruolo;
        links::LinkTerminaliPresente = c.terminali;
        const int k = Key(pannello, 0, c.linea);
        NuovoEventoInCoda("", "N", k, 20, 0, 0);
        NuovoEventoInCoda("", "R", k, 20, 0, 0);
        NuovoEventoInCoda("", "N", k, 4, 0, 0); // not a code for the Terminals
        // Two means the new record and the restore of code 20; code 4 lacks the T flag.
        EXPECT_EQ(events::CodaTerminali.Conta(), c.inoltrato ? 2 : 0) << c.ruolo << " " << c.linea;
        events::CodaTerminali.Svuota();
    }
}

TEST_F(CodaEventi, AutomaticActionsRunForThisStationsPanels) {
    NuovoEventoInCoda("", "N", key, 4, 0, 0);
    NuovoEventoInCoda("", "R", key, 4, 0, 0);
    NuovoEventoInCoda("", "U", key, 12, 3, 0);
    NuovoEventoInCoda("", "N", key, 13, 0, 0);
    // N runs an action with + and R one with -. The U record of code 12 runs none. Code 13 runs
    // its own and then ends 12, 53 and 54 too.
    EXPECT_EQ(automatici, (QStringList{"+4", "-4", "+13", "-12", "-53", "-54"}));
    automatici.clear();
    const int altra = Key(Pannello(8, 0, 2)); // a panel of station 2
    NuovoEventoInCoda("", "N", altra, 4, 0, 0);
    EXPECT_TRUE(automatici.isEmpty());
}

TEST_F(CodaEventi, RecordsQueuedWhileProcessingWaitTheirTurn) {
    QList<int> visti;
    mostrato = [&](int c) {
        visti << c;
        if (c == 4) NuovoEventoInCoda("", "N", key, 20, 0, 0); // from inside the consumer
    };
    NuovoEventoInCoda("", "N", key, 4, 0, 0);
    EXPECT_EQ(visti, QList<int>{4});
    EXPECT_EQ(events::CodaEventi.Conta(), 1); // left for the main Tick
    // This call puts 13 behind the waiting 20 and then lets the consumer take one record, the
    // oldest. So 20 is shown now and 13 stays queued until Svuota.
    NuovoEventoInCoda("", "N", key, 13, 0, 0);
    EXPECT_EQ(visti, (QList<int>{4, 20}));
    Svuota();
    EXPECT_EQ(visti, (QList<int>{4, 20, 13}));
}

TEST_F(CodaEventi, AZoneListPanelsResetEndsAsSoonAsItIsListed) {
    const int k = Key(Pannello(11, 11));
    events::AttivaEventoPeriferica("", k, 39);
    Svuota();
    EXPECT_FALSE(Attivo(k, 39));
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(CodaEventi, AnUnreadableRecordIsReportedAndDropped) {
    events::CodaEventi.Aggiungi("garbage");
    events::PescaEvento();
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
    EXPECT_TRUE(LogContiene("unreadable record"));
    // The in-progress flag has to be cleared on this early exit too, or the consumer would seem
    // busy from then on.
    EXPECT_FALSE(events::PescaEventoInCorso);
}

TEST_F(CodaEventi, RecordsTheTerminalsCannotGetAreCountedAndLogged) {
    events::InviaCodaTerminali(); // nothing waits: no line
    EXPECT_FALSE(LogContiene("InviaEventoTerminali"));
    events::CodaTerminali.Aggiungi("N1");
    events::CodaTerminali.Aggiungi("R1");
    events::InviaCodaTerminali();
    // The total carries on between calls: the first pass logs 1 and 2, this one 3. Undeliverable
    // records leave the queue all the same.
    events::CodaTerminali.Aggiungi("N2");
    events::InviaCodaTerminali();
    EXPECT_EQ(events::CodaTerminali.Conta(), 0);
    EXPECT_EQ(events::RecordTerminaliNonInoltrati, 3);
    EXPECT_TRUE(LogContiene("record N1 not delivered to station 0-0: the record cannot be read (1 since"));
    EXPECT_TRUE(LogContiene("record R1 not delivered to station 0-0: the record cannot be read (2 since"));
    EXPECT_TRUE(LogContiene("record N2 not delivered to station 0-0: the record cannot be read (3 since"));
}
