#pragma once
// The line resources of the station: one poll timer and one serial port per link node (index =
// node index; 0 is unused), the command timer AttivaComandi and the delayed-command timer
// AttivaComandiRitardati. What each tick does is the shell's (FrmComm installs the handlers).
#include "platform/SerialPort.h"
#include "platform/Timer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace links {

class RisorseLinee {
public:
    static RisorseLinee& Istanza();

    // Timers and ports for nodes 0..n; existing ones are kept, so their intervals survive.
    void CreaTimerNodi(int n);
    // The element of node i; one is made on first use.
    platform::Timer& TimerNodo(int i);
    platform::SerialPort& Comunicazione(int i) {
        if (i >= 0 && static_cast<std::size_t>(i) < comunicazione_.size()) return *comunicazione_[i];
        CreaTimerNodi(i < 0 ? 0 : i);
        return *comunicazione_[i < 0 ? 0 : i];
    }

    platform::Timer& AttivaComandi() { return attivaComandi_; }
    platform::Timer& AttivaComandiRitardati() { return attivaComandiRitardati_; }

    // What the timers call: node i's tick, the command walk and the delayed-command walk.
    struct Gestori {
        std::function<void(int)> TickNodo;
        std::function<void(int)> DatiNodo; // bytes have arrived on node i's serial port
        std::function<void()> AttivaComandi, AttivaComandiRitardati;
    };
    void ImpostaGestori(Gestori g);
    // Node i ticks once more as soon as the event loop has served what waits, besides its timer:
    // a link that stopped reading at its tick's time budget with texts still waiting goes on then,
    // not a whole period later. One such tick waits at a time per node.
    void RileggiPresto(int i);

    void Reset(); // tests: no node timers or ports, command timers stopped (handlers kept)

private:
    RisorseLinee();
    std::vector<std::unique_ptr<platform::Timer>> tick_;
    std::vector<std::unique_ptr<platform::SerialPort>> comunicazione_;
    std::vector<bool> rilettura_; // a prompt tick of the node waits
    platform::Timer attivaComandi_;
    platform::Timer attivaComandiRitardati_;
    Gestori gestori_;
};

} // namespace links
