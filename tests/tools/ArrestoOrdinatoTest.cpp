// The real station as an installer and a service manager meet it: --help and --version with no
// display, one station per folder, SIGINT and SIGTERM stopping it in order, a lost display too.
#include "ConfigSimulatore.h"
#include "ProgrammiStazione.h"
#include "StazioneInEsercizio.h"
#include "platform/dao/Dao.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using testtools::AvviaSimulatore;
using testtools::EventoNessunaRisposta;
using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Programma;
using testtools::Righe;
using testtools::StazioneInEsercizio;

// An environment with no display at all.
QProcessEnvironment SenzaDisplay() {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: an inherited value such as "offscreen" would let a Qt program
    // start without a screen, and the absence of a display would go untested.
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
    // The two help options look for different words, so between them they check that the help text
    // names both station options; the two version options must both print the version the build
    // defines.
    for (const Caso& c : {Caso{"--help", "--station"}, Caso{"-h", "--create-station"},
                          Caso{"--version", CORVEL_VERSION}, Caso{"-v", CORVEL_VERSION}}) {
        QProcess p;
        p.setProcessEnvironment(SenzaDisplay());
        p.start(corvel, {QString::fromLatin1(c.opzione)});
        // The wait also fails when the program cannot start, or when it stays running instead of
        // printing and leaving.
        ASSERT_TRUE(p.waitForFinished(kAttesaMs)) << c.opzione;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.opzione;
        EXPECT_EQ(p.exitCode(), 0) << c.opzione << ": " << p.readAllStandardError().toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().contains(c.atteso)) << c.opzione;
    }
}

TEST_F(StazioneInEsercizio, ASecondStartOnAFolderInUseIsRefusedAndWritesNothing) {
    ProcessoFiglio prima;
    ASSERT_NO_FATAL_FAILURE(Avvia(&prima));
    // Both counts are taken before the second start, so that any row it adds shows up as a
    // difference in the comparisons at the end.
    const int righe = Righe(eqarn);
    const int senzaRisposta = Righe(eqarn, EventoNessunaRisposta);
    ASSERT_GE(righe, 0);

    ProcessoFiglio seconda;
    ASSERT_NO_FATAL_FAILURE(Avvia(&seconda, false));
    ASSERT_TRUE(seconda.p.waitForFinished(kAttesaMs));
    // A refusal is an orderly exit with code 1; a crash would also end the process, so the exit
    // status is checked apart from the code.
    EXPECT_EQ(seconda.p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(seconda.p.exitCode(), 1);
    const QString errori = QString::fromLocal8Bit(seconda.p.readAllStandardError());
    EXPECT_TRUE(errori.contains(stazione)) << errori.toStdString();
    // The message has to name the process that holds the folder as well as the folder itself, so
    // the pid of the first station is looked for in it.
    EXPECT_TRUE(errori.contains(QStringLiteral("process %1").arg(prima.p.processId())))
        << errori.toStdString();

    // The first goes on polling, and no false "No answer" row came from the second.
    const qsizetype da = registro.size();
    // The polls are counted over the whole line, not for each panel: with 3 panels, 6 new polls
    // are enough, whichever panels they went to.
    ASSERT_TRUE(Attendi([&] { return registro.mid(da).count("poll") >= 2 * pannelli.size(); }));
    EXPECT_EQ(Righe(eqarn, EventoNessunaRisposta), senzaRisposta);
    EXPECT_EQ(Righe(eqarn), righe);
    EXPECT_EQ(prima.p.state(), QProcess::Running);
}

TEST_F(StazioneInEsercizio, SigintAndSigtermStopTheStationInOrder) {
    // Both rounds run on the same folder, so the second start also shows that the first stop
    // released it.
    for (const int segnale : {SIGTERM, SIGINT}) {
        ProcessoFiglio s;
        ASSERT_NO_FATAL_FAILURE(Avvia(&s));
        ASSERT_NO_FATAL_FAILURE(Allarme());
        const int righe = Righe(eqarn);
        // The print file must exist before the signal is sent, because the names of the files are
        // checked after both rounds.
        EXPECT_TRUE(Attendi([&] { return !Stampe().isEmpty(); })) << "the event printer's day";
        QElapsedTimer arresto;
        arresto.start();
        ::kill(pid_t(s.p.processId()), segnale);
        ASSERT_TRUE(s.p.waitForFinished(kAttesaMs)) << segnale;
        // Once its lines are idle, not at the end of the shutdown's tick limit.
        EXPECT_LT(arresto.elapsed(), 5000) << segnale;
        // A signal left to its default action would end the process as CrashExit; NormalExit shows
        // that the station handled it and returned by itself.
        EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit) << segnale;
        EXPECT_EQ(s.p.exitCode(), 0) << segnale << ": " << s.p.readAllStandardError().toStdString();
        // At least as many, not exactly as many: rows may still be added between the count and the
        // end of the process.
        EXPECT_GE(Righe(eqarn), righe) << "the rows are committed";
        EXPECT_TRUE(Log().contains(QStringLiteral("signal %1: the station stops").arg(segnale))) << segnale;
        // The line is let go: the simulator hears no poll from then on.
        const qsizetype da = DopoLaQuiete();
        // Silence can be shown only over a stretch of time: the log is searched for a poll after
        // this wait, from the position taken before it.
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
    // The number may come in pieces, and the newline tells that it is whole: display 12 read as
    // "1" and then "2\n" would otherwise be taken for display 1.
    for (const QDeadlineTimer fine(kAttesaMs); !numero.endsWith('\n') && !fine.hasExpired();) {
        schermo.p.waitForReadyRead(100);
        numero += schermo.p.readAllStandardOutput();
    }
    ASSERT_TRUE(numero.endsWith('\n')) << schermo.p.readAllStandardError().toStdString();
    QProcessEnvironment ambiente = SenzaDisplay();
    // The trimming drops that newline, so "99\n" becomes ":99".
    ambiente.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numero.trimmed()));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    ProcessoFiglio s;
    ASSERT_NO_FATAL_FAILURE(Avvia(&s, true, ambiente));
    ASSERT_NO_FATAL_FAILURE(Allarme());
    // The display server is killed and the station gets no signal: the broken connection is all it
    // has to notice.
    schermo.p.kill();
    ASSERT_TRUE(s.p.waitForFinished(kAttesaMs));
    const QString errori = QString::fromLocal8Bit(s.p.readAllStandardError());
    EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit) << errori.toStdString();
    // Code 3 tells a lost display from a stop by signal, which gives 0, and from a folder in use,
    // which gives 1.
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
