/*
 * Defines the state shared by the settings windows and the panel list, and a function that puts it
 * back to its starting values.
 */
#include "panels/GlobaliPeriferiche.h"

namespace panels {

// Starts with one entry because entry 0 is a placeholder: panels are at 1..NumPeriferiche, and the
// reset must keep that size.
QVector<RecordPeriferica> ListaPeriferiche(1);
int NumPeriferiche = 0;
RecordPeriferica PerEdit;

int SlotCorrente = 0;
int LineaCorrente = 0;
int ModuloCorrente = 0;
int NumSensoreCorrente = 0;
int ElementoInModifica = 0;
int AusiliareCorrente = 0;
bool NuovoElemento = false;

bool ReleDaTrasmDevice = false;
bool ReleDaVendrasol = false;
bool ReleDaAttuazione = false;

void ResetGlobaliPeriferiche() {
    ListaPeriferiche = QVector<RecordPeriferica>(1);
    NumPeriferiche = 0;
    PerEdit = RecordPeriferica{};
    SlotCorrente = LineaCorrente = ModuloCorrente = NumSensoreCorrente = ElementoInModifica = 0;
    AusiliareCorrente = 0;
    NuovoElemento = false;
    ReleDaTrasmDevice = ReleDaVendrasol = ReleDaAttuazione = false;
}

} // namespace panels
