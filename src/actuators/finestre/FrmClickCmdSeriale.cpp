/*
 * Pop-up that sends one serial tape command, identified by device position and command number.
 * Mostra opens it if the command exists, the button sends the command and closes the window, and
 * the free functions give the rest of the program access without the class.
 */
#include "actuators/finestre/FrmClickCmdSeriale.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/VideoTape.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "operators/GlobaliOperatori.h"

#include <QPushButton>

namespace actuators {

bool ClickCmdSerialeAperta = false;

namespace {
constexpr int FinClickCmdSeriale = 30;
}

FrmClickCmdSeriale::FrmClickCmdSeriale(int pos, int numero)
    : FrmClickAttuatore("FrmClickCmdSeriale", FinClickCmdSeriale, &ClickCmdSerialeAperta), pos_(pos),
      numero_(numero) {
    attiva_ = NuovoPulsante("AttivaButton", 356);
    connect(attiva_, &QPushButton::clicked, this, &FrmClickCmdSeriale::ClickAttiva);
}

FrmClickCmdSeriale* FrmClickCmdSeriale::Mostra(int pos, int numero, const QString& etichetta) {
    // Checked before Sostituisci, so a missing command returns null without replacing anything.
    if (!ComandoTape(pos, numero)) return nullptr;
    FrmClickCmdSeriale* f = Sostituisci(pos, numero);
    f->Apri(576, etichetta);
    return f;
}

void FrmClickCmdSeriale::ChiudiCmdSerialeClickAttiva() {
    // Does nothing when no such window is open.
    if (FrmClickCmdSeriale* f = Istanza()) f->close();
}

void FrmClickCmdSeriale::SetButton() {
    attiva_->show();
    // Without access right 13 the button stays visible but disabled.
    attiva_->setEnabled(operators::OperatoreCorrente.Accessi[13] != 0);
}

void FrmClickCmdSeriale::ClickAttiva() {
    // The window closes whatever the outcome of the sending.
    InviaComandoTape(pos_, numero_);
    close();
}

bool MostraFrmClickCmdSeriale(int pos, int numero, const QString& etichetta) {
    return FrmClickCmdSeriale::Mostra(pos, numero, etichetta) != nullptr;
}

void ChiudiCmdSerialeClickAttiva() {
    FrmClickCmdSeriale::ChiudiCmdSerialeClickAttiva();
}

} // namespace actuators
