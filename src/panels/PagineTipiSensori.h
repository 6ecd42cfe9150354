#pragma once
// What the sensor-type window edits: a working copy of the sensor icon set shown 21 types a page
// (pages start at 0, 21 and 42). What is typed or chosen stays in the copy across pages and
// reaches the set, its pictures and the icon database only through SetIconeSensori.
#include "maps/ServiziMappe.h"

#include <array>

namespace panels {

class PagineTipiSensori {
public:
    static constexpr int PerPagina = 21;

    void CopyTmpIconeSensori(); // the copy from the set, on the first page
    void SetIconeSensori();     // the copy into the set, each type's picture loaded, the set written

    int InizioPagina() const { return inizio_; }
    // Type shown at position `posizione` (0..20) of the page.
    const maps::RecordIcona& Voce(int posizione) const;
    // What position `posizione` shows now, kept in the copy (before every page change and store).
    void MemorizzaVoce(int posizione, const QString& fileIcone, const QString& descrizione);
    bool Avanti();   // the next page; false on the last
    bool Indietro(); // the previous page; false on the first
    bool AvantiVisibile() const { return inizio_ + PerPagina <= maps::MaxIdIconeSensori; }
    void PaginaDi(int tipo); // the page that shows this type

    // Names the copy must not be stored with: a name another type already has (two identical
    // entries in every picker) or a name emptied that the set has (a bare number in the lists).
    enum class NomeErrato { Nessuno, Doppio, Vuoto };
    NomeErrato PrimoNomeErrato(int& tipo) const;
    bool IndietroVisibile() const { return inizio_ > 0; }

private:
    std::array<maps::RecordIcona, maps::MaxIdIconeSensori + 1> tmp_{};
    int inizio_ = 0;
};

} // namespace panels
