#pragma once
// Adding items to the map being edited and placing them: the item picker's steps (kind, panel
// or panel sector, targets), the list each step offers, the values an item takes from its chosen
// target, and the placement editors' icon size, labels and drop arithmetic. Nothing here touches
// a widget; the windows (finestre/FrmImpItem, finestre/frmMappaEditItem) show what these decide.
#include "maps/IconeItem.h"
#include "maps/ModelloMappe.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace maps {

// The choices made so far. Each step is kept as its own number, so a panel index above 999
// stays whole (a text of three digits a step would not hold it).
struct PercorsoSceltaItem {
    int Modo = 2;        // 2: map items
    QVector<int> Scelte; // the kind, then the panel index, then the sector
    int Tipo() const { return Scelte.size() > 0 ? Scelte[0] : -1; }
    int Periferica() const { return Scelte.size() > 1 ? Scelte[1] : -1; }
    int Settore() const { return Scelte.size() > 2 ? Scelte[2] : -1; }
};

// Panel index and sector carried in one list entry.
struct DatoVoce {
    int Valore = 0;     // the entry's number (kind, list index, element number...)
    int Periferica = 0; // a packed entry: the panel index
    int Settore = 0;    // and the sector
};

struct VoceScelta {
    QString Testo;
    DatoVoce Dato;
};

struct ListaSceltaItem {
    bool Multipla = false;    // several targets at once (the last step)
    bool Impaccata = false;   // entries carry a panel and a sector
    int TestoTitolo = 0;      // caption text number
    QVector<VoceScelta> Voci; // sorted by text
};

// The list the next step offers for the choices made so far.
ListaSceltaItem ListaPassoSceltaItem(const PercorsoSceltaItem& p);
// One entry of a single-choice list chosen: its numbers join the path.
void ScegliVoce(PercorsoSceltaItem& p, const ListaSceltaItem& lista, const VoceScelta& voce);
void AnnullaScelta(PercorsoSceltaItem& p); // back to the kind list, the mode kept

// The item a target of the last step makes (kind and target fields; position the default).
RecordItemMappa ItemDaScelta(const PercorsoSceltaItem& p, const DatoVoce& dato);

// The same target as an item already on the map (same kind and same target fields).
bool StessoItem(const RecordItemMappa& a, const RecordItemMappa& b);
// The item joins the map unless an identical one is there (a removed item does not count);
// true when added.
bool AggiungiItemScelto(RecordMappa& m, const RecordItemMappa& item);
// The item at its own position, or, when a live item of the map stands there, at the first free
// place one icon side further along (ten to a row): new items never hide each other.
RecordItemMappa PosizioneLibera(const RecordMappa& m, const RecordItemMappa& item);

// Placement editors.
// The icon side in twips for the icon size setting 0..3: 480, 400, 320, 240; another value
// keeps `attuale`.
int LatoIconaEdit(int dimIcone, int attuale);
// The labels of every item, removed ones too: "sconosciuto" when the target does not resolve.
void CaricaEtichetteItemEdit(RecordMappa& m);
// Where a dropped icon goes: the drop point less half the icon side. A drop on another icon
// passes that icon's position as `origine` (its own point as x, y).
struct PosizioneItem {
    float Left = 0, Top = 0;
};
PosizioneItem PosizioneDrop(float x, float y, int latoIcona, PosizioneItem origine = {});

// How the map's picture lies on its surface: a surface pixel is (X, Y) + a picture pixel x
// Fattore. A picture shown at its own size is the identity; a drawing fitted to its surface is
// scaled by the fit, so the items keep their places on the drawing whatever the window's size.
struct ScalaMappa {
    double X = 0, Y = 0, Fattore = 1;
};
// The fit of a drawing `larghezzaNaturale` wide drawn at (x, y), `larghezza` wide; the identity
// when either width is not positive.
ScalaMappa ScalaDisegno(double x, double y, double larghezza, double larghezzaNaturale);
// Twips of the picture to twips of the surface, and back.
PosizioneItem SuperficieDaMappa(const ScalaMappa& s, PosizioneItem p);
PosizioneItem MappaDaSuperficie(const ScalaMappa& s, PosizioneItem p);
// A drop at the point (x, y) (twips) of the surface, or of the icon of the item at `bersaglio`:
// the item's new position on the picture.
PosizioneItem PosizioneDropSuMappa(const ScalaMappa& s, float x, float y, int latoIcona);
PosizioneItem PosizioneDropSuItem(const ScalaMappa& s, float x, float y, int latoIcona,
                                  PosizioneItem bersaglio);

} // namespace maps
