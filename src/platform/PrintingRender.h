#pragma once
// Draws a job's lines on pages, in a monospace font; shared by the printer and
// the PDF backends.
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace platform {

// A form feed (code 12) starts a new page unless the page is still blank; a form
// feed at the end of the job adds no empty page. False when the device cannot be painted on.
bool DisegnaRighe(QPagedPaintDevice& dispositivo, const QStringList& righe, QString& errore);

} // namespace platform
