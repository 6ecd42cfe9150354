#include "events/finestre/IconeStato.h"

#include "maps/ServiziMappe.h"

namespace events {

// A slot with a picture file shows the file's picture; a slot without one its built-in drawing,
// drawn at the window's size.
QPixmap PixmapIconaStato(int indice, int lato) {
    if (indice == 17) return maps::DisegnoTelecamera(lato);
    if (indice < 0 || indice > maps::MaxIdIcone(maps::TipoIconeStato))
        return maps::Icons().Default.scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!maps::IconeStato[size_t(indice)].FileIcone.isEmpty()) {
        const QPixmap dalFile = maps::IconaSlot(maps::TipoIconeStato, indice);
        if (!dalFile.isNull())
            return dalFile.scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return maps::DisegnoStato(indice, lato);
}

} // namespace events
