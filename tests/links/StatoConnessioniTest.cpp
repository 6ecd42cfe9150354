// What the connection windows show and do: the communication-lost event of a disabled line, the
// rows and buttons of boards and station connections, the right that every change of a link's
// state needs, and which enabling writes an event row.
#include "AmbienteLinks.h"

#include "core/BufferTesti.h"
#include "links/EventiLink.h"
#include "links/StatoConnessioni.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/LanguageTexts.h"

namespace {

using namespace links;

// Each test builds its links in memory, calls one action or view function, and reads the outcome
// from StatoLinks, the captured events or the texts a fake socket took. The order matters: records
// and nodes come first, with their leaves and Ids, then InitStatoLinks, and only then are single
// states such as Avviato altered. Every right is granted beforehand, so a test about a missing
// right clears just that one.
class StatoConnessioniTest : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        // Panels and keys are registered under station 3, so the helpers and the literal 3 in the
        // tests must agree.
        WksLocale.IdWKS = 3;
        operators::OperatoreCorrente.Accessi.fill(-1);
        eventi.Installa();
    }
    // The online key of the panel on slot `slot` of the line of node `nodo`.
    static int Key(int nodo, int slot, int cod, int tipo = 0) {
        Periferica(WksLocale.IdWKS, cod, tipo);
        // The node's Id is read here, so callers set it before asking for a key. EXPECT is used
        // because a gtest ASSERT cannot stand in a function that returns a value; callers check
        // the key themselves.
        EXPECT_EQ(panelcomm::AddKey(WksLocale.IdWKS, nodo, slot, NodiLinks[nodo].Id, cod, false), 1);
        return panelcomm::GetKeyCentrale(WksLocale.IdWKS, cod, 99);
    }
    testlinks::EventiInstradati eventi;
};

// The records go to the server-record decoder whatever the line's kind: an RVX or a Vendrasol
// decoder would refuse them. The line's own texts waiting in its buffer stay for its decoder.
TEST_F(StatoConnessioniTest, DisablingALineRaisesEvent21ForEverySlotOfRvxAndTheFirstSlotOfTheOthers) {
    RecordSeriale& rvx = Seriale("RVX", 1);
    // The slots are filled with the higher panel code first: events are expected in slot order, 12
    // then 5, not in code order.
    rvx.Slot[2].CodPeriferica = 12;
    rvx.Slot[7].CodPeriferica = 5;
    RecordSeriale& vds = Seriale("VDS", 2, 2);
    vds.Slot[1].CodPeriferica = 44;
    const int n1 = AddNodoLinks("RVX"), n2 = AddNodoLinks("VDS");
    // The Id ties a node to its serial record: 1 is the RVX record above, 2 the VDS one.
    NodiLinks[n1].Id = 1;
    NodiLinks[n2].Id = 2;
    InitStatoLinks();
    const int k12 = Key(n1, 2, 12), k5 = Key(n1, 7, 5), k44 = Key(n2, 1, 44);
    ASSERT_GT(k12, 0);
    ASSERT_GT(k5, 0);
    ASSERT_GT(k44, 0);
    core::ScriviBufferTesti(StatoLinks[n2].BufferLinea, "V044E00100010000");

    ASSERT_TRUE(DisabilitaLineaSeriale(n1));
    EXPECT_FALSE(StatoLinks[n1].Abilitato);
    EXPECT_EQ(eventi.Prendi(), QStringList({QString("AP %1 21").arg(k12), QString("AP %1 21").arg(k5)}));
    ASSERT_TRUE(DisabilitaLineaSeriale(n2));
    // This equality also shows that the earlier Prendi emptied the capture, since the RVX events
    // are no longer in it.
    EXPECT_EQ(eventi.Prendi(), QStringList({QString("AP %1 21").arg(k44)}));
    EXPECT_EQ(StatoLinks[n2].BufferLinea.Conta, 1) << "the line's own text waits for its decoder";
    EXPECT_FALSE(LogContiene("dropped")) << Log().toStdString();

    const VistaConnessione v = VistaConnSER(n1);
    EXPECT_EQ(v.Righe.size(), 2);
    // Col1 is the slot padded to three digits: slot 2 gives 002, while its panel code is 12.
    EXPECT_EQ(v.Righe[0].Col1, "002");
    EXPECT_TRUE(v.Didascalia.endsWith(platform::TestiLingua::Istanza().Testo(386)));
    EXPECT_FALSE(v.Disabilita);
    EXPECT_EQ(VistaConnSER(n2).Larghezze, (QVector<int>{1, 500, 500, 6000}));
}

