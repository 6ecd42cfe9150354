// The event state rules of a key: exclusive and dependent codes, group codes, zone codes,
// all-sectors copies and the element flags, seen through the records they queue.
#include "events/AmbienteEventi.h"
#include "panelcomm/ContatoriRisposta.h"

using namespace testeventi;
using events::AttivaEventoPeriferica;
using events::AttivaEventoZona;
using events::RipristinaEventoPeriferica;
using events::RipristinaEventoZona;

namespace {

// N, R and U build the expected records for an activation, a reset and an update. The default
// element of zeros is for a record about the panel as a whole; zone 3 appears as "0900003".
Visto N(int c, int k, const char* e = "0000000") {
    return {QLatin1Char('N'), c, k, QString::fromLatin1(e)};
}
Visto R(int c, int k, const char* e = "0000000") {
    return {QLatin1Char('R'), c, k, QString::fromLatin1(e)};
}
Visto U(int c, int k, const char* e) {
    return {QLatin1Char('U'), c, k, QString::fromLatin1(e)};
}

class StatiEvento : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        // Each row is a code, its group code (0 for none) and its flags. Codes 12, 14 and 28
        // belong to group 111, 40 to 112 and 9 to 113; 21 is the code that is copied to all
        // sectors.
        Tabella({{4, 0, "C"},
                 {5, 0, "C"},
                 {6, 0, "C"},
                 {7, 0, "C"},
                 {9, 113, "C"},
                 {12, 111, "ZCRQ"},
                 {14, 111, "ZC"},
                 {21, 0, "CS"},
                 {24, 0, "ZC"},
                 {27, 0, "ZC"},
                 {28, 111, "ZCR"},
                 {40, 112, "C"},
                 {111, 0, "GC"},
                 {112, 0, "GC"},
                 {113, 0, "GC"}});
        pannello = Pannello(7, 0);
        key = Key(pannello);
        // Recording starts once the panel and key exist. Coda() returns the records queued since
        // its last call and empties the list, so tests also call it alone to discard the records
        // of their preparation.
        RegistraCoda();
    }
    int pannello = 0, key = 0;
};

} // namespace

TEST_F(StatiEvento, AnExclusiveCodeResetsTheOthersBeforeItsOwnRecord) {
    auto& c = panelcomm::ListaCentraliOnLine[key];
    c.StatoEvento[5] = c.StatoEvento[7] = true; // as a panel may report them together
    c.Ripeti2 = 4;                              // command 2 waiting for event 4
    AttivaEventoPeriferica("", key, 4);
    // Resets come first, in code order, so a reader of the queue does not see two exclusive codes
    // active together. Code 6 was not active and gets no record.
    EXPECT_EQ(Coda(), (QList<Visto>{R(5, key), R(7, key), N(4, key)}));
    EXPECT_FALSE(Attivo(key, 5));
    EXPECT_FALSE(Attivo(key, 7));
    EXPECT_TRUE(Attivo(key, 4));
    EXPECT_EQ(c.Ripeti2, 0);
    AttivaEventoPeriferica("", key, 4); // already active: nothing
    EXPECT_TRUE(Coda().isEmpty());
}

TEST_F(StatiEvento, AGroupCodeFollowsItsMembers) {
    AttivaEventoZona("", key, 12, 3);
    AttivaEventoZona("", key, 14, 5);
    // The first member brings up group 111, directly after its own record. Code 14 finds the group
    // active and adds only its zone record.
    EXPECT_EQ(Coda(), (QList<Visto>{N(12, key, "0900003"), N(111, key), N(14, key, "0900005")}));

    // a member that the group reset leaves alone holds the group
    AttivaEventoPeriferica("", key, 9);
    EXPECT_EQ(Coda(), (QList<Visto>{N(9, key), N(113, key)}));
    // Group 113 does not reset its member 9, so the request is refused without a record. Resetting
    // 9 itself then ends the group, since no other member holds it.
    RipristinaEventoPeriferica(key, 113);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_TRUE(Attivo(key, 113));
    RipristinaEventoPeriferica(key, 9);
    EXPECT_EQ(Coda(), (QList<Visto>{R(9, key), R(113, key)}));

    // a group reset resets its members; the group's own record comes once
    AttivaEventoPeriferica("", key, 40);
    Coda();
    // Unlike 9, code 40 is reset together with its group. Its own reset would also end the group,
    // so this checks that the two paths do not queue R(112) twice.
    RipristinaEventoPeriferica(key, 112);
    EXPECT_EQ(Coda(), (QList<Visto>{R(40, key), R(112, key)}));
}

