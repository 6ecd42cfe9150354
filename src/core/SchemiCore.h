#pragma once
// The empty databases of the application core, as a new station gets them.
#include "core/GlobaliCore.h"
#include "platform/dao/Schema.h"

#include <QList>
#include <QString>
#include <QVector>

namespace core {

// What a new station's cfg.MDB and suoni.MDB hold besides their empty tables.
struct ContenutoNuovaStazione {
    RecordFiltriEventi Filtri; // the per-event settings, in the first row of "config"
    struct Suono {
        QString Descrizione, File; // the file relative to the program folder
    };
    QVector<Suono> Suoni; // sound slots 1, 2, ... in order; the others stay empty
};

// cfg.MDB (tables Parametri and config) and suoni.MDB (table Suoni), both in the program folder;
// without `nuova` the per-event columns stay Null (the defaults) and every sound slot is empty.
QList<platform::dao::Schema> SchemiCore(const ContenutoNuovaStazione* nuova = nullptr);

} // namespace core
