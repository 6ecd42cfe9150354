// The real station killed outright (SIGKILL) while it writes a burst of event rows: every database of
// its folder is still sound afterwards, and the station starts again on the same folder and goes on
// recording.
#include "ConfigSimulatore.h"
#include "ProgrammiStazione.h"
#include "platform/dao/Dao.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testtools::AvviaSimulatore;
using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Programma;

constexpr int EventoAllarmeZona = 12; // zone alarm of an armed area
constexpr int RigheRaffica = 30;      // rows written since the burst began before the station is killed

// Rows of the station's event table (of one event, panel and zone when tipo > 0); -1 while unreadable.
int Righe(const QString& eqarn, int tipo = 0, int codPeriferica = 0, int zona = 0) {
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        tipo > 0 ? db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi WHERE TipoEvento=? AND "
                                                   "CodPeriferica=? AND NumZona=?"),
                                    platform::dao::RecordsetType::Snapshot, {tipo, codPeriferica, zona})
                 : db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi"),
                                    platform::dao::RecordsetType::Snapshot);
    const int n = rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

// "ok", or what PRAGMA integrity_check (or opening the file) says is wrong. A read-write open first lets
// SQLite roll back a journal the killed writer left; the check itself runs on a read-only connection.
QString Integrita(const QString& percorso) {
    QString esito;
    for (const bool soloLettura : {false, true}) {
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(percorso);
            if (soloLettura) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery q(db);
            if (!db.open())
                esito = QStringLiteral("open: ") + db.lastError().text();
            else if (!soloLettura)
                esito = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))
                            ? QString()
                            : QStringLiteral("rollback: ") + q.lastError().text();
            else if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
                esito = QStringLiteral("integrity_check: ") + q.lastError().text();
            else {
                QStringList righe;
                while (q.next())
                    righe << q.value(0).toString();
                esito = righe.join(QLatin1Char('\n'));
            }
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        if (!esito.isEmpty() && esito != QLatin1String("ok")) break;
    }
    return esito;
}

class ArrestoBrusco : public ::testing::Test {
protected:
    void SetUp() override {
        corvel = Programma(QString(), QStringLiteral("corvel"));
        const QString simulatore =
            Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
        ASSERT_FALSE(corvel.isEmpty());
        ASSERT_FALSE(simulatore.isEmpty());
        ASSERT_FALSE(testtools::ProgrammaDemo().isEmpty());
        stazione = dir.Path() + QStringLiteral("demo/");
        eqarn = stazione + QStringLiteral("dati/eqarn.mdb");
        ASSERT_EQ(testtools::EseguiDemo(stazione).Codice, 0);
        QString errore;
        ASSERT_TRUE(simpanel::LeggiFileConfig(stazione + QStringLiteral("simpanel.cfg"), &pannelli, &errore))
            << errore.toStdString();
        ASSERT_FALSE(pannelli.isEmpty());

        ASSERT_TRUE(AvviaSimulatore(sim, simulatore, stazione)) << sim.p.readAllStandardError().toStdString();
    }

