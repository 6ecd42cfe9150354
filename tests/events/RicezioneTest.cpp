// The reception lists and what is brought up after an event: selection across removals, the
// filing key of all-sectors codes, zone removals, alarms waiting for acknowledgement, the panel
// list of a status icon, the status icons, the map and card decisions, the open-zones timer and
// the reception buttons.
#include "events/Ricezione.h"
#include "events/AmbienteEventi.h"
#include "events/Riconoscimento.h"
#include "events/Sirena.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"

using namespace testeventi;

namespace {

class Ricezione : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        Tabella({{3, 0, "ZCR", 9},
                 {9, 0, "CR", 1},
                 {12, 111, "ZCRF", 0},
                 {15, 0, "CRS", 2},
                 {20, 0, "C", 3},
                 {21, 0, "C", 3},
                 {111, 0, "GC"}});
        pannello = Pannello(7, 1); // a panel with sectors
        k1 = Key(pannello, 1);
        k2 = Key(pannello, 2);
        altro = Key(Pannello(8, 0));
        events::AzzeraListeRicezione();
    }
    static panels::IndirizzoElemento Zona(int n) {
        panels::IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaTipo(a, 9, n);
        return a;
    }
    static quint64 Aggiungi(int key, int codice, int zona = 0) {
        return events::AddEventoInLista("", key, codice, zona ? Zona(zona) : panels::IndirizzoElemento());
    }
    static QList<quint64> Ids() {
        QList<quint64> v;
        for (const auto& r : events::ListaEventiRicezione())
            v << r.Id;
        return v;
    }
    int pannello = 0, k1 = 0, k2 = 0, altro = 0;
};

} // namespace

TEST_F(Ricezione, TheSelectionStaysOnItsEntryAcrossRemovals) {
    const quint64 a = Aggiungi(k1, 9), b = Aggiungi(k1, 12, 1), c = Aggiungi(k2, 12, 2),
                  d = Aggiungi(altro, 9);
    events::SelezionaRiga(2); // c
    events::RemRigaListaEventi(0);
    EXPECT_EQ(events::IdSelezionato(), c);
    EXPECT_EQ(events::RigaSelezionata(), 1);
    events::RemRigaListaEventi(1); // the selected entry: its place goes to the next one
    EXPECT_EQ(events::IdSelezionato(), d);
    events::RemRigaListaEventi(1); // the last one: the previous takes it
    EXPECT_EQ(events::IdSelezionato(), b);
    events::RemRigaListaEventi(0);
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
    EXPECT_EQ(events::RigaSelezionata(), -1);
    EXPECT_NE(a, c);
}

TEST_F(Ricezione, AnAllSectorsEntryIsFiledUnderTheFirstKeyAndLeavesFromAnySector) {
    Aggiungi(k2, 15);
    ASSERT_EQ(events::ListaEventiRicezione().size(), 1);
    EXPECT_EQ(events::ListaEventiRicezione()[0].Key, k1);
    EXPECT_TRUE(events::IsEventoChiave(k1, k2, 15));
    EXPECT_FALSE(events::IsEventoChiave(k1, k2, 9));
    EXPECT_FALSE(events::IsEventoChiave(-1, -1, 15));
    events::RemEventoDaLista(k2, 15, 0);
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
}

TEST_F(Ricezione, AZoneRemovalTakesTheNewestMatchOnlyAndAKeyRemovalTakesAll) {
    const quint64 vecchia = Aggiungi(k1, 12, 3);
    Aggiungi(k1, 12, 3);
    Aggiungi(k1, 9);
    events::RemEventoZonaDaLista(k1, 12, Zona(3).Codice, 0);
    EXPECT_EQ(Ids().size(), 2);
    EXPECT_EQ(Ids()[0], vecchia);
    Aggiungi(k1, 9);
    events::RemEventoDaLista(k1, 9, 0);
    EXPECT_EQ(Ids(), QList<quint64>{vecchia});
    Aggiungi(k1, 20);
    events::RemPerifericaDaLista(k1);
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
}

