#include "panelcomm/BufferLinea.h"

#include "archive/ServiziArchivio.h"
#include "core/BufferTesti.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "events/ElaborazioneEventi.h"
#include "events/RigheEventi.h"
#include "links/Links.h"
#include "links/RisorseLinee.h"
#include "links/TipiLink.h"
#include "panelcomm/DecodificaMonitor.h"
#include "panelcomm/DecodificaRadio.h"
#include "panelcomm/DecodificaSchedaTcp.h"
#include "panelcomm/DecodificaTvc.h"
#include "panelcomm/DecodificaVds.h"
#include "panelcomm/DecodificaZnt.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/StatoCentrale.h"
#include "platform/LimiteTempo.h"

namespace panelcomm {

bool ElaborazioneLinea = false;

using links::NodoValido;

namespace {

bool occupato = false;

bool ArchivioOccupato() {
    return archive::StampaInCorso || archive::ControlloArchiviazione || archive::ArchiviazioneInCorso ||
           archive::TrasferimentoInCorso;
}

} // namespace

void ElaboraBufferLinea(int nodo) {
    if (occupato) return;
    // Nothing to decode (most exchanges of a panel at rest): the drain would change nothing.
    if (NodoValido(nodo) && links::StatoLinks[nodo].BufferLinea.Conta <= 0 &&
        events::LottoVuotoSenzaEffetto())
        return;
    occupato = true;
    ElaborazioneLinea = true;
    try {
        // The rows of the whole drain go to disk in one transaction, committed before it returns.
        // A drain ends when its time budget is spent: the texts left wait in the buffer, in
        // order, for the line's next tick.
        const platform::LimiteTempo limite;
        events::LottoRigheEventi lotto;
        const quint64 accodatiPrima = events::RecordAccodati();
        while (NodoValido(nodo) && !ArchivioOccupato()) {
            const int prima = links::StatoLinks[nodo].BufferLinea.Conta;
            if (prima <= 0) break;
            AllarmeArrivato(nodo);
            if (!NodoValido(nodo) || links::StatoLinks[nodo].BufferLinea.Conta >= prima) break;
            if (limite.Esaurito()) break;
        }
        // A drain that queued no event record changed nothing on screen: an idle line drains
        // at every exchange, and a panel at rest repeats its status every few answers.
        if (events::RecordAccodati() != accodatiPrima) serviziRvx().UpdateShow();
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error ElaboraBufferLinea"));
    }
    occupato = false;
    ElaborazioneLinea = false;
}

void DecodificaLinkPerso(int nodo, int foglia, const QStringList& record) {
    if (!NodoValido(nodo)) return;
    // Called from inside a drain too (a lost link found while a text was decoded): the flag the
    // main Tick reads is given back as it was.
    const bool elaborazione = ElaborazioneLinea;
    ElaborazioneLinea = true;
    try {
        events::LottoRigheEventi lotto;
        const quint64 accodatiPrima = events::RecordAccodati();
        if (links::VoceTipo(links::NodiLinks[nodo].Tipo).Decodifica == links::Decodificatore::Monitor) {
            core::BufferTesti& b = links::StatoLinks[nodo].BufferLinea;
            while (b.Conta > 0) {
                const int prima = b.Conta;
                AllarmeArrivato(nodo);
                if (!NodoValido(nodo) || b.Conta >= prima) break;
            }
        }
        for (const QString& t : record) {
            if (!NodoValido(nodo)) break;
            try {
                DecodificaTestoMonitor(nodo, TestoRicevuto{true, foglia, t});
            } catch (...) {
                core::LogErrore(-1, QStringLiteral("DecodificaLinkPerso"));
            }
        }
        if (events::RecordAccodati() != accodatiPrima) serviziRvx().UpdateShow();
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error DecodificaLinkPerso"));
    }
    ElaborazioneLinea = elaborazione;
}

// A kind without a decoder leaves its texts in the buffer (its own reader takes them).
void AllarmeArrivato(int nodo) {
    if (!NodoValido(nodo)) return;
    try {
        using links::Decodificatore;
        switch (links::VoceTipo(links::NodiLinks[nodo].Tipo).Decodifica) {
        case Decodificatore::Monitor:
            DecodificaEventoMonitor(nodo);
            break;
        case Decodificatore::Rvx:
            DecodificaEventoSeriale(nodo);
            break;
        case Decodificatore::Tvc:
            DecodificaEventoTVC(nodo);
            break;
        case Decodificatore::Vds:
            DecodificaEventoVDS(nodo);
            break;
        case Decodificatore::Znt:
            DecodificaEventoZNT(nodo);
            break;
        case Decodificatore::Radio:
            DecodificaEventoRadio(nodo);
            break;
        case Decodificatore::SchedaTcp:
            DecodificaEventoSchedaTCP(nodo);
            break;
        case Decodificatore::Ttv:
            DecodificaEventoTTV(nodo);
            break;
        case Decodificatore::Tzn:
            DecodificaEventoTZN(nodo);
            break;
        case Decodificatore::Tvd:
            DecodificaEventoTVD(nodo);
            break;
        case Decodificatore::Trf:
            DecodificaEventoTRF(nodo);
            break;
        case Decodificatore::Nessuno:
            break;
        }
    } catch (...) {
        core::LogErrore(-1, QStringLiteral("AllarmeArrivato"));
    }
}

void AzzeraAttivitaLinea(int nodo) {
    if (NodoValido(nodo)) links::StatoLinks[nodo].AttivitaLinea = false;
}

void SetAttivitaLinea(int nodo) {
    if (!NodoValido(nodo)) return;
    if (links::NodiLinks[nodo].Tipo == links::TipoLink::RVX &&
        !links::RisorseLinee::Istanza().Comunicazione(nodo).PortOpen())
        return;
    links::StatoLinks[nodo].AttivitaLinea = true;
}

void ResetBufferLinea() {
    ElaborazioneLinea = false;
    occupato = false;
    core::ResetLogRari();
}

} // namespace panelcomm
