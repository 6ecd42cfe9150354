// The automation tree: its keys, which triggers an event reaches, what a restore undoes and what
// it leaves alone, and that one failing action does not stop the others.
#include "commands/AlberoAutomatico.h"
#include "actuators/CmdShell.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "commands/ServiziComandi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "links/ModelloLinks.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/ErrorLog.h"
#include "support/LogErrori.h"
#include "support/TempDir.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace commands;

namespace {

using panels::IndirizzoElemento;
using panels::RecordAutomatico;

// Codes: 1 zone, 2 panel-level, 20 all sectors, 3 with no automatic action.
class AlberoAutomaticoTest : public ::testing::Test {
protected:
    // Every action recorded as text: "R+1.2" relay 2 of card 1 on, "S3" shell 3, "U-1.4:32" output,
    // "T+1.2:65" telecommand, "C+1.3@12" camera channel with the key's panel code.
    class Azioni : public ServiziAlberoAutomatico {
    public:
        // Kept in the order of the calls, so the tests check the sequence of the actions as well
        // as their presence.
        QStringList fatte;
        bool finestra = true;
        QString guasto; // the action that fails
        bool FinestraPrincipaleAttiva() override { return finestra; }
        bool InvioComandoTape(int pos, int n) override {
            return Fa(QStringLiteral("V%1.%2").arg(pos).arg(n));
        }
        bool EseguiCmdShell(int pos) override { return Fa(QStringLiteral("S%1").arg(pos)); }
        bool AttivaRelay(int c, int r) override { return Fa(QStringLiteral("R+%1.%2").arg(c).arg(r)); }
        bool DisattivaRelay(int c, int r) override { return Fa(QStringLiteral("R-%1.%2").arg(c).arg(r)); }
        // The text puts the key and output first and the command last, unlike the parameters: key
        // 1, command 32, output 4 becomes "U1.4:32".
        void ComandoUscita(int key, int comando, int u) override {
            Fa(QStringLiteral("U%1.%2:%3").arg(key).arg(u).arg(comando));
        }
        void Telecomando(int key, int comando, int t) override {
            Fa(QStringLiteral("T%1.%2:%3").arg(key).arg(t).arg(comando));
        }
        void Telecamera(int s, int canale, const RecordAutomatico&, int cod, bool attiva) override {
            Fa(QStringLiteral("C%1%2.%3@%4").arg(attiva ? "+" : "-").arg(s).arg(canale).arg(cod));
        }

    private:
        // Throws before recording, so a failing action leaves no entry in fatte. The comparison is
        // on the whole text: "R+1.2" breaks switching that relay on, not off.
        bool Fa(const QString& a) {
            if (a == guasto) throw std::runtime_error("broken");
            fatte << a;
            return true;
        }
    };

    void SetUp() override {
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        // Scheda uses station 1 by default, so its cards belong to this station; points given
        // station 5 stand for another one.
        links::WksLocale.IdWKS = 1;
        events::MaxCodEvento = 30;
        // Indexed directly by event code, so codes 0 to 30 need 31 entries. Code 31 is the first
        // one outside the table.
        events::CodiciEvento = QVector<events::RecordCodEvento>(31);
        // Code 3 is left out on purpose: a trigger can name it, yet it must not run anything.
        for (int c : {1, 2, 12, 20, 27})
            events::CodiciEvento[c].EventoinAttivazione = true;
        events::CodiciEvento[1].EventodiZona = true;
        events::CodiciEvento[12].EventodiZona = true;
        events::CodiciEvento[20].EventoTuttiSettori = true;
        // The tree gets a pointer to the fixture's recorder, so every action it runs ends up in
        // azioni.fatte and no real device or command is touched.
        ImpostaServiziAlberoAutomatico(&azioni);
    }

