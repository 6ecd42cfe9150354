/*
 * Builds the SQL for the empty actuator databases, as lists that pair a file name with its CREATE
 * statements, each index after the table it needs. Where a device has numbered points, one table
 * holds the devices, a second the points and a third the triggers of those points. Rows are tied
 * together by their number columns alone: no statement declares a key or a constraint, so the code
 * that writes the rows must keep them consistent.
 */
#include "actuators/SchemiAttuatori.h"

namespace actuators {

namespace {

// Goes into the four trigger tables (Relay, VideoTape, VideoCamera, CmdShell) after the columns
// that name the point. It has no leading comma and no closing bracket, so each statement supplies
// both. A column added here reaches only files created afterwards; an existing file needs an ALTER
// TABLE, like those Telecamere.cpp keeps for VideoCamera.
const QString ColonneTrigger = QStringLiteral("TipoEvento SHORT, CodPeriferica SHORT, Settore SHORT, "
                                              "NumSensore SHORT, PerTutteLeZone BIT, Dati TEXT (100)");

} // namespace

// Password, left and top stand in square brackets because they are reserved words in Access SQL.
// The two indexes are not UNIQUE, so a second row for the same relay is accepted.
QList<platform::dao::Schema> SchemiAttuatoriBase() {
    return {
        {QStringLiteral("Relay.MDB"),
         {QStringLiteral("CREATE TABLE Dulvo (Tipo SHORT, iddulvo SHORT, AddrLed TEXT (50), Irq LONG, "
                         "Card_Index LONG)"),
          QStringLiteral("CREATE TABLE Relays (iddulvo SHORT, NumRelay SHORT, abilitato SHORT, TLed SHORT, "
                         "SLed LONG, BLed SHORT, FLed SHORT, DisAuto BIT, Descrizione TEXT (50))"),
          QStringLiteral("CREATE INDEX Relays ON Relays (iddulvo ASC, NumRelay ASC)"),
          QStringLiteral("CREATE TABLE Relay (iddulvo SHORT, NumRelay SHORT, ") + ColonneTrigger + ')',
          QStringLiteral("CREATE INDEX Relay ON Relay (iddulvo ASC, NumRelay ASC)")}},
        {QStringLiteral("VideoTape.MDB"),
         {QStringLiteral("CREATE TABLE Tape (idTape SHORT, Tipo SHORT, Porta SHORT, Baude TEXT (20), "
                         "Parita TEXT (5), DataBit TEXT (5), StopBit TEXT (5))"),
          QStringLiteral("CREATE TABLE VideoTapes (idTape SHORT, NumVideoTape SHORT, Abilitato SHORT, "
                         "Descrizione TEXT (50), Comando TEXT (100), Comando2 TEXT (100), DisAuto BIT, "
                         "Tipo SHORT)"),
          QStringLiteral("CREATE TABLE VideoTape (idTape SHORT, NumVideoTape SHORT, ") + ColonneTrigger +
              ')'}},
        {QStringLiteral("VideoCamera.MDB"),
         {QStringLiteral(
              "CREATE TABLE Camera (idCamera SHORT, Tipo SHORT, Indirizzo TEXT (255), "
              "Descrizione TEXT (255), UserId TEXT (100), [Password] TEXT (100), Resolution SHORT, "
              "TipoCamera SHORT, Twip SHORT, ZOLT BIT)"),
          QStringLiteral("CREATE TABLE VideoCameras (idCamera SHORT, NumVideoCamera SHORT, Abilitato SHORT, "
                         "Descrizione TEXT (50), DisAuto BIT, Avvio BIT, SalvaFile BIT, AutoSalvaFile BIT, "
                         "FileName TEXT (255), Secondi SHORT, Minuti SHORT, AbilitaChiudiPreset BIT, "
                         "AbilitaAutoPreset BIT, ChiudiPreset SHORT, Tipo SHORT)"),
          QStringLiteral("CREATE TABLE Mappa (idCamera SHORT, NumVideoCamera SHORT, nomefile TEXT (255), "
                         "[left] SINGLE, [top] SINGLE)"),
          QStringLiteral("CREATE TABLE VideoCamera (idCamera SHORT, NumVideoCamera SHORT, ") +
              ColonneTrigger +
              QStringLiteral(", NumPreset SHORT, NumSecondi SHORT, AttivaVideoRegistrato BIT, "
                             "AttivaSalvaFrame BIT)")}},
    };
}

// Shell commands have no device level: IdShell alone names the point, in its settings and in its
// triggers.
QList<platform::dao::Schema> SchemiAttuatoriDati() {
    return {{QStringLiteral("CmdShell.mdb"),
             {QStringLiteral("CREATE TABLE CmdShells (IdShell SHORT, Abilitato SHORT, Descrizione TEXT (50), "
                             "Comando TEXT (255), DisAuto BIT)"),
              QStringLiteral("CREATE TABLE CmdShell (IdShell SHORT, ") + ColonneTrigger + ')'}}};
}

} // namespace actuators
