#pragma once
// The panel listing and the printed data sheet of one panel (print channel 3), and the sensor
// types' descriptions they and the sensor windows show.
#include "panels/RecordPeriferica.h"

#include <QString>
#include <QVector>

namespace panels {

// The name of a sensor type in the sensor icon set; a type without one shows its number.
QString DescrTipoSensore(int tipo);

struct RigaElencoPeriferiche {
    QString Chiave;      // " 01-005", or " 005" on a Stand Alone station
    QString Descrizione; // " descrizione "
    int Indice = 0;      // in ListaPeriferiche
};
// Every live panel known to the station, ordered by key or (alfabetico) by description; equal
// texts keep the index order.
QVector<RigaElencoPeriferiche> LoadElencoPeriferiche(bool alfabetico);

constexpr int CanaleSchedePeriferiche = 3;
bool StampanteSchedePeriferiche(); // print channel 3 can be printed on now
void StampaElencoPeriferiche(const QVector<RigaElencoPeriferiche>& righe);
// The data sheet of one panel, ended by a form feed; nothing when the channel does not open.
void StampaSchedePeriferiche(int servId, int codPeriferica);

} // namespace panels
