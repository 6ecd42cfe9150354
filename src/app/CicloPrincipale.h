#pragma once
// The main Tick of the main window: the cycle and archive counters, the siren beep, the shutdown
// step, the archive work and the queues served in their fixed order, the key reader poll, the
// held event rows and the status bar. No widgets here: frmbase's Tick timer calls TickPrincipale.
#include <QString>

namespace app {

constexpr int CicliTick = 300; // the cycle counter runs 1..300
constexpr int LimiteContatoreArchivio = 60000;

// One main tick, every step; errors are reported once with "frmbase:Tick".
void TickPrincipale();
int ContatoreCiclo();
int ContatoreArchivio();

// Step 3 of the Tick: while ChiusuraInCorso it hands one step to serviziCiclo().PassoChiusura
// (nothing by default: the shutdown wait runs on a timer of its own, so it ends even while the
// Tick is stopped) and returns true; false when no shutdown is under way.
bool AttesaChiusura();

// The idle test of the shutdown wait: every node whose kind is not one of TVC, VDS, ZNT, RFT,
// TLC, TCP, TTV, TRF, TVD, TZN, TER, MON has AttivitaLinea clear; then, only while still idle,
// the TCP/IP link component (when there are station links or boards) and the driver of each
// family present report closed.
bool LineeInattive();

// What the Tick calls in other subsystems; each defaults to the routine it is named after.
// Tests install a derived one that records the calls.
class ServiziCiclo {
public:
    virtual ~ServiziCiclo() = default;
    virtual void Beep();
    virtual void PassoChiusura(); // nothing
    virtual void StampaPaginaArchivio();
    virtual void ControllaArchiviazione();
    virtual void CreaStoricoOra();
    virtual void TravasaEventiOra();
    virtual void InviaCodaTerminali();
    virtual bool StampantePronta(); // channel 1 of the printing component can print now
    virtual void StampaCodaEventi();
    virtual void PescaEvento();
    virtual void UpdateShow();
    virtual bool MostraFrmAck();
    virtual bool MostraFrmVA();
    virtual void SetCurrentVA(const QString& valore);
    virtual bool MostraFrmMsgTerminali();
    virtual bool FocusPasswordServer();
    virtual bool MostraPasswordServer();
    virtual void ControllaChiave();
    virtual void AggiornaBarraStato();
    virtual void RitentaRigheEventi();   // held event rows, also when no line drains
    virtual void RicontrollaScritture(); // what could not be written at start-up, while it still cannot
};
ServiziCiclo& serviziCiclo();
void ImpostaServiziCiclo(ServiziCiclo* s); // does not take ownership; nullptr restores the default

void ResetCicloPrincipale(); // tests: counters 0, default services

} // namespace app
