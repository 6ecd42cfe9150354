#pragma once
// The sensor icon set (set 2): the 63 sensor types' names and picture files, kept in table "icone"
// of "cfgico.mdb" in the data folder, and the picture each type shows. The names fill the type
// lists of the sensor windows and the data sheet.
#include "platform/dao/Schema.h"

#include <QImage>
#include <QString>

#include <array>

namespace maps {

constexpr int TipoIconeSensori = 2;
constexpr int MaxIdIconeSensori = 62;

struct RecordIcona {
    QString Descrizione;
    QString FileIcone; // file name only: GetPathImmagine finds it
};
extern std::array<RecordIcona, MaxIdIconeSensori + 1> IconeSensori;

// The picture a sensor type without a picture file shows.
const QImage& ImmagineDefault();
// The picture shown for sensor type `tipo` (a null image outside 0..62 or for a name that names no file).
const QImage& ImmagineSensore(int tipo);
// What a picture file name shows: the default without a name, nothing for a name shorter than four
// characters, the default for a file that cannot be read.
QImage ImmagineDaFile(const QString& fileIcone);

// Loads the picture of slot `slot` of set `tipoIcone` from its FileIcone; a file that cannot be read
// is reported and forgotten, and the slot shows the default.
void CaricaFileIcona(int tipoIcone, int slot);
// Writes every slot of set `tipoIcone` to "cfgico.mdb": one row per slot, found by set and slot.
void saveicone(int tipoIcone);

void ResetIconeSensori(); // empty names, default pictures

// "cfgico.mdb" as a new station gets it: table "icone" without rows.
platform::dao::Schema SchemaCfgIco();

} // namespace maps
