#pragma once
// The item picker and the two placement editors that the map setup window opens; each works on
// MappaInModifica and answers the setup window (FrmImpMappa::AddMItem, ::CaricaGridItem). False
// when the window could not be shown.
#include <QString>

namespace maps {

// The picker in mode `modo` (2: map items) from path `percorso` ("002" from the setup window).
bool MostraFrmImpItem(const QString& percorso, int modo);
bool MostraFrmMappaEditItem();    // on the picture of MappaInModifica
bool MostraFrmMappaDwgEditItem(); // on the drawing and layout of MappaInModifica

} // namespace maps
