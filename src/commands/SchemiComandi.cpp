/*
 * Builds the SQL statements that create each database, as a list of schemas made of a file name
 * and its statements. The trigger tables share ColonneTrigger, appended after their own key
 * columns and closed by the caller's parenthesis; the map tables come from Mappa. ColonneTrigger
 * is initialised at run time, so SchemiComandi must not be called from another file's static
 * initialisers.
 */
#include "commands/ServiziComandi.h"

#include "commands/CatalogoComandi.h"
#include "commands/Macro.h"

namespace commands {
namespace {

// The trigger columns every trigger table has after those naming its point.
const QString ColonneTrigger = QStringLiteral("TipoEvento SHORT, CodPeriferica SHORT, Settore SHORT, "
                                              "NumSensore SHORT, PerTutteLeZone BIT, Dati TEXT (100)");

// `punto` is pasted straight before nomefile, so it must end with a comma and a blank: "NumRele
// SHORT, " gives "CodPeriferica SHORT, NumRele SHORT, nomefile TEXT (255)". The brackets keep left
// and top as column names, since both are words of the SQL dialect.
QString Mappa(const QString& punto) {
    return QStringLiteral("CREATE TABLE Mappa (CodPeriferica SHORT, %1nomefile TEXT (255), [left] SINGLE, "
                          "[top] SINGLE)")
        .arg(punto);
}

} // namespace

QList<platform::dao::Schema> SchemiComandi() {
    // Shared by the two databases whose Rele table is keyed by panel and number alone; the
    // actuations need IdxAttuazione as well and write their own index.
    const QString indiceTrigger = QStringLiteral("CREATE INDEX Rele ON Rele (CodPerifRele ASC, NumRele ASC)");
    // Within each schema a table stands before its index, which cannot be created without it. None
    // of the indexes written here is UNIQUE, so they do not reject duplicate keys.
    return {
        {QStringLiteral("Rele.MDB"),
         {QStringLiteral(
              "CREATE TABLE Reles (CodPeriferica SHORT, NumRele SHORT, abilitato SHORT, DisAuto BIT, "
              "Polarita BIT, Descrizione TEXT (255), TipoIcone SHORT)"),
          QStringLiteral("CREATE INDEX Reles ON Reles (CodPeriferica ASC, NumRele ASC)"),
          QStringLiteral("CREATE TABLE Rele (CodPerifRele SHORT, NumRele SHORT, ") + ColonneTrigger + ')',
          indiceTrigger, Mappa(QStringLiteral("NumRele SHORT, ")),
          QStringLiteral("CREATE INDEX Mappa ON Mappa (CodPeriferica ASC, NumRele ASC)")}},
        {QStringLiteral("Telecom.MDB"),
         {QStringLiteral("CREATE TABLE Telecoms (CodPeriferica SHORT, NumTelecom SHORT, abilitato SHORT, "
                         "DisAuto BIT, Descrizione TEXT (255))"),
          QStringLiteral("CREATE INDEX Telecoms ON Telecoms (CodPeriferica ASC, NumTelecom ASC)"),
          QStringLiteral("CREATE TABLE Telecom (CodPerifTelecomando SHORT, NumTelecom SHORT, ") +
              ColonneTrigger + ')',
          QStringLiteral("CREATE INDEX Telecom ON Telecom (CodPerifTelecomando ASC, NumTelecom ASC)")}},
        {QStringLiteral("TrasmDevice.MDB"),
         {QStringLiteral(
              "CREATE TABLE Reles (CodPeriferica SHORT, NumRele SHORT, abilitato SHORT, DisAuto BIT, "
              "Descrizione TEXT (255), TipoIcone SHORT)"),
          QStringLiteral("CREATE INDEX Reles ON Reles (CodPeriferica ASC, NumRele ASC)"),
          QStringLiteral("CREATE TABLE Rele (CodPerifRele SHORT, NumRele SHORT, ") + ColonneTrigger + ')',
          indiceTrigger, Mappa(QStringLiteral("NumRele SHORT, "))}},
        {QStringLiteral("Attuazioni.MDB"),
         {QStringLiteral(
              "CREATE TABLE Reles (CodPeriferica SHORT, IdxAttuazione SHORT, IdAttuazione SHORT, "
              "NumRele SHORT, abilitato SHORT, DisAuto BIT, Descrizione TEXT (255), TipoIcone SHORT)"),
          QStringLiteral("CREATE INDEX Reles ON Reles (CodPeriferica ASC, IdxAttuazione ASC, NumRele ASC)"),
          QStringLiteral("CREATE TABLE Rele (CodPerifRele SHORT, IdxAttuazione SHORT, NumRele SHORT, ") +
              ColonneTrigger + ')',
          QStringLiteral("CREATE INDEX Rele ON Rele (CodPerifRele ASC, IdxAttuazione ASC, NumRele ASC)"),
          Mappa(QStringLiteral("IdxAttuazione SHORT, NumRele SHORT, "))}},
        SchemaCatalogoComandi(),
        SchemaMacro(),
    };
}

} // namespace commands
