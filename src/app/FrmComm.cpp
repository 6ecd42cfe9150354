#include "app/FrmComm.h"

#include "events/CodeComandi.h"

#include "app/Avvio.h"
#include "panelcomm/Simulazione.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/LineaSeriale.h"

namespace app {

using namespace core;

namespace {

ServiziFrmComm predefiniti;
ServiziFrmComm* correnti = &predefiniti;

bool NodoValido(int i) {
    return i >= 1 && i <= links::NumNodiLinks && i < links::StatoLinks.size();
}

} // namespace

ServiziFrmComm& serviziFrmComm() {
    return *correnti;
}

void ImpostaServiziFrmComm(ServiziFrmComm* s) {
    correnti = s ? s : &predefiniti;
}

void ServiziFrmComm::GestioneLineaSeriale(int i) {
    panelcomm::GestioneLineaSeriale(i);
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
    links::RisorseLinee::Istanza().ImpostaGestori({[this](int i) { TickLinea(i); }, [this] { TickAttivaComandi(); },
                                                  [this] { TickAttivaComandiRitardati(); }});
}

void FrmComm::Reset() {
    links::RisorseLinee::Istanza().Reset();
    correnti = &predefiniti;
}

void FrmComm::TickLinea(int i) {
    if (i < 1) return; // the design-time element
    try {
        if (ChiusuraInCorso) correnti->AzzeraAttivitaLinea(i);
        if (!NodoValido(i) || !links::StatoLinks[i].Avviato) return;
        if (panelcomm::SimulazioneAttiva) {
            correnti->SimulaEvento();
            return;
        }
        const QString& tipo = links::NodiLinks[i].Tipo;
        if (links::IsTipoLink(tipo, "RVX"))
            correnti->GestioneLineaSeriale(i);
        else if (links::IsTipoLinkTra(tipo, {"TCP", "TER", "MON", "TTV", "TZN", "TVD", "TRF"}))
            correnti->LeggiLinkTCP(i);
        else if (links::IsTipoLink(tipo, "TVC"))
            TVC_handler(i);
        else if (links::IsTipoLink(tipo, "ZNT"))
            ZNT_handler(i);
        else if (links::IsTipoLink(tipo, "RFT"))
            RF_handler(i);
        else if (links::IsTipoLink(tipo, "VDS"))
            VDS_handler(i);
    } catch (...) {
        LogErrore(-1, QStringLiteral("error FrmComm:Tick"));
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
// the rest stays with the driver for the next tick.
void FrmComm::Poller(int i, links::FamigliaDriver famiglia) {
    if (!NodoValido(i)) return;
    links::ServiziComponentiLinea& componenti = links::serviziComponentiLinea();
    core::BufferTesti& buffer = links::StatoLinks[i].BufferLinea;
    if (buffer.Dimensione > 0 && buffer.Conta >= buffer.Dimensione) {
        correnti->ElaboraBufferLinea(i);
        return;
    }
    QString testo = componenti.LeggiTesto(famiglia, i);
    if (testo.isEmpty()) return;
    while (!testo.isEmpty()) {
        core::ScriviBufferTesti(buffer, testo);
        if (buffer.Conta >= buffer.Dimensione) break;
        testo = componenti.LeggiTesto(famiglia, i);
    }
    correnti->ElaboraBufferLinea(i);
}

int FrmComm::CamminaCode(bool ritardati) {
    int presi = 0;
    for (int i = 1; i <= links::NumNodiLinks && i < links::StatoLinks.size(); ++i) {
        const QString& tipo = links::NodiLinks[i].Tipo;
        const bool unoPerTick = links::IsTipoLinkTra(tipo, {"RVX", "DIR"});
        const bool tuttiITesti = links::IsTipoLinkTra(
            tipo, {"TVC", "ZNT", "RFT", "VDS", "TCP", "TRF", "TTV", "TVD", "TZN", "TER", "MON"});
        if (!unoPerTick && !tuttiITesti) continue;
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
        if (CamminaCode(true) == 0 && events::AttesaProssimoRitardato() < 0) AttivaComandiRitardati().SetInterval(0);
    } catch (...) {
        LogErrore(-1, QStringLiteral("error AttivaComandiRitardati"));
    }
}

} // namespace app
