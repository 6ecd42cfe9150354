#include "app/CicloPrincipale.h"

#include "app/Avvio.h"
#include "app/ControlloScritture.h"
#include "archive/GlobaliArchivio.h"
#include "archive/ServiziArchivio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "events/ServiziEventi.h"
#include "events/StampaEventi.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/BufferLinea.h"
#include "platform/Dialogs.h"
#include "platform/LimiteTempo.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"

namespace app {

using namespace core;

namespace {

int contatoreCiclo = 0;    // 1..300
int contatoreArchivio = 0; // 0..60000

ServiziCiclo predefiniti;
ServiziCiclo* correnti = &predefiniti;

void LavoroArchivio() {
    if (archive::StampaArchivioAttiva && contatoreCiclo % 100 == 0) {
        correnti->StampaPaginaArchivio();
    } else if (archive::ControlloArchiviazione) {
        correnti->ControllaArchiviazione();
        archive::ControlloArchiviazione = false;
    } else if (archive::ArchiviazioneInCorso) {
        correnti->CreaStoricoOra();
        archive::ArchiviazioneInCorso = false;
    } else if (archive::TrasferimentoInCorso) {
        correnti->TravasaEventiOra();
        archive::TrasferimentoInCorso = false;
    }
}

// Takes the event queue empty, or as far as the time budget goes: the rest, in order, at the next
// Tick. A call that takes nothing (PescaEvento already running further up, or failing) ends the
// loop: the records wait for the next tick.
void SvuotaCodaEventi() {
    const platform::LimiteTempo limite;
    int prima = events::CodaEventi.Conta();
    while (prima > 0) {
        correnti->PescaEvento();
        const int dopo = events::CodaEventi.Conta();
        if (dopo >= prima || limite.Esaurito()) break;
        prima = dopo;
    }
    correnti->UpdateShow();
}

// The first case that applies is served; a queue whose window is already open or cannot be shown,
// or whose printer cannot print now, lets the next case be tried.
void ServiCode() {
    if (events::CodaTerminali.Conta() > 0) {
        correnti->InviaCodaTerminali();
        return;
    }
    if (events::CodaStampa.Conta() > 0 && correnti->StampantePronta()) {
        correnti->StampaCodaEventi();
        return;
    }
    if (events::CodaEventi.Conta() > 0) {
        if (!panelcomm::ElaborazioneLinea) SvuotaCodaEventi();
        return;
    }
    // A window that cannot be shown now does not hold up the cases after it.
    if (events::CodaAck.Conta() > 0 && !events::AckAperta && correnti->MostraFrmAck()) return;
    if (events::CodaValoriAnalogici.Conta() > 0 && !archive::ValoriAnalogiciAperta) {
        correnti->MostraFrmVA();
        const QString valore = events::CodaValoriAnalogici.Preleva();
        correnti->SetCurrentVA(valore);
        return;
    }
    if (events::CodaMsgTerminali.Conta() > 0 && !links::MsgTerminaliAperta &&
        correnti->MostraFrmMsgTerminali())
        return;
    if (links::CodaRichiesteAccesso.Conta > 0) {
        if (links::PasswordServerAperta)
            correnti->FocusPasswordServer();
        else
            correnti->MostraPasswordServer();
    }
}

} // namespace

ServiziCiclo& serviziCiclo() {
    return *correnti;
}

void ImpostaServiziCiclo(ServiziCiclo* s) {
    correnti = s ? s : &predefiniti;
}

void ServiziCiclo::Beep() {
    platform::dialoghi().Beep();
}
void ServiziCiclo::PassoChiusura() {}
void ServiziCiclo::StampaPaginaArchivio() {
    archive::StampaPaginaArchivio();
}
void ServiziCiclo::ControllaArchiviazione() {
    archive::ControllaArchiviazione();
}
void ServiziCiclo::CreaStoricoOra() {
    archive::CreaStoricoOra();
}
void ServiziCiclo::TravasaEventiOra() {
    archive::TravasaEventiOra();
}
void ServiziCiclo::InviaCodaTerminali() {
    events::InviaCodaTerminali();
}
bool ServiziCiclo::StampantePronta() {
    return platform::Stampa::Istanza().InterrogaCanale(1) != 0;
}
void ServiziCiclo::StampaCodaEventi() {
    events::StampaCodaEventi();
}
void ServiziCiclo::PescaEvento() {
    events::PescaEvento();
}
void ServiziCiclo::UpdateShow() {
    events::UpdateShow();
}
bool ServiziCiclo::MostraFrmAck() {
    return events::MostraFrmAck();
}
bool ServiziCiclo::MostraFrmVA() {
    return archive::MostraFrmVA();
}
void ServiziCiclo::SetCurrentVA(const QString& valore) {
    archive::SetCurrentVA(valore);
}
bool ServiziCiclo::MostraFrmMsgTerminali() {
    return links::MostraFrmMsgTerminali();
}
bool ServiziCiclo::FocusPasswordServer() {
    return links::FocusPasswordServer();
}
bool ServiziCiclo::MostraPasswordServer() {
    return links::MostraPasswordServer();
}
void ServiziCiclo::ControllaChiave() {
    operators::ControllaChiave();
}
void ServiziCiclo::AggiornaBarraStato() {
    operators::AggiornaBarraStato();
}
void ServiziCiclo::RitentaRigheEventi() {
    events::RitentaRigheTrattenute();
}
void ServiziCiclo::RicontrollaScritture() {
    app::RicontrollaScritture();
}

int ContatoreCiclo() {
    return contatoreCiclo;
}
int ContatoreArchivio() {
    return contatoreArchivio;
}

void ResetCicloPrincipale() {
    contatoreCiclo = 0;
    contatoreArchivio = 0;
    correnti = &predefiniti;
}

bool AttesaChiusura() {
    if (!ChiusuraInCorso) return false;
    correnti->PassoChiusura();
    return true;
}

void TickPrincipale() {
    platform::PrimoErrore errori; // each step goes on after its own failure
    contatoreCiclo = contatoreCiclo % CicliTick + 1;
    core::AttesaLogin = false;
    errori.Passo([] {
        if (events::SirenaAttiva && contatoreCiclo % 10 == 0) correnti->Beep();
    });
    errori.Passo([] { AttesaChiusura(); });
    if (++contatoreArchivio > LimiteContatoreArchivio) {
        contatoreArchivio = 0;
        archive::ControlloArchiviazione = true;
    }
    errori.Passo(LavoroArchivio);
    errori.Passo(ServiCode);
    // A change of the lists that no burst of the queue showed (none waits to be drawn after one).
    errori.Passo([] {
        if (events::ListeDaMostrare() && !panelcomm::ElaborazioneLinea) correnti->UpdateShow();
    });
    if (contatoreCiclo % 20 == 0) {
        errori.Passo([] {
            if (!operators::OperatoriAperta) correnti->ControllaChiave();
        });
        errori.Passo([] { correnti->AggiornaBarraStato(); });
        errori.Passo([] { correnti->RitentaRigheEventi(); });
        errori.Passo([] { correnti->RicontrollaScritture(); });
    }
    errori.Riporta(QStringLiteral("frmbase:Tick"));
}

namespace {

bool ProvaInattive() {
    for (int n = 1; n <= links::NumNodiLinks && n < links::StatoLinks.size(); ++n) {
        const links::TipoLink tipo = links::NodiLinks[n].Tipo;
        if (links::FamigliaDelTipo(tipo) || links::IsScheda(tipo) || tipo == links::TipoLink::TLC ||
            tipo == links::TipoLink::TER || tipo == links::TipoLink::MON)
            continue;
        // Shell commands, relay cards and tape devices have no line and no line tick to clear their
        // activity: waiting on them would always take the whole tick limit.
        if (links::VoceTipo(tipo).Lettura == links::LetturaLinea::Nessuna) continue;
        if (links::StatoLinks[n].AttivitaLinea) return false;
    }
    links::ServiziComponentiLinea& c = links::serviziComponentiLinea();
    auto chiuso = [&c](links::FamigliaDriver f) { return c.DriverChiuso(f); };
    if (links::LinkRetePresente && !c.TuttiLinkChiusi()) return false;
    if (links::LinkTvcPresente && !chiuso(links::FamigliaDriver::TVC)) return false;
    if (links::LinkZntPresente && !chiuso(links::FamigliaDriver::ZNT)) return false;
    if (links::LinkVdsPresente && !chiuso(links::FamigliaDriver::VDS)) return false;
    if (links::LinkRftPresente && !chiuso(links::FamigliaDriver::RFT)) return false;
    return true;
}

} // namespace

// A test that fails counts as not idle; the shutdown's tick limit still ends the program.
bool LineeInattive() {
    try {
        return ProvaInattive();
    } catch (...) {
        return false;
    }
}

} // namespace app
