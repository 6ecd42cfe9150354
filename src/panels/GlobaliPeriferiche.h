#pragma once
// Globals of the panel model: the copy the settings windows edit and their edit cursors (the
// list of every loaded panel is in ServiziPeriferiche.h, which the links use).
#include "panels/RecordPeriferica.h"
#include "panels/ServiziPeriferiche.h"

#include <QVector>

namespace panels {

// The panel being edited by the settings windows; nothing reaches a database before it is saved.
extern RecordPeriferica PerEdit;

// Edit cursors of the settings windows.
extern int SlotCorrente;
extern int LineaCorrente;
extern int ModuloCorrente;
extern int NumSensoreCorrente;
extern int ElementoInModifica;
extern int AusiliareCorrente;
extern bool NuovoElemento; // set while a window creates a new sensor, zone or element

// Roles in which the panel settings window opens the output windows.
extern bool ReleDaTrasmDevice;
extern bool ReleDaVendrasol;
extern bool ReleDaAttuazione;

void ResetGlobaliPeriferiche(); // tests: no panels, a cleared PerEdit, cursors 0, flags cleared

} // namespace panels
