#include "maps/IconeSensori.h"

#include "core/Utilita.h"

#include <array>

namespace maps {

const QImage& ImmagineDefault() {
    static const QImage immagine = Icons().Default.toImage();
    return immagine;
}

const QImage& ImmagineSensore(int tipo) {
    // the caller keeps a reference: one image per slot, refreshed from the store at each call
    static std::array<QImage, MaxIdIconeSensori + 1> immagini;
    static const QImage nessuna;
    if (tipo < 0 || tipo > MaxIdIconeSensori) return nessuna;
    immagini[size_t(tipo)] = IconaSlot(TipoIconeSensori, tipo).toImage();
    return immagini[size_t(tipo)];
}

QImage ImmagineDaFile(const QString& fileIcone) {
    if (fileIcone.isEmpty()) return ImmagineDefault();
    const QString percorso = core::GetPathImmagine(fileIcone);
    if (percorso.isEmpty()) return QImage();
    QImage img(percorso);
    return img.isNull() ? ImmagineDefault() : img;
}

// The store is drawn again at its next use, so a reset needs no GUI.
void ResetIconeSensori() {
    ResetIconeMappe();
}

} // namespace maps
