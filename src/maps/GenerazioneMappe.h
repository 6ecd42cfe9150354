#pragma once
// Maps built at once from what the configuration already holds: a main map with one icon per
// panel sector, and one map per picture file that a sensor, output or camera channel names,
// each holding the icons placed on it. Only this station's maps receive items and are saved.
#include <QString>

namespace panels {
struct RecordSensore;
struct RecordRele;
} // namespace panels
namespace actuators {
struct RecordVideoCamera;
}

namespace maps {

// Builds this station's maps and saves them (run when the station has no map).
void GeneraMappeAutomatiche();
// Appends a new map of this station with the file and level; its IdMappa is the lowest this
// station does not use. 0 (nothing appended, reported) when no id of three digits is left.
int AggiungiMappaAutomatica(const QString& nomeFile, int livello);
// The placers: one item on this station's map of each map position that names a file (a new map
// of the position's level when the station has none with that file).
void GeneraItemSensore(int codPeriferica, int tipo, int numero, const panels::RecordSensore& sensore);
void GeneraItemUscita(int codPeriferica, int tipo, int numero, const panels::RecordRele& uscita);
void GeneraItemTelecamera(int tipo, int idCamera, int canale, const actuators::RecordVideoCamera& c);
// After a channel's placements were saved: each own map a placement names (a new one when none
// has its file) shows the channel's icon, and own maps no placement names show it no more.
void AllineaItemTelecamera(int idCamera, int canale, const actuators::RecordVideoCamera& c);

} // namespace maps
