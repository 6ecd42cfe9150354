#pragma once
// Pictures of the reception status icons: 0..14 the state icons of the maps' icon store, 17 the
// camera icon; any other index the picture of an empty slot.
#include <QPixmap>

namespace events {

QPixmap PixmapIconaStato(int indice, int lato = 28);

} // namespace events