// An alarm waiting for acknowledgement stays listed when restored, no longer counts as active,
// and leaves with its acknowledgement; one acknowledged first leaves with its restore.
TEST_F(Ricezione, AlarmsStayListedUntilRestoredAndAcknowledged) {
    const QString z3 = Zona(3).Codice, z4 = Zona(4).Codice;
    Aggiungi(k1, 12, 3);
    events::SegnaAttesaAck(k1, 12, z3);
    Aggiungi(k1, 12, 4);
    events::SegnaAttesaAck(k1, 12, z4);
    events::RemEventoZonaDaLista(k1, 12, z3, 0); // restored
    ASSERT_EQ(events::NumRigheListaEventi(), 2);
    EXPECT_TRUE(events::ListaEventiRicezione()[0].Ripristinata);
    EXPECT_FALSE(events::IsEventoInLista(k1, 12, z3, true));
    EXPECT_TRUE(events::IsAttesaAck(k1, 12, z3));
    events::AckEseguito(k1, 12, z3);
    EXPECT_EQ(events::NumRigheListaEventi(), 1);
    events::AckEseguito(k1, 12, z4); // acknowledged, still active
    ASSERT_EQ(events::NumRigheListaEventi(), 1);
    EXPECT_FALSE(events::ListaEventiRicezione()[0].AttesaAck);
    events::RemEventoZonaDaLista(k1, 12, z4, 0);
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
}

TEST_F(Ricezione, AnUpdateMovesTheEntryToTheEndWithItsWaitForAcknowledgement) {
    const QString z3 = Zona(3).Codice;
    Aggiungi(k1, 12, 3);
    events::SegnaAttesaAck(k1, 12, z3);
    Aggiungi(k1, 9);
    events::RemEventoZonaDaLista(k1, 12, z3, -1);
    Aggiungi(k1, 12, 3);
    const auto righe = events::ListaEventiRicezione();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].Codice, 12);
    EXPECT_TRUE(righe[1].AttesaAck);
}

// An update of the code without an element replaces every entry of it: both waits go to the new
// entry, which waits until both are acknowledged and, restored meanwhile, stays listed till then.
TEST_F(Ricezione, AnUpdateThatReplacesSeveralWaitingEntriesKeepsEveryWait) {
    const QString z3 = Zona(3).Codice, z4 = Zona(4).Codice;
    Aggiungi(k1, 12, 3);
    events::SegnaAttesaAck(k1, 12, z3);
    Aggiungi(k1, 12, 4);
    events::SegnaAttesaAck(k1, 12, z4);
    events::RemEventoDaLista(k1, 12, -1);
    const quint64 nuova = Aggiungi(k1, 12);
    ASSERT_EQ(Ids(), QList<quint64>{nuova});
    EXPECT_TRUE(events::ListaEventiRicezione()[0].AttesaAck);
    EXPECT_TRUE(events::IsAttesaAck(k1, 12, z3));
    EXPECT_TRUE(events::IsAttesaAck(k1, 12, z4));
    events::RemEventoDaLista(k1, 12, 0); // restored
    events::AckEseguito(k1, 12, z4);
    ASSERT_EQ(Ids(), QList<quint64>{nuova}) << "zone 3 still waits";
    EXPECT_TRUE(events::ListaEventiRicezione()[0].AttesaAck);
    EXPECT_FALSE(events::IsAttesaAck(k1, 12, z4));
    events::AckEseguito(k1, 12, z3);
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
    EXPECT_FALSE(events::IsAttesaAck(k1, 12, z3));
}

// Two codes of one icon: the panel is listed once and stays while either is active.
TEST_F(Ricezione, ThePanelListOfAnIconHoldsEachKeyOnceWhileAnyOfItsCodesIsActive) {
    events::CaricaListaPeriferiche(3);
    EXPECT_TRUE(events::ListaPerifericheRicezione().isEmpty());
    events::AttivaEventoPeriferica("", k1, 20);
    events::AttivaEventoPeriferica("", k1, 21);
    EXPECT_EQ(events::ListaPerifericheRicezione(), QVector<int>{k1});
    events::RipristinaEventoPeriferica(k1, 20);
    EXPECT_EQ(events::ListaPerifericheRicezione(), QVector<int>{k1});
    events::RipristinaEventoPeriferica(k1, 21);
    EXPECT_TRUE(events::ListaPerifericheRicezione().isEmpty());
    events::CaricaListaPeriferiche(13);
    EXPECT_EQ(events::ListaPerifericheRicezione(), (QVector<int>{k1, k2, altro}));
}

