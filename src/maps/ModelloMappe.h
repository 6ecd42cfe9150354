#pragma once
// The maps of every loaded station with their items: the records, the item kinds and how each
// kind stores its target in the "Dati" text, the map table TabMappe, and the records' defaults.
// Lists are 1-based: entry 0 is unused and entries 1..their count hold the records.
#include "panels/IndirizzoElemento.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace maps {

constexpr int NumTipiItem = 19;  // item kinds 1..19
constexpr int NumStatiItem = 15; // state icons 0..14 an item blinks through
constexpr int ItemScartato = -1; // TipoItem of an item that is dropped: not shown, not saved

// Fixed-width digits of the ids in "Dati": a station, map, camera, relay card or tape device
// number fits three digits, a shell command or macro id four.
constexpr int MaxId3 = 999;

struct RecordItemMappa {
    int TipoItem = ItemScartato; // stored
    int IdxPeriferica = 0;       // run time: index in panels::ListaPeriferiche, 0 none
    int CodPeriferica = 0, Settore = 0;
    panels::IndirizzoElemento Elemento; // stored as its seven-character code
    // Run time: the element's icon type, recorded while the item's label is built.
    int TipoIconaElemento = 0;
    int IdxCamera = 0, IdCamera = 0, Canale = 0;
    int IdxSchedaRelay = 0, IdSchedaRelay = 0, NumeroRelay = 0;
    int IdWksMappa = 0, IdMappaLink = 0, IdxMappaLink = 0;
    int IdxCmdShell = 0, IdShell = 0;
    int IdxMacro = 0, IdMacro = 0;
    int IdxTape = 0, IdTape = 0, ComandoTape = 0;
    float Left = 100, Top = 100; // twips on the map
    // Run time, kept by the live map windows.
    std::array<bool, NumStatiItem> StatiAttivi{};
    int FaseLampeggio = -1;     // -1 a cycle starts, -2 resting, 0..14 the state shown
    int IdxCentraleOnLine = -1; // the item's panel sector in panelcomm::ListaCentraliOnLine
    QString Etichetta;          // hover label
};

struct RecordMappa {
    int IdWks = 0; // the station whose Mappe.mdb the map came from
    int IdMappa = 0;
    bool Abilitato = false;
    QString Descrizione, NomeFile, Layout;
    bool Bmp = true; // a picture; false: a drawing
    int Livello = 1; // 0 the station's main map, then 1, 2, ... down to details
    bool Main = false;
    int NumAllarmi = 0; // alarms counted for the map tour
    int NumItem = 0;
    QVector<RecordItemMappa> Items{RecordItemMappa{}}; // 1..NumItem, always one slot at least
};

extern QVector<RecordMappa> TabMappe; // 1..NumMappe: this station's maps first, then each monitored one's
extern int NumMappe;
extern int IdxMappaAperta; // the map shown in a map window, -1 none
extern RecordMappa MappaInModifica;
extern std::array<QString, NumTipiItem + 1> NomiTipiItem; // 1..19
extern std::array<QString, 3> TitoliSceltaItem;           // 1..2

RecordMappa* Mappa(int indice); // nullptr outside 1..NumMappe
bool IsIndiceMappa(int indice);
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
