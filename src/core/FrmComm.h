#pragma once
// The hidden communication window: one poll timer and one serial port per link node (index =
// node index; 0 is unused), the command timer AttivaComandi and the delayed-command timer
// AttivaComandiRitardati, and the pollers of the four panel-family drivers. Never shown, so it
// is a plain QObject.
#include "links/ComponentiLinea.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace core {

constexpr int IntervalloAttivaComandiPredefinito = 1100; // when Parametri(5) is 0

class FrmComm : public QObject {
    Q_OBJECT
public:
    static FrmComm& Istanza();

    // Timers and ports for nodes 0..n; existing ones are kept, so their intervals survive.
    void CreaTimerNodi(int n);
    int NumTimerNodi() const; // highest node index with a timer
    // The element of node i; one is made on first use.
    platform::Timer& TimerNodo(int i);
    platform::SerialPort& Comunicazione(int i);

    platform::Timer& AttivaComandi() { return attivaComandi_; }
    platform::Timer& AttivaComandiRitardati() { return attivaComandiRitardati_; }

    // Handlers (the timers call them; tests call them directly).
    void TickLinea(int i);
    void TickAttivaComandi();
    void TickAttivaComandiRitardati();

    // Pollers of the family drivers: move the received texts of line i into its BufferLinea.
    void RF_handler(int i);
    void VDS_handler(int i);
    void TVC_handler(int i);
    void ZNT_handler(int i);

    // What the line and command ticks call in other subsystems; each defaults to the routine it
    // is named after. Tests replace members to record the calls.
    struct Servizi {
        std::function<void(int)> GestioneLineaSeriale, LeggiLinkTCP, ElaboraBufferLinea, AzzeraAttivitaLinea;
        std::function<void()> SimulaEvento;
        std::function<void(int)> PescaComando, PescaComandoRitardato;
    };
    Servizi& ServiziLinee() { return servizi_; }

    void Reset(); // tests: no node timers or ports, command timers stopped, default services

private:
    FrmComm();
    void Poller(int i, links::FamigliaDriver famiglia);
    int CamminaCode(bool ritardati); // commands taken in one walk over the nodes

    std::vector<std::unique_ptr<platform::Timer>> tick_;
    std::vector<std::unique_ptr<platform::SerialPort>> comunicazione_;
    platform::Timer attivaComandi_;
    platform::Timer attivaComandiRitardati_;
    Servizi servizi_;
};

} // namespace core
