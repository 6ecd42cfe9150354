#pragma once
// The panel pop-ups: shown on the context their openers set (events/PopupPeriferica.h), closed by
// their own buttons or from outside.
class QWidget;

namespace events {

bool MostraFrmClickDestro();     // on KeyClickDestro and ElementoClickDestro
bool MostraFrmClickRele();       // on ItemClick, commanding the selected key
bool MostraFrmClickSensore();    // on ItemClick, commanding the selected key
bool MostraFrmClickperiferica(); // on the selected key
void ChiudiClickDestroAttiva();
void ChiudiReleClickAttiva();
void ChiudiSensoreClickAttiva();
void ChiudiPerifericaClickAttiva();
QWidget* PopupAperto(int codiceFinestra); // the loaded pop-up of a window code, nullptr none

} // namespace events