TEST_F(StatiEvento, AZoneAlreadyListedQueuesAnUpdateNotASecondEntry) {
    AttivaEventoZona("10:00:0014032026", key, 12, 3);
    AttivaEventoZona("10:00:0514032026", key, 12, 3);
    AttivaEventoZona("", key, 12, 4);
    // The second text for zone 3 has a later time but gives an update and no new row, so the list
    // holds two rows, for zones 3 and 4. Activating a zone queues no separate record for code 12
    // of the panel.
    EXPECT_EQ(Coda(), (QList<Visto>{N(12, key, "0900003"), N(111, key), U(12, key, "0900003"),
                                    N(12, key, "0900004")}));
    EXPECT_EQ(events::NumRigheListaEventi(), 2);
    EXPECT_TRUE(panelcomm::ListaCentraliOnLine[key].EventoZonaAttivo); // 12 waits for silence
}

TEST_F(StatiEvento, AZoneRestoreResetsThePanelCodeWithTheLastZone) {
    AttivaEventoZona("", key, 12, 3);
    AttivaEventoZona("", key, 12, 4);
    Coda();
    RipristinaEventoZona(key, 12, 7); // never active: its record all the same
    RipristinaEventoZona(key, 12, 3);
    EXPECT_EQ(Coda(), (QList<Visto>{R(12, key, "0900007"), R(12, key, "0900003")}));
    EXPECT_TRUE(Attivo(key, 12));
    RipristinaEventoZona(key, 12, 4);
    // The last zone takes the rest with it, from the inside out: the zone's record, then code 12
    // for the whole panel, then group 111, which has no other active member.
    EXPECT_EQ(Coda(), (QList<Visto>{R(12, key, "0900004"), R(12, key), R(111, key)}));
    EXPECT_FALSE(Attivo(key, 12));
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
}

TEST_F(StatiEvento, AZoneCodeOffTheListsKeepsItsStateWhileAnotherZoneIsActive) {
    AttivaEventoZona("", key, 27, 141);
    AttivaEventoZona("", key, 27, 142);
    // Zone 142 still holds code 27 here; clearing the code at the first restore would lose an
    // input that is still active.
    RipristinaEventoZona(key, 27, 141);
    EXPECT_TRUE(Attivo(key, 27));
    RipristinaEventoZona(key, 27, 142);
    EXPECT_FALSE(Attivo(key, 27));
}

TEST_F(StatiEvento, ElementFlagsFollowTheirZones) {
    const auto& c = panelcomm::ListaCentraliOnLine[key];
    AttivaEventoZona("", key, 28, 142);
    AttivaEventoZona("", key, 27, 145);
    AttivaEventoZona("", key, 24, 3);
    // The flags of 27 and 28 are indexed by zone minus 140, so 142 is entry 2 and 145 is entry 5,
    // while 24 uses the zone number itself. Zone 150 would be entry 10, which must be skipped
    // rather than written.
    EXPECT_TRUE(c.StatoEvento28[2]);
    EXPECT_TRUE(c.StatoEvento27[5]);
    EXPECT_TRUE(c.StatoEvento24[3]);
    AttivaEventoZona("", key, 28, 150); // no such input: no flag, no fault
    RipristinaEventoZona(key, 28, 142);
    RipristinaEventoZona(key, 24, 3);
    EXPECT_FALSE(c.StatoEvento28[2]);
    EXPECT_FALSE(c.StatoEvento24[3]);
    EXPECT_TRUE(c.StatoEvento27[5]);
}

TEST_F(StatiEvento, AnAllSectorsCodeIsCopiedToEverySectorWithOneRecord) {
    const int p = Pannello(8, 1); // type 1 has sectors
    const int k0 = Key(p, 0), k1 = Key(p, 1), k2 = Key(p, 2);
    AttivaEventoPeriferica("", k1, 21);
    EXPECT_TRUE(Attivo(k1, 21));
    EXPECT_TRUE(Attivo(k2, 21));
    EXPECT_FALSE(Attivo(k0, 21)); // the copy covers sectors 1..8
    EXPECT_EQ(Coda(), (QList<Visto>{N(21, k1)}));
    // The reset comes from sector 2 although sector 1 raised the code: the copies are cleared from
    // whichever sector reports, and the one record carries the reporting key.
    RipristinaEventoPeriferica(k2, 21);
    EXPECT_FALSE(Attivo(k1, 21));
    EXPECT_FALSE(Attivo(k2, 21));
    EXPECT_EQ(Coda(), (QList<Visto>{R(21, k2)}));
}

