/*
 * Translates the ids stored in map items into positions in the loaded lists, so a click or a
 * redraw needs no search. The per-station functions share PerOgniItem, which picks the items of a
 * kind, and Primo, which finds the target. Targets must be loaded before they are linked, and a
 * reloaded list needs its items linked again because positions may shift. CollegaItemMappa comes
 * last: it takes the panel position found earlier and looks for the matching online entry.
 */
#include "maps/CollegamentoItem.h"

#include "actuators/ServiziAttuatori.h"
#include "maps/ModelloMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"

namespace maps {

namespace {

// Every item of the maps of station idWks that `scelta` takes.
template <class Scelta, class F> void PerOgniItem(int idWks, Scelta scelta, F&& f) {
    // Entry 0 of the map table and of each item list is a placeholder, so real entries start at 1.
    // Both the count and the array size limit the loops.
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m) {
        RecordMappa& mappa = TabMappe[m];
        if (mappa.IdWks != idWks) continue;
        for (int i = 1; i <= mappa.NumItem && i < mappa.Items.size(); ++i)
            if (scelta(mappa.Items[i].TipoItem)) f(mappa.Items[i]);
    }
}

auto DelTipo(int tipo) {
    return [tipo](int t) { return t == tipo; };
}

// The 1-based index of the first entry 1..n for which `uguale` holds; 0 none.
template <class F> int Primo(int n, F&& uguale) {
    for (int i = 1; i <= n; ++i)
        if (uguale(i)) return i;
    return 0;
}

} // namespace

void RicollegaItemPeriferiche(int idWks) {
    PerOgniItem(idWks, IsItemPeriferica, [idWks](RecordItemMappa& item) {
        // The limit is the smaller of the count and the last valid index. For an empty list it is
        // -1, so Primo returns 0 without reading anything.
        const int p = Primo(
            std::min<int>(panels::NumPeriferiche, int(panels::ListaPeriferiche.size()) - 1), [&](int i) {
                const panels::RecordPeriferica& r = panels::ListaPeriferiche[i];
                return !r.Cancellata && r.ServId == idWks && r.CodPeriferica == item.CodPeriferica;
            });
        if (p) item.IdxPeriferica = p;
    });
}

void RicollegaItemMappe(int idWks) {
    PerOgniItem(idWks, DelTipo(11), [idWks](RecordItemMappa& item) {
        // The station's maps must all be in TabMappe by now, since an item may point at a map that
        // was read after its own.
        item.IdxMappaLink = Primo(NumMappe, [&](int i) {
            return TabMappe[i].IdWks == idWks && TabMappe[i].IdMappa == item.IdMappaLink;
        });
        // The item stays in memory under the discarded kind. SaveItemMappa skips that kind, so the
        // next save of the map removes its row.
        if (item.IdxMappaLink == 0) item.TipoItem = ItemScartato;
    });
}

void RicollegaItemTelecamere(int idWks) {
    PerOgniItem(idWks, DelTipo(12), [idWks](RecordItemMappa& item) {
        item.IdxCamera =
            Primo(std::min<int>(actuators::NumCamere, int(actuators::ListaCamere.size()) - 1), [&](int i) {
                const actuators::RecordCamera& c = actuators::ListaCamere[i];
                return !c.Cancellato && c.IdWks == idWks && c.idCamera == item.IdCamera;
            });
    });
}

void RicollegaItemRelay(int idWks) {
    PerOgniItem(idWks, DelTipo(14), [idWks](RecordItemMappa& item) {
        item.IdxSchedaRelay =
            Primo(std::min<int>(actuators::NumSchedeRelay, int(actuators::ListaSchedeRelay.size()) - 1),
                  [&](int i) {
                      const actuators::RecordSchedaRelay& s = actuators::ListaSchedeRelay[i];
                      return !s.Cancellato && s.IdWks == idWks && s.iddulvo == item.IdSchedaRelay;
                  });
    });
}

void RicollegaItemCmdShell(int idWks) {
    PerOgniItem(idWks, DelTipo(15), [idWks](RecordItemMappa& item) {
        item.IdxCmdShell = Primo(
            std::min<int>(actuators::NumCmdShell, int(actuators::ListaCmdShell.size()) - 1), [&](int i) {
                const actuators::RecordCmdShell& c = actuators::ListaCmdShell[i];
                return c.IdWks == idWks && c.IdShell == item.IdShell;
            });
    });
}