// One key into the panel list: once, and only an online key that is not deleted.
TEST_F(Ricezione, AddingAPanelToTheListTakesEachOnlineKeyOnce) {
    events::CaricaListaPeriferiche(3);
    const quint64 prima = events::GenerazioneListe();
    events::AddPerifericaInLista(k2);
    events::AddPerifericaInLista(k2);
    events::AddPerifericaInLista(0);
    events::AddPerifericaInLista(panelcomm::NumCentraliOnLine + 1);
    panelcomm::ListaCentraliOnLine[altro].Cancellata = true;
    events::AddPerifericaInLista(altro);
    panelcomm::ListaCentraliOnLine[altro].Cancellata = false;
    EXPECT_EQ(events::ListaPerifericheRicezione(), QVector<int>{k2});
    EXPECT_NE(events::GenerazioneListe(), prima) << "the windows redraw the list";
}

// The row text of a row by its index, oldest first; nothing outside the list.
TEST_F(Ricezione, TheRowTextOfARowByItsIndex) {
    Aggiungi(k1, 9);
    Aggiungi(k2, 9);
    ASSERT_EQ(events::NumRigheListaEventi(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(events::GetRigaListaEventi(i), events::RigaLista(i)->Testo);
    EXPECT_FALSE(events::GetRigaListaEventi(0).isEmpty());
    EXPECT_NE(events::GetRigaListaEventi(0), events::GetRigaListaEventi(1));
    EXPECT_TRUE(events::GetRigaListaEventi(2).isEmpty());
    EXPECT_TRUE(events::GetRigaListaEventi(-1).isEmpty());
}

TEST_F(Ricezione, IconsLightForHeldStatesAndListedEventsAndImg13KeepsItsVisibility) {
    events::AttivaEventoPeriferica("", k2, 20); // a state that is not listed: icon 3
    Aggiungi(altro, 9);                         // a listed event: icon 1
    auto luci = events::IconeRicezione(true, false, false);
    EXPECT_TRUE(luci[3]);
    EXPECT_TRUE(luci[1]);
    EXPECT_TRUE(luci[13]);
    EXPECT_FALSE(luci[0]);
    EXPECT_FALSE(luci[17]);
    EXPECT_TRUE(events::IconeRicezione(false, true, false)[17]);
    EXPECT_FALSE(events::IconeRicezione(false, false, false)[13]);
    const auto scheda = events::IconeScheda(k2);
    EXPECT_TRUE(scheda[3]);
    EXPECT_FALSE(scheda[1]);
    EXPECT_EQ(events::CaricaEventiScheda(altro).size(), 1);
}

// Step 6.3: whether the event's map replaces what is shown. Map index 0 is a map.
TEST_F(Ricezione, TheMapAndCardDecisionTable) {
    struct Caso {
        int livello;
        bool scheda;
        int pagina;
        bool mappa;
        int priorita, idx;
        bool main, allarmi;
        bool atteso;
    };
    const Caso casi[] = {
        {3, false, 0, false, 0, -1, false, false, true}, // nothing open
        {3, true, 5, false, 0, -1, false, false, false}, // a card of a higher level
        {3, true, 3, false, 0, -1, false, false, false}, // of the same level
        {6, true, 5, false, 0, -1, false, false, true},  // a lower card
        {3, false, 0, true, 2, 4, false, true, true},    // a map of lower priority
        {3, false, 0, true, 3, 4, false, true, false},   // of equal priority, with alarms
        {3, false, 0, true, 3, 4, true, true, true},     // a main map
        {3, false, 0, true, 3, 4, false, false, true},   // without alarms
        {3, false, 0, true, 3, 0, false, false, true},   // map 0 is a map like any other
        {3, false, 0, true, 3, -1, true, false, false},  // none shown
    };
    for (const Caso& c : casi)
        EXPECT_EQ(events::MostraMappaEvento(c.livello, c.scheda, c.pagina, c.mappa, c.priorita, c.idx, c.main,
                                            c.allarmi),
                  c.atteso)
            << c.livello << " " << c.scheda << c.pagina << " " << c.mappa << c.priorita << " " << c.idx;
    EXPECT_FALSE(events::MostraSchedaEvento(3, true, 5, false, 0));
    EXPECT_TRUE(events::MostraSchedaEvento(6, true, 5, false, 0));
    EXPECT_FALSE(events::MostraSchedaEvento(6, false, 0, true, 6));
    EXPECT_TRUE(events::MostraSchedaEvento(6, false, 0, true, 5));
}

// The card is brought up for a display-setting-2 event only while the main window is active,
// and a level 3 event of another key does not replace a level 5 card.
TEST_F(Ricezione, TheCardIsBroughtUpByLevel) {
    struct Shell : events::ServiziRicezione {
        bool FinestraPrincipaleAttiva() override { return attiva; }
        bool MostraScheda() override {
            events::SchedaAperta = true;
            ++schede;
            return true;
        }
        bool attiva = false;
        int schede = 0;
    } shell;
    events::ImpostaServiziRicezione(&shell);
    core::FiltriEventi.AttivaEv[12] = 2;
    auto& p = panels::ListaPeriferiche[pannello];
    p.NumSensori = 4;
    p.Sensori.resize(5);
    p.Sensori[1].Livello = 5;
    p.Sensori[2].Livello = 3;
    p.Sensori[3].Livello = 6;
    events::SetModoVisualizzazione(12);
    events::UpdateShowEvento(k1, Zona(1), 12);
    EXPECT_EQ(shell.schede, 0); // the main window is not active
    shell.attiva = true;
    events::UpdateShowEvento(k1, Zona(1), 12);
    EXPECT_EQ(shell.schede, 1);
    EXPECT_EQ(events::PaginaScheda, 5);
    events::UpdateShowEvento(k2, Zona(2), 12);
    EXPECT_EQ(shell.schede, 1);
    EXPECT_EQ(events::KeyScheda, k1);
    events::UpdateShowEvento(k2, Zona(3), 12);
    EXPECT_EQ(shell.schede, 2);
    EXPECT_EQ(events::KeyScheda, k2);
}

TEST_F(Ricezione, OldEnoughIsTwoMinutesOnTheStationClockAcrossHoursAndDays) {
    const QDate g(2026, 3, 14);
    struct Caso {
        QDateTime riga, adesso;
        bool vecchia;
    };
    const Caso casi[] = {
        {QDateTime(g, QTime(10, 59, 30)), QDateTime(g, QTime(11, 0, 59)), false},
        {QDateTime(g, QTime(10, 59, 30)), QDateTime(g, QTime(11, 1, 0)), true},
        {QDateTime(g, QTime(10, 58, 0)), QDateTime(g, QTime(11, 0, 0)), true},
        {QDateTime(g, QTime(10, 20, 0)), QDateTime(g, QTime(10, 21, 59)), false},
        {QDateTime(g, QTime(23, 59, 10)), QDateTime(g.addDays(1), QTime(0, 0, 30)), false},
        {QDateTime(g, QTime(23, 59, 10)), QDateTime(g.addDays(1), QTime(0, 1, 0)), true},
        {QDateTime(g, QTime(10, 0, 0)), QDateTime(g.addDays(1), QTime(9, 0, 0)), true}, // a day later
        {QDateTime(g, QTime(10, 30, 0)), QDateTime(g, QTime(10, 0, 0)), false},         // clock set back
    };
    for (const Caso& c : casi)
        EXPECT_EQ(events::IsRigaVecchia(c.riga, c.adesso), c.vecchia)
            << c.riga.toString().toStdString() << " / " << c.adesso.toString().toStdString();
}

// Code 3 entries on an RVX line are reset on the second tick once old enough; on a TCP line never.
TEST_F(Ricezione, TheOpenZonesTimerResetsOldOpenZonesOfRvxLines) {
    const int tcp = Key(pannello, 3, "TCP");
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(10, 59, 30)));
    events::AttivaEventoZona("", k1, 3, 2);
    events::AttivaEventoZona("", tcp, 3, 2);
    ASSERT_EQ(events::NumRigheListaEventi(), 2);
    panelcomm::ListaCentraliOnLine[k1].Conta5 = 4;
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(11, 0, 40)));
    events::TimerZoneAperte();
    events::TimerZoneAperte();
    EXPECT_EQ(events::NumRigheListaEventi(), 2);
    EXPECT_EQ(panelcomm::ListaCentraliOnLine[k1].Conta5, 0);
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(11, 1, 0)));
    events::TimerZoneAperte(); // the first of two ticks does nothing
    EXPECT_EQ(events::NumRigheListaEventi(), 2);
    events::TimerZoneAperte();
    ASSERT_EQ(events::NumRigheListaEventi(), 1);
    EXPECT_EQ(events::ListaEventiRicezione()[0].Key, tcp);
}

