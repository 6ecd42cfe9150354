// Automatic archiving: the schedule's dates, transfers and creations on a temporary data folder,
// and the compaction failing at each of its steps.
#include "AmbienteArchivio.h"

#include "archive/GlobaliArchivio.h"
#include "archive/ServiziArchivio.h"
#include "core/SchemiCore.h"
#include "events/RigheEventi.h"
#include "platform/dao/ScrittoreDatabase.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testarchivio;

namespace {

class ArchivioAutomatico : public AmbienteArchivio {
protected:
    void SetUp() override {
        AmbienteArchivio::SetUp();
        archive::ImpostaVistaStato(&stato);
    }
    // Rows of 29, 30, 31 March and of 1 April (today).
    void Live() {
        Database("eqarn.mdb", {{QDate(2026, 3, 29), "10:00:00"},
                               {QDate(2026, 3, 30), "11:00:00"},
                               {QDate(2026, 3, 31), "23:59:59"},
                               {QDate(2026, 4, 1), "08:00:00"}});
    }
    // One step of the job, with the writer's task before it and the one it hands over done.
    static void Passo() {
        archive::AttendiPassoArchivio();
        archive::PassoLavoroArchivio();
        archive::AttendiPassoArchivio();
    }
    bool Travasa() {
        archive::TravasaEventiOra();
        archive::CompletaLavoroArchivio();
        return archive::EsitoUltimoLavoro();
    }
    struct Stato : archive::VistaStato {
        void Mostra(const QString& d) override { didascalie << d, valore = 0; }
        void Imposta(int v) override {
            EXPECT_GE(v, valore); // the gauge only moves on
            valore = v;
        }
        int Valore() const override { return valore; }
        void Nascondi() override { ++nascosto; }
        QStringList didascalie;
        int valore = 0, nascosto = 0;
    } stato;
};

// A file step that fails on the n-th call of one kind.
struct FileGuasti : archive::ServiziFileArchivio {
    QString guasto; // "Compatta", "Rinomina1", "Rinomina2", "Rimuovi"
    int rinomine = 0;
    bool Compatta(const QString& da, const QString& a) override {
        if (guasto == "Compatta") {
            QFile(a).open(QIODevice::WriteOnly); // a half-made copy left behind
            return false;
        }
        return ServiziFileArchivio::Compatta(da, a);
    }
    bool Rinomina(const QString& da, const QString& a) override {
        ++rinomine;
        if (guasto == QString("Rinomina%1").arg(rinomine)) return false;
        return ServiziFileArchivio::Rinomina(da, a);
    }
    bool Rimuovi(const QString& f) override {
        if (guasto == "Rimuovi" && f.endsWith("oldmdb.BAK")) return false;
        return ServiziFileArchivio::Rimuovi(f);
    }
};

} // namespace

TEST_F(ArchivioAutomatico, NextDatesFromAnInjectedToday) {
    struct Caso {
        QDate oggi;
        int codice;
        bool creazione;
        QDate attesa;
    };
    const QList<Caso> casi = {
        {QDate(2026, 2, 15), 1, true, QDate(2026, 4, 1)},   // quarterly
        {QDate(2026, 4, 1), 1, true, QDate(2026, 7, 1)},    // on the day: the next one
        {QDate(2026, 2, 15), 0, true, QDate(2026, 3, 1)},   // monthly
        {QDate(2026, 8, 1), 2, true, QDate(2027, 1, 1)},    // half-yearly
        {QDate(2026, 1, 1), 3, true, QDate(2027, 1, 1)},    // yearly
        {QDate(2026, 2, 15), 7, true, QDate(2026, 4, 1)},   // out of range: 1
        {QDate(2026, 2, 15), 0, false, QDate(2026, 2, 16)}, // daily
        {QDate(2026, 2, 15), 1, false, QDate(2026, 2, 16)}, // a Sunday: Monday
        {QDate(2026, 2, 16), 1, false, QDate(2026, 2, 23)}, // a Monday: a week later
        {QDate(2026, 2, 15), 2, false, QDate(2026, 3, 1)},  // monthly
        {QDate(2026, 12, 31), 2, false, QDate(2027, 1, 1)},
    };
    for (const Caso& c : casi) {
        platform::Clock::SetNow(QDateTime(c.oggi, QTime(12, 0)));
        int codice = c.codice;
        EXPECT_EQ(c.creazione ? archive::GetDataCreaStorico(codice) : archive::GetDataTravaso(codice),
                  c.attesa)
            << c.oggi.toString().toStdString() << " " << c.codice;
        EXPECT_EQ(codice, c.codice == 7 ? 1 : c.codice);
    }
}

