#include "maps/IconeSensori.h"

#include "core/Utilita.h"
#include "maps/SchemiIcone.h"

namespace maps {

static_assert(MaxIdIconeSensori + 1 == int(std::tuple_size_v<decltype(IconeSensori)>));

const QImage& ImmagineDefault() {
    static const QImage immagine = Icons().Default.toImage();
    return immagine;
}

QImage ImmagineSensore(int tipo) {
    if (tipo < 0 || tipo > MaxIdIconeSensori) return QImage();
    const QPixmap p = IconaSlot(TipoIconeSensori, tipo);
    return p.isNull() ? QImage() : p.toImage();
}

QImage ImmagineDaFile(const QString& fileIcone) {
    if (fileIcone.isEmpty()) return ImmagineDefault();
    const QString percorso = core::GetPathImmagine(fileIcone);
    if (percorso.isEmpty()) return QImage();
    QImage img(percorso);
    return img.isNull() ? ImmagineDefault() : img;
}

void ResetIconeSensori() {
    clearicons(TipoIconeSensori);
    for (int slot = 0; slot <= MaxIdIconeSensori; ++slot)
        loaddefaulticona(TipoIconeSensori, slot);
}

platform::dao::Schema SchemaCfgIco() {
    return SchemaIcone();
}

} // namespace maps
