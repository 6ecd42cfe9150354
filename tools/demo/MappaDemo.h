#pragma once
// The demo station's maps: a plan of the three sites drawn as a PNG picture in dati/map/, with a main
// map in Mappe.mdb holding an icon for every panel sector and every sensor placed in its room, and
// an SVG drawing of the offices with a drawing map of their sensors one level below.
#include <QString>
#include <QStringList>

namespace demo {

inline constexpr const char* NomeFileMappaDemo = "demo-piano.png";
inline constexpr const char* NomeFileDisegnoDemo = "demo-uffici.svg";

// What is missing is made: each picture when there is none, the maps when the station has no map.
// Needs the panels loaded (panels::ListaPeriferiche).
void PreparaMappaDemo(const QString& base, QStringList& modifiche, QStringList& problemi);
// A click on this icon of the main map (in the street between the offices and the shop) runs macro
// `idMacro`; added once, when the main map has no macro icon.
void PosaMacroDemo(int idMacro, QStringList& modifiche, QStringList& problemi);

} // namespace demo
