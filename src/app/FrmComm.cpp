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

FrmComm::Servizi Predefiniti() {
    FrmComm::Servizi s;
    s.GestioneLineaSeriale = panelcomm::GestioneLineaSeriale;
    s.LeggiLinkTCP = links::LeggiLinkTCP;
    s.ElaboraBufferLinea = panelcomm::ElaboraBufferLinea;
    s.AzzeraAttivitaLinea = panelcomm::AzzeraAttivitaLinea;
    s.SimulaEvento = panelcomm::SimulaEvento;
    s.PescaComando = events::PescaComando;
    s.PescaComandoRitardato = events::PescaComandoRitardato;
    return s;
}

void Chiama(const std::function<void(int)>& f, int i) {
    if (f) f(i);
}

bool NodoValido(int i) {
    return i >= 1 && i <= links::NumNodiLinks && i < links::StatoLinks.size();
}

} // namespace

// Made on first use and kept to the end of the process: its timers must not outlive the
// application object in a static destructor.
FrmComm& FrmComm::Istanza() {
    static FrmComm* finestra = new FrmComm;
    return *finestra;
}

FrmComm::FrmComm() : servizi_(Predefiniti()) {
    links::RisorseLinee::Istanza().ImpostaGestori({[this](int i) { TickLinea(i); }, [this] { TickAttivaComandi(); },
                                                  [this] { TickAttivaComandiRitardati(); }});
}

void FrmComm::Reset() {
    links::RisorseLinee::Istanza().Reset();
    servizi_ = Predefiniti();
}

void FrmComm::TickLinea(int i) {
    if (i < 1) return; // the design-time element
    try {
        if (ChiusuraInCorso) Chiama(servizi_.AzzeraAttivitaLinea, i);
        if (!NodoValido(i) || links::StatoLinks[i].Avviato == 0) return;
        if (panelcomm::SimulazioneAttiva) {
            if (servizi_.SimulaEvento) servizi_.SimulaEvento();
            return;
        }
        const QString& tipo = links::NodiLinks[i].Tipo;
        if (links::IsTipoLink(tipo, "RVX"))
            Chiama(servizi_.GestioneLineaSeriale, i);
        else if (links::IsTipoLinkTra(tipo, {"TCP", "TER", "MON", "TTV", "TZN", "TVD", "TRF"}))
            Chiama(servizi_.LeggiLinkTCP, i);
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
    const auto& leggi = links::Componenti().LeggiTesto;
    if (!leggi) return;
    core::BufferTesti& buffer = links::StatoLinks[i].BufferLinea;
    if (buffer.Dimensione > 0 && buffer.Conta >= buffer.Dimensione) {
        Chiama(servizi_.ElaboraBufferLinea, i);
        return;
    }
    QString testo = leggi(famiglia, i);
    if (testo.isEmpty()) return;
    while (!testo.isEmpty()) {
        core::ScriviBufferTesti(buffer, testo);
        if (buffer.Conta >= buffer.Dimensione) break;
        testo = leggi(famiglia, i);
    }
    Chiama(servizi_.ElaboraBufferLinea, i);
}

int FrmComm::CamminaCode(bool ritardati) {
    const auto& pesca = ritardati ? servizi_.PescaComandoRitardato : servizi_.PescaComando;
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
            Chiama(pesca, i);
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
