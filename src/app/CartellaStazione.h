#pragma once
// A new station folder: DIR/ (program folder) and DIR/dati/ (data folder) with what the
// program needs to start. Safe to run again: nothing that exists is overwritten.
#include <QString>

namespace app {

// Makes DIR/, DIR/dati/, DIR/dati/icons/ and DIR/dati/map/, the missing databases, the missing
// language files and a default corvel.ini. False, with the reasons in `errore`, when some
// part could not be made; the other parts are made all the same.
bool CreaCartellaStazione(const QString& dir, QString* errore = nullptr);

// One station per folder: a write lock on DIR/corvel.lock, held until the process ends (the
// system drops it however the process ends, so a killed station leaves no stale lock). -1, with
// the reason naming the folder and the process that holds it in `errore`, when it is taken.
int BloccaCartellaStazione(const QString& dir, QString* errore);

} // namespace app
