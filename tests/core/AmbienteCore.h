#pragma once
// Fixture of the core tests: every global reset, program folder and data folder in a temp dir,
// the error log in a file there, scripted dialogs.
#include "core/GlobaliCore.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include "support/LogErrori.h"
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace testcore {

using testsupport::Segnalazione;

class AmbienteCore : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati);
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::ImpostaDialoghi(&dialoghi);
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // Every report written to the error log so far.
    QList<Segnalazione> Log() const { return testsupport::LeggiLogErrori(dir.File("corvel.log")); }
    QStringList TestiLog() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }
    bool Segnalato(const QString& testo, int numero) const {
        for (const auto& s : Log())
            if (s.Testo == testo && s.Numero == numero) return true;
        return false;
    }

    // A new database in the program folder, made by the statements; fails the test on error.
    void NuovoDb(const QString& nome, const QStringList& istruzioni) {
        auto db = platform::dao::Database::Create(core::PathBase + nome);
        ASSERT_TRUE(db.IsOpen()) << db.LastError().Description.toStdString();
        for (const QString& sql : istruzioni)
            ASSERT_TRUE(db.Execute(sql))
                << sql.toStdString() << ": " << db.LastError().Description.toStdString();
        db.Close();
    }
    void Esegui(const QString& nome, const QString& sql, const QVariantList& parametri = {}) {
        auto db = platform::dao::Database::Open(core::PathBase + nome);
        ASSERT_TRUE(db.IsOpen()) << db.LastError().Description.toStdString();
        ASSERT_TRUE(db.Execute(sql, parametri))
            << sql.toStdString() << ": " << db.LastError().Description.toStdString();
        db.Close();
    }

    testsupport::TempDir dir;
    platform::DialoghiScriptati dialoghi;
};

} // namespace testcore
