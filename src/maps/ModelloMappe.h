#pragma once
// The maps of every loaded station with their items: the records, the item kinds and how each
// kind stores its target in the "Dati" text, the map table TabMappe, and the records' defaults.
// Lists are 1-based: entry 0 is unused and entries 1..their count hold the records.
#include "maps/ServiziMappe.h"
#include "panels/IndirizzoElemento.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace maps {

constexpr int NumTipiItem = 19; // item kinds 1..19

// Fixed-width digits of the ids in "Dati": a station, map, camera, relay card or tape device
// number fits three digits, a shell command or macro id four.
constexpr int MaxId3 = 999;

extern QVector<RecordMappa> TabMappe; // 1..NumMappe: this station's maps first, then each monitored one's
extern int NumMappe;
extern RecordMappa MappaInModifica;
extern std::array<QString, NumTipiItem + 1> NomiTipiItem; // 1..19
extern std::array<QString, 3> TitoliSceltaItem;           // 1..2

RecordItemMappa* ItemMappa(int indice, int item); // nullptr outside the map's 1..NumItem

// The panel element kinds: kinds 1..9, 17 and 19 point at one element of a panel sector.
bool IsItemElemento(int tipo);
// The kinds that point at a panel (elements and the sector, kind 10).
bool IsItemPeriferica(int tipo);

void InitItemMappa(RecordItemMappa& item);
void InitMappa(RecordMappa& m, int n); // Descrizione: text 122, a blank and n as "000"
// Every stored and run-time field of the map and of each item, except the items' StatiAttivi,
// FaseLampeggio and element icon type (the destination's own stay).
void CopiaMappa(RecordMappa& destinazione, const RecordMappa& sorgente);
void AppendiItem(RecordMappa& m, const RecordItemMappa& item); // grows Items to NumItem + 1

// "Dati" of the item's kind. Nothing when a number does not fit its digits (negative or too
// large): such an item cannot be written. Kinds without a target give an empty text.
std::optional<QString> CodificaDatiItem(const RecordItemMappa& item);
// Reads "Dati" back into the item's stored fields by its kind (TipoItem set first). Numbers are
// the value of their digits, a missing or unreadable field reading 0; false when the text does
// not have the kind's layout (too short, a character other than a digit, an unreadable element
// code), which the loader reports.
bool DecodificaDatiItem(RecordItemMappa& item, const QString& dati);

// The lowest IdMappa >= 1 that no map of this station uses.
int NuovoIdMappa();
void CaricaNomiTipiItem(); // NomiTipiItem and TitoliSceltaItem in the current language

void ResetModelloMappe(); // tests: no maps, nothing shown

} // namespace maps
