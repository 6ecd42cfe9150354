#pragma once
// A panel's configuration carried to another station as configuration items (links/DatoDownLoad.h:
// codes 202..273, 203 last), and the operations that put a panel into effect: the registration of a
// panel the settings window edited, and the storage of a panel or a sensor that came from outside.
#include "panels/RecordPeriferica.h"
#include "panels/ServiziPeriferiche.h"

#include <QString>

namespace panels {

// One slot of a slot-based panel: items 227..238 and every sensor of the slot, under `chiave` (the
// panel's item key followed by the slot digit). The items the link did not take, counted; the
// panel's send reports them with its own.
int DownLoadSlot(int nodo, int foglia, const QString& chiave, const RecordSlot& s);
// One sensor; the key ends with the sensor's address (six digits) or the element's (ten digits),
// `offset` 0 for a sensor and 20 for an element of a zone.
void downloadsensore(int nodo, int foglia, const QString& chiave, const RecordSensore& s, int offset);

// Registers the panel the settings window edited (its UltimaModifica already set): stores it, then
// puts it into ListaPeriferiche and announces the change to the connected stations. `nuova` is the
// window's mode (a new panel, or one opened from the list); an existing panel must name an entry
// of the list with its server and code, or nothing is stored. False, and logged, when it was not
// stored: nothing is then announced and the window stays open.
bool RegPeriferica(RecordPeriferica& p, bool nuova);
// One sensor a panel family decoder received from a slot-based panel: slot 1..NumSlot; line 0 for
// the slot's own sensors 1..8, else line 1..2, module 1..2 and the element number (sensor Mod 100)
// 1..99. Anything outside is refused (logged) before the panel or its stamp is touched. False when
// nothing was stored.
bool AggSensorePeriferica(int servId, int codPeriferica, int numSensore, int slot, int linea, int modulo,
                          const RecordSensore& s, const QString& modifica);

// The event row of a configuration change of the panel (code 31, sector 0, the current operator);
// false, and logged, when the row was lost.
bool RegEvModifica(int servId, int codPeriferica);

} // namespace panels
