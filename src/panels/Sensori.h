#pragma once
// Sensors and the lists that hold them: initialising, copying and growing the lists of sensors,
// zones and actuations, the TIDE flags, and the address texts of Zentar zones and outputs.
#include "panels/RecordPeriferica.h"
#include "panels/ServiziPeriferiche.h"

#include <QString>

namespace panels {

void clearsensore(int numero, RecordSensore& s);                              // FlagEvento is left as it is
void copysensore(const RecordSensore& sorgente, RecordSensore& destinazione); // FlagEvento is not copied

// The growth operations never shrink a list; added entries are initialised and free.
void NewAttuazione(int posizione, RecordPeriferica& p);
void NewElementiAttuazioni(int attuazione, int numero, RecordPeriferica& p);

// True for sensors 141..145 whose auxiliary input is handled as a zone.
bool IsAusiliareAbilitato(int numSensore, const RecordPeriferica& p);
// TIDE text k (1..5) of the panel's sensor; "0000" when it cannot be read.
QString GetTIDE(int numSensore, int k, const RecordPeriferica& p);
// True when the text has at least `posizione` characters and that one is "1".
bool IsFlagTIDE(const QString& testo, int posizione);
// The sensor's description followed by " (", the description of its type and ")"; empty when
// the panel is not known, the number is beyond its list or the entry is free.
QString GetDescrTipoSensore(int servId, int codPeriferica, int numSensore);

// Four characters: the line as one digit, the module as two, the position in the module; a null
// text for a number whose line does not fit its digit.
QString GetIndirizzoZona(int zona);       // types 7, 8, 10: 128 zones a line, 8 a module
QString GetIndirizzoZona64(int zona);     // type 9: 64 zones a line
QString GetIndirizzoUscita(int uscita);   // types 7, 8, 10: 64 outputs a line, 4 a module
QString GetIndirizzoUscita36(int uscita); // type 9: 36 outputs a line

} // namespace panels
