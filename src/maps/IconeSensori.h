#pragma once
// The sensor icon set (set 2) as the sensor windows see it: the 63 sensor types' names and picture
// files live in IconeSensori of the icon store (IconeMappe.h); these are the pictures the types
// show, as images.
#include "maps/IconeMappe.h"
#include "platform/dao/Schema.h"

#include <QImage>
#include <QString>

namespace maps {

constexpr int MaxIdIconeSensori = 62;

// The picture a sensor type without a picture file shows.
const QImage& ImmagineDefault();
// The picture shown for sensor type `tipo` (a null image outside 0..62 or for a name that names no file).
QImage ImmagineSensore(int tipo);
// What a picture file name shows: the default without a name, nothing for a name shorter than four
// characters, the default for a file that cannot be read.
QImage ImmagineDaFile(const QString& fileIcone);

void ResetIconeSensori(); // empty names, default pictures

// "cfgico.mdb" as a new station gets it: table "icone" without rows.
platform::dao::Schema SchemaCfgIco();

} // namespace maps