// The record is this station's number, the panel's code, every area, E, 021 and zone 0.
TEST_F(StatoConnessioniTest, TheCommunicationLostRecordIsByteExact) {
    // Field by field: N, 03, 012, 99, E, 021, 00000.
    EXPECT_EQ(MessaggioComunicazionePersa(3, 12), "N0301299E02100000");
    EXPECT_EQ(MessaggioComunicazionePersa(99, 999), "N9999999E02100000");
    // Panel 1000 does not fit three digits, nor station 100 two. The result is a null string, not
    // a longer record whose later fields would shift.
    EXPECT_TRUE(MessaggioComunicazionePersa(3, 1000).isNull());
    EXPECT_TRUE(MessaggioComunicazionePersa(100, 1).isNull());
}

TEST_F(StatoConnessioniTest, WithoutRight26NoLinksStateChanges) {
    Seriale("RVX", 1).Slot[1].CodPeriferica = 12;
    const int linea = AddNodoLinks("RVX");
    NodiLinks[linea].Id = 1;
    Scheda("TCP", 1, 7).IdxPeriferica = Periferica(3, 7);
    const int schede = AddNodoLinks("TCP");
    AddFoglia(schede);
    InitStatoLinks();
    Links.SchedeTCP[1].Socket = std::make_shared<testlinks::LinkFinto>();
    // Cleared only after the setup, so that this right alone separates the refusals below from the
    // reset that succeeds at the end.
    operators::OperatoreCorrente.Accessi[DirittoStatoLink] = 0;
    EXPECT_FALSE(PuoCambiareStatoLink());
    EXPECT_FALSE(DisabilitaLineaSeriale(linea));
    EXPECT_FALSE(AbilitaLineaSeriale(linea));
    EXPECT_FALSE(DisabilitaScheda(schede, 1));
    EXPECT_FALSE(AbilitaScheda(schede, 1));
    EXPECT_FALSE(ResetScheda(schede, 1));
    EXPECT_TRUE(StatoLinks[linea].Abilitato);
    EXPECT_TRUE(StatoLinks[schede].Foglie[1].Abilitato);
    // A refused reset must stop before the socket, not merely return false.
    EXPECT_TRUE(Finto(Links.SchedeTCP[1].Socket).Prendi().isEmpty());

    operators::OperatoreCorrente.Accessi[DirittoStatoLink] = -1;
    // The same call with the right restored sends one text, which proves that the board and its
    // socket were usable all along.
    EXPECT_TRUE(ResetScheda(schede, 1));
    EXPECT_EQ(Finto(Links.SchedeTCP[1].Socket).Prendi(), QStringList{"Invia 9;"});
}

