#pragma once
// The station's own settings: PathBase + "corvel.ini" (QSettings INI format), keys "group/key".
// Before Load, or after Reset, the settings live in memory only: Value gives what SetValue put
// there, else the default. After Load, SetValue writes through to the file at once.
#include <QString>
#include <QVariant>

namespace platform::Settings {

void Load(const QString& iniPath);
QVariant Value(const QString& key, const QVariant& def = {}); // "group/key"
void SetValue(const QString& key, const QVariant& value);
void Reset();   // tests: forgets the file and every value (the file itself is left as it is)
QString File(); // the loaded file, empty before Load

} // namespace platform::Settings