    // The station on the folder, running once every panel has been polled by it.
    void AvviaStazione(ProcessoFiglio* s, int ritardoSyncMs = 0) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Every sync of the station waits, as on a slow disk, where the shim is built (benchmarks on).
        const QString shim = QStringLiteral(CORVEL_BINARY_DIR "/bench/libcorvel_ritardo_sync.so");
        if (ritardoSyncMs > 0 && QFile::exists(shim)) {
            ambiente.insert(QStringLiteral("LD_PRELOAD"), shim);
            ambiente.insert(QStringLiteral("CORVEL_RITARDO_SYNC_MS"), QString::number(ritardoSyncMs));
            // under AddressSanitizer its runtime is no longer the first library: let it be
            const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
            ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                            (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                                QStringLiteral("verify_asan_link_order=0"));
        }
        s->p.setProcessEnvironment(ambiente);
        s->p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        s->p.setStandardOutputFile(QProcess::nullDevice());
        registro.clear();
        s->p.start(corvel, {QStringLiteral("--station"), stazione});
        ASSERT_TRUE(s->p.waitForStarted(kAttesaMs));
        ASSERT_TRUE(Attendi([&] {
            for (const simpanel::ConfigPannello& c : pannelli)
                if (!registro.contains(QStringLiteral("panel %1 poll").arg(c.Slot).toUtf8())) return false;
            return true;
        })) << registro.right(2000).toStdString();
    }

    // Reads the simulator's log until fatto() holds, at most kAttesaMs; `passo` runs between reads.
    bool Attendi(const std::function<bool()>& fatto, const std::function<void()>& passo = {},
                 int ms = kAttesaMs) {
        for (const QDeadlineTimer fine(ms); !fatto() && !fine.hasExpired();) {
            if (passo) passo();
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            sim.p.readAllStandardOutput();
        }
        return fatto();
    }

    // Every panel polled at least `volte` times in the log from `da` on: the station has seen the state.
    bool PollDopo(qsizetype da, int volte) const {
        const QByteArray dopo = registro.mid(da);
        for (const simpanel::ConfigPannello& c : pannelli)
            if (dopo.count(QStringLiteral("panel %1 poll").arg(c.Slot).toUtf8()) < volte) return false;
        return true;
    }

    void Istruzione(const QString& riga) { sim.p.write((riga + QLatin1Char('\n')).toUtf8()); }

    // One round of the burst: every area of every panel armed, all its zones into alarm and back,
    // disarmed (which clears the alarm memory, so the next round raises them again).
    void GiroRaffica(int giro) {
        for (const simpanel::ConfigPannello& c : pannelli) {
            for (int area : c.Aree)
                Istruzione(QStringLiteral("%1 %2 %3").arg(giro % 2 ? "disarm" : "arm").arg(c.Slot).arg(area));
            if (giro % 2) continue;
            for (int z = 1; z <= c.Zone; ++z)
                Istruzione(QStringLiteral("alarm %1 %2").arg(c.Slot).arg(z));
            for (int z = 1; z <= c.Zone; ++z)
                Istruzione(QStringLiteral("restore %1 %2").arg(c.Slot).arg(z));
        }
    }

    testsupport::TempDir dir;
    QString corvel, stazione, eqarn;
    QList<simpanel::ConfigPannello> pannelli;
    ProcessoFiglio sim;
    QByteArray registro;
};

