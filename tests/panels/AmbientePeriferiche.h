#pragma once
// Fixture of the panel and point tests: a station folder in a temp dir (program folder and data
// folder with the databases a new station gets), the error log in a file there, every global
// reset. Event codes 1..30 are zone codes.
#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/SchemiPeriferiche.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include "support/LogErrori.h"
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace testpanels {

using testsupport::Segnalazione;

class AmbientePeriferiche : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati);
        links::ResetLinks(); // the station record and the master connection take the program folder
        events::MaxCodEvento = 125;
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        for (int c = 1; c <= 30; ++c)
            events::CodiciEvento[c].EventodiZona = true;
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        if (CreaDatabase()) {
            for (const auto& s : panels::SchemiPeriferiche() + commands::SchemiComandi())
                ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + s.FileName, s))
                    << s.FileName.toStdString();
        }
    }
    void TearDown() override { testsupport::ResetTutto(); }
    // A fixture that builds its own databases says so.
    virtual bool CreaDatabase() const { return true; }

    // Every report written to the error log so far.
    QList<Segnalazione> Log() const { return testsupport::LeggiLogErrori(dir.File("corvel.log")); }
    QStringList TestiLog() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }
    bool Segnalato(const QString& inizio) const {
        for (const auto& s : Log())
            if (s.Testo.startsWith(inizio)) return true;
        return false;
    }

    // Runs statements on a database of the data folder (made when missing); fails the test on error.
    void Esegui(const QString& nome, const QStringList& istruzioni, const QVariantList& parametri = {}) {
        const QString percorso = platform::dao::ResolveFileName(core::PathDati + nome);
        auto db = QFile::exists(percorso) ? platform::dao::Database::Open(percorso)
                                          : platform::dao::Database::Create(percorso);
        ASSERT_TRUE(db.IsOpen()) << db.LastError().Description.toStdString();
        for (const QString& sql : istruzioni)
            ASSERT_TRUE(db.Execute(sql, parametri))
                << sql.toStdString() << ": " << db.LastError().Description.toStdString();
        db.Close();
    }
    // A database of the data folder by name, or any by its full path.
    static QString Percorso(const QString& nome) {
        return nome.startsWith('/') ? nome : core::PathDati + nome;
    }
    // One value of the first row a SELECT gives, or an invalid QVariant.
    QVariant Valore(const QString& nome, const QString& select, const QVariantList& parametri = {}) {
        auto db = platform::dao::Database::Open(Percorso(nome), true);
        auto rs = db.OpenRecordset(select, platform::dao::RecordsetType::Snapshot, parametri);
        QVariant v;
        if (rs.IsOpen() && rs.RecordCount() > 0 && rs.MoveFirst()) v = rs.Field(rs.FieldNames().value(0));
        rs.Close();
        db.Close();
        return v;
    }
    int Conta(const QString& nome, const QString& tabella, const QString& dove = "1=1",
              const QVariantList& p = {}) {
        return Valore(nome, "SELECT count(*) AS n FROM " + tabella + " WHERE " + dove, p).toInt();
    }
    QStringList Colonne(const QString& nome, const QString& tabella) {
        auto db = platform::dao::Database::Open(Percorso(nome), true);
        auto rs = db.OpenRecordset(tabella, platform::dao::RecordsetType::Snapshot);
        const QStringList c = rs.FieldNames();
        rs.Close();
        db.Close();
        return c;
    }
    bool Tabella(const QString& nome, const QString& tabella) {
        auto db = platform::dao::Database::Open(Percorso(nome), true);
        const bool c = db.TableExists(tabella);
        db.Close();
        return c;
    }

    // A MON node whose leaves name the given servers, with their folders (local connections).
    void NodoMonitor(const QList<QPair<int, QString>>& server) {
        const int nodo = links::AddNodoLinks("MON");
        for (const auto& [servId, cartella] : server) {
            links::RecordConnessione c;
            links::InitConnessione(c, links::ConnMonitor);
            c.ServId = servId;
            c.Connessione = 1;
            c.DBPath = cartella;
            links::Links.Monitor.push_back(c);
            ++links::Links.NumMonitor;
            links::NodiLinks[nodo].Foglie.push_back({links::TipoLink::MON, links::Links.NumMonitor, {}});
            ++links::NodiLinks[nodo].NumFoglie;
        }
    }

    testsupport::TempDir dir;
};

} // namespace testpanels
