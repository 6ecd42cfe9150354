#pragma once
// The demo station running in this test's process, as main assembles it (the backdrop, the main
// window and every service the shell installs), on its own folder, with the panel simulator on
// its line; an operator logs in through the login window. Tests drive the simulator and the
// windows and read the station's databases and lists.
#include "ProgrammiStazione.h"
#include "app/finestre/Bianco.h"
#include "core/GlobaliCore.h"
#include "events/RigheEventi.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/frmpassw.h"
#include "platform/dao/Dao.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testtools {

class StazioneInProcesso : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        const QString simulatore =
            Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
        if (simulatore.isEmpty() || ProgrammaDemo().isEmpty())
            GTEST_SKIP() << "corvel-simpanel and corvel-demo are built with the tests";
        stazione = dir.Path() + QStringLiteral("demo/");
        ASSERT_EQ(EseguiDemo(stazione).Codice, 0);
        QFile f(stazione + QStringLiteral("operatori-demo.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& riga : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!riga.startsWith(QLatin1Char('#')) && riga.size() > 5)
                password.insert(riga.left(4), riga.mid(5).trimmed());
        ASSERT_EQ(password.size(), 2);
        if (PrimaDellAvvio) PrimaDellAvvio();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(AvviaSimulatore(sim, simulatore, stazione));
        core::PathBase = stazione;
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
    }
    void TearDown() override {
        bianco.reset();
        testsupport::ResetTutto();
    }

    // Runs the station's timers until `fatto` or the time is up.
    bool Attendi(const std::function<bool()>& fatto) {
        return QTest::qWaitFor(
            [&] {
                registroSim += sim.p.readAllStandardError();
                return fatto();
            },
            kAttesaMs);
    }
    void Istruzione(const QString& testo) { sim.p.write((testo + QLatin1Char('\n')).toUtf8()); }
    // The operator types code and password in the login window.
    bool Accedi(const QString& codice) {
        if (!Attendi([] { return operators::frmpassw::Istanza() != nullptr; })) return false;
        operators::frmpassw* w = operators::frmpassw::Istanza();
        w->Codice()->setText(codice);
        w->Password()->setText(password.value(codice));
        QTest::keyClick(w->Password(), Qt::Key_Return);
        return Attendi([&] { return operators::OperatoreCorrente.CodOperatore == codice; });
    }
    // Rows of the station's event table matching the condition.
    int Righe(const QString& dove, const QVariantList& valori = {}) const {
        events::AttendiRigheEventi();
        platform::dao::Database db =
            platform::dao::Database::Open(stazione + QStringLiteral("dati/eqarn.mdb"), true);
        if (!db.IsOpen()) return -1;
        platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM eventi WHERE ") + dove,
                                                       platform::dao::RecordsetType::Snapshot, valori);
        const int n = rs.IsOpen() ? rs.RecordCount() : -1;
        rs.Close();
        db.Close();
        return n;
    }
    std::string Diagnosi() const {
        QFile log(stazione + QStringLiteral("dati/corvel.log"));
        const QString testo = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        return ("--- station log\n" + testo + "--- simulator\n" + QString::fromUtf8(registroSim.right(1500)))
            .toStdString();
    }

    std::function<void()> PrimaDellAvvio; // changes to the station folder before it starts
    testsupport::TempDir dir;
    QString stazione;
    QHash<QString, QString> password;
    ProcessoFiglio sim;
    QByteArray registroSim;
    std::unique_ptr<app::Bianco> bianco;
};

} // namespace testtools
