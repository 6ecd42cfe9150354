#pragma once
// The icon sets (state icons, sensor-type icons, relay icons), their storage in cfgico.mdb
// (table "icone") and the icon store `Icons` every window copies its pictures from.
//
// A slot holds a description and a picture file name; a slot without a file shows its built-in
// picture. Each slot has two run-time pictures where drawing maps need one: the normal picture and
// a transparent one, whose white is see-through (a pixmap with a mask).
#include "maps/ServiziMappe.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>

namespace maps {

struct RifIcona;

constexpr int TipoIconeRelay = 6;

extern std::array<RecordIcona, 2> IconeRelay; // tipo 6: 0 relay on, 1 relay off

// The set of `tipo`, nullptr for any other tipo.
RecordIcona* SetIcone(int tipo);

// A picture file as a transparent icon: white becomes see-through.
QPixmap PixmapTrasparente(const QPixmap& p);

void CreaSlotIcone(); // every run-time slot to its built-in picture
void LoadIcone();     // the three sets from PathDati + "cfgico.mdb"
void clearicons(int tipo);
void loaddefaulticona(int tipo, int slot);
// The picture an item icon names (its set and index in the store); the main window's image list
// is drawn by the panel pictures of the store. An empty pixmap for nothing or an index outside.
QPixmap PixmapIcona(const RifIcona& r);
// An icon settings window's choices (file names and captions, one per slot 0..MaxIdIcone) into
// the set, with its pictures loaded.
void LeggiIconeDaForm(int tipo, const QStringList& file, const QStringList& descrizioni);

// The reception window's images 0..13 take the state icons 0..13 (the window's own drawing until
// a set is loaded).
void ImpostaIconeRicezione();

void ResetIconeMappe(); // tests: empty sets, the store back to its built-in pictures

} // namespace maps
