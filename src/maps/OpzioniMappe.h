#pragma once
// The display settings of the options string (column "Options" of the first row of table
// "config" in cfg.MDB): position 4 the reception layout, 5 numeric map labels, 13 the icon size.
// Positions 1 to 3 are the archive schedule, which the writers here never change.
#include <QChar>
#include <QString>

namespace maps {

extern int DimIcone;            // icon size 0..3 (48, 32, 24, 16 pixels)
extern bool EtichetteNumeriche; // map labels as numeric addresses

// The options string with position `posizione` (1-based) set to `valore`. A string too short
// for the position is lengthened with zeros: the positions it already has keep their values.
QString ScriviPosizioneOpzioni(const QString& opzioni, int posizione, QChar valore);

// The template icon's side of icon size `dim` in twips (480, 400, 320, 240); 0 for any other.
int LatoIconaTwips(int dim);
// The same in pixels (twips / 15).
int LatoIconaPixel(int dim);

void LoadCfgDimIcone(); // positions 4, 5 and 13
void SaveCfgLayoutRicezione();
void SaveCfgEtichetteMappa();
void SaveCfgDimIcone();

void ResetOpzioniMappe(); // tests: size 0, descriptive labels

} // namespace maps
