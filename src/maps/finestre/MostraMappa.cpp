// The single entry that opens a map, in the window of its kind.
#include "core/GlobaliCore.h"
#include "core/finestre/Finestre.h"
#include "events/finestre/MostraDiscreta.h"
#include "maps/ClickMappe.h"
#include "maps/CollegamentoItem.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeItem.h"
#include "maps/ModelloMappe.h"
#include "maps/RicercaMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/frmMappaBmp.h"
#include "maps/finestre/frmMappaDwg.h"

namespace maps {

namespace {

// The drawing window is always maximised, the bitmap window unless parameter 22 says otherwise.
void Mostra(FinestraMappa* f, bool disegno, bool discreta) {
    if (disegno || core::Parametri[22] == 0) core::Massimizza(f);
    if (discreta)
        events::MostraDiscreta(f);
    else
        f->show();
}

// The index is checked first, so an unknown one returns false and leaves the open window and the
// current selection as they were.
bool ApriMappa(int indice, int priorita, bool discreta) {
    RecordMappa* m = Mappa(indice);
    if (!m) return false;
    CollegaItemMappa(indice);
    CaricaEtichetteItem(*m);
    FinestraMappa* f = nullptr;
    // The two kinds of window exclude each other: the other kind is closed before this one is
    // obtained. Aperta is asked for the one to close because Istanza would create a window just to
    // close it.
    if (m->Bmp) {
        if (frmMappaDwg* d = frmMappaDwg::Aperta()) d->close();
        f = &frmMappaBmp::Istanza();
    } else {
        if (frmMappaBmp* b = frmMappaBmp::Aperta()) b->close();
        f = &frmMappaDwg::Istanza();
    }
    f->Carica(indice);
    Mostra(f, !m->Bmp, discreta);
    IdxMappaAperta = indice;
    SelezioneCorrente.PrioritaMappa = priorita;
    // The value set for the previous map must not carry over to this one.
    SelezioneCorrente.IdxCentraleSelezionata = -1;
    SelezioneCorrente.IdxMappaGiro = indice;
    SelezioneCorrente.IdxMainMappaMostrata = TrovaMainMappa(m->IdWks);
    f->MostraMainMappa(SelezioneCorrente.IdxMainMappaMostrata);
    AggiornaLedGiroMappe();
    return true;
}

} // namespace

bool MostraMappa(int indice, int priorita) {
    return ApriMappa(indice, priorita, false);
}

bool MostraMappaDiscreta(int indice, int priorita) {
    return ApriMappa(indice, priorita, true);
}

// ApriMappa closes the other kind first, so the order of the two tests does not matter after it.
// The result is null with no map open, and the functions that call this one then do nothing.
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

} // namespace maps