TEST_F(StatoConnessioniTest, BoardsAreSplitByRunningAndABoardWithoutPanelIsNotListed) {
    const int p = Periferica(3, 7), q = Periferica(3, 8);
    Scheda("TCP", 1, 7).IdxPeriferica = p;
    // Board 2 has no panel (-1) yet keeps its leaf, so leaf numbers still match board numbers and
    // board 3 stays at index 3.
    Scheda("TCP", 2, -1);
    RecordSchedaETH& terza = Scheda("TCP", 3, 8);
    terza.IdxPeriferica = q;
    terza.Stato = 2;
    const int n = AddNodoLinks("TCP");
    for (int i = 0; i < 3; ++i)
        AddFoglia(n);
    InitStatoLinks();
    // Avviato decides the list: board 1 goes to Righe, while board 3, never started, goes to
    // RigheFerme.
    StatoLinks[n].Foglie[1].Avviato = true;
    StatoLinks[n].Foglie[3].Abilitato = false;
    const VistaConnessione v = VistaConnTCP(n);
    ASSERT_EQ(v.Righe.size(), 1);
    EXPECT_EQ(v.Righe[0].Indice, 1);
    ASSERT_EQ(v.RigheFerme.size(), 1);
    EXPECT_EQ(v.RigheFerme[0].Col1, "003");
    const auto& t = platform::TestiLingua::Istanza();
    EXPECT_TRUE(v.RigheFerme[0].Col3.endsWith(" " + t.Testo(386) + " " + t.Testo(571)));
    // All rights are held here, so the refusal comes from the missing panel.
    EXPECT_FALSE(AbilitaScheda(n, 2)) << "a board without a panel";

    ASSERT_TRUE(DisabilitaScheda(n, 1));
    EXPECT_FALSE(StatoLinks[n].Foglie[1].Abilitato);
}

TEST_F(StatoConnessioniTest, StationConnectionStateAndWhichChangesWriteAnEventRow) {
    const int p = Periferica(3, 15);
    RecordConnessione& t = Connessione(ConnTerminale, 3, 4);
    t.Socket = std::make_shared<testlinks::LinkFinto>();
    t.Connesso = true;
    t.Operatore.CodOperatore = "0007";
    t.Operatore.NomeCompleto = "Rossi Anna";
    // Panel 15 has a place in the panel list, while 16 has index 0, meaning none; hence two
    // entries but one row.
    for (const auto& [cod, idx] : {std::pair{15, p}, {16, 0}}) {
        RecordPerifericaTerminale e;
        e.CodPeriferica = cod;
        e.IdxPeriferica = idx;
        AggiungiVoce(t.Periferiche, t.NumPeriferiche, e);
    }
    RecordConnessione& m = Connessione(ConnMonitor, 9, 3);
    m.Socket = std::make_shared<testlinks::LinkFinto>();
    const int ter = AddNodoLinks("TER"), mon = AddNodoLinks("MON");
    AddFoglia(ter);
    AddFoglia(mon);
    InitStatoLinks();

    VistaConnessione v = LoadStatoConnessioneSRVTRM(ter, 1);
    EXPECT_TRUE(v.Didascalia.contains(" - 0007 Rossi Anna"));
    EXPECT_TRUE(v.Didascalia.endsWith(platform::TestiLingua::Istanza().Testo(582)));
    EXPECT_EQ(v.Righe.size(), 1) << "an entry whose panel is not listed shows no row";
    EXPECT_TRUE(v.Disabilita && v.Messaggio && !v.Abilita);

    ASSERT_TRUE(DisabilitaConnessioneStazione(ter, 1));
    EXPECT_FALSE(StatoLinks[ter].Foglie[1].Abilitato);
    // The text carries the station pair 03 and 04, then 105.
    EXPECT_TRUE(Finto(t.Socket).Prendi().join('\n').contains("Q0304105"));
    ASSERT_TRUE(AbilitaConnessioneStazione(mon, 1));
    EXPECT_TRUE(Finto(m.Socket).Prendi().join('\n').contains("104"));
    v = LoadStatoConnessioneSRVTRM(mon, 1);
    // The monitor connection has a socket but was not marked connected, so unlike the terminal's
    // it offers no disabling.
    EXPECT_FALSE(v.Disabilita);
    EXPECT_EQ(v.TestoAbilita, platform::TestiLingua::Istanza().Testo(569));
}

} // namespace