TEST_F(ArchivioAutomatico, TheScheduleKeepsTheRestOfTheOptions) {
    platform::dao::Schema cfg;
    for (const auto& s : core::SchemiCore())
        if (s.FileName == "cfg.MDB") cfg = s;
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + "cfg.MDB", cfg));
    archive::GetDatiStorico();
    EXPECT_FALSE(archive::DatiStorico.Abilitato); // "011...": off, 1, 1
    archive::DatiStorico.Abilitato = true;
    archive::DatiStorico.PeriodoCreazione = 0;
    archive::DatiStorico.PeriodoTravaso = 2;
    archive::SaveDatiStorico();
    archive::DatiStorico = {};
    archive::GetDatiStorico();
    EXPECT_TRUE(archive::DatiStorico.Abilitato);
    EXPECT_EQ(archive::DatiStorico.PeriodoCreazione, 0);
    EXPECT_EQ(archive::DatiStorico.PeriodoTravaso, 2);
    EXPECT_EQ(archive::DatiStorico.ProssimoTravaso, QDate(2026, 5, 1));
    platform::dao::Database db = platform::dao::Database::Open(core::PathBase + "cfg.MDB", true);
    platform::dao::Recordset rs = db.OpenRecordset("config", platform::dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.Field("options").toString(), "1020000000000");
}

TEST_F(ArchivioAutomatico, TransferWithNoHistoryMakesIt) {
    Live();
    ASSERT_TRUE(Travasa());
    EXPECT_EQ(Righe("storico.mdb"),
              (QStringList{"2026-03-29 10:00:00 12", "2026-03-30 11:00:00 12", "2026-03-31 23:59:59 12"}));
    EXPECT_EQ(Righe("eqarn.mdb"), QStringList{"2026-04-01 08:00:00 12"});
    EXPECT_FALSE(QFile::exists(Dati("MDBNEW.MDB")));
    EXPECT_FALSE(QFile::exists(Dati("oldmdb.BAK")));
    EXPECT_EQ(stato.valore, 100);
    EXPECT_EQ(stato.nascosto, 1);
    EXPECT_EQ(archive::DatiStorico.ProssimoTravaso, QDate(2026, 4, 6)); // moves on: next Monday
}

TEST_F(ArchivioAutomatico, TransferAppendsToAnExistingHistoryAllColumnsByName) {
    Live();
    // A history whose columns stand in another order still takes every column by name.
    ASSERT_TRUE(platform::dao::CreateFromSchema(
        Dati("storico.mdb"),
        {"storico.mdb",
         {"CREATE TABLE eventi (Jolly SHORT, OperatoreEvento TEXT(4), EvAck SHORT, stato SHORT, "
          "dataEvento DATETIME, oraEvento TEXT(8), NumZona SHORT, TipoEvento SHORT, NumSettore SHORT, "
          "ServId SHORT, CodPeriferica SHORT)"}}));
    Aggiungi("storico.mdb", {{QDate(2026, 1, 2), "01:02:03"}});
    Evento conTutto{QDate(2026, 3, 28), "07:07:07", 3, 45, 6, 78, 21, 2, "0042", 1203, 38};
    Aggiungi("eqarn.mdb", {conTutto});
    ASSERT_TRUE(Travasa());
    EXPECT_EQ(Righe("storico.mdb").size(), 5);
    platform::dao::Database db = platform::dao::Database::Open(Dati("storico.mdb"), true);
    platform::dao::Recordset rs = db.OpenRecordset("SELECT * FROM eventi WHERE oraEvento = '07:07:07'",
                                                   platform::dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field("ServId").toInt(), 3);
    EXPECT_EQ(rs.Field("CodPeriferica").toInt(), 45);
    EXPECT_EQ(rs.Field("NumSettore").toInt(), 6);
    EXPECT_EQ(rs.Field("NumZona").toInt(), 78);
    EXPECT_EQ(rs.Field("TipoEvento").toInt(), 21);
    EXPECT_EQ(rs.Field("stato").toInt(), 2);
    EXPECT_EQ(rs.Field("EvAck").toInt(), 38);
    EXPECT_EQ(rs.Field("OperatoreEvento").toString(), "0042");
    EXPECT_EQ(rs.Field("Jolly").toInt(), 1203);
}

