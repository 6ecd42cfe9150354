#pragma once
// The records of the maps and icons: the selection the map windows share, an icon slot, the icon
// store, and a map with its items. Lists are 1-based: entry 0 is unused.
#include "panels/IndirizzoElemento.h"
#include "panels/RecordPeriferica.h"

#include <QPixmap>
#include <QString>
#include <QVector>

#include <array>

namespace maps {

constexpr int NumImmaginiIncorporate = 30; // Img(0..29) and TImg(0..29)
constexpr int NumStatiItem = 15;           // state icons 0..14 an item blinks through
constexpr int ItemScartato = -1;           // TipoItem of an item that is dropped: not shown, not saved

// The selection shared by the map windows and the pop-up, command and password windows.
struct RecordSelezione {
    int IdxCentraleSelezionata = -1;  // selected online key, -1 none
    int Slot = 0;                     // selected slot of the selected panel, 0 for the panel's own sensors
    int Linea = 0;                    // selected line of that slot, 0 for the slot's eight sensors
    int IdxPerifericaSelezionata = 0; // index in panels::ListaPeriferiche of the selected panel
    int PrioritaMappa = 0;            // priority the shown map was opened with, 0 by hand
    panels::RecordSensore SensoreSelezionato;
    int IdxMappaGiro = 0;          // the map last shown or taken from the tour queue
    int IdxMainMappaMostrata = -1; // main map of the shown map's station, -1 none
};

struct RecordIcona {
    QString Descrizione;
    QString FileIcone; // empty: the slot's built-in picture
};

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

} // namespace maps
