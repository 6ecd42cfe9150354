#include "panelcomm/BufferLinea.h"

#include "archive/GlobaliArchivio.h"
#include "links/RisorseLinee.h"
#include "core/Utilita.h"
#include "events/RigheEventi.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/DecodificaMonitor.h"
#include "panelcomm/DecodificaRadio.h"
#include "panelcomm/DecodificaSchedaTcp.h"
#include "panelcomm/DecodificaTvc.h"
#include "panelcomm/DecodificaVds.h"
#include "panelcomm/DecodificaZnt.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/StatoCentrale.h"

namespace panelcomm {

bool ElaborazioneLinea = false;

namespace {

bool occupato = false;

bool NodoValido(int nodo) {
    return nodo >= 1 && nodo <= links::NumNodiLinks && nodo < links::StatoLinks.size() &&
           nodo < links::NodiLinks.size();
}

bool ArchivioOccupato() {
    return archive::StampaInCorso || archive::ControlloArchiviazione || archive::ArchiviazioneInCorso ||
           archive::TrasferimentoInCorso;
}

} // namespace

void ElaboraBufferLinea(int nodo) {
    if (occupato) return;
    occupato = true;
    ElaborazioneLinea = true;
    try {
        // The rows of the whole drain go to disk in one transaction, committed before it returns.
        events::LottoRigheEventi lotto;
        while (NodoValido(nodo) && !ArchivioOccupato()) {
            const int prima = links::StatoLinks[nodo].BufferLinea.Conta;
            if (prima <= 0) break;
            AllarmeArrivato(nodo);
            if (!NodoValido(nodo) || links::StatoLinks[nodo].BufferLinea.Conta >= prima) break;
        }
        serviziRvx().UpdateShow();
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error ElaboraBufferLinea"));
    }
    occupato = false;
    ElaborazioneLinea = false;
}

// A kind without a decoder leaves its texts in the buffer (its own reader takes them).
void AllarmeArrivato(int nodo) {
    if (!NodoValido(nodo)) return;
    try {
        const QString& tipo = links::NodiLinks[nodo].Tipo;
        if (links::IsTipoLinkTra(tipo, {"MON", "SLV"}))
            DecodificaEventoMonitor(nodo);
        else if (links::IsTipoLink(tipo, "RVX"))
            DecodificaEventoSeriale(nodo);
        else if (links::IsTipoLink(tipo, "TVC"))
            DecodificaEventoTVC(nodo);
        else if (links::IsTipoLink(tipo, "VDS"))
            DecodificaEventoVDS(nodo);
        else if (links::IsTipoLink(tipo, "ZNT"))
            DecodificaEventoZNT(nodo);
        else if (links::IsTipoLink(tipo, "RFT"))
            DecodificaEventoRadio(nodo);
        else if (links::IsTipoLink(tipo, "TCP"))
            DecodificaEventoSchedaTCP(nodo);
        else if (links::IsTipoLink(tipo, "TTV"))
            DecodificaEventoTTV(nodo);
        else if (links::IsTipoLink(tipo, "TZN"))
            DecodificaEventoTZN(nodo);
        else if (links::IsTipoLink(tipo, "TVD"))
            DecodificaEventoTVD(nodo);
        else if (links::IsTipoLink(tipo, "TRF"))
            DecodificaEventoTRF(nodo);
    } catch (...) {
        core::LogErrore(-1, QStringLiteral("AllarmeArrivato"));
    }
}

void AzzeraAttivitaLinea(int nodo) {
    if (nodo >= 1 && nodo <= links::NumNodiLinks && nodo < links::StatoLinks.size())
        links::StatoLinks[nodo].AttivitaLinea = false;
}

void SetAttivitaLinea(int nodo) {
    if (!NodoValido(nodo)) return;
    if (links::IsTipoLink(links::NodiLinks[nodo].Tipo, "RVX") &&
        !links::RisorseLinee::Istanza().Comunicazione(nodo).PortOpen())
        return;
    links::StatoLinks[nodo].AttivitaLinea = true;
}

void ResetBufferLinea() {
    ElaborazioneLinea = false;
    occupato = false;
}

} // namespace panelcomm
