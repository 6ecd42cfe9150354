#pragma once
// A fresh folder per test, removed at the end; paths end with '/' as the
// program folder and the data folder do.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString Path() const { return dir_.path() + "/"; }
    QString File(const QString& name) const { return Path() + name; }

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
