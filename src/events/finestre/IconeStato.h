#pragma once
// Pictures of the reception status icons: 0..14 the state icons of the maps' icon store, 17 the
// camera icon (a coloured disc with the icon number where the store has no picture).
#include <QPixmap>

namespace events {

QPixmap PixmapIconaStato(int indice, int lato = 28);

} // namespace events
