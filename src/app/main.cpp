// corvel: the supervision program of the central monitoring station.
//   corvel [--station DIR]      runs the station in DIR (default: the current folder)
//   corvel --create-station DIR makes a new station folder and exits
//   corvel --help, --version    print and exit; like --create-station they need no display
// Exit status: 0 stopped on request (Exit, SIGINT, SIGTERM), 1 could not start (the folder is
// missing, in use or has no station, the event database cannot be opened), 3 the display was lost.
#include "app/Avvio.h"
#include "app/CartellaStazione.h"
#include "app/finestre/Bianco.h"
#include "core/GlobaliCore.h"
#include "core/finestre/TestiSemplici.h"
#include "platform/Dialogs.h"
#include "platform/EcoStderr.h"
#include "platform/dao/Dao.h"
#include "platform/finestre/DialoghiWidget.h"
#include "platform/finestre/PrintingPrinter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Cartella(const QString& dir) {
    QString p = QDir(dir).absolutePath();
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// A screen someone looks at: the offscreen and minimal platforms of tests and scripts have none.
bool SchermoVisibile() {
    const QString piattaforma = QGuiApplication::platformName();
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           piattaforma != QLatin1String("offscreen") && piattaforma != QLatin1String("minimal");
}

int Errore(const QString& testo) {
    std::fprintf(stderr, "corvel error: %s\n", qPrintable(testo));
    if (SchermoVisibile())
        platform::dialoghi().Messaggio(testo, QStringLiteral("corvel"), platform::IconaMessaggio::Errore);
    return 1;
}

// Making a station folder, the help and the version need no display.
bool SenzaSchermo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--create-station") || a == "--help" || a == "--help-all" || a == "-h" ||
            a == "-?" || a == "--version" || a == "-v")
            return true;
    }
    return false;
}

// SIGINT and SIGTERM reach the event loop through a socket pair: the handler only writes the
// signal's number, the loop does the stop.
int g_segnali[2] = {-1, -1};

void SuSegnale(int segnale) {
    const int errnoPrima = errno;
    const char c = char(segnale);
    const ssize_t n = ::write(g_segnali[1], &c, 1); // never blocks: a full pair already holds a stop
    (void)n;
    errno = errnoPrima;
}

void InstallaSegnali(QCoreApplication& programma) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_segnali) != 0) {
        std::perror("corvel: no signal handling");
        return;
    }
    ::fcntl(g_segnali[1], F_SETFL, ::fcntl(g_segnali[1], F_GETFL) | O_NONBLOCK);
    auto* n = new QSocketNotifier(g_segnali[0], QSocketNotifier::Read, &programma);
    QObject::connect(n, &QSocketNotifier::activated, &programma, [] {
        char c = 0;
        if (::read(g_segnali[0], &c, 1) == 1) app::ArrestoSuSegnale(int(c));
    });
    struct sigaction sa {};
    sa.sa_handler = SuSegnale;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}

// The window library ends the process with exit() when the display goes away, from inside the
// event loop, while every window still stands: the station stops in order here and the process
// ends before the program's objects are torn down under it.
bool g_cicloInCorso = false;

void SchermoPerso() {
    if (!g_cicloInCorso) return; // a plain end of main
    g_cicloInCorso = false;
    if (app::ProgrammaTerminato) {
        // The station had ended in order already; only the event loop's last turn is lost.
        std::fflush(nullptr);
        ::_exit(app::CodiceTerminazione);
    }
    // A signal not read yet: Ctrl-C reached the station and its Xvfb together.
    char segnale = 0;
    if (g_segnali[0] < 0 || ::recv(g_segnali[0], &segnale, 1, MSG_DONTWAIT) != 1) segnale = 0;
    app::ArrestoSenzaSchermo(int(segnale));
    platform::EcoStderr::Scrivi(
        segnale ? QByteArray("corvel info: signal ") + QByteArray::number(segnale) +
                      " with the display lost; the station stopped in order"
                : QByteArray("corvel error: the display was lost; the station stopped in order"));
    std::fflush(nullptr);
    ::_exit(app::CodiceTerminazione);
}

