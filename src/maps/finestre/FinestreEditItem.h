#pragma once
// The item picker and the two placement editors of the map being edited (MappaInModifica), as
// the map setup window opens them.
#include "maps/ModelloMappe.h"

#include <QString>

#include <functional>

namespace maps {

// What the picker does with each target chosen: the item grid's three texts and the item. Without
// one, the item joins MappaInModifica unless an identical item is there.
using AggiuntaItem =
    std::function<void(const QString& t1, const QString& t2, const QString& t3, const RecordItemMappa& item)>;

// The picker at its first step (kind list); not modal.
bool MostraFrmImpItem(AggiuntaItem aggiungi = {});
// The editor that fits MappaInModifica: frmMappaEditItem for a picture, frmMappaDwgEditItem for
// a drawing; maximised, not modal.
bool MostraFrmMappaEditItem();
bool MostraFrmMappaDwgEditItem();
// Closes whichever placement editor is open: they edit the map of the setup window, and go with it.
void ChiudiEditorItem();

} // namespace maps
