#include "app/RicezioneStazione.h"

#include "app/Avvio.h"
#include "app/StackFinestre.h"
#include "app/finestre/LinguaFinestre.h"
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
    static ServiziRicezioneStazione s;
    return s;
}

void InstallaRicezione() {
    events::ImpostaServiziRicezione(&RicezioneStazione());
    RegistraFinestraMonitor(FinestraMonitor::Ricezione, []() -> QWidget* {
        return RicezioneVisibile ? events::FrmRicezione::Aperta() : nullptr;
    });
    RegistraFinestraMonitor(FinestraMonitor::Scheda,
                            []() -> QWidget* { return events::frmScheda::Aperta(); });
}

void TogliRicezione() {
    if (&events::serviziRicezione() == &RicezioneStazione()) events::ImpostaServiziRicezione(nullptr);
    RegistraFinestraMonitor(FinestraMonitor::Ricezione, {});
    RegistraFinestraMonitor(FinestraMonitor::Scheda, {});
    delete events::frmAck::Aperta();
    delete events::frmScheda::Aperta();
    delete events::FrmRicezione::Aperta();
}

bool ServiziRicezioneStazione::FinestraPrincipaleAttiva() {
    return app::FinestraPrincipaleAttiva;
}

bool ServiziRicezioneStazione::MappeAbilitate() {
    return app::MappeAbilitate;
}

// Brought up by an event: shown behind nothing, but the focus stays with the operator's window
// and an open menu stays open, so the window stack is not re-activated here.
bool ServiziRicezioneStazione::MostraRicezione() {
    events::FrmRicezione& f = events::FrmRicezione::Istanza();
    f.Aggiorna();
    events::MostraDiscreta(&f);
    RicezioneVisibile = true;
    PushFinestraAttiva(FinRicezione, -1);
    return true;
}

bool ServiziRicezioneStazione::ApriFinestraRicezione() {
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

void ServiziRicezioneStazione::RicezioneChiusa() {
    RicezioneVisibile = false;
    RiattivaFinestraSotto(FinRicezione);
}

bool ServiziRicezioneStazione::MostraScheda() {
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
    f->setAttribute(Qt::WA_DeleteOnClose);
    app::FinestraPrincipaleAttiva = false;
    QObject::connect(f, &QDialog::finished, [] {
        app::FinestraPrincipaleAttiva = true;
        if (core::VistaPrincipale* v = core::vistaPrincipale()) v->AbilitaFinestra(true);
    });
    f->show();
    return true;
}

// Another map is brought up: the map pop-ups on the old one go.
void ServiziRicezioneStazione::ChiudiPopup() {
    events::ChiudiReleClickAttiva();
    events::ChiudiSensoreClickAttiva();
    events::ChiudiPerifericaClickAttiva();
}

} // namespace app

namespace app {

bool ServiziRicezioneStazione::MappaAperta() {
    return maps::MappaBmpAperta || maps::MappaDwgAperta;
}
int ServiziRicezioneStazione::IdxMappaAperta() {
    return maps::IdxMappaAperta;
}
int ServiziRicezioneStazione::PrioritaMappa() {
    return maps::SelezioneCorrente.PrioritaMappa;
}
bool ServiziRicezioneStazione::IsMappaMain(int m) {
    const maps::RecordMappa* r = maps::Mappa(m);
    return r && r->Main;
}
bool ServiziRicezioneStazione::MappaConAllarmi(int m) {
    const maps::RecordMappa* r = maps::Mappa(m);
    return r && r->NumAllarmi > 0;
}
int ServiziRicezioneStazione::CercaMappaElemento(int key, const QString& codiceElemento) {
    return maps::CercaMappaElemento(key, codiceElemento);
}
bool ServiziRicezioneStazione::MappaContienePeriferica(int m, int key) {
    return maps::MappaContienePeriferica(m, key);
}
void ServiziRicezioneStazione::AccodaMappaAllarme(int m) {
    maps::AccodaMappaAllarme(m);
}
void ServiziRicezioneStazione::RipristinaAllarmeMappa(int key, const QString& codiceElemento) {
    maps::RipristinaAllarmeMappa(key, codiceElemento);
}
void ServiziRicezioneStazione::AzzeraAllarmiMappePeriferica(int key) {
    maps::AzzeraAllarmiMappePeriferica(key);
}
void ServiziRicezioneStazione::MostraMappa(int m, int priorita) {
    maps::MostraMappa(m, priorita);
}
void ServiziRicezioneStazione::AggiornaStatoMappa() {
    maps::AggiornaMappaAperta();
}

} // namespace app
