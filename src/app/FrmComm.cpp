#include "app/FrmComm.h"

#include "events/CodeComandi.h"

#include "app/Avvio.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/Simulazione.h"

namespace app {

using namespace core;

namespace {

ServiziFrmComm predefiniti;
ServiziFrmComm* correnti = &predefiniti;

using links::NodoValido;

} // namespace

void ImpostaServiziFrmComm(ServiziFrmComm* s) {
    correnti = s ? s : &predefiniti;
}

void ServiziFrmComm::GestioneLineaSeriale(int i) {
    panelcomm::GestioneLineaSeriale(i);
}
void ServiziFrmComm::RispostaLineaSeriale(int i) {
    panelcomm::RispostaLineaSeriale(i);
}
void ServiziFrmComm::LeggiLinkTCP(int i) {
    links::LeggiLinkTCP(i);
}
void ServiziFrmComm::ElaboraBufferLinea(int i) {
    panelcomm::ElaboraBufferLinea(i);
}
void ServiziFrmComm::AzzeraAttivitaLinea(int i) {
    panelcomm::AzzeraAttivitaLinea(i);
}
void ServiziFrmComm::SimulaEvento() {
    panelcomm::SimulaEvento();
}
void ServiziFrmComm::PescaComando(int i) {
    events::PescaComando(i);
}
void ServiziFrmComm::PescaComandoRitardato(int i) {
    events::PescaComandoRitardato(i);
}

// Made on first use and kept to the end of the process: its timers must not outlive the
// application object in a static destructor.
FrmComm& FrmComm::Istanza() {
    static FrmComm* finestra = new FrmComm;
    return *finestra;
}

FrmComm::FrmComm() {
    links::RisorseLinee::Istanza().ImpostaGestori(
        {[this](int i) { TickLinea(i); }, [this](int i) { DatiLinea(i); }, [this] { TickAttivaComandi(); },
         [this] { TickAttivaComandiRitardati(); }});
}

void FrmComm::Reset() {
    links::RisorseLinee::Istanza().Reset();
    correnti = &predefiniti;
}

void FrmComm::TickLinea(int i) {
    if (i < 1) return; // element 0 is no node
    try {
        if (ChiusuraInCorso) correnti->AzzeraAttivitaLinea(i);
        if (!NodoValido(i)) return;
        // A ZNT line whose panel link was reported lost is marked not started while its driver is
        // open and its timer runs (only a started line's timer runs): it is read on, so the report
        // of the link's return is heard.
        if (!links::StatoLinks[i].Avviato && links::NodiLinks[i].Tipo != links::TipoLink::ZNT) return;
        if (panelcomm::SimulazioneAttiva) {
            correnti->SimulaEvento();
            return;
        }
        const links::VoceTipoLink& voce = links::VoceTipo(links::NodiLinks[i].Tipo);
        switch (voce.Lettura) {
        case links::LetturaLinea::LineaSeriale:
            correnti->GestioneLineaSeriale(i);
            break;
        case links::LetturaLinea::LinkTcp:
            correnti->LeggiLinkTCP(i);
            break;
        case links::LetturaLinea::Driver:
            if (voce.Famiglia) PollerFamiglia(i, *voce.Famiglia);
            break;
        case links::LetturaLinea::Nessuna:
            break;
        }
    } catch (...) {
        LogErrore(-1, QStringLiteral("error FrmComm:Tick"));
    }
}

void FrmComm::DatiLinea(int i) {
    try {
        if (i < 1 || ChiusuraInCorso || panelcomm::SimulazioneAttiva) return;
        if (!NodoValido(i) || !links::StatoLinks[i].Avviato) return;
        if (links::VoceTipo(links::NodiLinks[i].Tipo).Lettura == links::LetturaLinea::LineaSeriale)
            correnti->RispostaLineaSeriale(i);
    } catch (...) {
        LogErrore(-1, QStringLiteral("error FrmComm:DatiLinea"));
    }
}

// Each family's driver is read by its own handler.
void FrmComm::PollerFamiglia(int i, links::FamigliaDriver famiglia) {
    switch (famiglia) {
    case links::FamigliaDriver::RFT:
        RF_handler(i);
        break;
    case links::FamigliaDriver::VDS:
        VDS_handler(i);
        break;
    case links::FamigliaDriver::TVC:
        TVC_handler(i);
        break;
    case links::FamigliaDriver::ZNT:
        ZNT_handler(i);
        break;
    }
}

void FrmComm::RF_handler(int i) {
    Poller(i, links::FamigliaDriver::RFT);
}
void FrmComm::VDS_handler(int i) {
    Poller(i, links::FamigliaDriver::VDS);
}
void FrmComm::TVC_handler(int i) {
    Poller(i, links::FamigliaDriver::TVC);
}
void FrmComm::ZNT_handler(int i) {
    Poller(i, links::FamigliaDriver::ZNT);
}

// Reading stops while the line buffer is full, so no text is overwritten before it is decoded:
// the rest stays with the driver for the next tick. Texts a drain left when its time budget was
// spent are drained at the next tick, new text or not.
void FrmComm::Poller(int i, links::FamigliaDriver famiglia) {
    if (!NodoValido(i)) return;
    links::ServiziComponentiLinea& componenti = links::serviziComponentiLinea();
    core::BufferTesti& buffer = links::StatoLinks[i].BufferLinea;
    if (buffer.Dimensione > 0 && buffer.Conta >= buffer.Dimensione) {
        correnti->ElaboraBufferLinea(i);
        return;
    }
    QString testo = componenti.LeggiTesto(famiglia, i);
    if (testo.isEmpty()) {
        if (buffer.Conta > 0) correnti->ElaboraBufferLinea(i); // texts a drain left at its budget
        return;
    }
    while (!testo.isEmpty()) {
        core::ScriviBufferTesti(buffer, testo);
        if (buffer.Conta >= buffer.Dimensione) break;
        testo = componenti.LeggiTesto(famiglia, i);
    }
    correnti->ElaboraBufferLinea(i);
}

int FrmComm::CamminaCode(bool ritardati) {
    int presi = 0;
    for (int i = 1; NodoValido(i); ++i) {
        const links::ComandiPerTick comandi = links::VoceTipo(links::NodiLinks[i].Tipo).Comandi;
        if (comandi == links::ComandiPerTick::Nessuno) continue;
        const bool unoPerTick = comandi == links::ComandiPerTick::Uno;
        // Commands taken are counted by the queue falling: a call that takes nothing ends the loop.
        int prima =
            (ritardati ? links::StatoLinks[i].CodaComandiRitardati : links::StatoLinks[i].CodaComandi).Conta;
        while (prima > 0) {
            if (ritardati)
                correnti->PescaComandoRitardato(i);
            else
                correnti->PescaComando(i);
            const int dopo =
                (ritardati ? links::StatoLinks[i].CodaComandiRitardati : links::StatoLinks[i].CodaComandi)
                    .Conta;
            if (dopo >= prima) break;
            presi += prima - dopo;
            prima = dopo;
            if (unoPerTick) break;
        }
    }
    return presi;
}

void FrmComm::TickAttivaComandi() {
    try {
        CamminaCode(false);
    } catch (...) {
        LogErrore(-1, QStringLiteral("error AttivaComandi"));
    }
}

void FrmComm::TickAttivaComandiRitardati() {
    try {
        // Stop only when nothing waits: an entry not yet due keeps the timer (set to its due time).
        if (CamminaCode(true) == 0 && events::AttesaProssimoRitardato() < 0)
            AttivaComandiRitardati().SetInterval(0);
    } catch (...) {
        LogErrore(-1, QStringLiteral("error AttivaComandiRitardati"));
    }
}

} // namespace app
