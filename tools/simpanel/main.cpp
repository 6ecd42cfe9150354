// corvel-simpanel: the maker's panels on a serial line, for the tests and the demo.
#include "CanaleControllo.h"
#include "ConfigSimulatore.h"
#include "Simulatore.h"
#include "platform/SerialPort.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kLetturaMs = 5;       // how often the line is read
constexpr int kAvvioSocatMs = 5000; // the longest socat may take to make its links
constexpr int kPortaSimulatore = 1; // the port number the device path is given to
int g_segnali[2] = {-1, -1};

void Errore(const QString& s) {
    std::fprintf(stderr, "corvel-simpanel: %s\n", s.toLocal8Bit().constData());
}

void SuSegnale(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_segnali[1], &c, 1);
}

// socat reads its own syntax in the path: only plain path characters go through.
bool PercorsoSemplice(const QString& p) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9._/+@-]+$"));
    return ok.match(p).hasMatch();
}

// Starts socat with two linked pseudo-terminals: `link` for the station, `nostro` for us.
bool AvviaSocat(QProcess* socat, const QString& link, const QString& nostro, QString* errore) {
    socat->setProcessChannelMode(QProcess::MergedChannels);
    socat->start(QStringLiteral("socat"),
                 {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0,link=") + link,
                  QStringLiteral("pty,raw,echo=0,link=") + nostro});
    if (!socat->waitForStarted(kAvvioSocatMs)) {
        *errore = QStringLiteral("cannot start socat: ") + socat->errorString();
        return false;
    }
    const QDeadlineTimer scadenza(kAvvioSocatMs);
    QByteArray uscita;
    while (!scadenza.hasExpired()) {
        // The links come first, then the copy loop; no byte is lost once that runs.
        if (uscita.contains("starting data transfer loop") && QFileInfo::exists(link) &&
            QFileInfo::exists(nostro))
            return true;
        if (socat->state() == QProcess::NotRunning) break;
        socat->waitForReadyRead(20);
        uscita += socat->readAll();
    }
    *errore = QStringLiteral("socat made no pty pair: ") + QString::fromLocal8Bit(uscita).trimmed();
    return false;
}
} // namespace

int main(int argc, char** argv) {
    // A closed descriptor 0..2 would be taken by the device or a socket, and instructions or
    // answers would then travel on the line: /dev/null holds the place.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);

    QCoreApplication app(argc, argv);
    simpanel::OpzioniSimulatore opz;
    QString errore;
    if (!simpanel::LeggiOpzioni(app.arguments().mid(1), &opz, &errore)) {
        Errore(errore + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (opz.Aiuto) {
        std::fputs(simpanel::TestoAiuto().toUtf8().constData(), stdout);
        return 0;
    }

    // SIGINT and SIGTERM end the event loop, so socat is stopped and its link removed.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_segnali) == 0) {
        auto* n = new QSocketNotifier(g_segnali[0], QSocketNotifier::Read, &app);
        QObject::connect(n, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, SuSegnale);
        std::signal(SIGTERM, SuSegnale);
    }

    QProcess socat;
    QTemporaryDir cartella;
    QString dispositivo = opz.Dispositivo;
    if (!opz.PtyLink.isEmpty()) {
        if (!PercorsoSemplice(opz.PtyLink)) {
            Errore(QStringLiteral("--pty-link takes a plain path (letters, digits and . _ / + @ -)"));
            return 2;
        }
        if (QFileInfo::exists(opz.PtyLink) || QFileInfo(opz.PtyLink).isSymLink()) {
            Errore(QStringLiteral("--pty-link %1 exists already").arg(opz.PtyLink));
            return 1;
        }
        if (!cartella.isValid()) {
            Errore(QStringLiteral("cannot make a temporary folder"));
            return 1;
        }
        dispositivo = cartella.path() + QStringLiteral("/simpanel");
        if (!PercorsoSemplice(dispositivo)) {
            Errore(QStringLiteral("the temporary folder %1 is no plain path for socat").arg(cartella.path()));
            return 1;
        }
        if (!AvviaSocat(&socat, opz.PtyLink, dispositivo, &errore)) {
            Errore(errore);
            return 1;
        }
    }

    platform::Settings::SetValue(QStringLiteral("serial/COM%1").arg(kPortaSimulatore), dispositivo);
    platform::SerialPort porta;
    porta.SetCommPort(kPortaSimulatore);
    if (!porta.SetSettings(opz.Impostazioni) || !porta.SetPortOpen(true)) {
        Errore(porta.LastErrorText());
        return 1;
    }

    simpanel::Simulatore sim(opz.ModoFraming, opz.Pannelli);
    if (opz.Verbose)
        sim.ImpostaLog([](const QString& s) {
            std::fprintf(stderr, "%s %s\n",
                         QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8().constData(),
                         s.toUtf8().constData());
        });
    sim.ImpostaPianificatore([&app](int ms, std::function<void()> f) { QTimer::singleShot(ms, &app, f); });

    int ultimoErrore = 0;
    const auto notaErrore = [&ultimoErrore, &porta] {
        // A failing line is told once, not on every read.
        if (porta.LastErrorNumber() != 0 && porta.LastErrorNumber() != ultimoErrore)
            Errore(porta.LastErrorText());
        ultimoErrore = porta.LastErrorNumber();
    };
    const auto invia = [&porta, &notaErrore](const QByteArray& b) {
        if (b.isEmpty()) return;
        porta.Output(b);
        notaErrore();
    };

    // A panel on a wire answers no sooner than the frame and its answer take at the line's
    // speed (10 bits a byte); a pseudo-terminal has no wire, so the wait is made here.
    platform::SerialPort::LineSettings linea;
    platform::SerialPort::ParseSettings(opz.Impostazioni, &linea);
    const double msPerByte = 10000.0 / qMax(1, int(linea.Baud));
    QTimer lettura;
    QObject::connect(&lettura, &QTimer::timeout, &app, [&] {
        const QByteArray in = porta.Input();
        notaErrore();
        if (in.isEmpty()) return;
        const QByteArray risposta = sim.Ricevi(in);
        if (risposta.isEmpty()) return;
        const int ms = int(std::ceil((in.size() + risposta.size()) * msPerByte));
        QTimer::singleShot(ms, &app, [risposta, &invia] { invia(risposta); });
    });
    lettura.start(kLetturaMs);

    // A long noise: one piece each pass of the event loop, so the answers go out between them.
    QTimer disturbo;
    QObject::connect(&disturbo, &QTimer::timeout, &app, [&] {
        invia(sim.PezzoDisturbo());
        if (!sim.DisturboInCorso()) disturbo.stop();
    });

    const simpanel::Esecutore esegui = [&](const QString& riga) {
        const simpanel::EsitoIstruzione e = sim.Istruzione(riga);
        invia(e.DaInviare);
        if (sim.DisturboInCorso() && !disturbo.isActive()) disturbo.start(0);
        if (e.Esci) QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return e.Righe;
    };
    simpanel::CanaleStdin stdinCanale(esegui);
    simpanel::CanaleTcp tcp(esegui);
    if (opz.PortaControllo >= 0) {
        if (!tcp.Ascolta(opz.PortaControllo, &errore)) {
            Errore(errore);
            return 1;
        }
        Errore(QStringLiteral("control on 127.0.0.1:%1").arg(tcp.Porta()));
    }

    const int esito = app.exec();
    porta.SetPortOpen(false);
    if (socat.state() != QProcess::NotRunning) {
        socat.terminate();
        if (!socat.waitForFinished(2000)) socat.kill();
        socat.waitForFinished(2000);
    }
    return esito;
}
