#pragma once
// Services of the maps and icons that the start-up, the main window and the event display call.
#include "maps/CollegamentoItem.h"
#include "maps/DatabaseMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeMappe.h"
#include "maps/ImpostaMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/RicercaMappe.h"

class QLabel;

namespace maps {

void InitCodaGiroMappe(); // the map tour queue: an empty buffer of 100 slots

// Opens map `indice` of the map table in the window of its kind (the tool bar passes
// IdxMainMappaLocale and 0). With the windows, as the four below for the open map window.
bool MostraMappa(int indice, int modo);
// The same when an event brings the map up: the operator's focus and open menu stay.
bool MostraMappaDiscreta(int indice, int modo);
void ChiudiMappaAttiva();
void AggiornaMappaAperta(); // the states again after events touched its sectors
void DisabilitaMappaAperta();
// The hover label of icon `indiceIcona` (its top and left, and its width, in the label's
// container) by the caller's mode (EtichetteIcone.h): 3 a state icon, 14 a node icon and 15 a
// leaf icon of the main window, 12/13 a map item... Defined with the windows.
void MostraEtichetta(QLabel* etichetta, int indiceIcona, int topPannello, int leftIcona, int larghezzaIcona,
                     int tipo);

// Windows of the menus (the icon windows are defined with the windows).
bool MostraFrmLMappe();            // map list
void ConfermaCancellazioneMappa(); // the confirmation window's action 10 on the map list
bool MostraIconeMappa();           // state icons
bool MostraFrIconeRelay();         // relay icons
bool MostraIconeDimensione();      // icon size

} // namespace maps