TEST_F(Ricezione, ButtonsDoNothingWithoutASelectedKey) {
    struct Shell : events::ServiziRicezione {
        bool MostraScheda() override { return ++chiamate > 0; }
        void CaricaComandi(int) override { ++chiamate; }
        void MostraTelecomandi(int) override { ++chiamate; }
        int chiamate = 0;
    } shell;
    events::ImpostaServiziRicezione(&shell);
    for (int key : {0, -1}) {
        events::KeyRicezione = key;
        EXPECT_FALSE(events::SchedaButton());
        EXPECT_FALSE(events::ComandiButton());
        EXPECT_FALSE(events::TelecomandiButton());
    }
    EXPECT_EQ(shell.chiamate, 0);
    Aggiungi(k2, 12, 4);
    events::ClickListaEventi(0);
    EXPECT_EQ(events::KeyRicezione, k2);
    EXPECT_EQ(events::ZonaRicezione, 4);
    EXPECT_TRUE(events::SchedaButton());
    EXPECT_EQ(events::KeyScheda, k2);
    EXPECT_EQ(events::PaginaScheda, 0);
    events::ClickListaPeriferiche(altro);
    EXPECT_EQ(events::ZonaRicezione, 0);
    EXPECT_TRUE(events::ElementoRicezione.isEmpty());
}

