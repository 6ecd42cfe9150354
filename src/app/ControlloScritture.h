#pragma once
// Start-up: what the station writes must be writable, or event rows and error reports are lost
// with nobody told. Checked: the data folder (every database writes its journal next to it, and
// missing databases are made there), eqarn.mdb, the panel databases DBQarnNN.mdb, Modifica.mdb and
// the error log. A file that does not exist yet is made in the folder when needed, so the folder
// answers for it.
#include <QString>
#include <QStringList>

#include <functional>

namespace app {

// Why `percorso` cannot be written now, empty when it can: a missing folder, no permission, a
// read-only or full file system (a folder with less than SpazioMinimo bytes free).
using ProvaScrittura = std::function<QString(const QString& percorso, bool cartella)>;
QString ProvaScritturaSistema(const QString& percorso, bool cartella);
constexpr qint64 SpazioMinimo = 1024 * 1024;

// What the check looks at, the data folder first; files that do not exist are left out.
QStringList DaControllare();

// Checks each; what cannot be written is logged, and named with its reason in a standing warning
// of the main window (core::Avviso::Scritture), without a box that would hold up the start-up.
// A change of what fails is logged again; the warning clears when all can be written. Returns
// those "path: reason" lines.
QStringList ControllaScritture(const ProvaScrittura& prova = ProvaScritturaSistema);
// The check again while the warning stands (the main Tick, every 20 ticks): a freed disk or a
// folder made writable clears it.
void RicontrollaScritture();
void ResetControlloScritture(); // tests: nothing shown

} // namespace app