    static RecordAutomatico Trigger(int codice, int cod, int settore, const QString& elemento = "0000000",
                                    bool tutte = false) {
        RecordAutomatico t;
        t.TipoEvento = codice;
        t.CodPeriferica = cod;
        t.Settore = settore;
        t.Elemento.Codice = elemento;
        t.PerTutteLeZone = tutte;
        return t;
    }
    static IndirizzoElemento Elemento(const QString& codice) {
        IndirizzoElemento a;
        a.Codice = codice;
        return a;
    }
    static panels::ListaAutomatici Lista(std::initializer_list<RecordAutomatico> t) {
        // Trigger lists count from 1: an empty record takes slot 0 and the given triggers follow
        // it. NumAutomatici must therefore be the number of triggers, one less than the list's
        // size.
        panels::ListaAutomatici l{RecordAutomatico{}};
        l.append(QList<RecordAutomatico>(t));
        return l;
    }
    // A relay card of station idWks with `relays` relays, each enabled and undone on restore.
    static int Scheda(int relays, int idWks = 1) {
        const int card = ++actuators::NumSchedeRelay;
        actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(card);
        // Card numbers are used again when a test sets NumSchedeRelay back to 0; without this
        // reset the triggers of the earlier card would remain.
        s = {};
        s.IdWks = idWks;
        s.NumRelayScheda = relays;
        s.Relays.resize(relays + 1);
        for (int n = 1; n <= relays; ++n) {
            s.Relays[n].abilitato = true;
            s.Relays[n].DisAuto = true;
        }
        return card;
    }
    static void Triggers(int card, int relay, std::initializer_list<RecordAutomatico> t) {
        // This changes only the relay's own list. An event reaches the new triggers after
        // CaricaAlberoAutomatico has rebuilt the tree from these lists.
        actuators::RecordRelay& r = actuators::SchedaRelay(card)->Relays[relay];
        r.Automatici = Lista(t);
        r.NumAutomatici = static_cast<int>(t.size());
    }
    static int Shell(int idWks, std::initializer_list<RecordAutomatico> t) {
        const int pos = actuators::AggiungiCmdShell(actuators::NumCmdShell + 1);
        actuators::RecordCmdShell& c = actuators::ListaCmdShell[pos];
        c.IdWks = idWks;
        c.Abilitato = true;
        // Marked to be undone like the relays, so that a restore which leaves shell commands alone
        // cannot be explained by this flag.
        c.DisAuto = true;
        c.Comando = QStringLiteral("/bin/true");
        c.Automatici = Lista(t);
        c.NumAutomatici = static_cast<int>(t.size());
        return pos;
    }
    static int Pannello(int codice, int tipo = 0) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        // Cuts or grows the list to end at the last counted panel, so the append lands at
        // NumPeriferiche + 1, the same number stored in IndiceLista.
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }
    static int Key(int idx, int settore = 0) {
        panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        panelcomm::RecordCentraleOnLine c;
        c.IdxPeriferica = idx;
        c.ServId = p.ServId;
        c.CodPeriferica = p.CodPeriferica;
        c.NumSettore = settore;
        // One flag for each event code, slot 0 included. Tests set a flag to show that the code is
        // still active on this key.
        c.StatoEvento = QVector<bool>(events::MaxCodEvento + 1, false);
        panelcomm::ListaCentraliOnLine.append(c);
        // The key doubles as the index of the record just appended. This holds only if the list
        // had one entry more than NumCentraliOnLine before, the extra one being slot 0.
        const int key = ++panelcomm::NumCentraliOnLine;
        // Panel and key refer to each other: the key holds the panel's index, the panel holds its
        // key by sector.
        p.KeySettore[settore] = key;
        p.OnLine = true;
        return key;
    }
    QStringList Evento(int codice, int cod, int settore, const QString& elemento, bool attiva) {
        // Cleared first, so the result holds the actions of this one event and none from earlier
        // calls.
        azioni.fatte.clear();
        AttivaAutomatico(codice, cod, settore, Elemento(elemento), attiva);
        return azioni.fatte;
    }

    testsupport::TempDir dir;
    Azioni azioni;
};

