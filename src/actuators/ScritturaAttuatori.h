#pragma once
// The writing steps the actuator databases share: a point's settings row edited in place (or
// added), a device table rewritten whole, and the registration of a point (its row, its
// triggers, the automation tree), each in one transaction and reported once with its own text.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace actuators {

// A row's values by column, in the order they are written.
using ValoriRiga = QVector<QPair<QString, QVariant>>;

// The row of `tabella` that meets `criterio` (its values bound from `chiave`) takes `valori`; a
// new one is added when none does. `aggiornamenti` add the columns an older file lacks (then the
// write is tried once more). A failure leaves the row as it was and is reported with `testoErrore`.
void ScriviRigaPunto(const QString& file, const QStringList& aggiornamenti, const QString& tabella,
                     const QString& criterio, const QVariantList& chiave, const ValoriRiga& valori,
                     const QString& testoErrore);

// Every row of `tabella` replaced by `righe` (`aggiornamenti` as above); a failure leaves the
// table as it was and is reported with `testoErrore`.
void RiscriviTabella(const QString& file, const QStringList& aggiornamenti, const QString& tabella,
                     const QVector<ValoriRiga>& righe, const QString& testoErrore);

// A point saved from its settings window: each step runs even when one before it failed, then the
// automation tree is rebuilt; a step that fails is reported once at the end with `testoErrore`.
void RegPunto(const QVector<std::function<void()>>& passi, const QString& testoErrore);

} // namespace actuators
