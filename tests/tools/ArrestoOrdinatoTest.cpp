// The real station as an installer and a service manager meet it: --help and --version with no
// display, one station per folder, SIGINT and SIGTERM stopping it in order, a lost display too.
#include "ConfigSimulatore.h"
#include "ProgrammiStazione.h"
#include "platform/dao/Dao.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using testtools::AvviaSimulatore;
using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Programma;

constexpr int EventoAllarmeZona = 12; // zone alarm of an armed area
constexpr int EventoNessunaRisposta = 21;

// Rows of the event table (of one event code when codice > 0); -1 while unreadable.
int Righe(const QString& eqarn, int codice = 0) {
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        codice > 0 ? db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi WHERE TipoEvento=?"),
                                      platform::dao::RecordsetType::Snapshot, {codice})
                   : db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi"),
                                      platform::dao::RecordsetType::Snapshot);
    const int n = rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

QString Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An environment with no display at all.
QProcessEnvironment SenzaDisplay() {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        e.remove(QString::fromLatin1(v));
    return e;
}

TEST(StazioneSenzaDisplay, HelpAndVersionPrintAndExitWithNoDisplay) {
    const QString corvel = Programma(QString(), QStringLiteral("corvel"));
    ASSERT_FALSE(corvel.isEmpty());
    struct Caso {
        const char* opzione;
        const char* atteso;
    };
    for (const Caso& c : {Caso{"--help", "--station"}, Caso{"-h", "--create-station"},
                          Caso{"--version", CORVEL_VERSION}, Caso{"-v", CORVEL_VERSION}}) {
        QProcess p;
        p.setProcessEnvironment(SenzaDisplay());
        p.start(corvel, {QString::fromLatin1(c.opzione)});
        ASSERT_TRUE(p.waitForFinished(kAttesaMs)) << c.opzione;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.opzione;
        EXPECT_EQ(p.exitCode(), 0) << c.opzione << ": " << p.readAllStandardError().toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().contains(c.atteso)) << c.opzione;
    }
}

class StazioneInEsercizio : public ::testing::Test {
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

