#include "panelcomm/BufferLinea.h"

#include "core/FrmComm.h"
#include "links/Links.h"
#include "links/TipiLink.h"

namespace panelcomm {

bool ElaborazioneLinea = false;

// The decoders come with the panel communication; until then received texts stay in the
// buffer for them rather than being thrown away.
void ElaboraBufferLinea(int) {}

void AzzeraAttivitaLinea(int nodo) {
    if (nodo >= 1 && nodo <= links::NumNodiLinks) links::StatoLinks[nodo].AttivitaLinea = 0;
}

void SetAttivitaLinea(int nodo) {
    if (nodo < 1 || nodo > links::NumNodiLinks) return;
    if (links::IsTipoLink(links::NodiLinks[nodo].Tipo, "RVX") &&
        !core::FrmComm::Istanza().Comunicazione(nodo).PortOpen())
        return;
    links::StatoLinks[nodo].AttivitaLinea = -1;
}

void ResetBufferLinea() {
    ElaborazioneLinea = false;
}

} // namespace panelcomm
