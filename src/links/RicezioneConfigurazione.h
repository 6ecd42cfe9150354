#pragma once
// The panel configuration items a station link receives (links/DatoDownLoad.h, codes 200..299):
// the request 201 that a Server answers with the panel, and at a station that monitors a Server
// the items 202..278 that carry one of that Server's panels, 203 storing it.
//
// A transfer is per connection: 202 names the panel, the items after it fill a record of that
// connection only, and 203 puts the complete record into ListaPeriferiche and its database. A
// transfer cut short, or switched by a new 202, leaves the panel as it was. Every refused item is
// logged, without its value; items that come without a transfer are logged once per connection
// until its next 202. A "U" text is an item of the same layout that comes straight from the link:
// its station numbers must be the link's and its connection up or being made.
#include <QString>

namespace panels {
struct RecordSensore;
}

namespace links {

void AggiornaPerifericaDaLink(int nodo, int foglia, const QString& testo);
// One field of one sensor (codes 239..251, 258, or the same plus 20); `valore` starts with the map
// or TIDE digit where the code has one. False when the value or its index is out of range; the
// sensor is then unchanged.
bool AggiornaSensoreDaLink(int codice, const QString& valore, panels::RecordSensore& s);

// A map file name from another station: its base name only (the map folder is this station's);
// empty when nothing usable is left.
QString NomeMappaRicevuto(const QString& nome);

void ResetRicezioneConfigurazione(); // tests: no transfer anywhere

} // namespace links
