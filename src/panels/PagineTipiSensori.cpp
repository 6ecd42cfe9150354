/*
 * Edits the sensor icon set through a working copy, seen one page at a time. CopyTmpIconeSensori
 * must fill the copy first; paging then moves only the page start, and SetIconeSensori writes
 * names and files back. PrimoNomeErrato compares the copy with the set, so it has to be asked
 * before that.
 */
#include "panels/PagineTipiSensori.h"

namespace panels {

// Whole pages keep inizio_ + 20 inside the array, which Voce and MemorizzaVoce rely on.
static_assert((maps::MaxIdIconeSensori + 1) % PagineTipiSensori::PerPagina == 0, "whole pages");

void PagineTipiSensori::CopyTmpIconeSensori() {
    tmp_ = maps::IconeSensori;
    inizio_ = 0;
}

void PagineTipiSensori::SetIconeSensori() {
    for (int t = 0; t <= maps::MaxIdIconeSensori; ++t) {
        maps::IconeSensori[t].Descrizione = tmp_[t].Descrizione;
        maps::IconeSensori[t].FileIcone = tmp_[t].FileIcone;
        maps::CaricaFileIcona(maps::TipoIconeSensori, t);
    }
    maps::saveicone(maps::TipoIconeSensori);
}

const maps::RecordIcona& PagineTipiSensori::Voce(int posizione) const {
    return tmp_[inizio_ + qBound(0, posizione, PerPagina - 1)];
}

void PagineTipiSensori::MemorizzaVoce(int posizione, const QString& fileIcone, const QString& descrizione) {
    if (posizione < 0 || posizione >= PerPagina) return;
    tmp_[inizio_ + posizione].FileIcone = fileIcone;
    tmp_[inizio_ + posizione].Descrizione = descrizione;
}

// Integer division finds the page: type 25 gives 25 / 21 * 21 = 21.
void PagineTipiSensori::PaginaDi(int tipo) {
    inizio_ = qBound(0, tipo, maps::MaxIdIconeSensori) / PerPagina * PerPagina;
}

// Of two equal names, ignoring case and outer spaces, tipo reports the higher type; with no wrong
// name it is -1.
PagineTipiSensori::NomeErrato PagineTipiSensori::PrimoNomeErrato(int& tipo) const {
    for (int t = 0; t <= maps::MaxIdIconeSensori; ++t) {
        const QString nome = tmp_[t].Descrizione.trimmed();
        tipo = t;
        if (nome.isEmpty()) {
            if (!maps::IconeSensori[t].Descrizione.trimmed().isEmpty()) return NomeErrato::Vuoto;
            continue;
        }
        for (int u = 0; u < t; ++u)
            if (tmp_[u].Descrizione.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
                return NomeErrato::Doppio;
    }
    tipo = -1;
    return NomeErrato::Nessuno;
}

bool PagineTipiSensori::Avanti() {
    if (!AvantiVisibile()) return false;
    inizio_ += PerPagina;
    return true;
}

bool PagineTipiSensori::Indietro() {
    if (!IndietroVisibile()) return false;
    inizio_ -= PerPagina;
    return true;
}

} // namespace panels
