// Relay I/O cards: the addressing, the driver calls of each card type in their order against the
// simulated card, the pulse and blink timers, the checked driver results, and the relay texts
// between stations.
#include "AmbienteAttuatori.h"

#include "platform/Timer.h"

using namespace actuators;
using testattuatori::AmbienteAttuatori;
using testlinks::LinkFinto;

namespace {

// Adds a way to read the simulated driver's calls step by step.
class SchedeRelayTest : public AmbienteAttuatori {
protected:
    // Hands over the calls made so far and empties the list, so each check sees only what happened
    // since the last one.
    QStringList Chiamate() { return std::exchange(driver.Chiamate, {}); }
};

// A chip has three ports of eight bits, so 24 relays. For relay 144, 143 is 5 times 24 plus 23,
// and 23 is 2 times 8 plus 7: chip 5, port 2, bit 7. The port id is 5 times 256 plus 2, so 1282.
TEST(IndirizziRelay, ChipPortBitAndPortIdOfARelay) {
    const struct {
        int relay, chip, porta, bit, idPorta;
    } casi[] = {{1, 0, 0, 0, 0},  {8, 0, 0, 7, 0},    {9, 0, 1, 0, 1},
                {24, 0, 2, 7, 2}, {25, 1, 0, 0, 256}, {144, 5, 2, 7, 1282}};
    for (const auto& c : casi) {
        EXPECT_EQ(GetChipRelay(c.relay), c.chip) << c.relay;
        EXPECT_EQ(GetPortaRelay(c.relay), c.porta) << c.relay;
        EXPECT_EQ(GetBitRelay(c.relay), c.bit) << c.relay;
        EXPECT_EQ(IdPorta(c.chip, c.porta), c.idPorta) << c.relay;
        // The way back takes the bit counted from 1, hence the plus one: 5 times 24 plus 2 times 8
        // plus 8 gives 144 again.
        EXPECT_EQ(GetNumRelay(c.chip, c.porta, c.bit + 1), c.relay) << c.relay;
    }
}

TEST_F(SchedeRelayTest, EachCardTypeIsDrivenInItsOrder) {
    const int kv2401 = NuovaScheda(1, 1, "768", 3);
    // The address may be written in hexadecimal: &H300 is 768, the number the driver call below
    // receives.
    const int kv4801 = NuovaScheda(2, 2, "&H300");
    const int kv1441 = NuovaScheda(3, 3, "800");
    EXPECT_TRUE(AttivaRelay(kv2401, 9));
    // Relay 9 is bit 0 of port 1. The card is selected first, then the port is read, and the write
    // sets that one bit.
    EXPECT_EQ(Chiamate(), (QStringList{"W_7124_Set_Card(3)", "W_7124_Read_Back(1)", "W_7124_DO(1,1)"}));
    EXPECT_FALSE(RelayDi(kv2401, 9)->stato) << "a KV-2401 card's states come from its read-back poll";
    // The poll reads all three ports, and only then does relay 9 count as on.
    LeggiStatoSchedaRelay(kv2401);
    EXPECT_EQ(Chiamate(), (QStringList{"W_7124_Read_Back(0)", "W_7124_Read_Back(1)", "W_7124_Read_Back(2)"}));
    EXPECT_TRUE(RelayDi(kv2401, 9)->stato);

    EXPECT_TRUE(AttivaRelay(kv4801, 25));
    // Relay 25 is the first one of chip 1, so its port id is 256.
    EXPECT_EQ(Chiamate(), (QStringList{"W_48DIO_Initial(0,768,5)", "W_48DIO_DO(256,1)"}));
    EXPECT_TRUE(RelayDi(kv4801, 25)->stato);

    // Bit 0 of port 1282 is relay 137. It is set on the card before the program has read anything,
    // so its state can only become known through the read.
    driver.ImpostaByte(3, 800, 1282, 0x01);
    EXPECT_TRUE(AttivaRelay(kv1441, 144));
    // The byte read, 1, is written back first. Then bit 7 is added for relay 144: 1 plus 128 gives
    // 129, which leaves relay 137 on.
    EXPECT_EQ(Chiamate(), (QStringList{"W_7122_Initial(0,800,5)", "W_7122_DI(1282)", "W_7122_DO(1282,1)",
                                       "W_7122_DO(1282,129)"}));
    EXPECT_TRUE(RelayDi(kv1441, 144)->stato);
    EXPECT_TRUE(RelayDi(kv1441, 137)->stato) << "the byte read tells the other outputs of the port";

    // Already on: no write after the read, but a KV-1441 card still gets its byte written back.
    EXPECT_TRUE(AttivaRelay(kv1441, 144));
    EXPECT_EQ(Chiamate(), (QStringList{"W_7122_DI(1282)", "W_7122_DO(1282,129)"}));
    EXPECT_TRUE(DisattivaRelay(kv4801, 25));
    // The card is set up again because kv1441 was driven in between. The second switch-on of
    // kv1441, coming right after its first, needed no new setup.
    EXPECT_EQ(Chiamate(), (QStringList{"W_48DIO_Initial(0,768,5)", "W_48DIO_DO(256,0)"}));
}

TEST_F(SchedeRelayTest, CardsSharingAnAddressAreStillSelectedAndEachIsInitialisedOnce) {
    // Cards a and b have the same address and differ only in board number, 0 and 1. Card c has a
    // type with no driver calls.
    const int a = NuovaScheda(1, 1, "768", 0);
    const int b = NuovaScheda(1, 2, "768", 1);
    const int c = NuovaScheda(4, 3, "900");
    InitDulvo();
    const QStringList avvio = Chiamate();
    // One setup call each for a and b, though they share an address, and none for c.
    EXPECT_EQ(avvio.filter("W_7124_Initial").size(), 2) << avvio.join(' ').toStdString();
    EXPECT_TRUE(avvio.contains("W_7124_Initial(1,768,5)"));
    EXPECT_EQ(avvio.filter("W_7124_DO(").size(), 6 * 2) << "lamp test: 3 ports on, 3 off, per card";
    ASSERT_NE(TimInput(a), nullptr);
    EXPECT_EQ(TimInput(a)->Interval(), 1000);
    EXPECT_EQ(TimInput(c)->Interval(), 1000) << "a card of no type has nothing to fail";
    // The second start must still go through without setting up the cards again.
    InitDulvo();
    EXPECT_TRUE(Chiamate().filter("Initial").isEmpty()) << "a card is initialised once";

    EXPECT_TRUE(AttivaRelay(a, 1));
    EXPECT_TRUE(AttivaRelay(b, 2));
    EXPECT_TRUE(AttivaRelay(a, 3));
    // Going back to card a needs a new selection. Without it, relay 3 would be switched on card b.
    EXPECT_EQ(Chiamate().filter("Set_Card"),
              (QStringList{"W_7124_Set_Card(0)", "W_7124_Set_Card(1)", "W_7124_Set_Card(0)"}));
    // Relays 1 and 3 are bits 0 and 2 of card 0, and relay 2 is bit 1 of card 1. Each byte keeps
    // only its own card's relays.
    EXPECT_EQ(driver.Byte(1, 0, 0), 0b101);
    EXPECT_EQ(driver.Byte(1, 1, 0), 0b010);
}

TEST_F(SchedeRelayTest, AFailingDriverCallChangesNoStateAndSendsNoReport) {
    // A connected terminal with access is needed here, or the missing report would prove nothing:
    // no one would have been there to receive it.
    auto& ter = Connessione(links::ConnTerminale, 1, 2);
    auto link = std::make_shared<LinkFinto>();
    ter.Socket = link;
    links::AddFoglia(links::AddNodoLinks("TER"));
    links::InitStatoLinks();
    links::SetConnessoLink(1, 1, -1);
    links::SetAccessoConsentitoLink(1, 1, -1);

    const int card = NuovaScheda(2, 7);
    // Guasto names the driver functions that fail. The setup still works, so the fault lies in the
    // write alone.
    driver.Guasto = {"W_48DIO_DO"};
    EXPECT_FALSE(AttivaRelay(card, 3));
    EXPECT_FALSE(RelayDi(card, 3)->stato);
    EXPECT_TRUE(link->Prendi().filter("Invia XU").isEmpty());

    driver.Guasto.clear();
    EXPECT_TRUE(AttivaRelay(card, 3));
    // The same call with a working driver does report: station 01, card 007, relay 003, state 1.
    EXPECT_EQ(link->Prendi(), (QStringList{"Invia XU010070031"}));
    // Now the relay is on and the driver fails again. Neither a switch-off nor a reset may show it
    // as off, as the real output has not changed.
    driver.Guasto = {"W_48DIO_DO"};
    EXPECT_FALSE(DisattivaRelay(card, 3));
    EXPECT_TRUE(RelayDi(card, 3)->stato);
    ResetSchedaRelay(card);
    EXPECT_TRUE(RelayDi(card, 3)->stato) << "the outputs are still on";
    EXPECT_TRUE(link->Prendi().isEmpty());

    driver.Guasto = {"W_48DIO_Initial"};
    InitDulvo();
    // An interval of 0 means that the timer is stopped.
    EXPECT_EQ(TimInput(card)->Interval(), 0) << "a card whose lamp test failed is not polled";
    EXPECT_TRUE(LogContiene("Error loading serial settings"));
    EXPECT_TRUE(LogContiene("Error InitDulvo"));
}

TEST_F(SchedeRelayTest, TimedRelaysGoOffAtTheirOwnTimeAndThePulseTimerStopsAfterTheLast) {
    const int card = NuovaScheda(2, 1);
    InitDulvo();
    for (int n : {1, 2}) {
        RelayDi(card, n)->TLed = true;
        RelayDi(card, n)->SLed = 10;
    }
    ASSERT_TRUE(AttivaRelay(card, 1));
    EXPECT_EQ(TimDulvo(card)->Interval(), 1000);
    // Five of the ten ticks of relay 1 pass before it is switched on again. If its count went on,
    // it would go off during the nine ticks below.
    for (int t = 0; t < 5; ++t)
        TimDulvoTick(card);
    ASSERT_TRUE(AttivaRelay(card, 1)) << "switched on again: its period starts again";
    ASSERT_TRUE(AttivaRelay(card, 2));
    for (int t = 1; t <= 9; ++t)
        TimDulvoTick(card);
    EXPECT_TRUE(RelayDi(card, 1)->stato);
    // The period is changed while relay 2 is already counting. Both relays have had nine ticks, so
    // with the old value of 10 relay 2 would go off on the next tick together with relay 1.
    RelayDi(card, 2)->SLed = 12;
    TimDulvoTick(card);
    EXPECT_FALSE(RelayDi(card, 1)->stato) << "off on the 10th tick after the last switch-on";
    EXPECT_TRUE(RelayDi(card, 2)->stato);
    // Relay 2 is still counting, so the timer shared by the card must not stop with relay 1.
    EXPECT_EQ(TimDulvo(card)->Interval(), 1000);
    TimDulvoTick(card);
    TimDulvoTick(card);
    // Ticks 11 and 12 have passed, so relay 2 goes off at its new period and the timer has nothing
    // left to count.
    EXPECT_FALSE(RelayDi(card, 2)->stato);
    EXPECT_EQ(TimDulvo(card)->Interval(), 0);
}

TEST_F(SchedeRelayTest, BlinkingRelaysSwitchTogetherAndStopAtOnceWhenSwitchedOff) {
    const int card = NuovaScheda(2, 1);
    InitDulvo();
    for (int n : {1, 2})
        RelayDi(card, n)->BLed = true;
    ASSERT_TRUE(AttivaRelay(card, 1));
    ASSERT_TRUE(AttivaRelay(card, 2));
    EXPECT_EQ(TimBlink(card)->Interval(), 1000);
    // All blinking relays follow one phase for the card: the first tick puts both on, the second
    // puts both off.
    TimBlinkTick(card);
    EXPECT_TRUE(RelayDi(card, 1)->stato && RelayDi(card, 2)->stato);
    TimBlinkTick(card);
    EXPECT_FALSE(RelayDi(card, 1)->stato || RelayDi(card, 2)->stato);
    // Brings both relays back on, so that the switch-off of relay 1 can be seen at once and
    // without a tick.
    TimBlinkTick(card);
    ASSERT_TRUE(DisattivaRelay(card, 1));
    EXPECT_FALSE(RelayDi(card, 1)->stato);
    EXPECT_TRUE(RelayDi(card, 2)->stato);
    ASSERT_TRUE(DisattivaRelay(card, 2));
    // Switching off the last blinking relay leaves the timer running. The next tick finds nothing
    // to blink and stops it.
    EXPECT_EQ(TimBlink(card)->Interval(), 1000);
    TimBlinkTick(card);
    EXPECT_EQ(TimBlink(card)->Interval(), 0);
    EXPECT_FALSE(RelayDi(card, 1)->stato || RelayDi(card, 2)->stato);
}

TEST(MessaggiRelay, TextsAreBuiltByteExact) {
    EXPECT_EQ(ComponiMessaggioRelay('A', 3, 12, 7), "XA03012007");
    // After the two letters come two digits for the station, three for the card and three for the
    // relay. A state text adds one more digit, 1 for on and 0 for off.
    EXPECT_EQ(ComponiMessaggioRelay('S', 3, 12, 144), "XS03012144");
    EXPECT_EQ(ComponiMessaggioRelay('R', 3, 12, 0), "XR03012000");
    EXPECT_EQ(ComponiStatoRelay(1, 2, 25, true), "XU010020251");
    EXPECT_EQ(ComponiStatoRelay(1, 2, 25, false), "XU010020250");
    // Station 100 does not fit in two digits. The result is a null text and not one that is a
    // digit too long, which would shift every field after it.
    EXPECT_TRUE(ComponiMessaggioRelay('A', 100, 1, 1).isNull());
}

// Puts this station between two peers: terminal 02 on node 1 and server 05 on node 2. The nodes
// get their numbers from the order in which they are added, so TER has to come before MON.
class RelayTraStazioniTest : public SchedeRelayTest {
protected:
    void SetUp() override {
        SchedeRelayTest::SetUp();
        // Node 1 TER (terminal 02 of this station), node 2 MON (server 05).
        Connessione(links::ConnTerminale, 1, 2).Socket = terminale;
        Connessione(links::ConnMonitor, 5, 1).Socket = server;
        links::AddFoglia(links::AddNodoLinks("TER"));
        links::AddFoglia(links::AddNodoLinks("MON"));
        links::InitStatoLinks();
        // Both peers are connected and have access, so what is ignored in the tests is ignored
        // because of the card and not because of the link.
        for (int nodo : {1, 2}) {
            links::SetConnessoLink(nodo, 1, -1);
            links::SetAccessoConsentitoLink(nodo, 1, -1);
        }
        // Both cards have id 1 on purpose, so only the station number in a text and the link it
        // came over can tell them apart.
        propria = NuovaScheda(2, 1);
        remota = NuovaScheda(2, 1, "768", 0, 5);
        ListaSchedeRelay[remota].NodoLink = 2;
        ListaSchedeRelay[remota].ItemLink = 1;
    }
    std::shared_ptr<LinkFinto> terminale = std::make_shared<LinkFinto>(),
                               server = std::make_shared<LinkFinto>();
    int propria = 0, remota = 0;
};

TEST_F(RelayTraStazioniTest, CommandsActOnOwnCardsAndStatesOnlyOnThatPeersCards) {
    RiceviMessaggioRelay(1, 1, "XA01001004");
    EXPECT_TRUE(RelayDi(propria, 4)->stato);
    // The terminal that sent the command hears of the change through a state text, like any other
    // change.
    EXPECT_EQ(terminale->Prendi(), (QStringList{"Invia XU010010041"}));
    RiceviMessaggioRelay(1, 1, "XA01001049");
    RiceviMessaggioRelay(1, 1, "XA01009001");
    // Only relay 4 from the first text caused a write. The other two name a relay beyond the card
    // and a card that is not there.
    EXPECT_TRUE(Chiamate().filter("DO").size() == 1) << "relay 49 and card 9 do not exist";

    // Station 5 reports its own card over its own link, so the state is taken over. The own card
    // with the same id stays as it was.
    RiceviMessaggioRelay(2, 1, "XU050010031");
    EXPECT_TRUE(RelayDi(remota, 3)->stato);
    EXPECT_FALSE(RelayDi(propria, 3)->stato);
    RiceviMessaggioRelay(1, 1, "XU050010051");
    EXPECT_FALSE(RelayDi(remota, 5)->stato) << "a state over another link is not that peer's";
    RiceviMessaggioRelay(2, 1, "XU010010061");
    EXPECT_FALSE(RelayDi(propria, 6)->stato) << "a peer never sets the state of an own card";
    EXPECT_TRUE(LogContiene("RiceviMessaggioRelay"));
    // Every further change of a card that is not that peer's is ignored as quietly.
    const QString ignorato = "\"XU\" for card 1 of station 5, which is not a card of that peer";
    RiceviMessaggioRelay(1, 1, "XU050010071");
    RiceviMessaggioRelay(1, 1, "XU050010080");
    // Node 1 sent three states for card 1 of station 5, for relays 5, 7 and 8, and they make one
    // log line together.
    EXPECT_EQ(Log().count(ignorato), 1) << Log().toStdString();
}

TEST_F(RelayTraStazioniTest, AnotherStationsCardIsCommandedAndResetByTexts) {
    EXPECT_TRUE(ComandaRelay(remota, 3, true));
    EXPECT_TRUE(ComandaRelay(remota, 3, false));
    // The state is set by hand, as no peer answers here. The reset must clear it at once, without
    // waiting for the owner's reply.
    RelayDi(remota, 7)->stato = true;
    ResetSchedaRelay(remota);
    EXPECT_FALSE(RelayDi(remota, 7)->stato);
    // A reset is meant for the whole card, so its relay field is 000.
    EXPECT_EQ(server->Prendi(), (QStringList{"Invia XA05001003", "Invia XS05001003", "Invia XR05001000"}));
    EXPECT_TRUE(Chiamate().isEmpty()) << "no driver call for a card of another station";

    ASSERT_TRUE(AttivaRelay(propria, 2));
    RelayDi(propria, 2)->abilitato = true;
    RelayDi(propria, 9)->abilitato = true;
    // Only the enabled relays are listed, each with its present state: relay 2 ends in 1 as it is
    // on, and relay 9 ends in 0.
    EXPECT_EQ(MessaggiRelay(1), (QStringList{"XU010010021", "XU010010090"}));
}

} // namespace