TEST_F(ArrestoBrusco, KilledDuringABurstOfEventRowsTheDatabasesStaySoundAndTheStationGoesOn) {
    ProcessoFiglio prima;
    ASSERT_NO_FATAL_FAILURE(AvviaStazione(&prima));

    // Rounds a poll apart, so the station sees each change, until the rows have grown well; the
    // kill comes with the last round's rows coming in.
    const int inizio = Righe(eqarn);
    ASSERT_GE(inizio, 0);
    int giro = 0;
    qsizetype inizioGiro = registro.size();
    GiroRaffica(giro++);
    const auto avanti = [&] {
        if (!PollDopo(inizioGiro, 1)) return;
        inizioGiro = registro.size();
        GiroRaffica(giro++);
    };
    ASSERT_TRUE(Attendi([&] { return Righe(eqarn) >= inizio + RigheRaffica; }, avanti))
        << "rows " << Righe(eqarn) << " from " << inizio << " after " << giro << " rounds";
    const int inCorso = Righe(eqarn);
    ASSERT_TRUE(Attendi([&] { return Righe(eqarn) > inCorso; }, avanti));
    prima.p.kill();
    ASSERT_TRUE(prima.p.waitForFinished(kAttesaMs));
    ASSERT_EQ(prima.p.exitStatus(), QProcess::CrashExit);

    QStringList giornali;
    int database = 0;
    QDirIterator it(stazione, {QStringLiteral("*.mdb"), QStringLiteral("*.MDB"), QStringLiteral("*-journal")},
                    QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList percorsi;
    while (it.hasNext())
        percorsi << it.next();
    for (const QString& percorso : percorsi)
        if (percorso.endsWith(QLatin1String("-journal")))
            giornali << QDir(stazione).relativeFilePath(percorso);
    for (const QString& percorso : percorsi) {
        if (percorso.endsWith(QLatin1String("-journal"))) continue;
        ++database;
        EXPECT_EQ(Integrita(percorso), QStringLiteral("ok"))
            << QDir(stazione).relativeFilePath(percorso).toStdString();
    }
    EXPECT_GT(database, 1);
    const int dopoArresto = Righe(eqarn);
    ASSERT_GT(dopoArresto, inizio);
    std::printf("%d rounds, %d rows, %d databases checked, journals left: %s\n", giro, dopoArresto - inizio,
                database, qPrintable(giornali.join(QLatin1Char(' '))));

    // The zones back at rest while the station is down; started again, it records the next alarm.
    const simpanel::ConfigPannello& c = pannelli.first();
    for (int z = 1; z <= c.Zone; ++z)
        Istruzione(QStringLiteral("restore %1 %2").arg(c.Slot).arg(z));
    for (int area : c.Aree)
        Istruzione(QStringLiteral("disarm %1 %2").arg(c.Slot).arg(area));
    for (int area : c.Aree)
        Istruzione(QStringLiteral("arm %1 %2").arg(c.Slot).arg(area));
    ProcessoFiglio dopo;
    ASSERT_NO_FATAL_FAILURE(AvviaStazione(&dopo));
    const int zona = 3; // of the first area
    const int allarmiPrima = Righe(eqarn, EventoAllarmeZona, c.Slot, zona);
    ASSERT_GE(allarmiPrima, 0);
    Istruzione(QStringLiteral("alarm %1 %2").arg(c.Slot).arg(zona));
    EXPECT_TRUE(Attendi([&] { return Righe(eqarn, EventoAllarmeZona, c.Slot, zona) > allarmiPrima; }))
        << registro.right(2000).toStdString();
    EXPECT_GT(Righe(eqarn), dopoArresto);
    EXPECT_EQ(dopo.p.state(), QProcess::Running);
}

// Stopped with SIGTERM right after a burst, on a disk whose every sync waits 100 ms: the rows the
// station had handed over to its storage writer are all committed before it ends, each once.
TEST_F(ArrestoBrusco, StoppedWithSigtermRightAfterABurstEveryRowIsInTheTable) {
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaStazione(&s, 100));
    ASSERT_EQ(Righe(eqarn, EventoAllarmeZona), 0);
    // Every area armed, seen by the station (two polls of every panel after it); then every zone
    // into alarm: a panel tells one event an answer, so once every panel has been polled more
    // times than it has zones the station has read every alarm and handed its row over.
    qsizetype da = registro.size();
    for (const simpanel::ConfigPannello& c : pannelli)
        for (int area : c.Aree)
            Istruzione(QStringLiteral("arm %1 %2").arg(c.Slot).arg(area));
    ASSERT_TRUE(Attendi([&] { return PollDopo(da, 2); })) << registro.right(2000).toStdString();
    da = registro.size();
    for (const simpanel::ConfigPannello& c : pannelli)
        for (int z = 1; z <= c.Zone; ++z)
            Istruzione(QStringLiteral("alarm %1 %2").arg(c.Slot).arg(z));
    int zoneMassime = 0;
    for (const simpanel::ConfigPannello& c : pannelli)
        zoneMassime = std::max(zoneMassime, c.Zone);
    ASSERT_TRUE(Attendi([&] { return PollDopo(da, zoneMassime + 2); })) << registro.right(2000).toStdString();
    int suDisco = -1; // unreadable while a commit holds the file
    for (const QDeadlineTimer fine(1000); suDisco < 0 && !fine.hasExpired();)
        suDisco = Righe(eqarn, EventoAllarmeZona);
    s.p.terminate();
    ASSERT_TRUE(s.p.waitForFinished(kAttesaMs));
    EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(s.p.exitCode(), 0);
    int zone = 0;
    for (const simpanel::ConfigPannello& c : pannelli)
        for (int z = 1; z <= c.Zone; ++z, ++zone) {
            EXPECT_EQ(Righe(eqarn, EventoAllarmeZona, c.Slot, z), 1) << "panel " << c.Slot << " zone " << z;
        }
    std::printf("%d zone alarms, %d of them on disk when SIGTERM came\n", zone, suDisco);
}

