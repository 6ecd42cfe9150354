#pragma once
// The icon sets (state icons, sensor-type icons, relay icons), their storage in cfgico.mdb
// (table "icone") and the icon store `Icons` every window copies its pictures from.
//
// A slot holds a description and a picture file name; a slot without a file shows its built-in
// picture. Each slot has two run-time pictures where drawing maps need one: the normal picture and
// a transparent one, whose white is see-through (a pixmap with a mask).
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>

namespace maps {

struct RifIcona;

constexpr int TipoIconeSensori = 2;
constexpr int MaxIdIconeSensori = 62;
constexpr int TipoIconeStato = 3;
constexpr int TipoIconeRelay = 6;
constexpr int NumImmaginiIncorporate = 30; // Img(0..29) and TImg(0..29)

struct RecordIcona {
    QString Descrizione;
    QString FileIcone; // empty: the slot's built-in picture
};

extern std::array<RecordIcona, 15> IconeStato;   // tipo 3
extern std::array<RecordIcona, 63> IconeSensori; // tipo 2
extern std::array<RecordIcona, 2> IconeRelay;    // tipo 6: 0 relay on, 1 relay off

// The highest slot of set `tipo`: 62, 14, 1; 0 for any other tipo.
int MaxIdIcone(int tipo);
// The set of `tipo`, nullptr for any other tipo.
RecordIcona* SetIcone(int tipo);

// The pictures the sensor-type windows show: the type's, the one of an empty slot, and what a file
// name shows (the empty-slot picture without a name or for a file that cannot be read, nothing for
// a name that names no file).
QImage ImmagineSensore(int tipo);
QImage ImmagineDefault();
QImage ImmagineDaFile(const QString& fileIcone);

// The hidden picture store. Img and TImg are the built-in pictures (TImg with white see-through),
// Default the picture of an empty slot; the run-time slots follow the sets.
struct StoreIcone {
    std::array<QPixmap, NumImmaginiIncorporate> Img;
    std::array<QPixmap, NumImmaginiIncorporate> TImg;
    QPixmap Default;
    std::array<QPixmap, 15> iGenerale;
    std::array<QPixmap, 15> iTGenerale;
    std::array<QPixmap, 63> iSensori;
    std::array<QPixmap, 2> iRelay;
};
StoreIcone& Icons(); // the built-in pictures are drawn at the first call

// The built-in drawing of state slot `slot` (0..14), the camera drawing (built-in picture 17) and the
// command drawing (28, what a tape or shell command item shows), drawn at side `lato` so a window showing
// them larger than the store's pictures keeps them sharp; an empty pixmap outside the set.
QPixmap DisegnoStato(int slot, int lato);
QPixmap DisegnoTelecamera(int lato);
QPixmap DisegnoComando(int lato);

// A picture file as a transparent icon: white becomes see-through.
QPixmap PixmapTrasparente(const QPixmap& p);

void CreaSlotIcone(); // every run-time slot to its built-in picture
void LoadIcone();     // the three sets from PathDati + "cfgico.mdb"
void clearicons(int tipo);
void loaddefaulticona(int tipo, int slot);
// The slot's file into its run-time pictures; an empty name the default; a file that does not
// load is reported, forgotten and replaced by the default. A name shorter than four characters
// names no file: the picture is emptied and the name stays.
void CaricaFileIcona(int tipo, int slot);
// The run-time picture of slot `slot` of set `tipo` (the normal one); nothing outside the set.
QPixmap IconaSlot(int tipo, int slot, bool trasparente = false);
// The picture an item icon names (its set and index in the store); the main window's image list
// is drawn by the panel pictures of the store. An empty pixmap for nothing or an index outside.
QPixmap PixmapIcona(const RifIcona& r);
// An icon settings window's choices (file names and captions, one per slot 0..MaxIdIcone) into
// the set, with its pictures loaded.
void LeggiIconeDaForm(int tipo, const QStringList& file, const QStringList& descrizioni);
void saveicone(int tipo); // the set into cfgico.mdb; the state icons refresh the reception window

// The reception window's images 0..13 take the state icons 0..13 (the window's own drawing until
// a set is loaded).
void ImpostaIconeRicezione();

void ResetIconeMappe(); // tests: empty sets, the store back to its built-in pictures

} // namespace maps