TEST_F(StatiEvento, AKeyThatIsNotInTheOnlineTableChangesNothing) {
    panelcomm::ListaCentraliOnLine[key].Cancellata = true;
    // A cancelled key still has its entry, while 0, -1 and 99 belong to no key of the test. All
    // four must stop before the state is touched or a record is queued.
    for (int k : {key, 0, -1, 99}) {
        AttivaEventoPeriferica("", k, 4);
        AttivaEventoZona("", k, 12, 3);
        RipristinaEventoZona(k, 12, 3);
    }
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_TRUE(LogContiene("is not in the online table"));
    AttivaEventoPeriferica("", key, 200); // out of the table: not even reported
}

TEST_F(StatiEvento, DependentResetsClearTheirCounters) {
    auto& c = panelcomm::ListaCentraliOnLine[key];
    // This table has no groups, so the resets seen below come from the dependencies between codes
    // and not from a group. The state is cleared by hand to start from nothing active.
    Tabella({{9, 0, "C"}, {10, 0, "ZC"}, {13, 0, "C"}, {14, 0, "ZC"}, {16, 0, "C"}});
    c.StatoEvento = QVector<bool>(126, false);
    AttivaEventoPeriferica("", key, 9);
    AttivaEventoZona("", key, 10, 2);
    AttivaEventoZona("", key, 14, 2);
    AttivaEventoPeriferica("", key, 13);
    AttivaEventoPeriferica("", key, 16);
    c.Conta9 = 4;
    c.Conta10 = 2;
    c.Attesa35 = true;
    c.EventoZonaAttivo = true;
    Coda();
    RipristinaEventoPeriferica(key, 9);
    RipristinaEventoZona(key, 10, 2);
    // Resets zone code 14 for the whole panel, without naming a zone. Codes 13 and 16 are not
    // named by these three resets, yet both must be off afterwards, along with the two counts and
    // the wait.
    RipristinaEventoPeriferica(key, 14);
    EXPECT_EQ(c.Conta9, 0);
    EXPECT_EQ(c.Conta10, 0);
    EXPECT_FALSE(c.Attesa35);
    EXPECT_FALSE(Attivo(key, 13));
    EXPECT_FALSE(Attivo(key, 16));
    // Code 13 has to be off before this call: activating a code that is already active does
    // nothing, and the flag would stay set.
    AttivaEventoPeriferica("", key, 13); // a silence ends the wait for it
    EXPECT_FALSE(c.EventoZonaAttivo);
}

TEST_F(StatiEvento, TheAnswerToAWatchedCommandEndsOnlyItsOwnCount) {
    auto& c = panelcomm::ListaCentraliOnLine[key];
    for (const panelcomm::ContatoreRisposta& atteso : panelcomm::MappaContatoriRisposta()) {
        // All the counts go back to 3 in each round, so a zero left by the round before cannot
        // pass for the effect of this event. Contatore is a pointer to member, applied to the
        // key's record with .*.
        for (const panelcomm::ContatoreRisposta& m : panelcomm::MappaContatoriRisposta())
            c.*m.Contatore = 3;
        AttivaEventoPeriferica("", key, atteso.EventoRisposta);
        for (const panelcomm::ContatoreRisposta& m : panelcomm::MappaContatoriRisposta())
            EXPECT_EQ(c.*m.Contatore, m.Comando == atteso.Comando ? 0 : 3)
                << "event " << atteso.EventoRisposta << ", count of command " << m.Comando;
        // Without this reset a code raised in one round would still be active in later ones and
        // could affect their result.
        RipristinaEventoPeriferica(key, atteso.EventoRisposta);
    }
}

TEST_F(StatiEvento, AWatchedCommandClearsTheFiveCountsAndSetsItsOwn) {
    auto& c = panelcomm::ListaCentraliOnLine[key];
    const struct {
        int comando;
        bool sorvegliato;
    } casi[] = {{1, true}, {2, true}, {3, true}, {4, true}, {7, true}, {5, false}, {6, false}, {71, false}};
    for (const auto& caso : casi) {
        // The starting value 2 tells three outcomes apart: left alone by a command that is not
        // watched, cleared by a watched one, or set to RinviiRisposta for the command's own count.
        for (const panelcomm::ContatoreRisposta& m : panelcomm::MappaContatoriRisposta())
            c.*m.Contatore = 2;
        EXPECT_EQ(panelcomm::SorvegliaRispostaComando(key, caso.comando), caso.sorvegliato) << caso.comando;
        for (const panelcomm::ContatoreRisposta& m : panelcomm::MappaContatoriRisposta())
            EXPECT_EQ(c.*m.Contatore, !caso.sorvegliato           ? 2
                                      : m.Comando == caso.comando ? panelcomm::RinviiRisposta
                                                                  : 0)
                << "command " << caso.comando << ", count of command " << m.Comando;
    }
    EXPECT_FALSE(panelcomm::SorvegliaRispostaComando(key + 1, 2)); // no such key
}
