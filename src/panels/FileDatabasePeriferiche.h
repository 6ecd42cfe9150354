#pragma once
// Where the panel databases are: the file of each server, the template it is copied from, and
// the change and point databases that a save makes when they are missing.
#include <QString>

namespace panels {

bool IsServerValido(int servId); // 1..98: the servers that have a panel database

// "DBQarn" + two-digit server + ".mdb"; empty for a server outside 1..98.
QString NomeDbPeriferiche(int servId);

// PathDati + "Quorbel.mdb", made from its schema when missing.
QString ModelloPeriferiche();

// The panel database of a server in `cartella`; empty for a server outside 1..98 or no folder. With `crea`,
// a missing one is copied from the template first.
QString DbPerifericheServer(int servId, const QString& cartella, bool crea);

// cartella + nome, for writing: a missing "Modifica.mdb", "Rele.MDB", "Telecom.MDB",
// "TrasmDevice.MDB" or "Attuazioni.MDB" is made from its schema first.
QString DatabasePerScrivere(const QString& cartella, const QString& nome);

} // namespace panels
