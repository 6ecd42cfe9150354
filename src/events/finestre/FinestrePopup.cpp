/*
 * Forwards plain functions to the static methods of the four pop-up classes, so callers can open,
 * close or find a window without including its class. Opening reports whether Mostra returned a
 * window; closing returns nothing.
 */
#include "events/finestre/FinestrePopup.h"

#include "events/finestre/FrmClickDestro.h"
#include "events/finestre/FrmClickRele.h"
#include "events/finestre/FrmClickSensore.h"
#include "events/finestre/FrmClickperiferica.h"

namespace events {

bool MostraFrmClickDestro() {
    return FrmClickDestro::Mostra() != nullptr;
}
bool MostraFrmClickRele() {
    return FrmClickRele::Mostra() != nullptr;
}
bool MostraFrmClickSensore() {
    return FrmClickSensore::Mostra() != nullptr;
}
bool MostraFrmClickperiferica() {
    return FrmClickperiferica::Mostra() != nullptr;
}
void ChiudiClickDestroAttiva() {
    FrmClickDestro::ChiudiClickDestroAttiva();
}
void ChiudiReleClickAttiva() {
    FrmClickRele::ChiudiReleClickAttiva();
}
void ChiudiSensoreClickAttiva() {
    FrmClickSensore::ChiudiSensoreClickAttiva();
}
void ChiudiPerifericaClickAttiva() {
    FrmClickperiferica::ChiudiPerifericaClickAttiva();
}

// Gives the instance its class currently holds and creates none. A code outside the four gives
// nullptr too, so the caller can't tell it from a window that is not loaded.
QWidget* PopupAperto(int codice) {
    switch (codice) {
    case FinestraClickDestro:
        return FrmClickDestro::Istanza();
    case FinestraClickRele:
        return FrmClickRele::Istanza();
    case FinestraClickSensore:
        return FrmClickSensore::Istanza();
    case FinestraClickPeriferica:
        return FrmClickperiferica::Istanza();
    default:
        return nullptr;
    }
}

} // namespace events
