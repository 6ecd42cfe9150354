#pragma once
// Element addressing: the seven-character CodiceElemento (two digits of element kind, five of
// number) and its decoded coordinates in an IndirizzoElemento. Codes are built and parsed here
// and nowhere else.
//
// The address record is the panel model's (trigger rows hold it too); the routines are these.
#include "panels/IndirizzoElemento.h"

#include <QString>

namespace panelcomm {

using panels::IndirizzoElemento;

constexpr int LunghezzaCodiceElemento = 7;
constexpr int MaxNumeroElemento = 99999; // five digits

// ---- fixed-width helpers --------------------------------------------------------------------

// Kind as two digits and number as five ("0900012"); "0000000" when either does not fit.
QString CodiceElemento(int tipo, int numero);
// Reads the first seven characters of `testo`: kind (1-2) and number (3-7). False, with both 0,
// for a text shorter than seven characters or with anything but ASCII digits in them (a space,
// a sign, another script's digit): such a code names no element.
bool LeggiCodiceElemento(const QString& testo, int& tipo, int& numero);

// ---- addresses ------------------------------------------------------------------------------

// Tipo -1, Codice "0000000", every coordinate 0; Numero is left as it was.
void InitIndirizzoElemento(IndirizzoElemento& a);
void CopiaIndirizzoElemento(IndirizzoElemento& destinazione, const IndirizzoElemento& sorgente);
// From a kind and a number as the element lists show it; n <= 0 or a kind without number: none.
void IndirizzoElementoDaTipo(IndirizzoElemento& a, int tipo, int numero);
// Kind 7 (line digit not 0) or 8 from the five digits of a.Numero. IndiceModulo is the module
// digit + 1 for digits 0 and 1 (the two modules of a line), otherwise 0 (no such module).
void IndirizzoLineaAnalogica(IndirizzoElemento& a);
// From an event code and the raw zone number a panel of that type reports; none unless the code
// is a zone event code and the number is above 0.
void IndirizzoElementoDaEvento(IndirizzoElemento& a, int tipoPeriferica, int codiceEvento, int numero);
// While one of these lives, IndirizzoElementoDaEvento gives the element named by `codiceElemento`
// (a CodiceElemento received with the event, as a linked Server sends it) for that event code
// and number, in place of the one the panel type would give. The routing holds one for the time
// it passes a received element on, so every place that builds the event's address agrees.
class ElementoRicevuto {
public:
    ElementoRicevuto(int codiceEvento, int numero, const QString& codiceElemento);
    ~ElementoRicevuto();
    ElementoRicevuto(const ElementoRicevuto&) = delete;
    ElementoRicevuto& operator=(const ElementoRicevuto&) = delete;

private:
    const ElementoRicevuto* precedente;
    int codiceEvento;
    int numero;
    QString codiceElemento;
    friend void IndirizzoElementoDaEvento(IndirizzoElemento&, int, int, int);
};
// From the TipoZona of an element command (its kind 6 in the command catalogue). For the
// maker's panels TipoZona 6 gives a remote command (kind 6) up to 5 and an output (kind 5,
// number less 5) above, as the event side does.
void IndirizzoElementoDaTipoZona(IndirizzoElemento& a, int tipoPeriferica, int tipoZona, int numero);
// Parses a CodiceElemento (its first seven characters). "0000000" is no element (Tipo -1).
// A code that LeggiCodiceElemento cannot read is refused: false, and `a` is no element.
bool DecodificaIndirizzoElemento(const QString& codice, IndirizzoElemento& a);

// The Livello of the sensor the address names on the key's panel (kinds 2, 7, 8, 9 within their
// lists), else 0.
int GetAttributoElemento(int key, const IndirizzoElemento& a);
// 1-based position in the key's panel Attuazioni / Zone list whose number is `numero`; 0 none.
int CercaAttuazionePeriferica(int key, int numero);
int CercaZonaPeriferica(int key, int numero);

} // namespace panelcomm
