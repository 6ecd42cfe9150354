// The single entry that opens a map, in the window of its kind.
#include "maps/ClickMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/frmMappaBmp.h"
#include "maps/finestre/frmMappaDwg.h"

namespace maps {

bool MostraMappa(int indice, int priorita) {
    RecordMappa* m = Mappa(indice);
    if (!m) return false;
    CollegaItemMappa(indice);
    CaricaEtichetteItem(*m);
    FinestraMappa* f = nullptr;
    if (m->Bmp) {
        if (frmMappaDwg* d = frmMappaDwg::Aperta()) d->close();
        f = &frmMappaBmp::Istanza();
    } else {
        if (frmMappaBmp* b = frmMappaBmp::Aperta()) b->close();
        f = &frmMappaDwg::Istanza();
    }
    f->Carica(indice);
    f->show();
    IdxMappaAperta = indice;
    SelezioneCorrente.PrioritaMappa = priorita;
    SelezioneCorrente.IdxCentraleSelezionata = -1;
    SelezioneCorrente.IdxMappaGiro = indice;
    SelezioneCorrente.IdxMainMappaMostrata = TrovaMainMappa(m->IdWks);
    f->MostraMainMappa(SelezioneCorrente.IdxMainMappaMostrata);
    AggiornaLedGiroMappe();
    return true;
}

FinestraMappa* FinestraMappaAperta() {
    if (frmMappaBmp* b = frmMappaBmp::Aperta()) return b;
    return frmMappaDwg::Aperta();
}

void ChiudiMappaAttiva() {
    if (FinestraMappa* f = FinestraMappaAperta()) f->ChiudiMappaAttiva();
}

void AggiornaMappaAperta() {
    if (FinestraMappa* f = FinestraMappaAperta()) f->AggiornaStatoMappa();
}

void DisabilitaMappaAperta() {
    if (FinestraMappa* f = FinestraMappaAperta()) f->DisabilitaMappa();
}

void RiabilitaMappaAperta() {
    if (FinestraMappa* f = FinestraMappaAperta()) f->RiabilitaMappa();
}

} // namespace maps
