// Event rows in a real eqarn.mdb: received events, commands and output commands, the roles
// that write them, and batches that stay durable.
#include "events/AmbienteEventi.h"

#include "events/AttivazioniRegistrate.h"
#include "events/OraeData.h"
#include "platform/dao/ScrittoreDatabase.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace testeventi;

namespace {

class RigheEventi : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        Tabella({});
        DatabaseEventi();
        operators::OperatoreCorrente.CodOperatore = "0042";
        pannello = Pannello(7, 0);
        key = Key(pannello, 0, "RVX");
    }
    // A node of kind `tipo` with one station connection; its `Connessione` says whether the
    // peer shares this station's database.
    int NodoStazione(const char* tipo, int connessione) {
        links::RecordNodoLinks n;
        n.Tipo = links::ParseTipoLink(QLatin1String(tipo));
        links::NodiLinks.resize(links::NumNodiLinks + 1);
        links::NodiLinks.append(n);
        ++links::NumNodiLinks;
        links::RecordConnessione c;
        c.Connessione = connessione;
        links::Links.Monitor.append(c);
        links::Links.NumMonitor = links::Links.Monitor.size() - 1;
        return links::NumNodiLinks;
    }
    int KeyMonitor(int connessione) {
        const int k = Key(Pannello(8, 0, 2), 0, "MON", NodoStazione("MON", connessione));
        panelcomm::ListaCentraliOnLine[k].SlotLink = links::Links.NumMonitor;
        return k;
    }
    int pannello = 0, key = 0;
};

} // namespace

TEST_F(RigheEventi, AReceivedEventIsStoredWithThePanelsTime) {
    ASSERT_TRUE(events::RegEventoRicevuto("10:30:0016072004", key, 12, 3));
    ASSERT_TRUE(events::RegEventoRicevuto("10:3116072004", key, 21, 0));
    EXPECT_EQ(Righe(),
              (QList<Riga>{{7, 1, 0, 12, 3, "10:30:00", QDate(2004, 7, 16), 1, "0042", QVariant()},
                           {7, 1, 0, 21, 0, "10:31:00", QDate(2004, 7, 16), 1, "0042", QVariant()}}));
    // a Server registers the events of its own panels: nothing here for a monitored one
    EXPECT_TRUE(events::RegEventoRicevuto("", KeyMonitor(1), 12, 3));
    EXPECT_EQ(Righe().size(), 2);
    EXPECT_FALSE(events::RegEventoRicevuto("", 77, 12, 3)); // no such key: reported, not pretended
    EXPECT_TRUE(LogContiene("RegEventoRicevuto: key 77"));
}

