/*
 * Builds a file name and one creation statement as data; nothing here opens or creates the
 * database.
 */
#include "events/SchemaEventi.h"

namespace events {

platform::dao::Schema SchemaEqarn() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("eqarn.mdb");
    // No key or unique index, so identical events can each keep a row; text over 4 characters does
    // not fit OperatoreEvento.
    s.Statements << QStringLiteral("CREATE TABLE eventi ("
                                   "CodPeriferica SHORT, ServId SHORT, NumSettore SHORT, TipoEvento SHORT, "
                                   "NumZona SHORT, oraEvento TEXT(8), dataEvento DATETIME, stato SHORT, "
                                   "EvAck SHORT, OperatoreEvento TEXT(4), Jolly SHORT)");
    return s;
}

} // namespace events
