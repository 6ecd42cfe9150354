#pragma once
// The hover label shown next to the icon under the mouse: its caption by the calling window's
// mode and where it goes inside its container. Positions are the container's pixels.
#include "maps/ServiziMappe.h"

#include <QString>

namespace maps {

extern int UltimaEtichetta; // the icon whose label was placed last, one for every window

// Modes of the callers.
constexpr int ModoPannelloRelay = 6;  // relay panel
constexpr int ModoPannelloCamere = 8; // camera panel
constexpr int ModoEditorBmp = 10;     // bitmap placement editor
constexpr int ModoEditorDwg = 11;     // drawing placement editor
constexpr int ModoMappaBmp = 12;      // bitmap map window
constexpr int ModoMappaDwg = 13;      // drawing map window
constexpr int ModoNodiLinks = 14;     // line icons of the main window
constexpr int ModoFoglieLinks = 15;   // station icons of the main window
constexpr int ModoAnalogicoBmp = 16;  // analog pointer on the bitmap map
constexpr int ModoAnalogicoDwg = 17;  // the same on the drawing map

// 100 and 150 twips of the left and right margins, in pixels.
constexpr int MargineSinistroEtichetta = 7;
constexpr int MargineDestroEtichetta = 10;

// The text number of state icon `indice` in mode 3; 0 for "???".
int TestoIconaStato(int indice);
// The caption of icon `indice` in `modo` (map item labels come from the shown map, or the map in
// the editor); "???" for a state icon without a text.
QString CaptionEtichetta(int modo, int indice);

// Label modes that sit in a frame (11, 12, 13, 16, 17).
bool ModoConFrame(int modo);

struct PosizioneEtichetta {
    int Top = 0;
    int Left = 0;
};
// A label placed directly: above the icon strip for modes 14 and 15, else below the icon (above
// it when it would pass the area's bottom); kept inside the area's left and right margins.
PosizioneEtichetta PosizionaEtichetta(int modo, int top, int left, int lato, int larghezza, int altezza,
                                      int larghezzaArea, int altezzaArea);
// A label in a frame: the frame above the icon (below it when that is not inside the area).
PosizioneEtichetta PosizionaFrameEtichetta(int top, int left, int lato, int larghezza, int altezza,
                                           int larghezzaArea, int altezzaArea);
// The label needs placing: another icon than the last one, or the label is not shown.
bool EtichettaDaPosizionare(int indice, bool visibile);

// Where the captions of map items and of the main window's station icons come from: the label of
// item `indice` of the shown map (modes 12, 13, 16, 17) or of the map in the editor (10, 11), the
// node the main window shows (the shell's).
class ServiziEtichette {
public:
    virtual ~ServiziEtichette() = default;
    virtual QString EtichettaItemMappaAperta(int indice);
    virtual QString EtichettaItemMappaInModifica(int indice);
    // The link node whose station icons the main window shows (mode 15); 0 none.
    virtual int NodoFoglieMostrate();
};
ServiziEtichette& serviziEtichette();
void ImpostaServiziEtichette(ServiziEtichette* s); // does not take ownership; nullptr the default

void ResetEtichette(); // tests

} // namespace maps