TEST_F(RigheEventi, CommandsMapToEventCodesByFamily) {
    struct Caso {
        int tipo, comando, evento;
    };
    const QList<Caso> casi = {
        {7, 1, 4},  {8, 3, 20},   {10, 11, 25}, {9, 12, -1}, {3, 12, 13},  {5, 13, 39},  {6, 27, 52},
        {3, 1, -1}, {11, 51, 63}, {11, 64, 24}, {11, 1, -1}, {12, 81, 39}, {12, 5, 0},   {0, 1, 20},
        {1, 2, 4},  {2, 6, 10},   {4, 11, 41},  {0, 31, 24}, {0, 32, 25},  {0, 71, 120}, {0, 5, -1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(events::CodiceEventoComando(c.tipo, c.comando), c.evento) << c.tipo << "/" << c.comando;
}

TEST_F(RigheEventi, CommandRowsBelongToServersAndToLinksThatDoNotShareTheDatabase) {
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    // a Stand Alone station, a local line: its command leaves no row
    EXPECT_TRUE(events::RegComandoInviato(key, 2, 0, "0007", 100));
    EXPECT_TRUE(Righe().isEmpty());
    // a link that shares the database: the Server writes it
    EXPECT_TRUE(events::RegComandoInviato(KeyMonitor(1), 2, 0, "0007", 100));
    EXPECT_TRUE(Righe().isEmpty());
    // a remote link: written here, with the command's operator and origin
    const int remota = KeyMonitor(0);
    EXPECT_TRUE(events::RegComandoInviato(remota, 2, 0, "0007", 201));
    links::WksLocale.TipoWKS = links::Server;
    EXPECT_TRUE(events::RegComandoInviato(key, 31, 2, "0007", 100)); // outputs follow the 5 remote commands
    EXPECT_TRUE(events::RegComandoInviato(key, 5, 0, "0007", 100));  // not mapped: no row
    EXPECT_EQ(Righe(), (QList<Riga>{{8, 2, 0, 4, 0, "09:26", QDate(2026, 3, 14), 2, "0007", 201},
                                    {7, 1, 0, 24, 7, "09:26", QDate(2026, 3, 14), 2, "0007", 100}}));
}

TEST_F(RigheEventi, ASlaveServerOpensTheClosedDatabaseForItsRows) {
    events::ChiudiDbEventi();
    links::WksLocale.TipoWKS = links::SlaveServer;
    EXPECT_TRUE(events::RegComandoInviato(key, 1, 0, "0007", 300));
    EXPECT_TRUE(events::RegEventoStato(key, 66, 4, 3, "0009", 300));
    EXPECT_FALSE(events::DbEventi.IsOpen()); // and closes it again
    const QList<Riga> r = Righe();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].TipoEvento, 20);
    EXPECT_EQ(r[1].TipoEvento, 24);
    EXPECT_EQ(r[1].Stato, 3);
    EXPECT_EQ(r[1].Operatore, "0009"); // the operator of the command, not the one logged in
}

TEST_F(RigheEventi, OutputCommandRowsAreAlwaysWritten) {
    for (int comando : {65, 66, 68, 67})
        EXPECT_TRUE(events::RegEventoStato(key, comando, 3, 4, "", 7));
    QList<int> codici;
    for (const Riga& r : Righe()) {
        codici << r.TipoEvento;
        EXPECT_EQ(r.Operatore, "0000");
    }
    EXPECT_EQ(codici, (QList<int>{25, 24, 26, 0}));
}

TEST_F(RigheEventi, ABatchIsOnDiskWhenItEnds) {
    {
        events::LottoRigheEventi lotto;
        for (int z = 1; z <= 50; ++z)
            ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, z));
        EXPECT_EQ(events::RigheInSospeso(), 50);
        {
            events::LottoRigheEventi interno; // nested: the outer one commits
        }
        EXPECT_EQ(events::RigheInSospeso(), 50);
    }
    EXPECT_EQ(events::RigheInSospeso(), 0);
    EXPECT_EQ(Righe().size(), 50);
}

// The writer's transaction is its own: the station's handle closed and opened again in a batch
// takes no row with it.
TEST_F(RigheEventi, ABatchOutlivesACloseOfTheStationsHandle) {
    {
        events::LottoRigheEventi lotto;
        ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
        ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 2));
        events::ChiudiDbEventi();
        ASSERT_FALSE(events::ApriDbEventi());
        ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 3));
    }
    QList<int> zone;
    for (const Riga& r : Righe())
        zone << r.NumZona;
    EXPECT_EQ(zone, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(LogContiene("written row by row"));
}

TEST_F(RigheEventi, ARowThatCannotBeStoredIsReportedAndHeldUntilTheFileIsBack) {
    events::ChiudiDbEventi();
    QFile::remove(core::PathDati + "eqarn.mdb");
    EXPECT_TRUE(events::RegEventoRicevuto("", key, 12, 3));
    EXPECT_EQ(events::RigheTrattenute(), 1);
    EXPECT_TRUE(LogContiene("ScriviRigaEvento"));
    EXPECT_TRUE(LogContiene("eqarn.mdb does not take event rows"));
    DatabaseEventi(false);
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    ASSERT_EQ(Righe().size(), 1);
    EXPECT_EQ(Righe().first().NumZona, 3);
}

