/*
 * Answers the reception logic's requests by driving the reception, card, acknowledgement, settings
 * and map windows and the shell's window stack. Windows brought up here are pushed on the stack,
 * and their closing notices reactivate the window below. RicezioneVisibile is shared by these
 * methods: it marks the reception window as wanted even while an open menu delays its appearance.
 * InstallaRicezione must run first for the events code to reach this object.
 */
#include "app/RicezioneStazione.h"

#include "actuators/ServiziAttuatori.h"
#include "app/Avvio.h"
#include "app/StackFinestre.h"
#include "app/finestre/LinguaFinestre.h"
#include "app/finestre/ProprietarioFinestre.h"
#include "commands/finestre/FinestreComandi.h"
#include "core/VistaPrincipale.h"
#include "events/GlobaliEventi.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/FrmEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/MostraDiscreta.h"
#include "events/finestre/frmAck.h"
#include "events/finestre/frmScheda.h"
#include "maps/ClickMappe.h"
#include "maps/ServiziMappe.h"

namespace app {

ServiziRicezioneStazione& RicezioneStazione() {
    // Built on the first call and the same object ever after, which lets TogliRicezione recognise
    // it by address.
    static ServiziRicezioneStazione s;
    return s;
}

void InstallaRicezione() {
    events::ImpostaServiziRicezione(&RicezioneStazione());
    RegistraFinestraMonitor(FinestraMonitor::Ricezione, []() -> QWidget* {
        // The window may still exist after it was put away, so the flag decides whether it is
        // offered for minimising together.
        return RicezioneVisibile ? events::FrmRicezione::Aperta() : nullptr;
    });
    RegistraFinestraMonitor(FinestraMonitor::Scheda,
                            []() -> QWidget* { return events::frmScheda::Aperta(); });
}

void TogliRicezione() {
    // The service is withdrawn before the windows are deleted, so what they do while being
    // destroyed no longer comes back to this object.
    if (&events::serviziRicezione() == &RicezioneStazione()) events::ImpostaServiziRicezione(nullptr);
    RegistraFinestraMonitor(FinestraMonitor::Ricezione, {});
    RegistraFinestraMonitor(FinestraMonitor::Scheda, {});
    delete events::frmAck::Aperta();
    delete events::frmScheda::Aperta();
    delete events::FrmRicezione::Aperta();
}

bool ServiziRicezioneStazione::FinestraPrincipaleAttiva() {
    // The qualified name means the shell's flag; the bare one would mean this method.
    return app::FinestraPrincipaleAttiva;
}

bool ServiziRicezioneStazione::MappeAbilitate() {
    return app::MappeAbilitate;
}

void ServiziRicezioneStazione::CaricaComandi(int key) {
    commands::MostraFrmComandi(key);
}

void ServiziRicezioneStazione::MostraTelecomandi(int key) {
    commands::MostraFrmTelecomandi(key);
}

void ServiziRicezioneStazione::SetBottoniComandi(int key) {
    commands::AggiornaFrmComandi(key);
}

// Brought up by an event: shown behind nothing, but the focus stays with the operator's window
// and an open menu stays open, so the window stack is not re-activated here.
bool ServiziRicezioneStazione::MostraRicezione() {
    events::FrmRicezione& f = events::FrmRicezione::Istanza();
    // Refreshed before it is shown, so the operator does not see old contents first.
    f.Aggiorna();
    events::MostraDiscreta(&f);
    // Set by hand because the window may not be visible yet when MostraDiscreta returns.
    // RicezioneMostrata relies on it to report true in that interval.
    RicezioneVisibile = true;
    PushFinestraAttiva(FinRicezione, -1);
    return true;
}

bool ServiziRicezioneStazione::ApriFinestraRicezione() {
    // The path that takes the focus: unlike MostraRicezione it raises and activates the window,
    // and it leaves the flag and the stack as they are.
    events::FrmRicezione& f = events::FrmRicezione::Istanza();
    f.Aggiorna();
    f.show();
    f.raise();
    f.activateWindow();
    return true;
}

bool ServiziRicezioneStazione::RicezioneMostrata() {
    const events::FrmRicezione* f = events::FrmRicezione::Aperta();
    return f && (f->isVisible() || RicezioneVisibile); // shown, or waiting for a menu to close
}

// Raised without activation, with the windows opened from it above it; one still waiting for a menu
// to close comes up on top when it does.
void ServiziRicezioneStazione::PortaSuRicezione() {
    if (events::FrmRicezione* f = events::FrmRicezione::Aperta(); f && f->isVisible())
        PortaDavantiConLeSue(f);
}

void ServiziRicezioneStazione::RicezioneChiusa() {
    // Cleared before the stack acts, so that while the window below is reactivated reception no
    // longer counts as wanted.
    RicezioneVisibile = false;
    RiattivaFinestraSotto(FinRicezione);
}

bool ServiziRicezioneStazione::MostraScheda() {
    // The push comes after a successful Mostra: a card that did not open must not be on the stack.
    // KeyScheda is its context.
    if (!events::frmScheda::Mostra()) return false;
    PushFinestraAttiva(FinScheda, events::KeyScheda);
    return true;
}

void ServiziRicezioneStazione::ChiudiScheda() {
    events::frmScheda::ChiudiSchedaAttiva();
}

void ServiziRicezioneStazione::SchedaChiusa() {
    RiattivaFinestraSotto(FinScheda);
}

void ServiziRicezioneStazione::AggiornaViste() {
    // Aperta gives null for a window not made, so a refresh does not create one.
    if (events::FrmRicezione* f = events::FrmRicezione::Aperta()) f->Aggiorna();
    if (events::frmScheda* s = events::frmScheda::Aperta()) s->Aggiorna();
}

bool ServiziRicezioneStazione::MostraFrmAck() {
    return events::frmAck::Mostra();
}

void ServiziRicezioneStazione::MostraLedAck(int n) {
    if (events::frmAck* a = events::frmAck::Aperta()) a->MostraLed(n);
}

bool ServiziRicezioneStazione::MostraFrmEventi() {
    auto* f = new events::FrmEventi();
    // Each call makes a new dialog that nobody here keeps; Qt deletes it when it closes.
    f->setAttribute(Qt::WA_DeleteOnClose);
    app::FinestraPrincipaleAttiva = false;
    // show returns at once, so the main window's flag is restored from the finished signal, not
    // after the call. The handler captures nothing and does not depend on the dialog still
    // existing.
    QObject::connect(f, &QDialog::finished, [] {
        app::FinestraPrincipaleAttiva = true;
        if (core::VistaPrincipale* v = core::vistaPrincipale()) v->AbilitaFinestra(true);
    });
    f->show();
    return true;
}

// Another map is brought up: the pop-ups opened on the old one go, whichever is open.
void ServiziRicezioneStazione::ChiudiPopup() {
    events::ChiudiSensoreClickAttiva();
    events::ChiudiReleClickAttiva();
    events::ChiudiClickDestroAttiva();
    // Not a repeat of the call above: events and actuators each have their own relay pop-up, told
    // apart by the namespace.
    actuators::ChiudiReleClickAttiva();
    actuators::ChiudiCmdSerialeClickAttiva();
    events::ChiudiPerifericaClickAttiva();
}
void ServiziRicezioneStazione::MinimizzaFinestre() {
    app::MinimizzaFinestre();
}

// The map windows.
bool ServiziRicezioneStazione::MappaAperta() {
    return maps::MappaBmpAperta || maps::MappaDwgAperta;
}
void ServiziRicezioneStazione::MostraMappa(int m, int priorita) {
    // Uses the discreet variant, whereas a click on a map goes through maps::MostraMappa.
    maps::MostraMappaDiscreta(m, priorita);
}
void ServiziRicezioneStazione::AggiornaStatoMappa() {
    maps::AggiornaMappaAperta();
}

} // namespace app
