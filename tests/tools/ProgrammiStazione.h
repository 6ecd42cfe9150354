#pragma once
// The station's programs as the tests run them: found in the build folder, each child process ended
// with its test.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace testtools {

inline constexpr int kAttesaMs = 20000; // bound of every wait for another process

// The program wherever the build put it.
inline QString Programma(const QString& cartella, const QString& nome) {
    for (const QString& p :
         {QStringLiteral(CORVEL_BINARY_DIR "/") + cartella + QLatin1Char('/') + nome,
          QStringLiteral(CORVEL_BINARY_DIR "/") + nome, QStringLiteral(CORVEL_BINARY_DIR "/bin/") + nome})
        if (QFileInfo(p).isExecutable()) return p;
    return {};
}

inline QString ProgrammaDemo() {
    return Programma(QStringLiteral("tools/demo"), QStringLiteral("corvel-demo"));
}

struct Esito {
    int Codice = -1;
    QString Uscita;
    QString Errori;
};

inline Esito EseguiDemo(const QString& cartella) {
    QProcess p;
    p.start(ProgrammaDemo(), {cartella});
    Esito e;
    if (!p.waitForFinished(kAttesaMs) || p.exitStatus() != QProcess::NormalExit) return e;
    e.Codice = p.exitCode();
    e.Uscita = QString::fromLocal8Bit(p.readAllStandardOutput());
    e.Errori = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

// A child process that does not outlive its test.
class ProcessoFiglio {
public:
    ~ProcessoFiglio() {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(5000)) p.kill();
            p.waitForFinished(5000);
        }
    }
    QProcess p;
};

// The panel simulator on the demo station's line (DIR/linea1, DIR/simpanel.cfg); true once it has answered
// its first instruction on stdin, which it does when the line is open.
inline bool AvviaSimulatore(ProcessoFiglio& sim, const QString& simulatore, const QString& stazione) {
    sim.p.start(simulatore, {QStringLiteral("--pty-link"), stazione + QStringLiteral("linea1"),
                             QStringLiteral("--config"), stazione + QStringLiteral("simpanel.cfg"),
                             QStringLiteral("--verbose")});
    if (!sim.p.waitForStarted(kAttesaMs)) return false;
    sim.p.write("status\n");
    QByteArray risposta;
    for (const QDeadlineTimer fine(kAttesaMs); !risposta.endsWith("OK\n") && !fine.hasExpired();) {
        sim.p.waitForReadyRead(100);
        risposta += sim.p.readAllStandardOutput();
    }
    return risposta.endsWith("OK\n");
}

} // namespace testtools
