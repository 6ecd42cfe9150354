// The storage writer: its tasks run on one thread of their own, in the order handed over, each
// seen finished by the thread that handed it; connections made there work there; a stop waits
// for every task handed over.
#include "platform/dao/ScrittoreDatabase.h"
#include "DaoFixture.h"

#include <QDate>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

using namespace daotest;

class ScrittoreDatabase : public DaoFixture {
protected:
    void TearDown() override { dao::FermaScrittore(); }
    // An open reads the file, so it too waits for the other's lock and is tried again.
    static dao::Database Apri(const QString& file) {
        for (int tentativo = 0;; ++tentativo) {
            dao::Database db = dao::Database::Open(file);
            const int numero = db.LastError().Number;
            if (db.IsOpen() || tentativo >= 50 || (numero != dao::ErrLocked && numero != dao::ErrTableLocked))
                return db;
        }
    }
};

TEST_F(ScrittoreDatabase, TasksRunInTheOrderHandedOverOffTheCallersThread) {
    std::vector<int> ordine; // written by the writer only, read after the wait
    std::thread::id idScrittore;
    quint64 ultimo = 0;
    for (int i = 0; i < 200; ++i)
        ultimo = dao::AffidaScrittore([&ordine, &idScrittore, i] {
            ordine.push_back(i);
            idScrittore = std::this_thread::get_id();
        });
    dao::AttendiScrittore(ultimo);
    EXPECT_TRUE(dao::SvoltoScrittore(ultimo));
    ASSERT_EQ(ordine.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(ordine[size_t(i)], i);
    EXPECT_NE(idScrittore, std::this_thread::get_id());
}

TEST_F(ScrittoreDatabase, TheCallerGoesOnWhileATaskWaits) {
    std::promise<void> via;
    std::shared_future<void> segnale = via.get_future().share();
    const quint64 n = dao::AffidaScrittore([segnale] { segnale.wait(); });
    std::atomic<bool> dopo{false};
    const quint64 m = dao::AffidaScrittore([&dopo] { dopo = true; });
    EXPECT_FALSE(dao::SvoltoScrittore(n));
    EXPECT_FALSE(dao::SvoltoScrittore(m));
    EXPECT_FALSE(dopo); // the one behind waits for it
    via.set_value();
    dao::AttendiScrittore(m);
    EXPECT_TRUE(dao::SvoltoScrittore(n));
    EXPECT_TRUE(dopo);
}

// A connection made on the writer is used and closed there; the rows it commits are on disk for
// every other connection once the task is seen done.
TEST_F(ScrittoreDatabase, AConnectionOfTheWritersOwnCommitsRowsTheMainThreadReads) {
    Make("w.mdb", {"CREATE TABLE t (n INTEGER)"}).Close();
    const QString file = dir.File("w.mdb");
    bool ok = false;
    const quint64 n = dao::AffidaScrittore([file, &ok] {
        dao::Database db = dao::Database::Open(file);
        ok = db.IsOpen() && db.BeginTrans();
        for (int i = 0; ok && i < 100; ++i)
            ok = db.Execute("INSERT INTO t (n) VALUES (?)", {i});
        ok = ok && db.CommitTrans();
        db.Close();
    });
    dao::AttendiScrittore(n);
    EXPECT_TRUE(ok);
    dao::Database db = dao::Database::Open(file, true);
    dao::Recordset rs = db.OpenRecordset("SELECT count(*) AS c FROM t", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.Field("c").toInt(), 100);
}

// The writer and the main thread writing one file at once: each waits for the other's lock, and
// no row of either is lost.
TEST_F(ScrittoreDatabase, TheWriterAndTheMainThreadShareAFileThroughItsLocks) {
    Make("c.mdb", {"CREATE TABLE t (chi INTEGER, n INTEGER)"}).Close();
    const QString file = dir.File("c.mdb");
    auto falliti = std::make_shared<std::atomic<int>>(0);
    auto errore = std::make_shared<std::atomic<int>>(0);
    quint64 ultimo = 0;
    for (int k = 0; k < 20; ++k)
        ultimo = dao::AffidaScrittore([file, k, falliti, errore] {
            dao::Database db = Apri(file);
            // A transaction that meets the other's lock past the engine's wait is tried again, as
            // the archive transfer does.
            for (int tentativo = 0;; ++tentativo) {
                bool ok = db.BeginTransDifferita();
                for (int i = 0; ok && i < 50; ++i)
                    ok = db.Execute("INSERT INTO t (chi, n) VALUES (1, ?)", {k * 50 + i});
                ok = ok && db.CommitTrans();
                if (ok) break;
                const int numero = db.LastError().Number;
                db.Rollback();
                if ((numero != dao::ErrLocked && numero != dao::ErrTableLocked) || tentativo >= 50) {
                    *errore = numero;
                    ++*falliti;
                    break;
                }
            }
            db.Close();
        });
    dao::Database db = Apri(file);
    // The main thread's rows try again while the table is locked, as the event rows do.
    for (int i = 0; i < 300; ++i) {
        bool ok = false;
        for (int tentativo = 0; !ok && tentativo < 50; ++tentativo) {
            ok = db.Execute("INSERT INTO t (chi, n) VALUES (0, ?)", {i});
            if (!ok && db.LastError().Number != dao::ErrLocked) break;
        }
        EXPECT_TRUE(ok) << db.LastError().Description.toStdString();
    }
    dao::AttendiScrittore(ultimo);
    EXPECT_EQ(*falliti, 0) << *errore;
    dao::Recordset rs = db.OpenRecordset("SELECT count(*) AS c, count(DISTINCT chi * 10000 + n) AS d FROM t",
                                         dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.Field("c").toInt(), 1300);
    EXPECT_EQ(rs.Field("d").toInt(), 1300);
}

TEST_F(ScrittoreDatabase, AStopWaitsForEveryTaskAndTheNextTaskStartsItAgain) {
    std::atomic<int> fatti{0};
    for (int i = 0; i < 50; ++i)
        dao::AffidaScrittore([&fatti] {
            std::this_thread::yield();
            ++fatti;
        });
    dao::FermaScrittore();
    EXPECT_EQ(fatti, 50);
    // A task that throws does not end the thread: the one after it runs.
    dao::AffidaScrittore([] { throw std::runtime_error("task"); });
    const quint64 n = dao::AffidaScrittore([&fatti] { ++fatti; });
    dao::AttendiScrittore(n);
    EXPECT_EQ(fatti, 51);
}

} // namespace