// A restore of a code shown on maps takes its alarm back from the map; an update does not; a
// restore of the whole key clears the alarm counts of its panel's maps.
TEST_F(Ricezione, RestoresTakeTheMapAlarmBackUpdatesDoNot) {
    struct Mappe : events::ServiziRicezione {
        bool MappeAbilitate() override { return true; }
        void RipristinaAllarmeMappa(int key, const QString& e) override {
            chiamate << QStringLiteral("R%1/%2").arg(key).arg(e);
        }
        void AzzeraAllarmiMappePeriferica(int key) override { chiamate << QStringLiteral("Z%1").arg(key); }
        QStringList chiamate;
    } mappe;
    events::ImpostaServiziRicezione(&mappe);
    core::FiltriEventi.AttivaEv[12] = 3;
    core::FiltriEventi.AttivaEv[9] = 1;
    Aggiungi(k1, 12, 3);
    Aggiungi(k1, 12, 4);
    Aggiungi(k1, 9);
    events::RemEventoZonaDaLista(k1, 12, Zona(3).Codice, -1);
    EXPECT_TRUE(mappe.chiamate.isEmpty());
    events::RemEventoZonaDaLista(k1, 12, Zona(4).Codice, 0);
    events::RemEventoDaLista(k1, 9, 0); // not a map code
    EXPECT_EQ(mappe.chiamate, QStringList{QStringLiteral("R%1/%2").arg(k1).arg(Zona(4).Codice)});
    mappe.chiamate.clear();
    events::RemPerifericaDaLista(k2);
    EXPECT_EQ(mappe.chiamate, QStringList{QStringLiteral("Z%1").arg(k2)});
}
