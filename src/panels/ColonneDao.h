#pragma once
// Small reading and writing steps on recordsets, shared by the panel and point databases. They
// follow the house rule: a failing step is remembered (the first error) and the routine goes on.
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace panels {

// A column name as the recordset keys its fields (lower case), made once per name: a name read on
// every row of a large table is then not copied on every row.
const QString& NomeMinuscolo(const QString& nome);
const QString& NomeMinuscolo(const char* nome);

// One column of the current row. Once `errore` holds an error nothing more is read (Null).
QVariant Colonna(const platform::dao::Recordset& rs, const QString& nome, platform::dao::DaoError& errore);
// A column that older tables lack: missing, it reads as Null and sets `mancante`.
QVariant ColonnaFacoltativa(const platform::dao::Recordset& rs, const QString& nome,
                            platform::dao::DaoError& errore, bool& mancante);

// Sets one field of the row being edited; an error is noted and the next fields are still written.
void Scrivi(platform::dao::Recordset& rs, const QString& nome, const QVariant& valore,
            platform::PrimoErrore& e);
// Edits the row that meets the criteria, or adds one when none does (or the table is empty).
// False, with the error noted, when neither could start.
bool ModificaOAggiungi(platform::dao::Recordset& rs, const QString& criterio, const QVariantList& valori,
                       platform::PrimoErrore& e, bool* aggiunta = nullptr);
// Stores the row (a locked one is tried again); an error is noted.
bool Registra(platform::dao::Recordset& rs, platform::PrimoErrore& e);

// Visits in table order the rows of a SELECT; stops at the first error (also one `riga` sets).
platform::dao::DaoError
PerOgniRiga(platform::dao::Database& db, const QString& sql, const QVariantList& valori,
            const std::function<void(const platform::dao::Recordset&, platform::dao::DaoError&)>& riga);

// Runs `lavoro` on the database at `file` in one transaction, committed at the end with what
// succeeded. When it met a missing column (3265) and `aggiornamenti` are given, it is rolled
// back, the statements run (each may fail on its own) and the work runs once more. Returns the
// first error of the last run.
platform::dao::DaoError
InTransazione(const QString& file, const QStringList& aggiornamenti,
              const std::function<void(platform::dao::Database&, platform::PrimoErrore&)>& lavoro);

} // namespace panels
