#pragma once
// Where the panel databases are: the file of each server, the template it is copied from, and
// the change and point databases that a save makes when they are missing.
#include "panels/ServiziPeriferiche.h"

#include <QString>

namespace panels {

// "DBQarn" + two-digit server + ".mdb"; empty for a server outside 1..98.
QString NomeDbPeriferiche(int servId);

// PathDati + "Quorbel.mdb", made from its schema when missing.
QString ModelloPeriferiche();

// cartella + nome, for writing: a missing "Modifica.mdb", "Rele.MDB", "Telecom.MDB",
// "TrasmDevice.MDB" or "Attuazioni.MDB" is made from its schema first.
QString DatabasePerScrivere(const QString& cartella, const QString& nome);

} // namespace panels
