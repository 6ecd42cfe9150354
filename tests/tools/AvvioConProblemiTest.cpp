// The real station started unattended on a folder with something wrong: no box holds it up, the
// simulated panels are polled within a few seconds and what is wrong is said.
#include "StazioneInEsercizio.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>

namespace {

using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Righe;
using testtools::StazioneInEsercizio;

constexpr int AvvioMassimoMs = 8000; // from the start to every panel polled

class AvvioConProblemi : public StazioneInEsercizio {
protected:
    QString Dati() const { return stazione + QStringLiteral("dati"); }

    // Starts the station, every panel polled within AvvioMassimoMs; true when the log or the
    // standard error (where reports go when the log cannot be written) holds `atteso`.
    void AvviaEControlla(ProcessoFiglio* s, const QString& atteso, const QStringList& comando = {}) {
        QElapsedTimer tempo;
        tempo.start();
        ASSERT_NO_FATAL_FAILURE(Avvia(s, true, {}, comando));
        EXPECT_LT(tempo.elapsed(), AvvioMassimoMs);
        ASSERT_EQ(s->p.state(), QProcess::Running);
        QString detto;
        for (const QDeadlineTimer fine(kAttesaMs); !fine.hasExpired(); Ascolta(20)) {
            s->p.waitForReadyRead(100);
            detto += QString::fromLocal8Bit(s->p.readAllStandardError());
            if (detto.contains(atteso) || Log().contains(atteso)) break;
        }
        EXPECT_TRUE(detto.contains(atteso) || Log().contains(atteso))
            << atteso.toStdString() << "\n"
            << detto.right(2000).toStdString() << Log().right(2000).toStdString();
    }

    // Runs `script` (sh, the station's command as "$@") in a mount namespace of its own, so its
    // mounts go with the station; empty when this machine lets no test mount.
    QStringList InSpazioProprio(const QString& script) {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty()) return {};
        const QString prova = dir.Path() + QStringLiteral("prova-mount");
        QDir().mkpath(prova);
        QProcess p;
        p.start(unshare, {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\""), prova});
        if (!p.waitForFinished(kAttesaMs) || p.exitCode() != 0) return {};
        return {unshare,
                QStringLiteral("-m"),
                QStringLiteral("sh"),
                QStringLiteral("-c"),
                script + QStringLiteral(" && exec \"$@\""),
                QStringLiteral("sh"),
                corvel,
                QStringLiteral("--station"),
                stazione};
    }
};

TEST_F(AvvioConProblemi, AShortLinkPasswordClosesOnlyThatLink) {
    {
        platform::dao::Database db =
            platform::dao::Database::Open(stazione + QStringLiteral("Links.mdb"), false);
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(db.Execute(QStringLiteral(
            "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, Descrizione, Livello, "
            "ConfermaFirmata, MK, Abilitata, A0, A1, A2, A3, Timeout, MappeLocali) "
            "VALUES (1, 5, 1, 1, 'Server 5', 0, 0, 'corta', 1, 127, 0, 0, 1, 5, 0)")));
        db.Close();
    }
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaEControlla(&s, QStringLiteral("is shorter than 8 characters")));
    ASSERT_NO_FATAL_FAILURE(Allarme()); // and its alarms are stored
}

TEST_F(AvvioConProblemi, ADamagedEventDatabaseHoldsTheRowsUntilItCanBeOpened) {
    const QString buono = eqarn + QStringLiteral(".buono");
    ASSERT_TRUE(QFile::copy(eqarn, buono));
    {
        QFile f(eqarn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, '\xA5'));
    }
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaEControlla(&s, QStringLiteral("The station monitors on")));
    // The file mended while it runs: the next drain opens it and the alarm's row is stored.
    ASSERT_TRUE(QFile::remove(eqarn));
    ASSERT_TRUE(QFile::copy(buono, eqarn));
    ASSERT_NO_FATAL_FAILURE(Allarme());
    EXPECT_TRUE(Log().contains(QStringLiteral("is open: held event rows are written now")))
        << Log().right(2000).toStdString();
}

TEST_F(AvvioConProblemi, AReadOnlyDataFolder) {
    const QStringList comando =
        InSpazioProprio(QStringLiteral("mount --bind %1 %1 && mount -o remount,bind,ro %1").arg(Dati()));
    if (comando.isEmpty()) GTEST_SKIP() << "no mount namespace for tests here";
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(
        AvviaEControlla(&s, QStringLiteral("ControllaScritture: The station cannot write"), comando));
}

TEST_F(AvvioConProblemi, ADataFolderWithoutSpace) {
    qint64 usati = 0;
    for (QDirIterator it(Dati(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        usati += QFileInfo(it.next()).size();
    const QString copia = stazione + QStringLiteral("dati-copia");
    const QStringList comando = InSpazioProprio(
        QStringLiteral("cp -a %1 %2 && mount -t tmpfs -o size=%3k,mode=0700 tmpfs %1 && cp -a %2/. %1/")
            .arg(Dati(), copia)
            .arg(usati / 1024 + 4 * 64 + 512)); // under 1 MiB left
    if (comando.isEmpty()) GTEST_SKIP() << "no mount namespace for tests here";
    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(AvviaEControlla(&s, QStringLiteral("its file system is full"), comando));
}

} // namespace