// The storage writer commits the rows; the main thread only hands them over. Held up on the
// writer (a commit that waits for a slow disk), every row is handed over at once, looked up in
// memory by the Master's check of a resent alarm, then committed once each, in the order handed
// over, and the end of the run waits for all of them.
TEST_F(RigheEventi, RowsAreHandedOverWithoutWaitingAndCommittedInOrder) {
    std::promise<void> via;
    std::atomic<bool> daGuardia{false};
    platform::dao::AffidaScrittore([f = via.get_future().share()] { f.wait(); });
    // Should a hand-over wait for the writer, the watchdog lets it go and the test fails.
    std::promise<void> fine;
    std::thread guardia([&, f = fine.get_future()]() mutable {
        if (f.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
            daGuardia = true;
            via.set_value();
        }
    });
    const QString oraData = events::TestoOraeData(platform::Clock::Now());
    QList<int> attese;
    int z = 1;
    for (int giro = 0; giro < 10; ++giro) {
        {
            events::LottoRigheEventi lotto; // a line's drain
            for (int i = 0; i < 90; ++i, ++z) {
                ASSERT_TRUE(events::RegEventoRicevuto(oraData, key, 12, z));
                attese << z;
            }
        }
        for (int i = 0; i < 10; ++i, ++z) { // rows outside a drain
            ASSERT_TRUE(events::RegEventoRicevuto(oraData, key, 12, z));
            attese << z;
        }
    }
    // Not on disk yet: the check finds it in memory; an alarm never handed over is new.
    EXPECT_EQ(events::CercaAttivazioneRegistrata(key, 12, 500, oraData), events::Ripresa::Registrata);
    EXPECT_EQ(events::CercaAttivazioneRegistrata(key, 12, 5000, oraData), events::Ripresa::Nuova);
    EXPECT_TRUE(events::TrovaRigaNonScritta([](const events::RigaEvento& r) { return r.NumZona == 1000; }));
    fine.set_value();
    guardia.join();
    ASSERT_FALSE(daGuardia) << "a hand-over waited for the writer";
    via.set_value();
    events::ChiudiRigheEventi(); // the end of the run: every row handed over is committed first
    {
        auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("SELECT NumZona FROM eventi ORDER BY rowid",
                                   platform::dao::RecordsetType::Snapshot);
        QList<int> zone;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            zone << rs.Field("NumZona").toInt();
        EXPECT_EQ(zone, attese); // each once, in order
    }
    EXPECT_FALSE(events::TrovaRigaNonScritta([](const events::RigaEvento&) { return true; }));
    EXPECT_EQ(events::CercaAttivazioneRegistrata(key, 12, 500, oraData), events::Ripresa::Registrata);
    EXPECT_EQ(events::RighePerse(), 0);
}

