/*
 * Supplies the SQL that creates the two empty panel databases, each schema pairing a file name
 * with its statements in order. Every table comes before the index built on it, and that index
 * carries the table's own name. The statements are only put together as text here; nothing is
 * opened or executed. The numbered sensor columns follow the same 1..4 and 1..5 ranges that
 * copysensore uses for Mappe and TIDE.
 */
#include "panels/SchemiPeriferiche.h"

namespace panels {
namespace {

QStringList TabellePeriferiche() {
    QStringList ausiliari, mappe, tide;
    for (int i = 1; i <= 5; ++i)
        ausiliari << QStringLiteral("Ausiliare%1 TEXT (10)").arg(i);
    // QString::arg replaces every occurrence of %1, so one number fills all three columns: i = 2
    // gives Mappa2, MappaTop2 and MappaLeft2.
    for (int i = 1; i <= 4; ++i)
        mappe << QStringLiteral("Mappa%1 TEXT (255), MappaTop%1 SINGLE, MappaLeft%1 SINGLE").arg(i);
    for (int i = 1; i <= 5; ++i)
        tide << QStringLiteral("TIDE%1 TEXT (10)").arg(i);
    // Only the index on Periferiche is unique here, so a database holds a panel code once; the
    // other indexes accept repeated keys. The two column lists of Sensori go in through a single
    // arg call, which fills %1 and %2 together.
    return {
        QStringLiteral(
            "CREATE TABLE Periferiche (codPeriferica SHORT, descrizione TEXT (255), breve TEXT (50), "
            "locazione TEXT (255), coduso TEXT (10), tipo SHORT, AbilitaReleCentrale BIT, "
            "AbilitaReleCentrale1 BIT, AbilitaReleCentrale2 BIT, Telecomandi SHORT, %1, note MEMO, "
            "MappaTop SINGLE, MappaLeft SINGLE)")
            .arg(ausiliari.join(QStringLiteral(", "))),
        QStringLiteral("CREATE UNIQUE INDEX Periferiche ON Periferiche (codPeriferica ASC)"),
        QStringLiteral("CREATE TABLE Sensori (CodPeriferica SHORT, Slot SHORT, Linea SHORT, Modulo SHORT, "
                       "NumSensore SHORT, descrizione TEXT (255), Ntipo SHORT, Settore SHORT, Zona SHORT, "
                       "Livello SHORT, RichiestoAck SHORT, Azione1 TEXT (255), Azione2 TEXT (255), %1, %2, "
                       "NumSeriale TEXT (8))")
            .arg(mappe.join(QStringLiteral(", ")), tide.join(QStringLiteral(", "))),
        QStringLiteral("CREATE INDEX Sensori ON Sensori (CodPeriferica ASC, Slot ASC, Linea ASC, Modulo ASC, "
                       "NumSensore ASC)"),
        QStringLiteral("CREATE TABLE Settori (CodPeriferica SHORT, NumSettore SHORT, Descrizione TEXT (30), "
                       "Attivo BIT, CodiceUso TEXT (4), MappaTop SINGLE, MappaLeft SINGLE, NoteSett NOTE)"),
        QStringLiteral("CREATE INDEX Settori ON Settori (CodPeriferica ASC,NumSettore ASC)"),
        QStringLiteral(
            "CREATE TABLE Slot (codperiferica SHORT, numslot SHORT, descrizione TEXT (255), "
            "CodEprom TEXT (10), Attivo SHORT, Tipo SHORT, Canale1 TEXT (255), Canale2 TEXT (255))"),
        QStringLiteral("CREATE INDEX Slot ON Slot (codperiferica ASC, numslot ASC)"),
        QStringLiteral("CREATE TABLE Linee (codperiferica SHORT, numslot SHORT, numlinea SHORT, "
                       "descrizione TEXT (255), attiva SHORT)"),
        QStringLiteral("CREATE INDEX Linee ON Linee (codperiferica ASC, numslot ASC, numlinea ASC)"),
        QStringLiteral(
            "CREATE TABLE Zone (codperiferica SHORT, numslot SHORT, numlinea SHORT, numzona SHORT, "
            "descrizione TEXT (255), TipoIcone SHORT)"),
        QStringLiteral(
            "CREATE INDEX Zone ON Zone (codperiferica ASC, numslot ASC, numlinea ASC, numzona ASC)"),
    };
}

} // namespace

// The Periferiche table of Modifica.mdb is keyed by ServId as well as codPeriferica, because the
// same code can occur under different servers; its index does not enforce uniqueness.
QList<platform::dao::Schema> SchemiPeriferiche() {
    return {
        {QStringLiteral("Quorbel.mdb"), TabellePeriferiche()},
        {QStringLiteral("Modifica.mdb"),
         {QStringLiteral(
              "CREATE TABLE Periferiche (ServId SHORT, codPeriferica SHORT, UltimaModifica TEXT(50))"),
          QStringLiteral("CREATE INDEX Periferiche ON Periferiche (ServId ASC, codPeriferica ASC)")}},
    };
}

} // namespace panels
