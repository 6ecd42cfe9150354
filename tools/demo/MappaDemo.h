#pragma once
// The demo station's map: a plan of the three sites drawn as a PNG picture in dati/map/, and a main
// map in Mappe.mdb with an icon for every panel sector and every sensor placed in its room.
#include <QString>
#include <QStringList>

namespace demo {

inline constexpr const char* NomeFileMappaDemo = "demo-piano.png";

// What is missing is made: the picture when there is none, the map when the station has no map.
// Needs the panels loaded (panels::ListaPeriferiche).
void PreparaMappaDemo(const QString& base, QStringList& modifiche, QStringList& problemi);

} // namespace demo