// Another connection holds eqarn.mdb locked (the writer's commit on a slow disk, another station
// on the shared file) when the Master looks up an alarm its Slave sends again: the look-up reads
// the table again until the lock goes and finds what is stored, so no second alarm row is written
// and an acknowledged alarm is not asked for again. Locked through every try, it says so in the
// error log and takes the alarm as new: never dropped.
TEST_F(RigheEventi, AResentAlarmIsLookedUpAgainWhileAnotherConnectionHoldsTheTable) {
    const QString oraData = events::TestoOraeData(platform::Clock::Now());
    ASSERT_TRUE(events::RegEventoRicevuto(oraData, key, 12, 3));
    ASSERT_TRUE(events::RegEventoRicevuto(oraData, key, 12, 4));
    events::RigaEvento ack; // the operator's acknowledgement of zone 3's alarm
    ack.CodPeriferica = 7;
    ack.ServId = 1;
    ack.TipoEvento = 38;
    ack.EvAck = 12;
    ack.NumZona = 3;
    ack.OraEvento = platform::Clock::Time().toString("hh:mm:ss");
    ack.DataEvento = platform::Clock::Today();
    ack.Stato = 1;
    ASSERT_TRUE(events::ScriviRigaEvento(ack));
    events::AttendiRigheEventi();
    ASSERT_FALSE(events::TrovaRigaNonScritta([](const events::RigaEvento&) { return true; }));

    struct Caso {
        int zona;
        bool rilasciato; // the lock goes while the look-up tries again
        events::Ripresa attesa;
    } casi[] = {{3, true, events::Ripresa::Riconosciuta},
                {4, true, events::Ripresa::Registrata},
                {4, false, events::Ripresa::Nuova}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zona << (c.rilasciato ? ", released" : ", held"));
        const qsizetype righeLog = TestiLog().size();
        // The lock is taken before the look-up begins, so its first read finds the table locked.
        std::promise<void> preso, fine;
        std::thread altro([&, f = fine.get_future()]() mutable {
            sqlite3* db = nullptr;
            const QByteArray file = QString(core::PathDati + "eqarn.mdb").toLocal8Bit();
            const bool ok =
                sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            preso.set_value();
            if (c.rilasciato)
                f.wait_for(std::chrono::milliseconds(3 * platform::dao::BusyTimeoutMs));
            else
                f.wait();
            if (ok) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        preso.get_future().wait();
        const events::Ripresa trovata = events::CercaAttivazioneRegistrata(key, 12, c.zona, oraData);
        fine.set_value();
        altro.join();
        EXPECT_EQ(trovata, c.attesa);
        const QStringList log = TestiLog().mid(righeLog);
        if (c.rilasciato) {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
        } else {
            ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
            EXPECT_TRUE(
                log[0].startsWith("error CercaAttivazioneRegistrata: table eventi not read for the alarm "
                                  "row of panel 7 sector 0 code 12 zone 4 at " +
                                  oraData))
                << log[0].toStdString();
            EXPECT_TRUE(log[0].endsWith("taken as a new alarm")) << log[0].toStdString();
        }
    }
}

// The file's change counter (its header, bytes 24 to 27): one more for every commit.
quint32 CommitDelFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray h = f.read(28);
    if (h.size() < 28) return 0;
    return quint32(quint8(h[24])) << 24 | quint32(quint8(h[25])) << 16 | quint32(quint8(h[26])) << 8 |
           quint32(quint8(h[27]));
}

// Drains that come while a commit waits for a slow disk share the next commit, in order; with the
// grouping off (the fault tests) each drain has its own.
TEST_F(RigheEventi, DrainsQueuedBehindASlowCommitShareTheNextOne) {
    for (const bool raggruppati : {true, false}) {
        SCOPED_TRACE(raggruppati);
        events::ImpostaCommitRaggruppati(raggruppati);
        events::AttendiRigheEventi();
        const quint32 prima = CommitDelFile(core::PathDati + "eqarn.mdb");
        std::promise<void> via;
        platform::dao::AffidaScrittore([f = via.get_future().share()] { f.wait(); }); // the slow commit
        QList<int> attese;
        for (int d = 0, z = 1; d < 50; ++d) {
            events::LottoRigheEventi lotto;
            for (int i = 0; i < 20; ++i, ++z) {
                ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, z));
                attese << z;
            }
        }
        via.set_value();
        QList<int> zone;
        for (const Riga& r : Righe())
            zone << r.NumZona;
        EXPECT_EQ(zone.mid(zone.size() - attese.size()), attese);
        const quint32 commit = CommitDelFile(core::PathDati + "eqarn.mdb") - prima;
        if (raggruppati)
            EXPECT_LE(commit, 2u);
        else
            EXPECT_EQ(commit, 50u);
    }
}

// The writer's thread ended (as the archive job's stop ends it) and started again by the next row:
// its connection went with the old thread, and the rows go on.
TEST_F(RigheEventi, RowsGoOnAfterTheWritersThreadEndedAndStartedAgain) {
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
    platform::dao::FermaScrittore();
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 2));
    QList<int> zone;
    for (const Riga& r : Righe())
        zone << r.NumZona;
    EXPECT_EQ(zone, (QList<int>{1, 2}));
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_FALSE(LogContiene("does not take event rows"));
}

