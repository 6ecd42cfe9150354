#pragma once
// The main Tick of the main window: the cycle and archive counters, the siren beep, the shutdown
// step, the archive work and the queues served in their fixed order, the key reader poll, the
// held event rows and the status bar. No widgets here: frmbase's Tick timer calls TickPrincipale.
#include <QString>

#include <functional>

namespace app {

constexpr int CicliTick = 300; // the cycle counter runs 1..300
constexpr int LimiteContatoreArchivio = 60000;

// One main tick, every step; errors are reported once with "frmbase:Tick".
void TickPrincipale();
int ContatoreCiclo();
int ContatoreArchivio();

// Step 3 of the Tick: while ChiusuraInCorso it hands one step to ServiziTick().PassoChiusura
// (empty by default: the shutdown wait runs on a timer of its own, so it ends even while the
// Tick is stopped) and returns true; false when no shutdown is under way.
bool AttesaChiusura();

// The idle test of the shutdown wait: every node whose kind is not one of TVC, VDS, ZNT, RFT,
// TLC, TCP, TTV, TRF, TVD, TZN, TER, MON has AttivitaLinea clear; then, only while still idle,
// the TCP/IP link component (when there are station links or boards) and the driver of each
// family present report closed.
bool LineeInattive();

// What the Tick calls in other subsystems; each defaults to the routine it is named after.
// Tests replace members to record the calls.
struct ServiziCiclo {
    std::function<void()> Beep;
    std::function<void()> PassoChiusura; // empty: nothing
    std::function<void()> StampaPaginaArchivio, ControllaArchiviazione, CreaStoricoOra, TravasaEventiOra;
    std::function<void()> InviaCodaTerminali;
    std::function<bool()> StampantePronta; // channel 1 of the printing component can print now
    std::function<void()> StampaCodaEventi;
    std::function<void()> PescaEvento, UpdateShow;
    std::function<bool()> MostraFrmAck, MostraFrmVA;
    std::function<void(const QString&)> SetCurrentVA;
    std::function<bool()> MostraFrmMsgTerminali, FocusPasswordServer, MostraPasswordServer;
    std::function<void()> ControllaChiave, AggiornaBarraStato;
    std::function<void()> RitentaRigheEventi; // held event rows, also when no line drains
};
ServiziCiclo& ServiziTick();

void ResetCicloPrincipale(); // tests: counters 0, default services

} // namespace app