void RicollegaItemVideoTape(int idWks) {
    PerOgniItem(idWks, DelTipo(16), [idWks](RecordItemMappa& item) {
        item.IdxTape =
            Primo(std::min<int>(actuators::NumTape, int(actuators::ListaTape.size()) - 1), [&](int i) {
                const actuators::RecordVideoTape& t = actuators::ListaTape[i];
                return !t.Cancellato && t.IdWks == idWks && t.idTape == item.IdTape;
            });
    });
}

void RicollegaItemMacro(int idWks) {
    PerOgniItem(idWks, DelTipo(18), [idWks](RecordItemMappa& item) {
        // The position comes from the installed service; the default one returns 0, which leaves
        // the item with no macro.
        item.IdxMacro = serviziItemMappe().IndiceMacro(idWks, item.IdMacro);
    });
}

void RicollegaItemMainMappe() {
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
        for (int i = 1; i <= TabMappe[m].NumItem && i < TabMappe[m].Items.size(); ++i) {
            RecordItemMappa& item = TabMappe[m].Items[i];
            if (item.TipoItem != 13) continue;
            // The target is sought by its own station as well as its id, so it may belong to a
            // station other than the item's. Maps of every station must therefore be loaded first.
            // A missing target gives 0 and, unlike kind 11, the item is kept.
            item.IdxMappaLink = Primo(NumMappe, [&](int j) {
                return TabMappe[j].IdWks == item.IdWksMappa && TabMappe[j].IdMappa == item.IdMappaLink;
            });
        }
}

namespace {
QList<int> StazioniMappe() {
    QList<int> stazioni;
    // Each station is listed once, in order of first appearance, so one with three maps is linked
    // again only once.
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
        if (!stazioni.contains(TabMappe[m].IdWks)) stazioni << TabMappe[m].IdWks;
    return stazioni;
}
} // namespace

void RicollegaItemDispositivi() {
    for (int s : StazioniMappe()) {
        RicollegaItemTelecamere(s);
        RicollegaItemRelay(s);
        RicollegaItemCmdShell(s);
        RicollegaItemVideoTape(s);
    }
}

void RicollegaItemMacroMappe() {
    for (int s : StazioniMappe())
        RicollegaItemMacro(s);
}

void CollegaItemMappa(int indice) {
    RecordMappa* m = Mappa(indice);
    if (!m) return;
    const int n = std::min<int>(panelcomm::NumCentraliOnLine, int(panelcomm::ListaCentraliOnLine.size()) - 1);
    for (int i = 1; i <= m->NumItem && i < m->Items.size(); ++i) {
        RecordItemMappa& item = m->Items[i];
        if (item.TipoItem == ItemScartato) continue;
        // Reset before the search, so an item whose panel has gone offline or left the list does
        // not keep an old key.
        item.IdxCentraleOnLine = -1;
        const int p = item.IdxPeriferica;
        if (p <= 0 || p >= panels::ListaPeriferiche.size()) continue;
        const bool settori = panels::HaSettori(panels::ListaPeriferiche[p].tipo);
        for (int e = 1; e <= n; ++e) {
            const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[e];
            if (c.Cancellata || c.ServId != m->IdWks || c.IdxPeriferica != p) continue;
            // Take a panel with sectors that is online as entry 5 (sector 1) and entry 6 (sector
            // 2). An item with Settore 2 passes over 5 and gets 6; with Settore 0 it gets 5, the
            // first match. For a panel without sectors the item's sector is ignored.
            if (!settori || item.Settore == 0 || c.NumSettore == item.Settore) {
                item.IdxCentraleOnLine = e;
                break;
            }
        }
    }
}

void CollegaItemMappe() {
    for (int m = 1; m <= NumMappe; ++m)
        CollegaItemMappa(m);
}

int ServiziItemMappe::NumMacro() {
    return 0;
}
int ServiziItemMappe::IndiceMacro(int, int) {
    return 0;
}
QString ServiziItemMappe::DescrizioneMacro(int) {
    return {};
}
int ServiziItemMappe::TipoIconaMacro(int) {
    return 0;
}
void ServiziItemMappe::CaricaComboMappeRicezione() {}

namespace {
ServiziItemMappe predefiniti;
ServiziItemMappe* correnti = &predefiniti;
} // namespace

ServiziItemMappe& serviziItemMappe() {
    return *correnti;
}
void ImpostaServiziItemMappe(ServiziItemMappe* s) {
    // Not owned here: the object must outlive its use, or be replaced with nullptr first.
    correnti = s ? s : &predefiniti;
}

} // namespace maps
