/*
 * Opens a pop-up for one relay and turns its buttons into a command for that relay or a reset of
 * its card. Mostra checks the relay before it asks Sostituisci for the window, then Apri shows it
 * with the item's label. Each button handler sends its command and closes the window. The two free
 * functions at the end only forward to the class.
 */
#include "actuators/finestre/FrmClickReleDulvo.h"

#include "actuators/PannelloIcone.h"
#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "operators/GlobaliOperatori.h"

#include <QPushButton>

namespace actuators {

namespace {
constexpr int FinClickRelay = 28;
}

FrmClickReleDulvo::FrmClickReleDulvo(int card, int relay)
    : FrmClickAttuatore("FrmClickReleDulvo", FinClickRelay, &ClickSchedaReleAperta), card_(card),
      relay_(relay) {
    attiva_ = NuovoPulsante("AttivaButton", 356);
    disattiva_ = NuovoPulsante("DisattivaButton", 357);
    reset_ = NuovoPulsante("ResetButton", 355);
    connect(attiva_, &QPushButton::clicked, this, &FrmClickReleDulvo::ClickAttiva);
    connect(disattiva_, &QPushButton::clicked, this, &FrmClickReleDulvo::ClickDisattiva);
    connect(reset_, &QPushButton::clicked, this, &FrmClickReleDulvo::ClickReset);
}

FrmClickReleDulvo* FrmClickReleDulvo::Mostra(int card, int relay, const QString& etichetta) {
    // Checked first, so a card or relay that does not exist gives nullptr and leaves a pop-up
    // already open as it was.
    if (!RelayDi(card, relay)) return nullptr;
    FrmClickReleDulvo* f = Sostituisci(card, relay);
    f->Apri(575, etichetta);
    return f;
}

void FrmClickReleDulvo::ChiudiReleClickAttiva() {
    if (FrmClickReleDulvo* f = Istanza()) f->close();
}

void FrmClickReleDulvo::SetButton() {
    // Without this right the buttons stay visible but greyed.
    const bool diritto = operators::OperatoreCorrente.Accessi[13] != 0;
    for (QPushButton* p : {attiva_, disattiva_, reset_}) {
        p->show();
        p->setEnabled(diritto);
    }
}

void FrmClickReleDulvo::ClickAttiva() {
    ComandaRelay(card_, relay_, true);
    close();
}

void FrmClickReleDulvo::ClickDisattiva() {
    ComandaRelay(card_, relay_, false);
    close();
}

void FrmClickReleDulvo::ClickReset() {
    // The reset takes the card alone, so it is not limited to relay_.
    ResetSchedaRelay(card_);
    close();
}

bool MostraFrmClickReleDulvo(int card, int relay, const QString& etichetta) {
    return FrmClickReleDulvo::Mostra(card, relay, etichetta) != nullptr;
}

void ChiudiReleClickAttiva() {
    FrmClickReleDulvo::ChiudiReleClickAttiva();
}

} // namespace actuators
