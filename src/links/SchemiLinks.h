#pragma once
// The links database "Links.mdb" of the program folder, as a new station gets it: every table
// empty, so the station starts as Stand Alone station 1 without links.
#include "platform/dao/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace links {

inline constexpr const char* NomeDbLinks = "Links.mdb";

QList<platform::dao::Schema> SchemiLinks();

// The tables of Links.mdb, in the order they are made, and the CREATE TABLE of one of them
// (empty for a name that is not one of them). The loaders make a missing table with it.
QStringList TabelleLinks();
QString CreaTabellaLinks(const QString& tabella);

} // namespace links