// A line's answer that makes no event is a batch without rows: it gives the writer no task (and its
// thread no wake), as does the Tick's try of held rows when none are held. A batch with rows still
// commits them once, in order, in one commit; while rows are held a batch without rows of its own
// tries them, so they reach the file as soon as it takes them.
TEST_F(RigheEventi, ABatchWithoutRowsGivesTheWriterNothing) {
    const QString file = core::PathDati + "eqarn.mdb";
    events::AttendiRigheEventi();
    const quint64 compiti = platform::dao::AffidatiScrittore();
    for (int n = 0; n < 100; ++n) {
        events::LottoRigheEventi lotto;
        events::LottoRigheEventi interno;
    }
    events::RitentaRigheTrattenute();
    EXPECT_EQ(platform::dao::AffidatiScrittore(), compiti);

    const quint32 prima = CommitDelFile(file);
    {
        events::LottoRigheEventi lotto;
        for (int z = 1; z <= 3; ++z)
            ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, z));
        events::LottoRigheEventi vuoto; // nested, without rows of its own
    }
    QList<int> zone;
    for (const Riga& r : Righe())
        zone << r.NumZona;
    EXPECT_EQ(zone, (QList<int>{1, 2, 3}));
    EXPECT_EQ(CommitDelFile(file) - prima, 1u);

    // Held rows: the file is gone, then back; a batch without rows writes them.
    events::ChiudiDbEventi();
    events::ConsolidaRigheEventi(); // the writer hears that the file is no longer kept open
    events::AttendiRigheEventi();
    ASSERT_TRUE(QFile::rename(file, file + ".via"));
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 4));
    ASSERT_EQ(events::RigheTrattenute(), 1);
    ASSERT_TRUE(QFile::rename(file + ".via", file));
    { events::LottoRigheEventi lotto; }
    EXPECT_EQ(events::RigheTrattenute(), 0);
    zone.clear();
    for (const Riga& r : Righe())
        zone << r.NumZona;
    EXPECT_EQ(zone, (QList<int>{1, 2, 3, 4}));
    const quint64 dopo = platform::dao::AffidatiScrittore();
    { events::LottoRigheEventi lotto; }
    EXPECT_EQ(platform::dao::AffidatiScrittore(), dopo) << "nothing held any more";
    EXPECT_EQ(events::RighePerse(), 0);
}

// The event file's name is looked up once per data folder, as the folder spells it: a change of
// folder sends the next rows to the new folder's file, and a file that was missing is looked up
// again until it is there.
TEST_F(RigheEventi, TheEventFileIsLookedUpAgainWhenTheDataFolderChanges) {
    events::ChiudiDbEventi(); // a station that opens the file for each write
    const QString primo = core::PathDati;
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
    EXPECT_EQ(events::FileDbEventi(), primo + "eqarn.mdb");

    const QString secondo = dir.Path() + "altri/";
    ASSERT_TRUE(QDir().mkpath(secondo));
    ASSERT_TRUE(platform::dao::CreateFromSchema(secondo + "EQARN.MDB", events::SchemaEqarn()));
    core::PathDati = secondo;
    EXPECT_EQ(events::FileDbEventi(), secondo + "EQARN.MDB");
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 2));

    const QString terzo = dir.Path() + "vuota/";
    ASSERT_TRUE(QDir().mkpath(terzo));
    core::PathDati = terzo;
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 3)); // no file: held
    EXPECT_EQ(events::RigheTrattenute(), 1);
    ASSERT_TRUE(platform::dao::CreateFromSchema(terzo + "Eqarn.mdb", events::SchemaEqarn()));
    EXPECT_EQ(events::FileDbEventi(), terzo + "Eqarn.mdb");
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);

    const auto zone = [](const QString& f) {
        events::AttendiRigheEventi();
        auto db = platform::dao::Database::Open(f, true);
        auto rs = db.OpenRecordset("SELECT NumZona FROM eventi ORDER BY rowid",
                                   platform::dao::RecordsetType::Snapshot);
        QList<int> z;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            z << rs.Field("NumZona").toInt();
        return z;
    };
    EXPECT_EQ(zone(primo + "eqarn.mdb"), QList<int>{1});
    EXPECT_EQ(zone(secondo + "EQARN.MDB"), QList<int>{2});
    EXPECT_EQ(zone(terzo + "Eqarn.mdb"), QList<int>{3});
    EXPECT_EQ(events::RighePerse(), 0);
}
