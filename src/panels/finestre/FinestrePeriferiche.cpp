/*
 * Entry points through which the menus open the panel windows, plus a sweep that closes them all;
 * WA_DeleteOnClose defers deletion, so the pointers in the loop stay valid.
 */
#include "panels/finestre/FinestrePeriferiche.h"

#include "panels/finestre/FrmElPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmTipiSensori.h"

#include <QApplication>

namespace panels {

bool MostraFrmLPeriferiche() {
    return FrmLPeriferiche::Mostra() != nullptr;
}

bool MostraFrmElPeriferiche(bool alfabetico) {
    return FrmElPeriferiche::Mostra(alfabetico) != nullptr;
}

bool MostraFrmTipiSensori() {
    return FrmTipiSensori::Mostra() != nullptr;
}

void ChiudiFinestrePeriferiche() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FinestraPeriferiche*>(w)) w->close();
}

} // namespace panels
