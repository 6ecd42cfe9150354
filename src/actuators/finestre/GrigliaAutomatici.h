#pragma once
// The trigger tab the actuator settings windows share: the point's triggers in a grid (event
// code, panel, sector, element) and the removal of the selected one (marked -1, dropped on save).
#include "panels/RecordAutomatico.h"

class QTableWidget;
class QWidget;

namespace actuators {

QTableWidget* NuovaGrigliaAutomatici(QWidget* genitore);
void RiempiGrigliaAutomatici(QTableWidget* griglia, const panels::ListaAutomatici& lista, int numero);
// Marks the trigger of the selected row deleted; false (and a beep) with no row selected.
bool TogliAutomaticoSelezionato(QTableWidget* griglia, panels::ListaAutomatici& lista);

} // namespace actuators