TEST_F(ArchivioAutomatico, NothingToMoveIsSuccessAndEmptyHistoryTakesRows) {
    Database("eqarn.mdb", {{QDate(2026, 4, 1), "08:00:00"}});
    Database("storico.mdb", {});
    EXPECT_TRUE(Travasa());
    EXPECT_EQ(Righe("eqarn.mdb").size(), 1);
    EXPECT_TRUE(Righe("storico.mdb").isEmpty());
    Aggiungi("eqarn.mdb", {{QDate(2026, 3, 1), "08:00:00"}});
    EXPECT_TRUE(Travasa());
    EXPECT_EQ(Righe("storico.mdb"), QStringList{"2026-03-01 08:00:00 12"});
}

// A history is usable only when its file opens and holds the events table; an unreadable one is not.
TEST_F(ArchivioAutomatico, AHistoryExistsOnlyWhenItOpensWithItsEventsTable) {
    EXPECT_FALSE(archive::EsisteStorico()) << "no file";
    {
        QFile f(Dati("storico.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    EXPECT_FALSE(archive::EsisteStorico()) << "unreadable";
    ASSERT_TRUE(QFile::remove(Dati("storico.mdb")));
    Database("storico.mdb", {{QDate(2026, 3, 29), "10:00:00"}});
    EXPECT_TRUE(archive::EsisteStorico());
}

TEST_F(ArchivioAutomatico, AnUnreadableHistoryIsNeverOverwritten) {
    Live();
    QFile f(Dati("storico.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("damaged history, kept for the operator");
    f.close();
    EXPECT_FALSE(Travasa());
    QFile g(Dati("storico.mdb"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), "damaged history, kept for the operator");
    EXPECT_EQ(Righe("eqarn.mdb").size(), 4); // nothing left the live database
    EXPECT_TRUE(Log().contains("errore travasaeventi"));
}

TEST_F(ArchivioAutomatico, AFailureHalfwayLeavesEveryRowInExactlyOneFile) {
    QVector<Evento> righe;
    for (int i = 0; i < 3 * archive::RighePerTransazione; ++i)
        righe << Evento{QDate(2026, 3, 1).addDays(i % 20), "10:00:00", 1, 1, 0, i % 100};
    Database("eqarn.mdb", righe);
    Database("storico.mdb", {});
    archive::ImpostaBudgetPasso(0); // one copy or one delete per step
    archive::TravasaEventiOra();
    Passo(); // one slice copied
    Passo(); // and deleted
    ASSERT_TRUE(archive::LavoroArchivioAttivo());
    ASSERT_EQ(Righe("eqarn.mdb").size(), righe.size() - archive::RighePerTransazione);
    // The next slice fails to commit, as on a full disk.
    platform::dao::ImpostaGuastoScrittura(Dati("eqarn.mdb"), {platform::dao::ErrGeneric, "disk full"});
    archive::CompletaLavoroArchivio();
    platform::dao::ImpostaGuastoScrittura({});
    EXPECT_FALSE(archive::EsitoUltimoLavoro());
    EXPECT_EQ(Righe("eqarn.mdb").size() + Righe("storico.mdb").size(), righe.size());
    EXPECT_EQ(Righe("storico.mdb").size(), archive::RighePerTransazione);
    // The next transfer moves the rest, with no duplicate.
    EXPECT_TRUE(Travasa());
    EXPECT_EQ(Righe("storico.mdb").size(), righe.size());
    EXPECT_TRUE(Righe("eqarn.mdb").isEmpty());
}

// A station stopped short (a crash, a power cut) after a slice's copy into the history, or after
// its delete from the live database: what is committed stays, the job is gone. The next transfer
// ends with every row in exactly one file.
TEST_F(ArchivioAutomatico, AStopBetweenASlicesCopyAndItsDeleteLosesNoRowAndKeepsNoneTwice) {
    for (int passi : {1, 2, 3}) {
        SCOPED_TRACE(passi);
        QFile::remove(Dati("eqarn.mdb"));
        QFile::remove(Dati("storico.mdb"));
        QVector<Evento> righe;
        QStringList vecchie;
        for (int i = 0; i < 2 * archive::RighePerTransazione + 7; ++i) {
            righe << Evento{QDate(2026, 3, 1).addDays(i % 20), QTime(0, 0).addSecs(i).toString("hh:mm:ss")};
            vecchie << righe.last().data.toString("yyyy-MM-dd") + " " + righe.last().ora + " 12";
        }
        righe << Evento{QDate(2026, 4, 1), "08:00:00"}; // today's: stays
        Database("eqarn.mdb", righe);
        Database("storico.mdb", {});
        archive::ImpostaBudgetPasso(0);
        archive::TravasaEventiOra();
        for (int k = 0; k < passi; ++k)
            Passo();
        archive::ResetArchivioAutomatico(); // the process ends here
        ASSERT_FALSE(archive::LavoroArchivioAttivo());
        // Rows copied and not yet deleted are in both files only until the next transfer.
        EXPECT_EQ(Righe("eqarn.mdb").size() + Righe("storico.mdb").size(),
                  righe.size() + (passi % 2 ? archive::RighePerTransazione : 0));
        archive::ImpostaVistaStato(&stato);
        ASSERT_TRUE(Travasa()) << Log().toStdString();
        QStringList storico = Righe("storico.mdb");
        storico.sort();
        vecchie.sort();
        EXPECT_EQ(storico, vecchie);
        EXPECT_EQ(Righe("eqarn.mdb"), QStringList{"2026-04-01 08:00:00 12"});
        // The history's note is gone with the job.
        platform::dao::Database db = platform::dao::Database::Open(Dati("storico.mdb"), true);
        EXPECT_FALSE(db.TableExists("travaso"));
    }
}

TEST_F(ArchivioAutomatico, CreationOnFirstAprilNamesTheArchiveAfter31March) {
    Live();
    Database("storico.mdb", {{QDate(2026, 1, 5), "05:00:00"}});
    archive::CreaStoricoOra();
    archive::CompletaLavoroArchivio();
    ASSERT_TRUE(archive::EsitoUltimoLavoro());
    EXPECT_EQ(Righe("31032026.mdb").size(), 4); // the old history and the moved rows
    EXPECT_TRUE(Righe("storico.mdb").isEmpty());
    EXPECT_EQ(Righe("eqarn.mdb").size(), 1);
    // A second creation on the same day never overwrites the first archive.
    Aggiungi("storico.mdb", {{QDate(2026, 3, 2), "05:00:00"}});
    archive::CreaStoricoOra();
    archive::CompletaLavoroArchivio();
    EXPECT_EQ(Righe("31032026.mdb").size(), 4);
    EXPECT_EQ(Righe("31032026_2.mdb").size(), 1);
    EXPECT_EQ(archive::DatiStorico.ProssimaCreazione, QDate(2026, 7, 1));
}

TEST_F(ArchivioAutomatico, TheScheduledCheckRunsWhatIsDue) {
    Live();
    archive::ControllaArchiviazione(); // off: nothing
    EXPECT_FALSE(archive::LavoroArchivioAttivo());
    archive::DatiStorico.Abilitato = true;
    archive::DatiStorico.ProssimaCreazione = QDate(2026, 7, 1);
    archive::DatiStorico.ProssimoTravaso = QDate(2026, 3, 31);
    archive::ControllaArchiviazione();
    EXPECT_TRUE(archive::LavoroArchivioAttivo());
    archive::ControllaArchiviazione(); // a job runs: the scheduled check starts nothing more
    // The operator's requests while it runs wait for it; the creation stands for both.
    archive::TravasaEventiOra();
    archive::CreaStoricoOra();
    archive::TravasaEventiOra();
    EXPECT_TRUE(Log().contains("CreaStoricoOra asked while an archive job runs") ||
                Log().contains("TravasaEventiOra asked while an archive job runs"));
    Passo();
    EXPECT_FALSE(QFile::exists(Dati("31032026.mdb")));
    while (archive::DatiStorico.ProssimoTravaso == QDate(2026, 3, 31))
        Passo();                                  // the scheduled transfer ends
    EXPECT_EQ(Righe("storico.mdb").size(), 2);    // rows dated before 31 March
    EXPECT_TRUE(archive::LavoroArchivioAttivo()); // the creation asked meanwhile has started
    archive::CompletaLavoroArchivio();
    EXPECT_TRUE(archive::EsitoUltimoLavoro());
    // It transferred the rows dated before today, then closed the history.
    EXPECT_EQ(Righe("31032026.mdb").size(), 3);
    EXPECT_TRUE(Righe("storico.mdb").isEmpty());
    EXPECT_EQ(Righe("eqarn.mdb"), QStringList{"2026-04-01 08:00:00 12"});
    EXPECT_FALSE(QFile::exists(Dati("31032026_2.mdb"))); // it ran once
}

TEST_F(ArchivioAutomatico, CompactionFailingAtEachStepKeepsTheDatabase) {
    for (const QString& guasto : QStringList{"Compatta", "Rinomina1", "Rinomina2", "Rimuovi"}) {
        QFile::remove(Dati("eqarn.mdb"));
        QFile::remove(Dati("MDBNEW.MDB"));
        QFile::remove(Dati("oldmdb.BAK"));
        Database("eqarn.mdb", {{QDate(2026, 3, 1), "01:00:00"}, {QDate(2026, 3, 2), "02:00:00"}});
        FileGuasti f;
        f.guasto = guasto;
        archive::ImpostaServiziFileArchivio(&f);
        EXPECT_FALSE(archive::CompattaDatabase("eqarn.mdb")) << guasto.toStdString();
        archive::ImpostaServiziFileArchivio(nullptr);
        EXPECT_EQ(Righe("eqarn.mdb").size(), 2) << guasto.toStdString();
        EXPECT_FALSE(QFile::exists(Dati("MDBNEW.MDB"))) << guasto.toStdString();
    }
}

TEST_F(ArchivioAutomatico, LeftoversOfAnEarlierCompactionDoNotBlockIt) {
    Database("eqarn.mdb", {{QDate(2026, 3, 1), "01:00:00"}});
    QFile f(Dati("MDBNEW.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half made");
    f.close();
    EXPECT_TRUE(archive::CompattaDatabase("eqarn.mdb"));
    EXPECT_EQ(Righe("eqarn.mdb").size(), 1);
    // A database that lost its name to the backup takes it back first.
    ASSERT_TRUE(QFile::rename(Dati("eqarn.mdb"), Dati("oldmdb.BAK")));
    EXPECT_TRUE(archive::CompattaDatabase("eqarn.mdb"));
    EXPECT_EQ(Righe("eqarn.mdb").size(), 1);
    EXPECT_FALSE(QFile::exists(Dati("oldmdb.BAK")));
}

TEST_F(ArchivioAutomatico, TheLiveDatabaseIsReopenedAfterTheJob) {
    Live();
    ASSERT_FALSE(events::ApriDbEventi());
    ASSERT_TRUE(Travasa());
    EXPECT_TRUE(events::DbEventi.Db.IsOpen());
}

// The slices are copied and deleted on the storage writer: while it is busy the job's steps on the
// main thread return at once, and the job goes on when it is free.
TEST_F(ArchivioAutomatico, TheMainThreadNeverWaitsForTheWritersSlices) {
    QVector<Evento> righe;
    for (int i = 0; i < 2 * archive::RighePerTransazione; ++i)
        righe << Evento{QDate(2026, 3, 1), QTime(0, 0).addSecs(i).toString("hh:mm:ss")};
    Database("eqarn.mdb", righe);
    std::promise<void> via;
    std::shared_future<void> segnale = via.get_future().share();
    platform::dao::AffidaScrittore([segnale] { segnale.wait(); }); // the writer is busy
    archive::TravasaEventiOra();
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < 100; ++i)
        archive::PassoLavoroArchivio();
    EXPECT_LT(tempo.elapsed(), 1000);
    EXPECT_TRUE(archive::LavoroArchivioAttivo());
    EXPECT_EQ(Righe("eqarn.mdb").size(), righe.size()); // nothing moved yet
    via.set_value();
    archive::CompletaLavoroArchivio();
    EXPECT_TRUE(archive::EsitoUltimoLavoro());
    EXPECT_EQ(Righe("storico.mdb").size(), righe.size());
}

// The station killed at random moments of a transfer (the writer mid-commit, between a slice's copy
// and its delete, in the compaction): after each kill the next transfer ends with every old row in
// the history once, in the order the live database had them, and today's row left where it was.
TEST_F(ArchivioAutomatico, AKillAtRandomMomentsLeavesNoRowTwiceAndNoneOutOfOrder) {
    const quint32 seme = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seme);
    QRandomGenerator caso(seme);
    for (int giro = 0; giro < 6; ++giro) {
        SCOPED_TRACE(giro);
        QFile::remove(Dati("eqarn.mdb"));
        QFile::remove(Dati("storico.mdb"));
        QVector<Evento> righe;
        QStringList vecchie;
        for (int i = 0; i < 5 * archive::RighePerTransazione + 11; ++i) {
            righe << Evento{QDate(2026, 3, 1), QTime(0, 0).addSecs(i).toString("hh:mm:ss")};
            vecchie << "2026-03-01 " + righe.last().ora + " 12";
        }
        righe << Evento{QDate(2026, 4, 1), "08:00:00"};
        Database("eqarn.mdb", righe);
        archive::ImpostaBudgetPasso(0);
        platform::dao::FermaScrittore(); // no thread of ours crosses the fork
        // Killed once, or twice in a row, before the transfer that ends.
        const int uccisioni = 1 + giro % 2;
        for (int u = 0; u < uccisioni; ++u) {
            const pid_t figlio = ::fork();
            ASSERT_GE(figlio, 0);
            if (figlio == 0) {
                for (;;) { // the station's transfer, again and again until it is killed
                    archive::TravasaEventiOra();
                    archive::CompletaLavoroArchivio();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(caso.bounded(2, 120)));
            ::kill(figlio, SIGKILL);
            int stato = 0;
            ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
            ASSERT_TRUE(WIFSIGNALED(stato));
        }
        // Whatever the moment, no row is gone: some may be in both files until the next transfer.
        // (A connection that may write rolls back what a commit cut short left in its journal, and
        // the live database interrupted in its compaction takes its name back.)
        events::ApriDbEventi();
        events::ChiudiDbEventi();
        // A history not made yet when the kill came is not there at all, never half-made.
        const bool storico = QFile::exists(Dati("storico.mdb"));
        if (storico) {
            ASSERT_TRUE(platform::dao::Database::Open(Dati("storico.mdb")).IsOpen());
        }
        QStringList entrambi = Righe("eqarn.mdb") + (storico ? Righe("storico.mdb") : QStringList());
        entrambi.removeDuplicates();
        EXPECT_EQ(entrambi.size(), righe.size())
            << entrambi.mid(0, 3).join(",").toStdString() << " "
            << QDir(core::PathDati).entryList(QDir::Files).join(",").toStdString();
        ASSERT_TRUE(Travasa()) << Log().toStdString();
        EXPECT_EQ(Righe("storico.mdb"), vecchie);
        EXPECT_EQ(Righe("eqarn.mdb"), QStringList{"2026-04-01 08:00:00 12"});
    }
}

// The live database is compacted on the writer while the station goes on: the rows it writes
// meanwhile wait in memory and reach the table after the compaction, in order, none lost, the
// event database open again; a stop during the compaction writes them too.
TEST_F(ArchivioAutomatico, RowsWrittenDuringTheCompactionReachTheTableAfterItInOrder) {
    struct CompattaLenta : archive::ServiziFileArchivio {
        std::shared_future<void> via;
        std::atomic<bool> iniziata{false};
        bool Compatta(const QString& da, const QString& a) override {
            iniziata = true;
            via.wait();
            return ServiziFileArchivio::Compatta(da, a);
        }
    };
    for (bool ferma : {false, true}) {
        SCOPED_TRACE(ferma);
        QFile::remove(Dati("eqarn.mdb"));
        QFile::remove(Dati("storico.mdb"));
        Live();
        ASSERT_FALSE(events::ApriDbEventi());
        std::promise<void> via;
        CompattaLenta lenta;
        lenta.via = via.get_future().share();
        archive::ImpostaServiziFileArchivio(&lenta);
        // However the test ends, the writer is let go and the job ends before `lenta` goes.
        struct Sblocca {
            std::promise<void>& p;
            bool fatto = false;
            void operator()() {
                if (!std::exchange(fatto, true)) p.set_value();
            }
            ~Sblocca() {
                (*this)();
                archive::FermaLavoroArchivio();
                archive::ImpostaServiziFileArchivio(nullptr);
            }
        } sblocca{via};
        archive::TravasaEventiOra();
        // The job's steps, as its timer makes them, until the writer is in the compaction.
        QElapsedTimer tempo;
        tempo.start();
        while (!lenta.iniziata && archive::LavoroArchivioAttivo() && tempo.elapsed() < 30000) {
            archive::PassoLavoroArchivio();
            std::this_thread::yield();
        }
        ASSERT_TRUE(lenta.iniziata);
        EXPECT_FALSE(events::DbEventi.IsOpen());
        for (int z = 1; z <= 5; ++z) {
            events::RigaEvento r;
            r.CodPeriferica = 1;
            r.ServId = 1;
            r.TipoEvento = 21;
            r.NumZona = z;
            r.OraEvento = QStringLiteral("09:00:0%1").arg(z);
            r.DataEvento = QDate(2026, 4, 1);
            EXPECT_TRUE(events::ScriviRigaEvento(r));
        }
        // Not in the file being compacted, and not held: no warning, they only wait.
        EXPECT_EQ(Righe("eqarn.mdb"), QStringList{"2026-04-01 08:00:00 12"});
        EXPECT_EQ(events::RigheTrattenute(), 0);
        sblocca();
        if (ferma) {
            archive::FermaLavoroArchivio();
        } else {
            archive::CompletaLavoroArchivio();
            EXPECT_TRUE(archive::EsitoUltimoLavoro());
        }
        EXPECT_TRUE(events::DbEventi.IsOpen());
        EXPECT_EQ(Righe("eqarn.mdb"), (QStringList{"2026-04-01 08:00:00 12", "2026-04-01 09:00:01 21",
                                                   "2026-04-01 09:00:02 21", "2026-04-01 09:00:03 21",
                                                   "2026-04-01 09:00:04 21", "2026-04-01 09:00:05 21"}));
        events::ChiudiDbEventi();
    }
}
