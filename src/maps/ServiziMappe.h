#pragma once
// Services of the maps and icons that the start-up and the main window call. The windows of
// this subsystem come with it: until then their Mostra... routines show nothing and return false.
#include "maps/CollegamentoItem.h"
#include "maps/DatabaseMappe.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeItem.h"
#include "maps/IconeSensori.h"
#include "maps/ModelloMappe.h"
#include "maps/RicercaMappe.h"

class QLabel;

namespace maps {

void InitCodaGiroMappe(); // the map tour queue: an empty buffer of 100 slots
void LoadCfgDimIcone();   // icon size and display flags from "config" of cfg.MDB
void CreaSlotIcone();
void LoadIcone(); // the icon sets from "cfgico.mdb" (the sensor types so far)
void ImpostaIconeRicezione();

// Opens map `indice` of the map table (the tool bar passes IdxMainMappaLocale and 0).
bool MostraMappa(int indice, int modo);
// Hover label of a status icon; kind 14 a node icon, 15 a leaf icon of the main window.
void MostraEtichetta(QLabel* etichetta, int indiceIcona, int topPannello, int leftIcona, int larghezzaIcona,
                     int tipo);

// Windows of the menus.
bool MostraFrmLMappe();       // map list
bool MostraIconeMappa();      // state icons
bool MostraFrIconeRelay();    // relay icons
bool MostraIconeDimensione(); // icon size

} // namespace maps
