// The automatic actions of the local actuators through the automation tree: a real relay
// switched and its restore, and a linked station's shell command never run. Which triggers an
// event reaches is told in the tree's own tests.
#include "AmbienteAttuatori.h"

#include "actuators/CmdShell.h"
#include "commands/AlberoAutomatico.h"
#include "commands/ServiziComandi.h"
#include "events/GlobaliEventi.h"

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

class AutomaticoAttuatoriTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        events::CodiciEvento.resize(31);
        events::MaxCodEvento = 30;
        for (int c : {1, 2, 20})
            events::CodiciEvento[c].EventoinAttivazione = true;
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

TEST_F(AutomaticoAttuatoriTest, AnAlarmSwitchesTheRelayAndItsRestoreSwitchesItOffWhenAsked) {
    const int card = NuovaScheda(2, 1);
    for (int n : {1, 2}) {
        RecordRelay& r = *RelayDi(card, n);
        r.abilitato = true;
        r.Automatici = {panels::RecordAutomatico{}, Trigger(1, 12, 1, "0000005")};
        r.NumAutomatici = 1;
    }
    RelayDi(card, 1)->DisAuto = true;
    RelayDi(card, 2)->abilitato = false;
    commands::CaricaAlberoAutomatico();
    commands::AttivaAutomatico(1, 12, 1, Elemento("0000005"), true);
    EXPECT_TRUE(RelayDi(card, 1)->stato);
    EXPECT_FALSE(RelayDi(card, 2)->stato) << "a disabled relay takes no part";
    commands::AttivaAutomatico(1, 12, 1, Elemento("0000005"), false);
    EXPECT_FALSE(RelayDi(card, 1)->stato);
}

TEST_F(AutomaticoAttuatoriTest, ALinkedStationsCommandNeverRunsForALocalPanel) {
    const int pos = AggiungiCmdShell(1);
    ListaCmdShell[pos].IdWks = 5;
    ListaCmdShell[pos].Abilitato = true;
    ListaCmdShell[pos].Comando = QStringLiteral("/usr/bin/touch %1").arg(dir.File("remoto"));
    ListaCmdShell[pos].Automatici = {panels::RecordAutomatico{}, Trigger(1, 12, 1, "0000005")};
    ListaCmdShell[pos].NumAutomatici = 1;
    commands::CaricaAlberoAutomatico();
    commands::AttivaAutomatico(1, 12, 1, Elemento("0000005"), true);
    EXPECT_FALSE(EseguiCmdShell(pos));
    EXPECT_FALSE(QFileInfo::exists(dir.File("remoto")));
}

} // namespace
