#pragma once
// Where the windows an event brings up go, and where the windows the operator types in go, so
// that neither hides the other: the event windows (acknowledgement, message box) stack upwards
// from the bottom right corner of the screen, in a column of fixed width; a login or password
// window is centred in the part of the screen left of that column.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace core {

constexpr int LarghezzaFinestraEvento = 480; // every event window is this wide (before scaling)
constexpr int MargineEventi = 8;             // between the event windows and the screen's edge

// The column of `area` the event windows take, with its margins.
QRect ColonnaEventi(const QRect& area, int larghezza = LarghezzaFinestraEvento);
// The top-left corner of each frame, the first at the bottom and each next one above; a stack
// taller than the area goes on from its top (nothing is placed off the screen).
QVector<QPoint> PilaFinestreEvento(const QRect& area, const QVector<QSize>& cornici);
// A frame of `cornice` centred in the part of `area` left of `colonna`; where it does not fit
// there, at the left edge (and centred on the area when it is wider than the whole area).
QPoint PosizioneFuoriColonna(const QRect& area, const QRect& colonna, const QSize& cornice);

} // namespace core
