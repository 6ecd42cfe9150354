#pragma once
// The icons of a live map: which picture each item shows, whether it is shown, its hover text,
// the states of the events pending on its panel sector, the legend of pending event kinds, and
// the 500 ms blink step that walks each icon through its states. The windows draw what these
// routines decide; nothing here touches a widget.
//
// Pictures are named by the icon set they come from and their index there (RifIcona); the icon
// store turns that into a pixmap.
#include "maps/ModelloMappe.h"

#include <QString>
#include <QVector>

#include <array>

namespace maps {

enum class InsiemeIcone {
    Nessuno,
    Generale,           // iGenerale: the state icons 0..14 of bitmap maps
    TGenerale,          // iTGenerale: the same for drawing maps
    Sensori,            // iSensori: the sensor-type icons 0..62
    Relay,              // iRelay: 0 relay on, 1 relay off
    Img,                // the built-in pictures of bitmap maps
    TImg,               // the built-in pictures of drawing maps
    ImmaginiPrincipale, // the main window's image list
};

struct RifIcona {
    InsiemeIcone Insieme = InsiemeIcone::Nessuno;
    int Indice = 0;
    bool operator==(const RifIcona&) const = default;
};

constexpr int NumIconeSensori = 63;
constexpr int NumIconeLegenda = 12; // legend icons Img(0..11): state icons 0..11

// The item's normal picture on a bitmap map (`disegno` false) or a drawing map.
RifIcona IconaItem(const RecordItemMappa& item, bool disegno);
// The item is shown: its target exists (and, for a map of another station, its link is up).
bool ItemVisibile(const RecordItemMappa& item);
// Hover texts of every item of the map ("Not On Line" when the target is missing); also records
// each element's icon type, which IconaItem uses.
void CaricaEtichetteItem(RecordMappa& m);
// The same with `nonRisolto` for a target that does not resolve.
void CaricaEtichetteItem(RecordMappa& m, const QString& nonRisolto);

// One active event of the reception window that concerns the map: its key, code, element code
// and row text, as the map window's hidden lists mirror them.
struct RigaEventoMappa {
    int Key = -1;
    int Codice = 0;
    QString CodiceElemento;
    QString Testo;
};
// The active events whose key an element or panel item of the map is bound to, oldest first.
QVector<RigaEventoMappa> CaricaEventiMappa(const RecordMappa& m);
// Legend icon i shows: an event whose reception icon is i is pending on a sector of the map.
std::array<bool, NumIconeLegenda> LegendaEventi(const RecordMappa& m);
// StatiAttivi of every item from the events pending on its sector; each icon starts a new cycle.
void CalcolaStatiItem(RecordMappa& m, const QVector<RigaEventoMappa>& eventi);

// A picture the blink step gives item `Item`.
struct CambioIcona {
    int Item = 0;
    RifIcona Icona;
    bool operator==(const CambioIcona&) const = default;
};
// One blink step on map `indice`: the pictures to show now. Nothing for an index out of range.
QVector<CambioIcona> LampeggiaIcone(int indice, bool disegno);

// The request of the analog value list to point at an element's icon for 15 seconds.
extern bool MostraValoreAnalogico;
extern panels::IndirizzoElemento ElementoValoreAnalogico;
constexpr int PassiValoreAnalogico = 30;

// The analog pointer of a map window, stepped by its blink timer.
class PuntatoreValoreAnalogico {
public:
    struct Passo {
        bool Nascondi = false; // the pointer is hidden at this step
        int Item = 0;          // then shown at this item's icon; 0 not
    };
    // One blink step on map `indice`: a new request starts the countdown again; on every second
    // step while it runs, the first visible item showing the element gets the pointer.
    Passo Avanza(int indice);
    int Conteggio() const { return conteggio_; }

private:
    int conteggio_ = 0;
};

} // namespace maps
