#pragma once
// Globals of the panel model: every loaded panel, the copy the settings windows edit and their
// edit cursors.
#include "panels/RecordPeriferica.h"

#include <QVector>

namespace panels {

// Entries 1..NumPeriferiche (entry 0 unused). It only grows while the program runs: a deleted
// panel keeps its entry (ServId 0, CodPeriferica 0, Cancellata), so indexes held elsewhere stay
// valid until the next load.
extern QVector<RecordPeriferica> ListaPeriferiche;
extern int NumPeriferiche;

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
