#pragma once
// The sensor icon set (set 2) as the panel windows see it: the 63 sensor types' names and picture
// files are the set `IconeSensori` of the icon store (IconeMappe.h); these give its pictures as
// images for the type lists of the sensor windows and the data sheet.
#include "maps/IconeMappe.h"
#include "maps/SchemiIcone.h"

#include <QImage>
#include <QString>

namespace maps {

constexpr int MaxIdIconeSensori = 62;

// The picture a sensor type without a picture file shows.
const QImage& ImmagineDefault();
// The picture shown for sensor type `tipo` (a null image outside 0..62 or for a name that names no file).
const QImage& ImmagineSensore(int tipo);
// What a picture file name shows: the default without a name, nothing for a name shorter than four
// characters, the default for a file that cannot be read.
QImage ImmagineDaFile(const QString& fileIcone);

void ResetIconeSensori(); // empty sets, the store drawn again at its next use

// "cfgico.mdb" as a new station gets it: table "icone" without rows.
inline platform::dao::Schema SchemaCfgIco() {
    return SchemaIcone();
}

} // namespace maps
