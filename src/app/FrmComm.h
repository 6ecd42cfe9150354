#pragma once
// The hidden communication window: what the poll timer of each link node, the command timer
// AttivaComandi and the delayed-command timer AttivaComandiRitardati do (the timers and the serial
// ports are the links' RisorseLinee), and the pollers of the four panel-family drivers. Never
// shown, so it is a plain QObject.
#include "links/ComponentiLinea.h"
#include "links/RisorseLinee.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"

#include <QObject>

#include <memory>
#include <vector>

namespace app {

constexpr int IntervalloAttivaComandiPredefinito = 1100; // when Parametri(5) is 0

// What the line and command ticks call in other subsystems; each defaults to the routine it is
// named after. Tests install a derived one that records the calls.
class ServiziFrmComm {
public:
    virtual ~ServiziFrmComm() = default;
    virtual void GestioneLineaSeriale(int i);
    virtual void RispostaLineaSeriale(int i);
    virtual void LeggiLinkTCP(int i);
    virtual void ElaboraBufferLinea(int i);
    virtual void AzzeraAttivitaLinea(int i);
    virtual void SimulaEvento();
    virtual void PescaComando(int i);
    virtual void PescaComandoRitardato(int i);
};
void ImpostaServiziFrmComm(ServiziFrmComm* s); // does not take ownership; nullptr restores the default

class FrmComm : public QObject {
    Q_OBJECT
public:
    static FrmComm& Istanza();

    // The line resources (links::RisorseLinee), whose timers call the handlers below.
    void CreaTimerNodi(int n) { links::RisorseLinee::Istanza().CreaTimerNodi(n); }
    platform::Timer& TimerNodo(int i) { return links::RisorseLinee::Istanza().TimerNodo(i); }
    platform::SerialPort& Comunicazione(int i) { return links::RisorseLinee::Istanza().Comunicazione(i); }
    platform::Timer& AttivaComandi() { return links::RisorseLinee::Istanza().AttivaComandi(); }
    platform::Timer& AttivaComandiRitardati() {
        return links::RisorseLinee::Istanza().AttivaComandiRitardati();
    }

    // Handlers (the timers call them; tests call them directly).
    void TickLinea(int i);
    void DatiLinea(int i); // bytes arrived on line i's port: an RVX line takes its answer at once
    void TickAttivaComandi();
    void TickAttivaComandiRitardati();

    // Pollers of the family drivers: move the received texts of line i into its BufferLinea.
    void RF_handler(int i);
    void VDS_handler(int i);
    void TVC_handler(int i);
    void ZNT_handler(int i);

    void Reset(); // tests: no node timers or ports, command timers stopped, default services

private:
    FrmComm();
    void Poller(int i, links::FamigliaDriver famiglia);
    void PollerFamiglia(int i, links::FamigliaDriver famiglia);
    int CamminaCode(bool ritardati); // commands taken in one walk over the nodes
};

} // namespace app
