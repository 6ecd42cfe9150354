#pragma once
// One statement on a station database file (looked up as the station looks its files up), for the
// tests that set a station folder up before they start it; a failure fails the test with the cause.
#include <QString>
#include <QVariantList>

namespace testsupport {

bool Esegui(const QString& file, const QString& sql, const QVariantList& valori = {});

} // namespace testsupport
