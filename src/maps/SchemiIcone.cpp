/*
 * Gives a new station's icon database as data: file name and one table, no rows.
 */
#include "maps/SchemiIcone.h"

namespace maps {

platform::dao::Schema SchemaIcone() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("cfgico.mdb");
    s.Statements << QStringLiteral(
        "CREATE TABLE icone (tipo SHORT, idIcone SHORT, FileIcone TEXT(255), Descrizione TEXT(50))");
    return s;
}

} // namespace maps
