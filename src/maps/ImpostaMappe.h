#pragma once
// What the map list and the map setup window work with: this station's list entries, the item
// rows of the setup grid, adding an item from the picker, and saving the edited copy.
#include "maps/ModelloMappe.h"
#include "maps/ServiziMappe.h"

#include <QString>
#include <QVector>

namespace maps {

// This station's maps, sorted by their text (TabMappe order among equal texts).
QVector<VoceListaMappe> VociListaMappe();

// The four cells of one grid row: the item number (hidden), the kind name, target, detail.
struct RigaGridItem {
    int Item = 0;
    QString Tipo, Obiettivo, Dettaglio;
};
// One row per item of `m` that is not dropped, in order.
QVector<RigaGridItem> RigheGridItem(const RecordMappa& m);
RigaGridItem RigaItem(const RecordMappa& m, int item);
// Column widths of the grid, in twips.
constexpr int LarghezzeGridItem[4] = {1, 2000, 3600, 5120};

// What the item picker hands over: the kind and the list positions of its target.
struct NuovoItemMappa {
    int Tipo = 0;
    int IdxPeriferica = 0, Settore = 0, NumeroElemento = 0;
    int IdxCamera = 0, Canale = 0;
    int IdxMappa = 0;
    int IdxSchedaRelay = 0, NumeroRelay = 0;
    int IdWksMappa = 0;
    int IdxCmdShell = 0;
    int IdxTape = 0, ComandoTape = 0;
    int IdxMacro = 0;
};
// True when `item` is what `n` would add (the fourteen compared fields).
bool ItemUguale(const RecordItemMappa& item, const NuovoItemMappa& n);
// Appends the item to `m` at 100,100 with the ids of its targets; 0 (nothing added) when an
// item that is not dropped is identical, else the new item number.
int AggiungiItemMappa(RecordMappa& m, const NuovoItemMappa& n);

// The setup window's level choices: 0 text 703, 1..4 text 532 and the number.
QStringList TestiLivelli();

enum class EsitoRegistra { Registrata, SecondaMain };
struct RisultatoRegistra {
    EsitoRegistra Esito = EsitoRegistra::Registrata;
    int Indice = 0;        // the map's entry in TabMappe
    QString MainEsistente; // SecondaMain: the description of the station's main map
};
// Saves the edited copy: the entry of TabMappe is found by this station and the copy's IdMappa
// when the save runs (the table may have been loaded again since the window opened); a map no
// longer there, or a new one, is appended (a new map whose id was taken meanwhile gets a free
// one). A level-0 map is refused while another map of this station is the main map. The linked
// stations are told on success.
RisultatoRegistra RegistraMappa(RecordMappa& inModifica, bool nuova);

} // namespace maps
