#pragma once
// Pictures of the reception status icons until the maps' icon store gives its own: a coloured
// disc with the icon number, 17 the camera icon.
#include <QPixmap>

namespace events {

QPixmap PixmapIconaStato(int indice, int lato = 28);

} // namespace events