// Every message of the program, the error log's echo among them, goes to stderr only as far as
// stderr takes it at once: a stderr nobody reads must not stop the monitoring.
// The window library says the display connection broke just before it calls exit(): the stop is
// made then, while nothing has been torn down yet.
void Messaggi(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    platform::EcoStderr::Scrivi(qFormatLogMessage(tipo, contesto, testo).toLocal8Bit());
    if (tipo == QtWarningMsg && g_cicloInCorso && testo.contains(QLatin1String("connection broke")))
        SchermoPerso();
}

} // namespace

int main(int argc, char** argv) {
    // Everything the station makes is its user's alone: the databases hold the panels' access
    // codes and the link password.
    ::umask(077);
    qInstallMessageHandler(Messaggi);
    std::unique_ptr<QCoreApplication> istanza(SenzaSchermo(argc, argv) ? new QCoreApplication(argc, argv)
                                                                       : new QApplication(argc, argv));
    QCoreApplication& programma = *istanza;
    // The window library's dialogs and printer, for a station with a screen.
    std::unique_ptr<platform::DialoghiWidget> dialoghi;
    if (qobject_cast<QApplication*>(istanza.get())) {
        dialoghi = std::make_unique<platform::DialoghiWidget>();
        platform::ImpostaDialoghiPredefiniti(dialoghi.get());
        platform::InstallaStampanteDiSistema();
        core::InstallaTestiSemplici(); // every label plain text, the first message box's too
    }
    QCoreApplication::setApplicationName(QStringLiteral("corvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVEL_VERSION));

    QCommandLineParser opzioni;
    opzioni.setApplicationDescription(QStringLiteral("Central monitoring station"));
    opzioni.addHelpOption();
    opzioni.addVersionOption();
    const QCommandLineOption stazione(
        QStringLiteral("station"), QStringLiteral("Runs the station in DIR (default: the current folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption crea(
        QStringLiteral("create-station"),
        QStringLiteral("Makes the station folder DIR (nothing that exists is overwritten)."),
        QStringLiteral("DIR"));
    opzioni.addOption(stazione);
    opzioni.addOption(crea);
    opzioni.process(programma);

    if (opzioni.isSet(crea)) {
        QString errore;
        if (!app::CreaCartellaStazione(Cartella(opzioni.value(crea)), &errore)) {
            std::fprintf(stderr, "corvel error: %s\n", qPrintable(errore));
            return 1;
        }
        return 0;
    }

    const QString cartella =
        Cartella(opzioni.isSet(stazione) ? opzioni.value(stazione) : QDir::currentPath());
    if (!QFileInfo(cartella).isDir())
        return Errore(QStringLiteral("The station folder %1 does not exist.").arg(cartella));
    if (!QFileInfo::exists(platform::dao::ResolveFileName(cartella + QStringLiteral("cfg.MDB"))))
        return Errore(QStringLiteral("The station folder %1 has no cfg.MDB: make the folder with\n"
                                     "corvel --create-station %1")
                          .arg(cartella));
    // Before anything in the folder is opened: a second station on it would write false rows.
    QString occupata;
    if (app::BloccaCartellaStazione(cartella, &occupata) < 0) return Errore(occupata);
    core::PathBase = cartella;

    InstallaSegnali(programma);
    app::Bianco bianco;
    bianco.Carica();
    // Registered last, so it runs before the exit handlers of everything made so far.
    std::atexit(SchermoPerso);
    g_cicloInCorso = true;
    const int esito = programma.exec();
    g_cicloInCorso = false;
    if (app::ProgrammaTerminato) {
        // Stopped in order (Exit, SIGINT, SIGTERM): the rows are written, the writer, the databases and
        // the lines are closed. The program ends here, at once, as the lost display's stop does: the
        // windows, the application object and the globals are not torn down one after the other,
        // with timers, threads and pointers a long run has left among them.
        std::fflush(nullptr);
        ::_exit(app::CodiceTerminazione);
    }
    return esito;
}
