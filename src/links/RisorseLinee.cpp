#include "links/RisorseLinee.h"

#include <QTimer>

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
        porta->ImpostaAvviso([this, i] {
            if (gestori_.DatiNodo) gestori_.DatiNodo(i);
        });
        comunicazione_.push_back(std::move(porta));
    }
}

void RisorseLinee::RileggiPresto(int i) {
    if (i < 0) return;
    if (rilettura_.size() <= size_t(i)) rilettura_.resize(size_t(i) + 1, false);
    if (rilettura_[size_t(i)]) return;
    rilettura_[size_t(i)] = true;
    QTimer::singleShot(0, &attivaComandi_, [this, i] {
        if (size_t(i) >= rilettura_.size() || !rilettura_[size_t(i)]) return; // reset meanwhile
        rilettura_[size_t(i)] = false;
        if (gestori_.TickNodo) gestori_.TickNodo(i);
    });
}

platform::Timer& RisorseLinee::TimerNodo(int i) {
    CreaTimerNodi(i < 0 ? 0 : i);
    return *tick_[i < 0 ? 0 : i];
}

void RisorseLinee::Reset() {
    tick_.clear();
    comunicazione_.clear();
    rilettura_.clear();
    attivaComandi_.SetInterval(0);
    attivaComandiRitardati_.SetInterval(0);
}

} // namespace links
