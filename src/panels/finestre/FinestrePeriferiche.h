#pragma once
// The panel windows the main window's menus open; each returns whether it is shown.
namespace panels {

bool MostraFrmLPeriferiche();
bool MostraFrmElPeriferiche(bool alfabetico);
bool MostraFrmTipiSensori();
void ChiudiFinestrePeriferiche(); // the program's end and tests

} // namespace panels
