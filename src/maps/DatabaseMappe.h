#pragma once
// The map database "Mappe.mdb" of each station: loading the maps of this station and of every
// station it monitors into TabMappe, saving and deleting this station's maps, and the paths of
// the databases and of the map pictures and drawings ("map/" of the station's data folder).
#include "maps/ServiziMappe.h"

#include <QString>

namespace maps {

// The station's Mappe.mdb: this station's in PathDati; a monitored station's in the data folder
// of its first monitor link when that link reaches the station's folder. Empty when the station's
// database cannot be reached from here (a remote link, no link, or a folder that is this
// station's own): its maps are then not loaded, never taken from this station's database.
QString PathDbMappe(int idWks);
// The picture or drawing of TabMappe(indice): "map/" of the station's data folder, or of this
// station's when the monitor link keeps the maps locally. Empty for an index out of range.
QString PathFileMappa(int indice);
// A file name as a map may name it: its last component only ('\' and '/' both separate), empty
// for "." and "..". A name from a peer's database never leaves the map folder.
QString NomeFileMappa(const QString& nome);

void LoadMappeStazione(int idWks); // appends the station's maps and their items
void LoadItemMappe(int idWks);     // the items of the station's maps in TabMappe, relinked

// Writes TabMappe(indice) and its items into this station's Mappe.mdb in one transaction: a
// failure leaves the database as it was. Only this station's maps are written.
void SaveMappa(int indice);
// Deletes a map of this station with its items, reloads the maps and tells the linked stations.
void CancellaMappa(int idMappa);
// Service code 125 to every connected, admitted Terminal and to the master link.
void NotificaMappeModificate();

void ResetDatabaseMappe(); // tests: forgets which stations' unread maps were logged

} // namespace maps
