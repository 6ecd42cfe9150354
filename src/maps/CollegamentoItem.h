#pragma once
// Linking the map items to the lists they point at. The database holds ids; after every load the
// items get the list positions of their targets (0 when the target is not in its list), and the
// panel items the online key of their sector.
#include <QString>

namespace maps {

// Each visits the items of its kind on the maps of station `idWks` and sets the item's list
// index to the first entry of that station with the stored id, 0 when none.
void RicollegaItemPeriferiche(int idWks); // panel items; no match keeps the previous index
void RicollegaItemMappe(int idWks);       // kind 11; a target that is gone drops the item
void RicollegaItemTelecamere(int idWks);  // kind 12
void RicollegaItemRelay(int idWks);       // kind 14
void RicollegaItemCmdShell(int idWks);    // kind 15
void RicollegaItemVideoTape(int idWks);   // kind 16
void RicollegaItemMacro(int idWks);       // kind 18
void RicollegaItemMainMappe();            // kind 13, on the maps of every station
// Kinds 12, 14, 15 and 16 on the maps of every station: after the cameras, relay cards, shell
// commands or tape devices were loaded again, so no item keeps the list position of another one.
void RicollegaItemDispositivi();
void RicollegaItemMacroMappe(); // the macro items of every map, after the macro list was loaded again
// The online key of each item's sector (-1 none): the first live key of the map's station on the
// item's panel whose sector is the item's, any sector for an item of sector 0 or a panel type
// without sectors.
void CollegaItemMappa(int indice);
void CollegaItemMappe(); // every map

// What the maps need of lists that are not built here yet. The defaults give what the station
// does without them; tests install a derived one.
class ServiziItemMappe {
public:
    virtual ~ServiziItemMappe() = default;
    // The macros of every station (the shell answers from the macro list; by default none).
    virtual int NumMacro();
    virtual int IndiceMacro(int idWks, int idMacro); // 1-based position, 0 none
    virtual QString DescrizioneMacro(int indice);
    virtual int TipoIconaMacro(int indice); // 0 the default picture, k sensor-type icon k - 1
    // The reception window's map list, refreshed after a save or a deletion (with the windows).
    virtual void CaricaComboMappeRicezione();
};
ServiziItemMappe& serviziItemMappe();
void ImpostaServiziItemMappe(ServiziItemMappe* s); // does not take ownership; nullptr: the default

} // namespace maps
