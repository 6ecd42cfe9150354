/*
 * Routes each read and write to one of two stores, the INI file or a hash, by whether g_ini is
 * set.
 */
#include "platform/Settings.h"

#include <QHash>
#include <QSettings>
#include <QtGlobal>
#include <memory>

namespace platform::Settings {
namespace {
std::unique_ptr<QSettings> g_ini;
QHash<QString, QVariant> g_memory; // before Load
} // namespace

void Load(const QString& iniPath) {
    g_ini = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    // Values set earlier are dropped, not merged into the file.
    g_memory.clear();
    // A failed read only warns: g_ini stays set, so later calls still go to it.
    if (g_ini->status() != QSettings::NoError)
        qWarning().noquote() << "corvel: cannot read the settings file" << iniPath;
}

QVariant Value(const QString& key, const QVariant& def) {
    if (g_ini) return g_ini->value(key, def);
    return g_memory.value(key, def);
}

void SetValue(const QString& key, const QVariant& value) {
    if (!g_ini) {
        g_memory.insert(key, value);
        return;
    }
    g_ini->setValue(key, value);
    // Without sync the write would wait, and status() could not yet show its failure.
    g_ini->sync();
    if (g_ini->status() != QSettings::NoError)
        qWarning().noquote() << "corvel: cannot write the settings file" << g_ini->fileName();
}

void Reset() {
    g_ini.reset();
    g_memory.clear();
}

QString File() {
    return g_ini ? g_ini->fileName() : QString();
}

} // namespace platform::Settings
