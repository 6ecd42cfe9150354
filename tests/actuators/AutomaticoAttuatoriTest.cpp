// The automatic actions of the local actuators: which triggers an event fires, and what the
// restore undoes.
#include "AmbienteAttuatori.h"

#include "actuators/AutomaticoAttuatori.h"
#include "actuators/CmdShell.h"
#include "events/GlobaliEventi.h"

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

// Builds triggers and events by hand, first testing the matching function on its own, then the
// call that applies an event to relays and shell commands held in memory. SetUp fills the event
// code table beforehand, since a trigger names its code by the index in that table. Nothing is
// loaded from the databases: each test sets the cards or commands it needs and checks the
// resulting relay state or the missing file.
class AutomaticoAttuatoriTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        events::CodiciEvento.resize(31);
        for (int c : {1, 2, 20})
            events::CodiciEvento[c].EventoinAttivazione = true;
        // Code 1 is the zone event, so in the table below its element decides: 0000005 does not
        // match 0000006 unless the trigger covers all zones.
        events::CodiciEvento[1].EventodiZona = true;
        events::CodiciEvento[20].EventoTuttiSettori = true;
    }
    static panels::RecordAutomatico Trigger(int codice, int cod, int settore, const QString& elemento,
                                            bool tutte = false) {
        panels::RecordAutomatico t;
        t.TipoEvento = codice;
        t.CodPeriferica = cod;
        t.Settore = settore;
        t.Elemento.Codice = elemento;
        t.PerTutteLeZone = tutte;
        return t;
    }
    static panels::IndirizzoElemento Elemento(const QString& codice) {
        panels::IndirizzoElemento a;
        a.Codice = codice;
        return a;
    }
};

TEST_F(AutomaticoAttuatoriTest, ATriggerNamesItsEventPanelSectorAndElement) {
    // The first row is a full match, and the next four change the element, the all-zones flag, the
    // panel or the sector. A trigger with panel 0, sector 0 and element 0000000 accepts panel 44,
    // sector 3. Code -1 lies outside the code table and must give false.
    const struct {
        panels::RecordAutomatico t;
        int codice, cod, settore;
        const char* elemento;
        bool scatta;
    } casi[] = {
        {Trigger(1, 12, 1, "0000005"), 1, 12, 1, "0000005", true},
        {Trigger(1, 12, 1, "0000005"), 1, 12, 1, "0000006", false},
        {Trigger(1, 12, 1, "0000005", true), 1, 12, 1, "0000006", true},
        {Trigger(1, 12, 1, "0000005"), 1, 13, 1, "0000005", false},
        {Trigger(1, 12, 1, "0000005"), 1, 12, 2, "0000005", false},
        {Trigger(1, 0, 0, "0000000"), 1, 44, 3, "0000009", true},
        {Trigger(2, 12, 1, "0000000"), 2, 12, 1, "0000007", true},
        {Trigger(20, 12, 0, "0000000"), 20, 12, 4, "0000000", true},
        {Trigger(3, 12, 1, "0000000"), 3, 12, 1, "0000000", false}, // a code that triggers nothing
        {Trigger(-1, 12, 1, "0000005"), -1, 12, 1, "0000005", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TriggerCorrisponde(c.t, c.codice, c.cod, c.settore, Elemento(c.elemento)), c.scatta)
            << c.t.TipoEvento << " " << c.cod << " " << c.settore << " " << c.elemento;
}

TEST_F(AutomaticoAttuatoriTest, AnAlarmSwitchesTheRelayAndItsRestoreSwitchesItOffWhenAsked) {
    const int card = NuovaScheda(2, 1);
    for (int n : {1, 2}) {
        RecordRelay& r = *RelayDi(card, n);
        r.abilitato = true;
        // Trigger lists count from 1: slot 0 is an empty filler, so one trigger means two entries
        // and NumAutomatici 1.
        r.Automatici = {panels::RecordAutomatico{}, Trigger(1, 12, 1, "0000005")};
        r.NumAutomatici = 1;
    }
    RelayDi(card, 1)->DisAuto = true;
    RelayDi(card, 2)->abilitato = false;
    // The last argument tells the event from its restore: true switches on, false undoes it for a
    // relay with DisAuto.
    AttivaAutomaticoAttuatori(1, 12, 1, Elemento("0000005"), true);
    EXPECT_TRUE(RelayDi(card, 1)->stato);
    EXPECT_FALSE(RelayDi(card, 2)->stato) << "a disabled relay takes no part";
    AttivaAutomaticoAttuatori(1, 12, 1, Elemento("0000005"), false);
    EXPECT_FALSE(RelayDi(card, 1)->stato);
}

TEST_F(AutomaticoAttuatoriTest, ALinkedStationsCommandNeverRunsForALocalPanel) {
    const int pos = AggiungiCmdShell(1);
    // The command is enabled and its trigger matches, so station 5 instead of 1 is the reason left
    // for refusing it.
    ListaCmdShell[pos].IdWks = 5;
    ListaCmdShell[pos].Abilitato = true;
    ListaCmdShell[pos].Comando = QStringLiteral("/usr/bin/touch %1").arg(dir.File("remoto"));
    ListaCmdShell[pos].Automatici = {panels::RecordAutomatico{}, Trigger(1, 12, 1, "0000005")};
    ListaCmdShell[pos].NumAutomatici = 1;
    AttivaAutomaticoAttuatori(1, 12, 1, Elemento("0000005"), true);
    EXPECT_FALSE(EseguiCmdShell(pos));
    EXPECT_FALSE(QFileInfo::exists(dir.File("remoto")));
}

} // namespace
