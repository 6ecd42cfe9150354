/*
 * Searches the loaded maps for the one that best shows a target. The element and camera searches
 * share the CercaMappa template and differ only in the tests they pass, while the sector and level
 * searches run their own loops. Items are matched by run-time indexes such as IdxCentraleOnLine
 * and IdxCamera, so these must be resolved before a search can find anything. Nothing here changes
 * the maps; the only shared state written is the update flag of MappaContienePeriferica.
 */
#include "maps/RicercaMappe.h"

#include "events/GlobaliEventi.h"
#include "links/ModelloLinks.h"
#include "maps/GlobaliMappe.h"
#include "maps/ModelloMappe.h"
#include "panelcomm/CentraliOnLine.h"

namespace maps {

namespace {

int Livello(int m) {
    return TabMappe[m].Livello;
}

// A map of a lower level than `migliore`, or any map when there is none yet.
bool Migliore(int m, int migliore) {
    return migliore == -1 || Livello(m) < Livello(migliore);
}

// An invalid key gives -1 instead of reading outside the list of online keys.
int StazioneKey(int s) {
    return panelcomm::IsKeyValida(s) ? panelcomm::ListaCentraliOnLine[s].ServId : -1;
}

// The element, sector and fallback search of CercaMappaElemento and CercaMappaTelecamera.
// `legato` tells an item bound to the target, `uguale` one that also shows the element;
// `principale` tells a main map that can be the fallback, `escludiMain` whether main maps are
// left out of the element and sector answers.
template <class Legato, class Uguale, class Principale>
int CercaMappa(Legato legato, Uguale uguale, Principale principale, bool escludiMain) {
    // Three answers in order of preference: a map showing the element, one bound to the target
    // only, and a main map as a last resort.
    int elemento = -1, settore = -1, riserva = -1;
    for (int m = 1; m <= NumMappe; ++m) {
        const RecordMappa& mappa = TabMappe[m];
        // Once an element answer exists, only a map of a lower level can still change the result,
        // so the others are skipped whole.
        if (!mappa.Abilitato || !Migliore(m, elemento)) continue;
        for (int i = 1; i <= mappa.NumItem && i < mappa.Items.size(); ++i) {
            const RecordItemMappa& item = mappa.Items[i];
            // The test sits inside the item loop, so a main map without items never becomes the
            // fallback.
            if (riserva == -1 && principale(mappa)) {
                riserva = m;
                break;
            }
            if (!legato(item) || (escludiMain && mappa.Main)) continue;
            // Noted before the element test, so a map with another element of the same target
            // still counts as the second choice.
            if (Migliore(m, settore)) settore = m;
            if (uguale(item)) {
                elemento = m;
                break;
            }
        }
        // Only a map of level 0 could beat an answer of level 1, so the scan ends here.
        if (elemento != -1 && Livello(elemento) == 1) break;
    }
    return elemento != -1 ? elemento : settore != -1 ? settore : riserva;
}

} // namespace

int TrovaMainMappa(int idWks) {
    // This station's main map is kept in an index of its own and needs no scan; only the other
    // stations are searched.
    if (idWks == links::WksLocale.IdWKS) return IdxMainMappaLocale;
    for (int m = 1; m <= NumMappe; ++m)
        if (TabMappe[m].IdWks == idWks && TabMappe[m].Main && TabMappe[m].Abilitato) return m;
    return -1;
}

int CercaMappaElemento(int s, const QString& codice) {
    const int stazione = StazioneKey(s);
    // The fallback must be a main map of the station that owns key `s`, while the camera search
    // accepts any station's.
    return CercaMappa([s](const RecordItemMappa& i) { return i.IdxCentraleOnLine == s; },
                      [&codice](const RecordItemMappa& i) { return i.Elemento.Codice == codice; },
                      [stazione](const RecordMappa& m) { return m.Main && m.IdWks == stazione; }, true);
}

int CercaMappaTelecamera(int c, int canale) {
    return CercaMappa([c](const RecordItemMappa& i) { return i.TipoItem == 12 && i.IdxCamera == c; },
                      [canale](const RecordItemMappa& i) { return i.Canale == canale; },
                      [](const RecordMappa& m) { return m.Main; }, false);
}

int CercaMappaPeriferica(int s) {
    int settore = -1, riserva = -1;
    for (int m = 1; m <= NumMappe; ++m) {
        const RecordMappa& mappa = TabMappe[m];
        if (!mappa.Abilitato || !Migliore(m, settore)) continue;
        for (int i = 1; i <= mappa.NumItem && i < mappa.Items.size(); ++i) {
            if (riserva == -1 && mappa.Main) {
                riserva = m;
                break;
            }
            if (mappa.Items[i].IdxCentraleOnLine == s) {
                settore = m;
                break;
            }
        }
        if (settore != -1 && Livello(settore) == 1) break;
    }
    return settore != -1 ? settore : riserva;
}

void CercaMappeLivelli(int s, const QString& codice, int& su, int& giu) {
    su = 0;
    giu = -1;
    if (!IsIndiceMappa(IdxMappaAperta)) return;
    const int l = Livello(IdxMappaAperta);
    // True when both neighbours are exactly one level away; nothing better can follow, so the map
    // loop stops.
    const auto adiacenti = [&] { return su > 0 && Livello(su) == l - 1 && giu > 0 && Livello(giu) == l + 1; };
    for (int m = 1; m <= NumMappe && !adiacenti(); ++m) {
        const RecordMappa& mappa = TabMappe[m];
        if (!mappa.Abilitato || mappa.Livello == l) continue;
        const bool sotto = mappa.Livello > l;
        // A side that already has its adjacent level is settled. Until then a later match replaces
        // an earlier one: with level 3 shown, a match on level 1 gives way to a later one on level
        // 2.
        if (!sotto && su > 0 && Livello(su) == l - 1) continue;
        if (sotto && giu > 0 && Livello(giu) == l + 1) continue;
        for (int i = 1; i <= mappa.NumItem && i < mappa.Items.size(); ++i) {
            const RecordItemMappa& item = mappa.Items[i];
            if (item.IdxCentraleOnLine != s || item.Elemento.Codice != codice) continue;
            (sotto ? giu : su) = m;
            break;
        }
    }
}

bool MappaConPeriferica(int indice, int s) {
    const RecordMappa* m = Mappa(indice);
    // Unbound items carry key -1, so without this test a search for -1 would match them.
    if (!m || s < 1) return false;
    for (int i = 1; i <= m->NumItem && i < m->Items.size(); ++i)
        if (m->Items[i].TipoItem != ItemScartato && m->Items[i].IdxCentraleOnLine == s) return true;
    return false;
}

bool MappaContienePeriferica(int indice, int s) {
    if (!MappaConPeriferica(indice, s)) return false;
    // Set only when an item is bound to the key, and not cleared here when none is.
    events::MappaDaAggiornare = true;
    return true;
}

} // namespace maps
