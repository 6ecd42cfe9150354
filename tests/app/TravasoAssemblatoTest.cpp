// The archive transfer in the demo station as the program assembles it: the operator asks for it in
// the automatic-archiving window, the main Tick starts it, the storage writer moves the old rows
// while the station goes on writing its own event rows, and a stop in the middle of it leaves
// every row where the next transfer finds it.
#include "app/Avvio.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/frmbase.h"
#include "archive/ArchivioAutomatico.h"
#include "archive/finestre/ArchAuto.h"
#include "core/GlobaliCore.h"
#include "links/Links.h"
#include "operators/SessioneOperatore.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "platform/DialoghiScriptati.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "support/StazioneDemo.h"
#include "tools/ProgrammiStazione.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::dao::Database;

constexpr int RigheVecchie = 3 * 1000 + 500;

class TravasoAssemblato : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
        if (HasFatalFailure()) return;
        // Old rows, each told apart by its zone and time, as a year of the site's events.
        Database db = Database::Open(core::PathDati + "eqarn.mdb");
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(db.BeginTrans());
        for (int i = 0; i < RigheVecchie; ++i)
            ASSERT_TRUE(
                db.Execute("INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
                           "oraEvento, dataEvento, stato, EvAck, OperatoreEvento) "
                           "VALUES (1, 1, 0, 12, ?, ?, ?, 1, 0, '0000')",
                           {i % 90 + 1, QTime(0, 0).addSecs(i).toString("hh:mm:ss"),
                            QDate(2020, 1, 1).addDays(i / 10)}));
        ASSERT_TRUE(db.CommitTrans());
        db.Close();
    }
    void TearDown() override {
        archive::FermaLavoroArchivio();
        StazioneDemo::TearDown();
    }
    // The operator's click on "transfer now" in the automatic-archiving window of the menu.
    void ChiediTravaso() {
        principale()->EseguiVoce("mnuArchAuto");
        archive::ArchAuto* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<archive::ArchAuto*>(t); a && a->isVisible()) w = a;
        ASSERT_NE(w, nullptr);
        w->TravasaOraButton->click();
        w->ChiudiButton->click();
        QApplication::processEvents(); // the window goes
    }
    int Righe(const QString& file, const QString& dove) {
        Database db = Database::Open(core::PathDati + file, true);
        if (!db.IsOpen()) return -1;
        platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM eventi WHERE ") + dove,
                                                       platform::dao::RecordsetType::Snapshot);
        const int n = rs.IsOpen() ? rs.RecordCount() : -1;
        rs.Close();
        db.Close();
        return n;
    }
    // Every old row once, in the live database or in the history.
    void OgniRigaVecchiaUnaVolta() {
        Database db = Database::Open(core::PathDati + "eqarn.mdb", true);
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(db.Execute("ATTACH DATABASE ? AS storico", {core::PathDati + "storico.mdb"}));
        platform::dao::Recordset rs = db.OpenRecordset(
            "SELECT count(*) AS n, count(DISTINCT oraEvento || dataEvento) AS d FROM ("
            "SELECT oraEvento, dataEvento FROM main.eventi WHERE dataEvento < '2021-01-01' UNION ALL "
            "SELECT oraEvento, dataEvento FROM storico.eventi WHERE dataEvento < '2021-01-01')",
            platform::dao::RecordsetType::Snapshot);
        ASSERT_TRUE(rs.IsOpen());
        EXPECT_EQ(rs.Field("n").toInt(), RigheVecchie);
        EXPECT_EQ(rs.Field("d").toInt(), RigheVecchie);
        rs.Close();
        db.Close();
    }
};

TEST_F(TravasoAssemblato, TheTransferRunsOnTheWriterWhileTheStationWritesItsAlarms) {
    archive::ImpostaBudgetPasso(0); // one copy or one delete per task: the transfer lasts many Ticks
    ASSERT_NO_FATAL_FAILURE(ChiediTravaso());
    principale()->Tick().Fire(); // the Tick starts the job
    ASSERT_TRUE(archive::LavoroArchivioAttivo());
    // A second click while it runs waits for it.
    ASSERT_NO_FATAL_FAILURE(ChiediTravaso());
    principale()->Tick().Fire();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    int allarmi = 0;
    QElapsedTimer tempo;
    tempo.start();
    while (archive::LavoroArchivioAttivo() && tempo.elapsed() < 60000) {
        // Alarms keep coming while the rows move: each one's row is written by the main thread.
        if (allarmi < 20) panelcomm::EventoAllarme(QString(), key, 12, 50 + allarmi++);
        principale()->Tick().Fire();
        QApplication::processEvents(); // the job's timer follows the writer
    }
    ASSERT_FALSE(archive::LavoroArchivioAttivo());
    EXPECT_GE(allarmi, 5); // the alarms came while the rows moved
    EXPECT_TRUE(archive::EsitoUltimoLavoro());
    // Both transfers ran; every old row is in the history once, the alarms' rows in the live table.
    EXPECT_EQ(Righe("storico.mdb", "dataEvento < '2021-01-01'"), RigheVecchie);
    EXPECT_EQ(Righe("eqarn.mdb", "dataEvento < '2021-01-01'"), 0);
    ASSERT_NO_FATAL_FAILURE(OgniRigaVecchiaUnaVolta());
    EXPECT_EQ(Righe("eqarn.mdb", "TipoEvento = 12 AND NumZona >= 50 AND NumZona < 70"), allarmi);
}

TEST_F(TravasoAssemblato, AStopInTheMiddleOfATransferEndsItsSliceAndTheNextTransferEndsTheJob) {
    archive::ImpostaBudgetPasso(0);
    ASSERT_NO_FATAL_FAILURE(ChiediTravaso());
    principale()->Tick().Fire();
    ASSERT_TRUE(archive::LavoroArchivioAttivo());
    for (int i = 0; i < 3; ++i) {
        archive::AttendiPassoArchivio();
        archive::PassoLavoroArchivio();
    }
    // SIGTERM: the station stops as after Exit, with the writer's slice in flight.
    app::ArrestoSuSegnale(15);
    for (int i = 0; i <= app::LimiteTickChiusura + 1 && !app::ProgrammaTerminato; ++i)
        app::PassoChiusura();
    ASSERT_TRUE(app::ProgrammaTerminato);
    EXPECT_FALSE(archive::LavoroArchivioAttivo());
    // What was committed stayed: some rows moved, one slice may be in both files until the next
    // transfer, none is lost.
    const int vive = Righe("eqarn.mdb", "dataEvento < '2021-01-01'");
    const int storico = Righe("storico.mdb", "dataEvento < '2021-01-01'");
    EXPECT_GT(storico, 0);
    EXPECT_GE(vive + storico, RigheVecchie);
    EXPECT_LE(vive + storico, RigheVecchie + 1000);
    archive::TravasaEventiOra();
    archive::CompletaLavoroArchivio();
    EXPECT_TRUE(archive::EsitoUltimoLavoro());
    EXPECT_EQ(Righe("storico.mdb", "dataEvento < '2021-01-01'"), RigheVecchie);
    ASSERT_NO_FATAL_FAILURE(OgniRigaVecchiaUnaVolta());
}

} // namespace
