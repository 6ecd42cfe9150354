/*
 * Builds the text shown when a database cannot be opened. TestoDatabaseIlleggibile puts together
 * the fixed first line, the file and the layer's description, then ends with the advice Consiglio
 * picks from the error number. The advice names the station's program folder, so PathBase should
 * be set before a failure is reported.
 */
#include "core/MessaggiDatabase.h"

#include "core/GlobaliCore.h"

#include <QStringList>

namespace core {

using namespace platform::dao;

const QString TestoErroreApertura = QStringLiteral("error opening DataBase or SHARE missing");

namespace {

QString Consiglio(int numero) {
    const QString crea = QStringLiteral("corvel --create-station ") + PathBase;
    // Codes that call for the same action share one text. An unknown table or column counts as a
    // damaged file, because the file was found but does not hold what was expected. Only the texts
    // that suggest creating databases contain %1 and take the command.
    switch (numero) {
    case ErrFileNotFound:
    case ErrBadPath:
        return QStringLiteral(
                   "The file is missing. If its folder is on a network share, check that the share is "
                   "mounted; else put the file back from a backup copy, or make the missing databases "
                   "with: %1 (it never overwrites a database). Then start the station again.")
            .arg(crea);
    case ErrBadFormat:
    case ErrUnknownTable:
    case ErrUnknownColumn:
        return QStringLiteral(
                   "The file is damaged or is not this database. Close the station, move the file "
                   "aside (keep it for inspection), put back a copy from the last backup or make a "
                   "new empty one with: %1. Then start the station again.")
            .arg(crea);
    case ErrCannotOpen:
    case ErrReadOnly:
        return QStringLiteral(
            "The file cannot be opened: check that the station's user may read and write the "
            "file and its folder, and that a network share holding them is mounted. Then "
            "start the station again.");
    case ErrLocked:
    case ErrTableLocked:
        return QStringLiteral(
            "Another program holds the file locked: close it, then start the station again.");
    // Codes not listed above still get a general hint, so the message never ends without advice.
    default:
        return QStringLiteral("Check the file and its folder, then start the station again.");
    }
}

} // namespace

QString TestoDatabaseIlleggibile(const QString& file, const DaoError& errore) {
    QStringList righe{TestoErroreApertura, file};
    // An empty description is left out, which gives three lines instead of four and no blank one.
    if (!errore.Description.isEmpty()) righe << errore.Description;
    righe << Consiglio(errore.Number);
    return righe.join(QLatin1Char('\n'));
}

} // namespace core
