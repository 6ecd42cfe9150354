#pragma once
// Services of the maps and icons that the start-up, the main window and the event display call,
// and what the subsystems below use of the maps: linking the items, the load, the alarm map tour,
// picking a map for an element, the reception window's map list.
#include "maps/RecordMappe.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>

class QLabel;

namespace maps {

// ---- the maps' records and pictures the floors below use ----------------------------------------
// The selection and the main map (GlobaliMappe.h).
extern RecordSelezione SelezioneCorrente;
extern int IdxMainMappaLocale; // this station's main map in the map table, -1 none

// The map table (ModelloMappe.h).
extern int IdxMappaAperta;      // the map shown in a map window, -1 none
RecordMappa* Mappa(int indice); // nullptr outside 1..NumMappe
bool IsIndiceMappa(int indice);

// The icon sets and the picture store (IconeMappe.h).
constexpr int TipoIconeSensori = 2;
constexpr int MaxIdIconeSensori = 62;
constexpr int TipoIconeStato = 3;
extern std::array<RecordIcona, 15> IconeStato;   // tipo 3
extern std::array<RecordIcona, 63> IconeSensori; // tipo 2
// The highest slot of set `tipo`: 62, 14, 1; 0 for any other tipo.
int MaxIdIcone(int tipo);
// The pictures the sensor-type windows show: the type's, the one of an empty slot, and what a file
// name shows (the empty-slot picture without a name or for a file that cannot be read, nothing for
// a name that names no file).
QImage ImmagineSensore(int tipo);
QImage ImmagineDefault();
QImage ImmagineDaFile(const QString& fileIcone);

StoreIcone& Icons(); // the built-in pictures are drawn at the first call
// The built-in drawing of state slot `slot` (0..14), the camera drawing (built-in picture 17), the
// command drawing (28, what a tape or shell command item shows) and the macro drawing (29), drawn at
// side `lato` so a window showing them larger than the store's pictures keeps them sharp; an empty
// pixmap outside the set.
QPixmap DisegnoStato(int slot, int lato);
QPixmap DisegnoTelecamera(int lato);
QPixmap DisegnoComando(int lato);
QPixmap DisegnoMacro(int lato);
// The slot's file into its run-time pictures; an empty name the default; a file that does not
// load is reported, forgotten and replaced by the default. A name shorter than four characters
// names no file: the picture is emptied and the name stays.
void CaricaFileIcona(int tipo, int slot);
// The run-time picture of slot `slot` of set `tipo` (the normal one); nothing outside the set.
QPixmap IconaSlot(int tipo, int slot, bool trasparente = false);
void saveicone(int tipo); // the set into cfgico.mdb; the state icons refresh the reception window

// Linking the map items (CollegamentoItem.h has the rest).
void RicollegaItemMacroMappe(); // the macro items of every map, after the macro list was loaded again
// The online key of each item's sector (-1 none): the first live key of the map's station on the
// item's panel whose sector is the item's, any sector for an item of sector 0 or a panel type
// without sectors.
void CollegaItemMappa(int indice);
void CollegaItemMappe(); // every map
// What the maps need of lists that are not built here yet. The defaults give what the station
// does without them; tests install a derived one.
class ServiziItemMappe {
public:
    virtual ~ServiziItemMappe() = default;
    // The macros of every station (the shell answers from the macro list; by default none).
    virtual int NumMacro();
    virtual int IndiceMacro(int idWks, int idMacro); // 1-based position, 0 none
    virtual QString DescrizioneMacro(int indice);
    virtual int TipoIconaMacro(int indice); // 0 the default picture, k sensor-type icon k - 1
    // The reception window's map list, refreshed after a save or a deletion (with the windows).
    virtual void CaricaComboMappeRicezione();
};
ServiziItemMappe& serviziItemMappe();
void ImpostaServiziItemMappe(ServiziItemMappe* s); // does not take ownership; nullptr: the default

// The map database (DatabaseMappe.h has the rest).
// Empties and reloads TabMappe for this station (not on a Terminal) and every monitored station,
// each once, then links every item and recounts the map tour.
void LoadListaTotaleMappe();
// After panel p was saved: kind-9 items of removed sensors are dropped, of moved sensors follow
// the sensor's sector; the changed maps are saved.
void AggiornaItemSensori(int p);

// The alarm map tour (GiroMappe.h has the rest).
void AccodaMappaAllarme(int indice);                       // one alarm more on the map
void RipristinaAllarmeMappa(int s, const QString& codice); // one alarm less on the element's map
void AzzeraAllarmiMappePeriferica(int s);                  // queued maps showing key s: no alarms
void FermaGiroMappe();

// Picking a map (RicercaMappe.h has the rest); an index of TabMappe, -1 for none.
// The map with the lowest level showing the element `codice` of key `s`; else the one with the
// lowest level showing any item of the key; else the main map of the key's station (when it has
// items).
int CercaMappaElemento(int s, const QString& codice);
// The sector map, else the first main map met that has items.
int CercaMappaPeriferica(int s);
// As CercaMappaElemento for the items of camera server `c` and `canale`.
int CercaMappaTelecamera(int c, int canale);
// Some item of map `indice` is bound to key `s`; it also marks the shown map for its state
// refresh (events::MappaDaAggiornare) when it is.
bool MappaContienePeriferica(int indice, int s);

// The hover label's mode of the state icons: legends, reception window, panel card (the other
// modes are in EtichetteIcone.h).
constexpr int ModoIconeStato = 3;

// The reception window's map list: every enabled map of this station or of a Server whose link is
// connected, in TabMappe order.
struct VoceListaMappe {
    QString Testo;  // the map's description
    int Indice = 0; // in TabMappe
};
QVector<VoceListaMappe> VociComboMappeRicezione();

void InitCodaGiroMappe(); // the map tour queue: an empty buffer of 100 slots

// Opens map `indice` of the map table in the window of its kind (the tool bar passes
// IdxMainMappaLocale and 0). With the windows, as the four below for the open map window.
bool MostraMappa(int indice, int modo);
// The same when an event brings the map up: the operator's focus and open menu stay.
bool MostraMappaDiscreta(int indice, int modo);
void ChiudiMappaAttiva();
void AggiornaMappaAperta(); // the states again after events touched its sectors
void DisabilitaMappaAperta();
// The hover label of icon `indiceIcona` (its top and left, and its width, in the label's
// container) by the caller's mode (EtichetteIcone.h): 3 a state icon, 14 a node icon and 15 a
// leaf icon of the main window, 12/13 a map item... Defined with the windows.
void MostraEtichetta(QLabel* etichetta, int indiceIcona, int topPannello, int leftIcona, int larghezzaIcona,
                     int tipo);

// Windows of the menus (the icon windows are defined with the windows).
bool MostraFrmLMappe();            // map list
void ConfermaCancellazioneMappa(); // the confirmation window's action 10 on the map list
bool MostraIconeMappa();           // state icons
bool MostraFrIconeRelay();         // relay icons
bool MostraIconeDimensione();      // icon size

} // namespace maps
