#include "links/RisorseLinee.h"

namespace links {

// Made on first use and kept to the end of the process: its timers must not outlive the
// application object in a static destructor.
RisorseLinee& RisorseLinee::Istanza() {
    static RisorseLinee* risorse = new RisorseLinee;
    return *risorse;
}

RisorseLinee::RisorseLinee() {
    attivaComandi_.SetHandler([this] {
        if (gestori_.AttivaComandi) gestori_.AttivaComandi();
    });
    attivaComandiRitardati_.SetHandler([this] {
        if (gestori_.AttivaComandiRitardati) gestori_.AttivaComandiRitardati();
    });
}

void RisorseLinee::ImpostaGestori(Gestori g) {
    gestori_ = std::move(g);
}

void RisorseLinee::CreaTimerNodi(int n) {
    for (int i = static_cast<int>(tick_.size()); i <= n; ++i) {
        auto timer = std::make_unique<platform::Timer>();
        // Lines of one period tick in one wake-up of the process.
        timer->SetCondiviso(true);
        timer->SetHandler([this, i] {
            if (gestori_.TickNodo) gestori_.TickNodo(i);
        });
        tick_.push_back(std::move(timer));
        auto porta = std::make_unique<platform::SerialPort>();
        QObject::connect(porta.get(), &platform::SerialPort::DatiArrivati, porta.get(), [this, i] {
            if (gestori_.DatiNodo) gestori_.DatiNodo(i);
        });
        comunicazione_.push_back(std::move(porta));
    }
}

platform::Timer& RisorseLinee::TimerNodo(int i) {
    CreaTimerNodi(i < 0 ? 0 : i);
    return *tick_[i < 0 ? 0 : i];
}

platform::SerialPort& RisorseLinee::Comunicazione(int i) {
    CreaTimerNodi(i < 0 ? 0 : i);
    return *comunicazione_[i < 0 ? 0 : i];
}

void RisorseLinee::Reset() {
    tick_.clear();
    comunicazione_.clear();
    attivaComandi_.SetInterval(0);
    attivaComandiRitardati_.SetInterval(0);
}

} // namespace links
