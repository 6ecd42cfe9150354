#pragma once
// The address of one element of a panel (a sensor, a zone, an element of a zone, an auxiliary
// input, a point of a module, a line or a slot) and its seven-character text CodiceElemento:
// two digits of element kind, five of number. The routines that build and parse it are those of
// the element addressing (panelcomm/Indirizzi.h); the trigger rows store its text.
#include <QString>

namespace panels {

struct IndirizzoElemento {
    int Tipo = -1; // element kind; -1 none
    QString Codice = QStringLiteral("0000000");
    int Numero = 0;                      // the raw number the address was built from
    int Modulo = 0, PuntoModulo = 0;     // kind 1
    int ZonaLista = 0, ElementoZona = 0; // kinds 2 and 19
    int SlotModulo = 0;                  // kind 3
    int LineaZona = 0;                   // kinds 4 and 5
    int IndiceSlot = 0, IndiceLinea = 0, IndiceModulo = 0, CifraModulo = 0; // kinds 7 and 8
    int Ingresso = 0;                                                       // kinds 6 and 17
    int Punto = 0;
    bool operator==(const IndirizzoElemento&) const = default;
};

} // namespace panels