// Killed outright at a random moment of a run of alarms on a slow disk (every sync waits 100 ms):
// the alarm rows in the table are of the first ones of the run, each panel's in its order, each once.
TEST_F(ArrestoBrusco, KilledAtARandomMomentTheRowsAreTheFirstOnesInOrderEachOnce) {
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaStazione(&s, 100));
    qsizetype da = registro.size();
    for (const simpanel::ConfigPannello& c : pannelli)
        for (int area : c.Aree)
            Istruzione(QStringLiteral("arm %1 %2").arg(c.Slot).arg(area));
    ASSERT_TRUE(Attendi([&] { return PollDopo(da, 2); })) << registro.right(2000).toStdString();
    QList<std::pair<int, int>> sequenza; // panel, zone: the alarms in the order they come
    for (const simpanel::ConfigPannello& c : pannelli)
        for (int z = 1; z <= c.Zone; ++z)
            sequenza.append({c.Slot, z});
    const int kill = QRandomGenerator::global()->bounded(2, int(sequenza.size()) - 1);
    for (int i = 0; i <= kill; ++i) {
        // each alarm read by the station (two polls of every panel) before the next one comes
        da = registro.size();
        Istruzione(QStringLiteral("alarm %1 %2").arg(sequenza[i].first).arg(sequenza[i].second));
        if (i < kill) {
            ASSERT_TRUE(Attendi([&] { return PollDopo(da, 2); }));
        }
    }
    // the last alarm somewhere between the simulator and the disk
    Attendi([] { return false; }, {}, QRandomGenerator::global()->bounded(600));
    s.p.kill();
    ASSERT_TRUE(s.p.waitForFinished(kAttesaMs));
    // Read-write first: the engine rolls back the journal of a commit cut short.
    QList<std::pair<int, int>> righe;
    {
        platform::dao::Database db = platform::dao::Database::Open(eqarn);
        ASSERT_TRUE(db.IsOpen());
        platform::dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT CodPeriferica, NumZona FROM eventi WHERE TipoEvento = ? "
                                            "ORDER BY rowid"),
                             platform::dao::RecordsetType::Snapshot, {EventoAllarmeZona});
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            righe.append({rs.Field(QStringLiteral("CodPeriferica")).toInt(),
                          rs.Field(QStringLiteral("NumZona")).toInt()});
        rs.Close();
        db.Close();
    }
    // Each row once, none of an alarm not raised, and each panel's rows the first of its alarms in
    // the order it raised them: a panel tells its events in order, while two panels' alarms raised
    // close together may be read in the other order by the poll cycle.
    ASSERT_LE(righe.size(), kill + 1);
    const QList<std::pair<int, int>> date = sequenza.mid(0, kill + 1);
    for (const std::pair<int, int>& r : righe) {
        EXPECT_EQ(righe.count(r), 1) << "panel " << r.first << " zone " << r.second;
        EXPECT_TRUE(date.contains(r)) << "panel " << r.first << " zone " << r.second;
    }
    for (const simpanel::ConfigPannello& c : pannelli) {
        QList<int> scritte, raccolte;
        for (const std::pair<int, int>& r : righe)
            if (r.first == c.Slot) scritte.append(r.second);
        for (const std::pair<int, int>& a : date)
            if (a.first == c.Slot) raccolte.append(a.second);
        EXPECT_EQ(scritte, raccolte.mid(0, scritte.size())) << "panel " << c.Slot;
    }
    std::printf("killed after alarm %d of %d: %d alarm rows in the table\n", kill + 1, int(sequenza.size()),
                int(righe.size()));
}

} // namespace