TEST_F(AlberoAutomaticoTest, TheKeyOfAnEvent) {
    // A full key has 15 digits: 3 for the code, 3 for the panel, 2 for the sector, 7 for the
    // element. Code 1, panel 12, sector 3, element 0900012 give 001 012 03 0900012. The short key
    // stops after the sector, at 8 digits.
    const struct {
        int codice, cod, settore;
        const char* elemento;
        bool tutti, corta;
        const char* chiave;
    } casi[] = {
        {1, 12, 3, "0900012", false, false, "001012030900012"},  // zone code: its element
        {1, 12, 3, "0900012", true, false, "001012039999999"},   // zone code, all elements
        {1, 12, 3, "0900012", false, true, "00101203"},          // short key
        {2, 12, 3, "0900012", true, true, "002012030000000"},    // not a zone code: flags ignored
        {20, 12, 3, "0000000", false, false, "020012990000000"}, // all sectors
        {2, -1, 0, "0000000", false, false, "002000000000000"},  // -1 any panel
        {2, 0, 0, "0000000", false, false, "002000000000000"},   // 0 any panel
        {27, 345, 32, "0000000", false, false, "027345320000000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(GetChiaveAutomatico(c.codice, c.cod, c.settore, Elemento(c.elemento), c.tutti, c.corta),
                  c.chiave)
            << c.codice << " " << c.cod << " " << c.settore;
}

TEST_F(AlberoAutomaticoTest, WhichTriggersAnEventReaches) {
    // Each row has one trigger, then the event sent to it. An event must also find triggers with
    // panel 000: code 2 from panel 44, sector 3 reaches Trigger(2, 0, 0). For a code that is not a
    // zone code the element does not count, so 0000007 still fires a trigger without one.
    const struct {
        RecordAutomatico t;
        int codice, cod, settore;
        const char* elemento;
        bool scatta;
    } casi[] = {
        {Trigger(1, 12, 1, "0000005"), 1, 12, 1, "0000005", true},
        {Trigger(1, 12, 1, "0000005"), 1, 12, 1, "0000006", false},
        {Trigger(1, 12, 1, "0000005", true), 1, 12, 1, "0000006", true}, // all elements
        {Trigger(1, 12, 1, "0000005"), 1, 13, 1, "0000005", false},
        {Trigger(1, 12, 1, "0000005"), 1, 12, 2, "0000005", false},
        {Trigger(1, 0, 0, "0000000", true), 1, 44, 3, "0000009", true}, // any panel, zone code
        {Trigger(2, 0, 0), 2, 44, 3, "0000000", true},                  // any panel
        {Trigger(2, -1, 0), 2, 44, 3, "0000000", true},                 // -1 is any panel too
        {Trigger(20, 0, 0), 20, 44, 7, "0000000", true},                // any panel, all sectors: "99"
        {Trigger(2, 12, 1), 2, 12, 1, "0000007", true},
        {Trigger(20, 12, 0), 20, 12, 4, "0000000", true}, // all sectors: the sector does not count
        {Trigger(20, 12, 5), 20, 12, 4, "0000000", true},
        {Trigger(3, 12, 1), 3, 12, 1, "0000000", false}, // a code with no automatic actions
        {Trigger(-1, 12, 1, "0000005"), -1, 12, 1, "0000005", false},
        {Trigger(31, 12, 1), 31, 12, 1, "0000000", false}, // beyond the code table
    };
    for (const auto& c : casi) {
        // Starts each row with an empty set of cards, so its relay is 1.1 again and no trigger of
        // the row before can answer.
        actuators::NumSchedeRelay = 0;
        Triggers(Scheda(1), 1, {c.t});
        CaricaAlberoAutomatico();
        EXPECT_EQ(Evento(c.codice, c.cod, c.settore, c.elemento, true),
                  c.scatta ? QStringList{"R+1.1"} : QStringList{})
            << c.t.TipoEvento << "/" << c.t.CodPeriferica << "/" << c.t.Settore << " event " << c.codice
            << " " << c.cod << " " << c.settore << " " << c.elemento;
    }
}

TEST_F(AlberoAutomaticoTest, TriggersOfOneKeyRunInRebuildOrderAndOnlyEnabledOwnPointsTakePart) {
    const int card = Scheda(3);
    // On activation each trigger runs its action, even when two on one point share a key: relay 1
    // is switched on twice below.
    Triggers(card, 1, {Trigger(2, 12, 1), Trigger(2, 12, 1)}); // the same key twice on one point
    Triggers(card, 2, {Trigger(2, 12, 1)});
    Triggers(card, 3, {Trigger(2, 12, 1)});
    actuators::SchedaRelay(card)->Relays[3].abilitato = false;
    Triggers(Scheda(1, 5), 1, {Trigger(2, 12, 1)}); // another station's card
    Shell(1, {Trigger(2, 12, 1)});
    Shell(5, {Trigger(2, 12, 1)}); // another station's command never runs here
    CaricaAlberoAutomatico();
    // Relay cards come before shell commands, each in list order. The disabled relay 3 and the two
    // points of station 5 are missing.
    EXPECT_EQ(Evento(2, 12, 1, "0000000", true), (QStringList{"R+1.1", "R+1.1", "R+1.2", "S1"}));
    EXPECT_TRUE(Evento(2, 12, 2, "0000000", true).isEmpty());

    actuators::NumSchedeRelay = 0;
    // With both counts at 0 the old records may still be in their lists; the rebuild goes by the
    // counts and must leave an empty tree.
    actuators::NumCmdShell = 0;
    CaricaAlberoAutomatico();
    EXPECT_EQ(NumNodiAutomatico, 0);
    EXPECT_TRUE(Evento(2, 12, 1, "0000000", true).isEmpty());
}

TEST_F(AlberoAutomaticoTest, ARestoreUndoesOnlyWhatIsMarkedAndNoLongerActive) {
    const int p = Pannello(12);
    const int key = Key(p);
    const int card = Scheda(3);
    Triggers(card, 1, {Trigger(2, 12, 0)});
    Triggers(card, 2, {Trigger(2, 12, 0), Trigger(27, 12, 0)}); // a second trigger still active
    Triggers(card, 3, {Trigger(2, 12, 0)});
    // Relay 3 has the same trigger as relay 1 but is not marked to be undone, so it is absent from
    // both restores below.
    actuators::SchedaRelay(card)->Relays[3].DisAuto = false;
    Shell(1, {Trigger(2, 12, 0)});
    CaricaAlberoAutomatico();
    // Code 27 has its own list of flags, StatoEvento27, instead of an entry in StatoEvento. One
    // flag set there is enough to hold relay 2 through its second trigger.
    panelcomm::ListaCentraliOnLine[key].StatoEvento27[3] = true;
    EXPECT_EQ(Evento(2, 12, 0, "0000000", false), QStringList{"R-1.1"}) << "shell commands are never undone";
    panelcomm::ListaCentraliOnLine[key].StatoEvento27[3] = false;
    // Relay 1 is undone again: a restore looks at what is active now and not at whether the point
    // was already switched off.
    EXPECT_EQ(Evento(2, 12, 0, "0000000", false), (QStringList{"R-1.1", "R-1.2"}));
}

TEST_F(AlberoAutomaticoTest, AnyPanelTriggerStaysOnWhileItsCodeIsActiveOnAnyOwnPanel) {
    // The active code belongs to panel 13 while the restores come from panel 12, so only a trigger
    // for any panel can be held by it.
    const int altro = Pannello(13);
    const int key = Key(altro);
    const int card = Scheda(2);
    Triggers(card, 1, {Trigger(2, 0, 0)});
    Triggers(card, 2, {Trigger(2, -1, 0)}); // never counts as still active
    CaricaAlberoAutomatico();
    panelcomm::ListaCentraliOnLine[key].StatoEvento[2] = true;
    // Panels 0 and -1 give the same key, 002000000000000, so the restore finds both triggers. Only
    // the one written with 0 is checked against the other panels and kept on.
    EXPECT_EQ(Evento(2, 12, 0, "0000000", false), QStringList{"R-1.2"});
    panelcomm::ListaCentraliOnLine[key].ServId = 5; // another station's key does not count
    EXPECT_EQ(Evento(2, 12, 0, "0000000", false), (QStringList{"R-1.1", "R-1.2"}));
}

TEST_F(AlberoAutomaticoTest, TheShortKeyUndoesTheOtherElementsOfThePanelSectorOnce) {
    const int p = Pannello(12);
    const int key = Key(p);
    const int card = Scheda(2);
    Triggers(card, 1, {Trigger(1, 12, 0, "0900005")});
    Triggers(card, 2, {Trigger(1, 12, 0, "0900006")});
    CaricaAlberoAutomatico();
    // The two short keys are equal, 00101200, yet each trigger has its own node for it, so a
    // search by short key finds both relays.
    EXPECT_EQ(NumNodiAutomatico, 4) << "full and short key for each";
    // Element 5 restores: its own trigger through the full and the short key, undone once; the
    // trigger of element 6 through the short key.
    EXPECT_EQ(Evento(1, 12, 0, "0900005", false), (QStringList{"R-1.1", "R-1.2"}));
    // While the reception list still shows element 6 active, its relay stays on.
    events::AddEventoInLista(QStringLiteral("09:26:5314032026"), key, 1, Elemento("0900006"));
    // Relay 2 is still found through the short key, but its own element 0900006 is active in the
    // reception list and holds it.
    EXPECT_EQ(Evento(1, 12, 0, "0900005", false), QStringList{"R-1.1"});
    EXPECT_EQ(Evento(1, 12, 0, "0900005", true), QStringList{"R+1.1"}) << "an activation has no short key";
}

TEST_F(AlberoAutomaticoTest, TheEndOfAnAlarmUndoesItThoughItsCodeIsStillSet) {
    const int p = Pannello(12);
    const int key = Key(p);
    const int card = Scheda(2);
    Triggers(card, 1, {Trigger(12, 12, 0, "0000000", true)});
    Triggers(card, 2, {Trigger(12, 12, 0, "0000000", true), Trigger(2, 12, 0)});
    CaricaAlberoAutomatico();
    // The flag covers the whole sector, not a single zone. While it is set, an ordinary restore of
    // code 12 has to leave both relays on.
    panelcomm::ListaCentraliOnLine[key].StatoEvento[12] = true;
    panelcomm::ListaCentraliOnLine[key].StatoEvento[2] = true;
    EXPECT_TRUE(Evento(12, 12, 0, "0000000", false).isEmpty()) << "another zone of the sector is in alarm";
    {
        // Works by scope: while this object lives, code 12 no longer counts as active for the key
        // although its flag is still set. Other codes keep holding their points.
        const FineAllarmeAutomatico fine(key);
        EXPECT_EQ(Evento(12, 12, 0, "0000000", false), QStringList{"R-1.1"}) << "code 2 still holds relay 2";
    }
    // The object is gone at the closing brace and the flag of code 12 holds relay 1 again.
    EXPECT_TRUE(Evento(12, 12, 0, "0000000", false).isEmpty());
}

TEST_F(AlberoAutomaticoTest, WithoutTheMainWindowShellCommandsWaitAndCamerasStillReachTheTerminals) {
    const int pos = Shell(1, {Trigger(2, 12, 1)});
    const int server = ++actuators::NumCamere;
    actuators::RecordCamera& c = *actuators::Camera(server);
    c.IdWks = 1;
    c.NumCanali = 3;
    // Channels count from 1, so three of them need four entries.
    c.Canali.resize(4);
    c.Canali[3].Abilitato = true;
    c.Canali[3].DisAuto = true;
    c.Canali[3].Automatici = Lista({Trigger(2, 12, 1)});
    c.Canali[3].NumAutomatici = 1;
    CaricaAlberoAutomatico();
    azioni.finestra = false;
    // Only the shell command depends on the window. The 12 after the @ is the panel code of the
    // event.
    EXPECT_EQ(Evento(2, 12, 1, "0000000", true), QStringList{"C+1.3@12"});
    azioni.finestra = true;
    // There is one S entry, not two: the command left out while the window was inactive is not
    // made up for later.
    EXPECT_EQ(Evento(2, 12, 1, "0000000", true), (QStringList{QStringLiteral("S%1").arg(pos), "C+1.3@12"}));
    EXPECT_EQ(Evento(2, 12, 1, "0000000", false), QStringList{"C-1.3@12"});
}

TEST_F(AlberoAutomaticoTest, OneFailingActionIsLoggedAndTheOthersStillRun) {
    const int card = Scheda(3);
    for (int n = 1; n <= 3; ++n)
        Triggers(card, n, {Trigger(2, 12, 1)});
    CaricaAlberoAutomatico();
    azioni.guasto = QStringLiteral("R+1.2");
    // Relay 2 fails between the other two, so R+1.3 shows that the run goes on after the
    // exception.
    EXPECT_EQ(Evento(2, 12, 1, "0000000", true), (QStringList{"R+1.1", "R+1.3"}));
    // The log line carries the key of the event, 002 012 01 0000000, and the text of the
    // exception.
    EXPECT_EQ(testsupport::TestiLogErrori(dir.File("corvel.log")),
              QStringList{"Error EseguiAzioniAutomatico 002012010000000: broken"});
}

TEST_F(AlberoAutomaticoTest, PanelOutputsAndTelecommandsQueueTheirCommandsOnAServerOnly) {
    const int p = Pannello(12);
    const int key = Key(p);
    // A reference into the list: adding another panel after this point could move the records and
    // leave it dangling.
    panels::RecordPeriferica& per = panels::ListaPeriferiche[p];
    per.AbilitaReleCentrale = true;
    per.Telecomandi = true;
    per.ListaRele[4].Abilitato = true;
    per.ListaRele[4].DisAuto = true;
    per.ListaRele[4].Automatici = Lista({Trigger(2, 12, 0)});
    per.ListaRele[4].NumAutomatici = 1;
    per.ListaTelecomandi[2] = {};
    per.ListaTelecomandi[2].Abilitato = true;
    per.ListaTelecomandi[2].DisAuto = true;
    per.ListaTelecomandi[2].Automatici = Lista({Trigger(2, 0, 0)});
    per.ListaTelecomandi[2].NumAutomatici = 1;
    CaricaAlberoAutomatico();
    // The rebuild writes the panel's list index into the trigger itself, or -1 when the trigger is
    // for any panel.
    EXPECT_EQ(per.ListaRele[4].Automatici[1].IdxPeriferica, p);
    EXPECT_EQ(per.ListaTelecomandi[2].Automatici[1].IdxPeriferica, -1);
    const QString k = QString::number(key);
    // The commands go to the key of the panel that owns the output, even for the telecommand whose
    // trigger is for any panel. Activation sends 31 and 65, the restore 32 and 68.
    EXPECT_EQ(Evento(2, 12, 0, "0000000", true), (QStringList{"U" + k + ".4:31", "T" + k + ".2:65"}));
    EXPECT_EQ(Evento(2, 12, 0, "0000000", false), (QStringList{"U" + k + ".4:32", "T" + k + ".2:68"}));
    per.OnLine = false;
    // Rebuilt after each change, because the tree is made from the state found at load time.
    CaricaAlberoAutomatico();
    EXPECT_TRUE(Evento(2, 12, 0, "0000000", true).isEmpty()) << "a panel not online here";
    // Back on line, so that the empty tree below is due to the station type alone.
    per.OnLine = true;
    links::WksLocale.TipoWKS = links::Terminal;
    CaricaAlberoAutomatico();
    EXPECT_EQ(NumNodiAutomatico, 0) << "a Terminal places no panel outputs or telecommands";
}

} // namespace
