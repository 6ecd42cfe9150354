// A linked station's macro run here: its tape and relay items go to their owner over the link
// ("K", "XA"), never to this station's port or card, and its shell items never run here.
#include "AmbienteAttuatori.h"

#include "actuators/CmdShell.h"
#include "actuators/VideoTape.h"
#include "commands/CatalogoComandi.h"
#include "commands/EsecutoriComandi.h"
#include "commands/Macro.h"
#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "operators/GlobaliOperatori.h"
#include "platform/ErrorLog.h"

#include <QFile>
#include <QFileInfo>

namespace {

class MacroRemoti : public testattuatori::AmbienteAttuatori {};

// The macro and its three targets all belong to station 4. A local run would show as a created
// file or as a missing text on the link.
TEST_F(MacroRemoti, ALinkedStationsMacroCommandsItsDevicesThroughTheirOwner) {
    auto link = std::make_shared<testlinks::LinkFinto>();
    Connessione(links::ConnMonitor, 4, 1).Socket = link;
    links::AddFoglia(links::AddNodoLinks("MON"));
    links::InitStatoLinks();
    operators::OperatoreCorrente.Livello.fill(1);

    const int tape = ++actuators::NumTape;
    actuators::RecordVideoTape& t = *actuators::Tape(tape);
    t = {};
    t.IdWks = 4;
    // Node 1, item 1 is the simulated connection set up above, so the texts for this device arrive
    // there.
    t.NodoLink = t.ItemLink = 1;
    t.idTape = 5;
    t.Tipo = 1;
    t.NumComandi = actuators::ComandiVideoTape;
    actuators::ClearComandiVideoTape(tape);
    // Card 3 of station 4. Its address would suit a card in this station too, so only the station
    // keeps the command away from the driver.
    const int card = NuovaScheda(2, 3, "768", 0, 4);
    actuators::SchedaRelay(card)->NodoLink = actuators::SchedaRelay(card)->ItemLink = 1;
    // The shell command would create this file, so finding it afterwards proves that the command
    // ran here.
    const QString mai = core::PathDati + QStringLiteral("mai.txt");
    const int shell = actuators::AggiungiCmdShell(9);
    actuators::ListaCmdShell[shell].IdWks = 4;
    actuators::ListaCmdShell[shell].Abilitato = true;
    actuators::ListaCmdShell[shell].Comando = QStringLiteral("touch \"%1\"").arg(mai);

    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + QStringLiteral("codcmd.mdb"),
                                                commands::SchemaCatalogoComandi()));
    commands::LoadComandi();
    // Takes the command type from the catalogue, which is why LoadComandi has to run before this
    // is used.
    const auto item = [](int idComando) {
        commands::RecordItemMacro it;
        commands::InitItemMacro(it);
        it.IdComando = idComando;
        it.TipoComando = commands::ComandoCatalogo(idComando)->TipoComando;
        return it;
    };
    commands::RecordItemMacro registra = item(7), accendi = item(5), avvisa = item(8);
    registra.IdxTape = tape;
    registra.ComandoTape = 7;
    accendi.IdxScheda = card;
    accendi.NumRelay = 2;
    avvisa.IdxCmdShell = shell;
    commands::NumMacro = 1;
    // Macros count from 1, so one macro needs two entries. The resize comes before the reference m
    // is taken, as it may move the entries.
    commands::ListaMacro.resize(2);
    commands::RecordMacro& m = commands::ListaMacro[1];
    commands::InitMacro(m, 1);
    m.IdWks = 4;
    m.IdMacro = 1;
    // The first entry is a filler for index 0, so NumItem is 3 for a list of four.
    m.Items = {commands::RecordItemMacro{}, registra, accendi, avvisa};
    m.NumItem = 3;

    commands::EseguiMacro(1);
    // The texts leave in the order of the items. XA carries station 04, card 003 and relay 002:
    // the items hold table positions, which are turned into the owner's ids.
    EXPECT_EQ(link->Prendi(), (QStringList{"Invia K04005007", "Invia XA04003002"}));
    EXPECT_FALSE(QFileInfo::exists(mai));
    QFile log(platform::ErrorLog::File());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The shell item is not dropped in silence: the log says why it did not run.
    EXPECT_TRUE(log.readAll().contains("runs only there"));
}

} // namespace