    // The station on the folder (offscreen unless `ambiente` says otherwise); when `attendi`, running
    // once every panel has been polled by it.
    void Avvia(ProcessoFiglio* s, bool attendi = true, QProcessEnvironment ambiente = {}) {
        if (ambiente.isEmpty()) {
            ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        s->p.setProcessEnvironment(ambiente);
        s->p.setStandardOutputFile(QProcess::nullDevice());
        const qsizetype da = registro.size();
        s->p.start(corvel, {QStringLiteral("--station"), stazione});
        ASSERT_TRUE(s->p.waitForStarted(kAttesaMs));
        if (!attendi) return;
        ASSERT_TRUE(Attendi([&] {
            for (const simpanel::ConfigPannello& c : pannelli)
                if (!registro.mid(da).contains(QStringLiteral("panel %1 poll").arg(c.Slot).toUtf8()))
                    return false;
            return true;
        })) << registro.right(2000).toStdString()
            << s->p.readAllStandardError().toStdString();
    }

    // Reads the simulator's log until fatto() holds, at most kAttesaMs.
    bool Attendi(const std::function<bool()>& fatto) {
        for (const QDeadlineTimer fine(kAttesaMs); !fatto() && !fine.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            sim.p.readAllStandardOutput();
        }
        return fatto();
    }

    void Ascolta(int ms) {
        for (const QDeadlineTimer fine(ms); !fine.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            sim.p.readAllStandardOutput();
        }
    }

    // What the simulator logs once the station is gone: a poll the station wrote just before it
    // stopped can still be read and logged by the simulator afterwards. Waits until the log has
    // been still for a moment and gives its length.
    qsizetype DopoLaQuiete() {
        for (const QDeadlineTimer fine(5000); !fine.hasExpired();) {
            const qsizetype prima = registro.size();
            Ascolta(300);
            if (registro.size() == prima) break;
        }
        return registro.size();
    }

    void Istruzione(const QString& riga) { sim.p.write((riga + QLatin1Char('\n')).toUtf8()); }

    // A zone alarm of the first panel, until its row is in the event table.
    void Allarme() {
        const simpanel::ConfigPannello& c = pannelli.first();
        const int prima = Righe(eqarn, EventoAllarmeZona);
        for (int area : c.Aree)
            Istruzione(QStringLiteral("arm %1 %2").arg(c.Slot).arg(area));
        Istruzione(QStringLiteral("alarm %1 3").arg(c.Slot));
        ASSERT_TRUE(Attendi([&] { return Righe(eqarn, EventoAllarmeZona) > prima; }))
            << registro.right(2000).toStdString();
    }

    QStringList Stampe() const {
        return QDir(stazione + QStringLiteral("stampe")).entryList({QStringLiteral("canale1*")}, QDir::Files);
    }
    QString Log() const { return Leggi(stazione + QStringLiteral("dati/corvel.log")); }

    testsupport::TempDir dir;
    QString corvel, stazione, eqarn;
    QList<simpanel::ConfigPannello> pannelli;
    ProcessoFiglio sim;
    QByteArray registro;
};

TEST_F(StazioneInEsercizio, ASecondStartOnAFolderInUseIsRefusedAndWritesNothing) {
    ProcessoFiglio prima;
    ASSERT_NO_FATAL_FAILURE(Avvia(&prima));
    const int righe = Righe(eqarn);
    const int senzaRisposta = Righe(eqarn, EventoNessunaRisposta);
    ASSERT_GE(righe, 0);

    ProcessoFiglio seconda;
    ASSERT_NO_FATAL_FAILURE(Avvia(&seconda, false));
    ASSERT_TRUE(seconda.p.waitForFinished(kAttesaMs));
    EXPECT_EQ(seconda.p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(seconda.p.exitCode(), 1);
    const QString errori = QString::fromLocal8Bit(seconda.p.readAllStandardError());
    EXPECT_TRUE(errori.contains(stazione)) << errori.toStdString();
    EXPECT_TRUE(errori.contains(QStringLiteral("process %1").arg(prima.p.processId())))
        << errori.toStdString();

    // The first goes on polling, and no false "No answer" row came from the second.
    const qsizetype da = registro.size();
    ASSERT_TRUE(Attendi([&] { return registro.mid(da).count("poll") >= 2 * pannelli.size(); }));
    EXPECT_EQ(Righe(eqarn, EventoNessunaRisposta), senzaRisposta);
    EXPECT_EQ(Righe(eqarn), righe);
    EXPECT_EQ(prima.p.state(), QProcess::Running);
}

TEST_F(StazioneInEsercizio, SigintAndSigtermStopTheStationInOrder) {
    for (const int segnale : {SIGTERM, SIGINT}) {
        ProcessoFiglio s;
        ASSERT_NO_FATAL_FAILURE(Avvia(&s));
        ASSERT_NO_FATAL_FAILURE(Allarme());
        const int righe = Righe(eqarn);
        EXPECT_TRUE(Attendi([&] { return !Stampe().isEmpty(); })) << "the event printer's day";
        ::kill(pid_t(s.p.processId()), segnale);
        ASSERT_TRUE(s.p.waitForFinished(kAttesaMs)) << segnale;
        EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit) << segnale;
        EXPECT_EQ(s.p.exitCode(), 0) << segnale << ": " << s.p.readAllStandardError().toStdString();
        EXPECT_GE(Righe(eqarn), righe) << "the rows are committed";
        EXPECT_TRUE(Log().contains(QStringLiteral("signal %1: the station stops").arg(segnale))) << segnale;
        // The line is let go: the simulator hears no poll from then on.
        const qsizetype da = DopoLaQuiete();
        Ascolta(1500);
        EXPECT_FALSE(registro.mid(da).contains("poll")) << segnale;
        EXPECT_FALSE(QFile::exists(eqarn + QStringLiteral("-journal"))) << "no write left half done";
        // The folder is free for the next start.
        for (const simpanel::ConfigPannello& c : pannelli)
            for (int area : c.Aree)
                Istruzione(QStringLiteral("disarm %1 %2").arg(c.Slot).arg(area));
    }
    // Both runs printed their events on the day's one file (two only across midnight).
    const QStringList stampe = Stampe();
    EXPECT_TRUE(stampe.size() == 1 || stampe.size() == 2) << stampe.join(' ').toStdString();
    for (const QString& nome : stampe)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^canale1_\\d{8}\\.pdf$")).match(nome).hasMatch())
            << nome.toStdString();
}

TEST_F(StazioneInEsercizio, ALostDisplayStopsTheStationInOrder) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb here";
    ProcessoFiglio schermo;
    // -displayfd 1: Xvfb takes a free display and says its number on standard output.
    schermo.p.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1024x768x24")});
    QByteArray numero;
    for (const QDeadlineTimer fine(kAttesaMs); !numero.endsWith('\n') && !fine.hasExpired();) {
        schermo.p.waitForReadyRead(100);
        numero += schermo.p.readAllStandardOutput();
    }
    ASSERT_TRUE(numero.endsWith('\n')) << schermo.p.readAllStandardError().toStdString();
    QProcessEnvironment ambiente = SenzaDisplay();
    ambiente.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numero.trimmed()));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(Avvia(&s, true, ambiente));
    ASSERT_NO_FATAL_FAILURE(Allarme());
    schermo.p.kill();
    ASSERT_TRUE(s.p.waitForFinished(kAttesaMs));
    const QString errori = QString::fromLocal8Bit(s.p.readAllStandardError());
    EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit) << errori.toStdString();
    EXPECT_EQ(s.p.exitCode(), 3) << errori.toStdString();
    EXPECT_TRUE(errori.contains(QStringLiteral("the display was lost; the station stopped in order")))
        << errori.toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("the display was lost: the station stops")));
    EXPECT_FALSE(QFile::exists(eqarn + QStringLiteral("-journal")));
    const qsizetype da = DopoLaQuiete();
    Ascolta(1500);
    EXPECT_FALSE(registro.mid(da).contains("poll")) << "the line is let go";
}

} // namespace
