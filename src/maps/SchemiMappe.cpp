/*
 * Describes the map database as data: two tables, each followed by its index on IdMappa.
 */
#include "maps/SchemiMappe.h"

namespace maps {

platform::dao::Schema SchemaMappe() {
    // Neither index is UNIQUE, so the database itself accepts two rows with one IdMappa.
    return {QStringLiteral("Mappe.mdb"),
            {QStringLiteral("CREATE TABLE Mappe (IdMappa SHORT, Abilitato BIT, Descrizione TEXT (100), "
                            "Livello SHORT, Main BIT, NomeFile TEXT (255), Layout TEXT (100), Bmp BIT)"),
             QStringLiteral("CREATE INDEX IdMappa ON Mappe (IdMappa ASC)"),
             QStringLiteral("CREATE TABLE Item (IdMappa SHORT, TipoItem SHORT, [Left] SINGLE, [Top] SINGLE, "
                            "Dati TEXT (50))"),
             QStringLiteral("CREATE INDEX IdMappa ON Item (IdMappa ASC)")}};
}

} // namespace maps
